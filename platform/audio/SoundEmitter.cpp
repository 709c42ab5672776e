/*
 * Turns play requests into sounds of the current AudioService. A clip that does not loop is sent
 * off once with a pitch worked out for that play, while a looping one leaves a handle in loop_
 * that Update steers and ReleaseLoop gives back. Stop, disabling, destruction and the destructor
 * all end in ReleaseLoop, and resumeOnEnable_ carries a running loop over from OnDisable to the
 * next OnEnable. Without a service, requests do nothing.
 */
#include "platform/audio/SoundEmitter.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/audio/AudioClip.hpp"
#include "platform/base/Time.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace Halden {

// Playback state such as loop_, rise_ and lastOneShot_ is left at its initial values. The list is
// written by hand, so a new setting left out of it would fall back to its default in copies.
SoundEmitter::SoundEmitter(const SoundEmitter& other)
    : ComponentBase(other),
      clip(other.clip),
      playlist(other.playlist),
      volume(other.volume),
      pitch(other.pitch),
      pitchJitter(other.pitchJitter),
      pitchRise(other.pitchRise),
      maxRise(other.maxRise),
      riseWindow(other.riseWindow),
      category(other.category),
      playOnEnable(other.playOnEnable),
      fullSpeed(other.fullSpeed),
      volumeAtFull(other.volumeAtFull),
      pitchAtFull(other.pitchAtFull),
      response(other.response) {}

SoundEmitter::~SoundEmitter() {
    ReleaseLoop();
}

void SoundEmitter::Awake() {
    if (AudioService* audio = AudioService::Current(); audio != nullptr && clip != nullptr) {
        audio->Prepare(*clip);
    }
}

void SoundEmitter::Play() {
    AudioService* audio = AudioService::Current();
    if (audio == nullptr || clip == nullptr) {
        return;
    }
    if (!clip->loop) {
        float semis = 0.0f;
        if (pitchJitter > 0.0f) {
            semis = audio->NextPitchShift(pitchJitter);
        }
        if (pitchRise != 0.0f) {
            const double now = Time::Current().unscaledTime;
            const bool inRun = lastOneShot_ >= 0.0 && now >= lastOneShot_ && now - lastOneShot_ <= riseWindow;
            const float limit = std::abs(maxRise);  // a falling run stops as far below
            // With pitchRise 2 and maxRise 5, quick plays are shifted by 0, 2, 4, 5 and 5
            // semitones; the first gets 0 because lastOneShot_ starts negative.
            rise_ = inRun ? std::clamp(rise_ + pitchRise, -limit, limit) : 0.0f;
            lastOneShot_ = now;
            semis += rise_;
        }
        audio->PlayOneShot(*clip, volume, pitch * std::exp2(semis / 12.0f), category);
        return;
    }
    // A second Play leaves a held loop running instead of starting it over.
    if (audio->IsLoopHeld(loop_)) {
        return;
    }
    hasLastPosition_ = false;
    speed_ = 0.0f;
    // One more than the service takes, so that it says when a playlist is too long.
    std::array<const AudioClip*, AudioService::MAX_LOOP_CLIPS + 1> tunes{clip};
    const std::size_t count = std::min(playlist.size() + 1, tunes.size());
    std::copy_n(playlist.begin(), count - 1, tunes.begin() + 1);
    loop_ = audio->StartLoop(std::span(tunes.data(), count), volume, pitch, category);
}

void SoundEmitter::Stop() {
    resumeOnEnable_ = false;
    ReleaseLoop();
}

bool SoundEmitter::isPlaying() const {
    const AudioService* audio = AudioService::Current();
    return audio != nullptr && audio->IsLoopHeld(loop_);
}

void SoundEmitter::ReleaseLoop() {
    if (loop_ == 0) {
        return;
    }
    if (AudioService* audio = AudioService::Current()) {
        audio->StopLoop(loop_);
    }
    loop_ = 0;
}

void SoundEmitter::OnEnable() {
    if (playOnEnable || resumeOnEnable_) {
        resumeOnEnable_ = false;
        Play();
    }
}

void SoundEmitter::OnDisable() {
    // Read first, because ReleaseLoop gives up the very handle that isPlaying asks about.
    resumeOnEnable_ = isPlaying();
    ReleaseLoop();
}

void SoundEmitter::OnDestroy() {
    resumeOnEnable_ = false;
    ReleaseLoop();
}

void SoundEmitter::Update(float deltaTime) {
    if (fullSpeed <= 0.0f || loop_ == 0 || deltaTime <= 0.0f) {
        return;
    }
    const glm::vec3 position = sceneObject()->transform().position();
    const float measured = hasLastPosition_ ? glm::length(position - lastPosition_) / deltaTime : 0.0f;
    lastPosition_ = position;
    hasLastPosition_ = true;
    // Closes part of the gap to the measured speed: response 6 at 0.05 s takes 30% of it. The cap
    // at 1 keeps a long frame from overshooting.
    speed_ += (measured - speed_) * std::min(1.0f, response * deltaTime);
    const float t = std::clamp(speed_ / fullSpeed, 0.0f, 1.0f);
    if (AudioService* audio = AudioService::Current()) {
        audio->SetLoop(loop_, volume + (volumeAtFull - volume) * t, pitch + (pitchAtFull - pitch) * t);
    }
}

}  // namespace Halden
