/*
 * Runs the tutorial as a small state machine whose progress lives in the TutorialComponent, not in
 * the system. Each update picks the first unfulfilled step, then either tries to start it or times
 * the camera glance and tests completion. SetupEvents has to run before updates or state reports,
 * because it computes the animator hash they use. A registered provider also reports progress as
 * JSON.
 */
#include "game/guidance/TutorialSystem.hpp"

#include <string>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "game/records/TutorialComponent.hpp"
#include "game/records/TutorialData.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/base/Check.hpp"
#include "platform/base/StateProviders.hpp"

namespace Ploma {

TutorialSystem::TutorialSystem(TutorialComponent* component) : component_(component) {
    Halden::Check(component_ != nullptr,
                  "TutorialSystem: the tutorial holder's entity has no TutorialComponent");
}

TutorialSystem::~TutorialSystem() {
    // The provider's callback captures this, so the registration is given up before the members it
    // reads are destroyed.
    stateProvider_.Reset();
}

void TutorialSystem::SetupEvents() {
    boo_show = Halden::Animator::StringToHash("boo_show");
    component_->ResetRuntimeData();
    component_->animator->SetBool(boo_show, false);
    component_->ShowHint("");
}

void TutorialSystem::Initialize() {
    stateProvider_ = Halden::StateProviders::Add([this](nlohmann::json& snapshot) { ReportState(snapshot); });
}

void TutorialSystem::LookBackAtTractor() {
    Orvane::Entity* tractor = gameEvent->GetPlayerTractor();
    if (tractor != nullptr) {
        gameEvent->OnChangeCameraTarget(tractor->transform, PEEK_DURATION);
    }
}

void TutorialSystem::OnUpdate(float deltaTime) {
    TutorialComponent& tutorial = *component_;
    if (tutorial.isFinished) {
        return;
    }
    // Runs on while a step is showing too, but is zeroed on fulfilment, so a delay counts from the
    // previous step's end.
    tutorial.delayTime += deltaTime;
    TutorialComponent::TutorialRuntime* step = nullptr;
    for (TutorialComponent::TutorialRuntime& runtime : tutorial.tutorialRuntimes) {
        if (!runtime.isFulfilled) {
            step = &runtime;
            break;
        }
    }
    if (step == nullptr) {
        return;
    }
    const TutorialData& data = *step->tutorial;
    if (!step->isStarted) {
        // The delay is tested first, so the show condition isn't queried before the time is past.
        if (tutorial.delayTime > data.Delay() && data.CheckShowCondition(*gameEvent)) {
            step->isStarted = true;
            data.ShowTutorial(*gameEvent, tutorial);
            tutorial.animator->SetBool(boo_show, true);
            gameEvent->OnChangeCameraTarget(tutorial.owner()->transform, PEEK_DURATION);
        }
        // Completion is first tested on the update after the start, even if the goal is already
        // met.
        return;
    }
    // With updates of 0.5 s, the fourth one after the start reaches 2.0 and sends the camera back;
    // peekTime then stays there, so this happens once per step.
    if (tutorial.peekTime < PEEK_DURATION) {
        tutorial.peekTime += deltaTime;
        if (tutorial.peekTime >= PEEK_DURATION) {
            LookBackAtTractor();
        }
    }
    if (!data.CheckCondition(*gameEvent)) {
        return;
    }
    if (tutorial.peekTime < PEEK_DURATION) {
        LookBackAtTractor();  // the glance is cut short
    }
    data.HideTutorial(*gameEvent, tutorial);
    tutorial.animator->SetBool(boo_show, false);
    step->isFulfilled = true;
    tutorial.delayTime = 0.0f;
    tutorial.peekTime = 0.0f;
    // Comparing addresses works because step points into this same vector, which must not be
    // resized during the update.
    if (step == &tutorial.tutorialRuntimes.back()) {
        tutorial.isFinished = true;
        gameEvent->OnTutorialFinished();
    }
}

void TutorialSystem::ReportState(nlohmann::json& snapshot) const {
    const TutorialComponent& tutorial = *component_;
    nlohmann::json state = {{"finished", tutorial.isFinished},
                            {"steps", tutorial.tutorialRuntimes.size()},
                            {"markerShown", tutorial.animator->GetBool(boo_show)}};
    // Both keys are present even when all steps are done; "asset" and "started" appear only with a
    // current step.
    state["step"] = nullptr;
    state["kind"] = nullptr;
    for (std::size_t i = 0; i < tutorial.tutorialRuntimes.size(); ++i) {
        const TutorialComponent::TutorialRuntime& runtime = tutorial.tutorialRuntimes[i];
        if (!runtime.isFulfilled) {
            state["step"] = i;
            state["kind"] = runtime.tutorial->Kind();
            state["asset"] = runtime.tutorial->name();
            state["started"] = runtime.isStarted;
            break;
        }
    }
    snapshot["tutorial"] = state;
}

}  // namespace Ploma
