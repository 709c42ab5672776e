#pragma once
#include "framework/ecs/Fwd.hpp"
#include "framework/ecs/IComponent.hpp"

namespace Halden {
class ParticleSystem;
}  // namespace Halden

namespace Ploma {

// A crop's effects: the puff spawned where it is sown and the sparkle it
// plays when fully grown.
class CropVFXComponent : public Orvane::IComponent {
public:
    // Properties
    Orvane::EntityComponent* sowedVFXBlueprint = nullptr;
    Halden::ParticleSystem* fullyGrownVFX = nullptr;

    // Stops the sparkle, so a reused crop starts quiet.
    void ResetRuntimeData();

    static void RegisterType();
};

}  // namespace Ploma
