/*
 * Makes the audio types known to the type registry and ties two named event operations to the
 * sound emitter of the object they target. RegisterAudioTypes has to run before anything looks
 * these names up. The operations look for the emitter when the event fires, not at registration,
 * so it may be added to the object later.
 */
#include "platform/audio/AudioTypes.hpp"

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/SoundEmitter.hpp"
#include "platform/base/Log.hpp"
#include "platform/scene/EventList.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Halden {
namespace {

// Warns with the operation and the object's name when there is no emitter, and returns nullptr;
// the operations then do nothing.
SoundEmitter* EmitterOf(SceneObject& target, const char* operation) {
    SoundEmitter* emitter = target.GetComponent<SoundEmitter>();
    if (emitter == nullptr) {
        Log::Warning(std::string(operation) + ": \"" + target.name() + "\" has no SoundEmitter to play");
    }
    return emitter;
}

}  // namespace

void RegisterAudioTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    AudioClip::RegisterType();
    // Names are paired with values by hand, so a new category needs its own row here.
    registry.RegisterEnum<SoundCategory>("SoundCategory",
                                         {{"Effect", static_cast<int>(SoundCategory::Effect)},
                                          {"Ambient", static_cast<int>(SoundCategory::Ambient)},
                                          {"Music", static_cast<int>(SoundCategory::Music)}});
    // Only `clip` is registered as required. The strings are independent of the members, so
    // renaming a member leaves its registered name as it was.
    registry.Register<SoundEmitter, Component>("SoundEmitter")
        .Required("clip", &SoundEmitter::clip)
        .Field("playlist", &SoundEmitter::playlist)
        .Field("volume", &SoundEmitter::volume)
        .Field("pitch", &SoundEmitter::pitch)
        .Field("pitchJitter", &SoundEmitter::pitchJitter)
        .Field("pitchRise", &SoundEmitter::pitchRise)
        .Field("maxRise", &SoundEmitter::maxRise)
        .Field("riseWindow", &SoundEmitter::riseWindow)
        .Field("category", &SoundEmitter::category)
        .Field("playOnEnable", &SoundEmitter::playOnEnable)
        .Field("fullSpeed", &SoundEmitter::fullSpeed)
        .Field("volumeAtFull", &SoundEmitter::volumeAtFull)
        .Field("pitchAtFull", &SoundEmitter::pitchAtFull)
        .Field("response", &SoundEmitter::response);

    // The string argument is ignored.
    EventOperations::Register("PlaySound", [](SceneObject& target, const std::string&) {
        if (SoundEmitter* emitter = EmitterOf(target, "PlaySound")) {
            emitter->Play();
        }
    });
    EventOperations::Register("StopSound", [](SceneObject& target, const std::string&) {
        if (SoundEmitter* emitter = EmitterOf(target, "StopSound")) {
            emitter->Stop();
        }
    });
}

}  // namespace Halden
