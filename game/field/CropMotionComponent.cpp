/*
 * Holds the scale state of one crop's model and shadow and writes it to their transforms.
 * ResetRuntimeData has to run at the start of each life: it restores the initial scales, drops the
 * remembered ground position and makes the next scale writes unconditional. RegisterType exposes
 * the authored fields by name, with model and shadow required.
 */
#include "game/field/CropMotionComponent.hpp"

#include "platform/base/Check.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace Ploma {

glm::vec2 CropMotionComponent::ModelPos() const {
    const glm::vec3 p = model->position();
    return {p.x, p.z};
}

glm::vec2 CropMotionComponent::PlantedModelPos() {
    // The first call after a reset fixes the answer until the next one, so it must not come before
    // the crop is on its point.
    if (!hasPlantedModelPos_) {
        plantedModelPos_ = ModelPos();
        hasPlantedModelPos_ = true;
    }
    return plantedModelPos_;
}

void CropMotionComponent::ResetRuntimeData() {
    // Spawned crops are announced before they are put on their point.
    hasPlantedModelPos_ = false;
    currentScale = initialGrownScale;
    if (!hasFullyShadowGrownScale_) {
        Halden::Check(shadow != nullptr, "CropMotionComponent: the crop template sets no shadow");
        fullyShadowGrownScale = shadow->localScale();
        hasFullyShadowGrownScale_ = true;
    }
    currentShadowScale = initialShadowGrownScale;
    // Without clearing these flags, a scale equal to the last one set before the reset would be
    // skipped.
    modelScaleShown_ = false;
    shadowScaleShown_ = false;
    hasShrinkedThisFrame = false;
    isDoingBounceAnimation = false;
    bounceAnimationTime = 0.0f;
    // Invoked last, so that whatever is attached finds the state already reset.
    onStartGrowing.Invoke();
}

void CropMotionComponent::ShowModelScale(const glm::vec3& scale) {
    // An exact comparison is enough, since unchanged inputs give the same floats each frame. The
    // flag covers the first call, when modelScale_ holds no shown value.
    if (!modelScaleShown_ || scale != modelScale_) {
        model->SetLocalScale(scale);
        modelScale_ = scale;
        modelScaleShown_ = true;
    }
}

void CropMotionComponent::ShowShadowScale(const glm::vec3& scale) {
    if (!shadowScaleShown_ || scale != shadowScale_) {
        shadow->SetLocalScale(scale);
        shadowScale_ = scale;
        shadowScaleShown_ = true;
    }
}

void CropMotionComponent::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<CropMotionComponent, Orvane::IComponent>("CropMotionComponent")
        .Required("model", &CropMotionComponent::model)
        .Required("shadow", &CropMotionComponent::shadow)
        .Field("effectRadiusOuter", &CropMotionComponent::effectRadiusOuter)
        .Field("effectRadiusInner", &CropMotionComponent::effectRadiusInner)
        .Field("shrinkStrength", &CropMotionComponent::shrinkStrength)
        .Field("fullyGrownScale", &CropMotionComponent::fullyGrownScale)
        .Field("initialGrownScale", &CropMotionComponent::initialGrownScale)
        .Field("initialShadowGrownScale", &CropMotionComponent::initialShadowGrownScale)
        .Field("onStartGrowing", &CropMotionComponent::onStartGrowing)
        .Field("onFullyGrown", &CropMotionComponent::onFullyGrown);
}

}  // namespace Ploma
