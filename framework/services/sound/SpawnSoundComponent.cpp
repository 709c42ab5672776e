/*
 * Registers the component with the type registry as a kind of IComponent, with spawnSound as its
 * registered field.
 */
#include "framework/services/sound/SpawnSoundComponent.hpp"

#include "platform/audio/AudioClip.hpp"
#include "platform/reflect/TypeBuilder.hpp"

namespace Orvane {

void SpawnSoundComponent::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<SpawnSoundComponent, IComponent>("SpawnSoundComponent")
        .Field("spawnSound", &SpawnSoundComponent::spawnSound);
}

}  // namespace Orvane
