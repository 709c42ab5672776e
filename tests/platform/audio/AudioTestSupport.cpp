/*
 * Builds short named clips and opens a service on a recording device for the audio tests. The
 * device pointer handed back is captured while the service opens, and it dangles once the service
 * is destroyed.
 */
#include "tests/platform/audio/AudioTestSupport.hpp"

#include <gtest/gtest.h>

namespace AudioTest {

std::unique_ptr<Halden::AudioClip> MakeClip(const std::string& name, bool loop) {
    auto clip = std::make_unique<Halden::AudioClip>();
    clip->SetName(name);
    clip->length = 0.1f;
    clip->loop = loop;
    clip->layers.emplace_back();
    std::string where;
    EXPECT_EQ(clip->Build(where), "");
    return clip;
}

Halden::RecordingAudioDevice* OpenRecording(Halden::AudioService& service, bool waitForGesture) {
    Halden::RecordingAudioDevice* device = nullptr;
    service.Open(
        [&device] {
            auto made = std::make_unique<Halden::RecordingAudioDevice>();
            device = made.get();
            return made;
        },
        waitForGesture);
    if (waitForGesture) {
        EXPECT_EQ(device, nullptr) << "opened before the gesture";
        service.NoticeGesture();
    }
    return device;
}

}  // namespace AudioTest
