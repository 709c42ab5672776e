/*
 * Holds the progress through a level's tutorial steps and drives the hint bar. ResetRuntimeData
 * builds one fresh runtime entry per step, so it has to run again whenever tutorialDatas is
 * replaced.
 */
#include "game/records/TutorialComponent.hpp"

#include "game/records/TutorialData.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/reflect/TypeBuilder.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Text.hpp"

namespace Ploma {

void TutorialComponent::ResetRuntimeData() {
    tutorialRuntimes.clear();
    tutorialRuntimes.reserve(tutorialDatas.size());
    // Same order as tutorialDatas, so entry i of both lists belongs to the same step.
    for (TutorialData* data : tutorialDatas) {
        tutorialRuntimes.emplace_back(data);
    }
    delayTime = 0.0f;
    peekTime = 0.0f;
    // A level without steps counts as finished from the start.
    isFinished = tutorialDatas.empty();
}

void TutorialComponent::ShowHint(std::string_view hint) const {
    if (hintText != nullptr) {
        // An empty hint is set as plain text, since it is no key to look up.
        if (hint.empty()) {
            hintText->SetText("");
        } else {
            hintText->SetKey(hint);
        }
    }
    // The text and the group are tested apart, so either may be set without the other.
    if (hintGroup != nullptr) {
        hintGroup->alpha = hint.empty() ? 0.0f : 1.0f;
    }
}

void TutorialComponent::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<TutorialComponent, Orvane::IComponent>("TutorialComponent")
        .Required("animator", &TutorialComponent::animator)
        .Field("tutorialDatas", &TutorialComponent::tutorialDatas)
        .Field("hintText", &TutorialComponent::hintText)
        .Field("hintGroup", &TutorialComponent::hintGroup);
}

}  // namespace Ploma
