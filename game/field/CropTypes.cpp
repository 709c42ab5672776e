/*
 * Puts eleven component types of crops, croppers, sowers and the harvest collector into the type
 * registry by calling each one's own static RegisterType in turn. The function keeps no state and
 * returns nothing. A further component of the crop cycle joins by including its header and adding
 * its call to this list.
 */
#include "game/field/CropTypes.hpp"

#include "game/field/CropGrowComponent.hpp"
#include "game/field/CropMotionAffectorComponent.hpp"
#include "game/field/CropMotionComponent.hpp"
#include "game/field/CropVFXComponent.hpp"
#include "game/field/CropperAnimationComponent.hpp"
#include "game/field/CropperVFXComponent.hpp"
#include "game/field/SowerAnimationComponent.hpp"
#include "game/records/CropComponent.hpp"
#include "game/records/CropperComponent.hpp"
#include "game/records/HarvestCollectorComponent.hpp"
#include "game/records/SowerPointComponent.hpp"

namespace Ploma {

void RegisterCropTypes() {
    CropComponent::RegisterType();
    CropGrowComponent::RegisterType();
    CropMotionAffectorComponent::RegisterType();
    CropMotionComponent::RegisterType();
    CropVFXComponent::RegisterType();
    CropperAnimationComponent::RegisterType();
    CropperComponent::RegisterType();
    CropperVFXComponent::RegisterType();
    HarvestCollectorComponent::RegisterType();
    SowerAnimationComponent::RegisterType();
    SowerPointComponent::RegisterType();
}

}  // namespace Ploma
