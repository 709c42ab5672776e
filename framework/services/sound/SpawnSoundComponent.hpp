#pragma once
#include "framework/ecs/IComponent.hpp"

namespace Halden {
class AudioClip;
}

namespace Orvane {

// A clip meant to be heard where its entity is spawned. The record is part
// of the framework's set; nothing in the game plays it.
class SpawnSoundComponent : public IComponent {
public:
    // Properties
    const Halden::AudioClip* spawnSound = nullptr;

    // No runtime data.
    void ResetRuntimeData() {}

    static void RegisterType();
};

}  // namespace Orvane
