/*
 * Fills the type registry by calling one registration function after another. A new group of
 * component types needs its call here, since a file naming a component type the registry lacks
 * fails to load.
 */
#include "platform/assets/EngineTypes.hpp"

#include "platform/animation/AnimationTypes.hpp"
#include "platform/assets/AssetTypes.hpp"
#include "platform/audio/AudioTypes.hpp"
#include "platform/physics/PhysicsTypes.hpp"
#include "platform/render/BlobShadowCaster.hpp"
#include "platform/render/RenderTypes.hpp"
#include "platform/scene/EventList.hpp"
#include "platform/ui/UiTypes.hpp"

namespace Halden {

void RegisterEngineTypes() {
    EventOperations::RegisterBuiltins();
    RegisterAssetTypes();
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterBlobShadowCasterType();
    RegisterAnimationTypes();
    RegisterAudioTypes();
    RegisterUiTypes();
}

}  // namespace Halden
