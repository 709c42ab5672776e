/*
 * Times a payout and the flight of its dollars, and holds the counter's state. A generator adds up
 * frame time and hands out amounts through OnInstantiate, while an animation moves one model to
 * its target and reports through OnFinished. Neither touches the balance itself; that is left to
 * the callbacks they are given. A landed animation is kept and started again with Reset.
 */
#include "game/economy/MoneyContainerComponent.hpp"

#include <glm/vec3.hpp>

#include "game/records/GameData.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/reflect/TypeBuilder.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/LayoutGroup.hpp"
#include "platform/ui/Text.hpp"

namespace Ploma {

using Generator = MoneyContainerComponent::MoneyAnimationGenerator;
using Animation = MoneyContainerComponent::MoneyAnimation;
using Kitrell::HaldenUti::EaseUtility;

// The last dollar starts out as a whole one; a caller whose amount does not divide evenly sets
// lastModelAmount before the first release.
Generator::MoneyAnimationGenerator(Halden::Transform* fromPos_, std::int32_t moneyAmountPerModel_,
                                   std::int32_t generateCount_,
                                   std::function<void(std::int32_t)> onInstantiate,
                                   std::function<void(MoneyAnimationGenerator*)> onFinished)
    : fromPos(fromPos_),
      moneyAmountPerModel(moneyAmountPerModel_),
      generateCount(generateCount_),
      lastModelAmount(moneyAmountPerModel_),
      OnInstantiate(std::move(onInstantiate)),
      OnFinished(std::move(onFinished)) {}

// With 3 dollars of 10, a last one of 5 and one already released, two are left: 1 * 10 + 5 = 15.
std::int32_t Generator::UnreleasedAmount() const {
    const std::int32_t left = generateCount - currentCount;
    return left <= 0 ? 0 : (left - 1) * moneyAmountPerModel + lastModelAmount;
}

void Generator::Update(float deltaTime) {
    if (currentCount >= generateCount) {
        return;
    }
    currentTime += deltaTime;
    // At most one release per call, and the time beyond DELAY is dropped. With frames of 0.06 the
    // sum goes 0.06, 0.12, 0.18, so the third frame releases.
    if (currentTime > DELAY) {
        OnInstantiate(currentCount + 1 == generateCount ? lastModelAmount : moneyAmountPerModel);
        currentTime = 0.0f;
        ++currentCount;
        if (currentCount >= generateCount && OnFinished) {
            OnFinished(this);
        }
    }
}

Animation::MoneyAnimation(Halden::Transform* model_, std::int32_t amount, glm::vec2 fromPos,
                          glm::vec2 targetPos)
    : model(model_) {
    Reset(amount, fromPos, targetPos);
}

// Leaves OnFinished alone, so a reused dollar still reports to the subscribers it was made with.
void Animation::Reset(std::int32_t amount, glm::vec2 from, glm::vec2 target) {
    moneyAmount = amount;
    // Start and target are both in the parent's units, from its pivot.
    model->SetLocalPosition(glm::vec3(from.x, from.y, 0.0f));
    model->sceneObject()->SetActive(true);
    currentTime = 0.0f;
    isFinished = false;
    // The curves start from the position just set, so the model has to be placed before they are
    // built.
    const glm::vec3 at = model->localPosition();
    easePosX = EaseUtility::InOutQuad(0.0f, at.x, DURATION_POS, target.x);
    easePosY = EaseUtility::InOutQuad(0.0f, at.y, DURATION_POS, target.y);
}

void Animation::Update(float deltaTime) {
    // A landed dollar stays in the list and is still updated; this return keeps it from landing
    // twice.
    if (isFinished || currentTime > DURATION_POS) {
        return;
    }
    currentTime += deltaTime;
    if (currentTime > DURATION_POS) {
        Finish();
    }
    model->SetLocalPosition(glm::vec3(easePosX.Evaluate(currentTime), easePosY.Evaluate(currentTime), 0.0f));
}

void Animation::Finish() {
    model->sceneObject()->SetActive(false);
    // Set before the subscribers run, so they already see this dollar as landed and no longer in
    // flight.
    isFinished = true;
    for (const auto& subscriber : OnFinished) {
        subscriber(this);
    }
}

MoneyContainerComponent::MoneyContainerComponent() = default;

// Copies just the references to assets and scene objects. The dollars and payouts are held by
// unique_ptr and cannot be copied, so a copy starts with default runtime data.
MoneyContainerComponent::MoneyContainerComponent(const MoneyContainerComponent& other)
    : IComponent(other),
      gameData(other.gameData),
      moneyText(other.moneyText),
      layoutGroup(other.layoutGroup),
      uiAnimator(other.uiAnimator),
      flyingMoneyParent(other.flyingMoneyParent),
      flyingMoneyBlueprint(other.flyingMoneyBlueprint),
      iconBut(other.iconBut) {}

MoneyContainerComponent::~MoneyContainerComponent() = default;

int MoneyContainerComponent::DollarsInFlight() const {
    int flying = 0;
    for (const auto& animation : moneyAnimations) {
        flying += animation->isFinished ? 0 : 1;
    }
    return flying;
}

void MoneyContainerComponent::ResetRuntimeData() {
    currentMoney = gameData->CurrentMoney();
    moneyAnimations.clear();
    dollarStackFromPos = nullptr;
}

// iconBut is the one optional reference and may stay null; code using it has to test for that.
void MoneyContainerComponent::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<MoneyContainerComponent, Orvane::IComponent>("MoneyContainerComponent")
        .Required("gameData", &MoneyContainerComponent::gameData)
        .Required("moneyText", &MoneyContainerComponent::moneyText)
        .Required("layoutGroup", &MoneyContainerComponent::layoutGroup)
        .Required("uiAnimator", &MoneyContainerComponent::uiAnimator)
        .Required("flyingMoneyParent", &MoneyContainerComponent::flyingMoneyParent)
        .Required("flyingMoneyBlueprint", &MoneyContainerComponent::flyingMoneyBlueprint)
        .Field("iconBut", &MoneyContainerComponent::iconBut);
}

}  // namespace Ploma
