#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/audio/AudioService.hpp"
#include "platform/audio/SoundCategory.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Component.hpp"

namespace Halden {

class AudioClip;

// Plays a clip for its object: once per Play for a short clip, held on for a
// looping one until Stop, until the object is deactivated (it resumes when
// the object comes back) or destroyed. Animator reactions ("Sound" tracks)
// and authored callbacks ("PlaySound", "StopSound") play it, so feedback
// needs no code. With `fullSpeed` set, a loop follows how fast its object
// moves: an engine hums higher and louder as the tractor speeds up. With
// `pitchRise` set, one-shots played in quick succession climb: each comes
// that many semitones above the one before (below, when negative), up to
// `maxRise` away, and a pause
// longer than `riseWindow` starts the run again from the bottom (coins
// counted into the till). A looping clip with a `playlist` is music of
// several tunes: the clip, then each of the playlist's, one after another
// with no gap, and round again.
class SoundEmitter : public ComponentBase<SoundEmitter, Behaviour> {
public:
    SoundEmitter() = default;
    // Copies the settings; a copy holds no loop.
    SoundEmitter(const SoundEmitter& other);
    SoundEmitter& operator=(const SoundEmitter&) = delete;
    ~SoundEmitter() override;

    // Authored settings.
    const AudioClip* clip = nullptr;         // required
    std::vector<const AudioClip*> playlist;  // after a looping `clip`, in turn
    float volume = 1.0f;                     // 0..1
    float pitch = 1.0f;
    float pitchJitter = 0.0f;  // one-shots vary by up to this many semitones either way
    float pitchRise = 0.0f;    // semitones each quick one-shot climbs over the last
    float maxRise = 12.0f;     // semitones above `pitch` a run climbs to at most
    float riseWindow = 0.3f;   // seconds between one-shots that keep a run going
    SoundCategory category = SoundCategory::Effect;
    bool playOnEnable = false;  // whenever the object becomes active (ambience, music)
    // Speed following: at rest (volume, pitch), at `fullSpeed` units per
    // second and above (volumeAtFull, pitchAtFull); 0 turns it off.
    float fullSpeed = 0.0f;
    float volumeAtFull = 1.0f;
    float pitchAtFull = 1.0f;
    float response = 6.0f;  // how quickly it follows a change of speed, per second

    void Play();
    void Stop();
    // Whether it holds a loop (which sounds when the device and switches allow).
    bool isPlaying() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update(float deltaTime) override;

private:
    void ReleaseLoop();

    AudioService::LoopHandle loop_ = 0;
    bool resumeOnEnable_ = false;
    bool hasLastPosition_ = false;
    glm::vec3 lastPosition_{0.0f};
    float speed_ = 0.0f;
    float rise_ = 0.0f;
    double lastOneShot_ = -1.0;
};

}  // namespace Halden
