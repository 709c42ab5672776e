#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioService.hpp"
#include "platform/audio/RecordingAudioDevice.hpp"

namespace AudioTest {

// A built clip with a name, for services and emitters to play.
std::unique_ptr<Halden::AudioClip> MakeClip(const std::string& name, bool loop);

// Opens `service` on a recording device (at once, or at the first gesture)
// and hands back the device, which the service owns.
Halden::RecordingAudioDevice* OpenRecording(Halden::AudioService& service, bool waitForGesture = false);

}  // namespace AudioTest
