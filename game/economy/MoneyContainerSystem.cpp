/*
 * Keeps the player's money, its saved value and its display in step, and turns a sale into dollars
 * that fly to the counter. A sale is booked as owed money at once and given to a generator;
 * OnUpdate runs the generators, which release dollars, and the dollars, which call Land on
 * arrival. Land moves the amount from owed to in hand through IncreaseMoney, the same path as a
 * direct credit. Each change is followed by WriteSave, which stores both parts together.
 * Generators and dollar models are reused between sales.
 */
#include "game/economy/MoneyContainerSystem.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include <glm/vec3.hpp>

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/systems/EntityManager.hpp"
#include "game/economy/MoneyContainerComponent.hpp"
#include "game/economy/MoneyContainerGroup.hpp"
#include "game/records/GameData.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/base/Check.hpp"
#include "platform/base/Log.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/LayoutGroup.hpp"
#include "platform/ui/LayoutRebuilder.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Ploma {

using Generator = MoneyContainerComponent::MoneyAnimationGenerator;
using Animation = MoneyContainerComponent::MoneyAnimation;

namespace {
// A sale of 25 flies as three dollars worth 10, 10 and 5.
constexpr std::int32_t MONEY_PER_DOLLAR = 10;
// The dollars of two payouts in the air at once (one released every DELAY,
// each flying DURATION_POS; a sale can start before the last one's dollars
// land), made with the counter so a sale copies nothing.
constexpr std::size_t DOLLARS_MADE_AHEAD =
    2 * (static_cast<std::size_t>(Animation::DURATION_POS / Generator::DELAY) + 2);

// What of `amount` fits on top of the money in hand and owed: money never
// wraps past 32 bits, it stops at the largest value and what is over is
// refused, said once per refusal.
std::int32_t Fitting(const MoneyContainerComponent& money, std::int32_t amount) {
    // Summed in 64 bits, because the check itself must not overflow. With 2147483640 in hand and
    // owed, the room is 7: an amount of 10 comes back as 7 and 3 are refused.
    const std::int64_t total = std::int64_t{money.currentMoney} + money.owedMoney;
    const std::int64_t room = std::int64_t{std::numeric_limits<std::int32_t>::max()} - total;
    if (amount <= room) {
        return amount;
    }
    const auto fitting = static_cast<std::int32_t>(std::max<std::int64_t>(room, 0));
    Halden::Log::Warning(
        "the money is at its largest (" + std::to_string(std::numeric_limits<std::int32_t>::max()) +
        "): " + std::to_string(amount - fitting) + " of " + std::to_string(amount) + " were refused");
    return fitting;
}
}  // namespace

MoneyContainerSystem::MoneyContainerSystem(MoneyContainerComponent* component) : component_(component) {
    Halden::Check(component_ != nullptr,
                  "MoneyContainerSystem: the UI entity has no MoneyContainerComponent");
}

void MoneyContainerSystem::SetupEvents() {
    // The two Play methods use these hashes, so this has to run before the first credit or charge.
    tri_beat = Halden::Animator::StringToHash("tri_beat");
    tri_shrink = Halden::Animator::StringToHash("tri_shrink");
    gameEvent->onSpawnedEntity.Subscribe<&MoneyContainerSystem::OnSpawnedEntity>(this);
    gameEvent->GetCurrentMoney.Answer<&MoneyContainerSystem::GetCurrentMoney>(this);
    gameEvent->OnReceivedMoneyWithDollarStack.Subscribe<&MoneyContainerSystem::ReceivedMoneyWithFlyingMoney>(
        this);
    gameEvent->OnIncreaseMoney.Subscribe<&MoneyContainerSystem::IncreaseMoney>(this);
    gameEvent->OnDecreaseMoney.Subscribe<&MoneyContainerSystem::DecreaseMoney>(this);
}

void MoneyContainerSystem::OnSpawnedEntity(Orvane::Entity* entity) {
    MoneyContainerComponent* money = entity->GetComponent<MoneyContainerComponent>();
    // The event reports spawned entities of other kinds too; those without a counter are passed
    // over.
    if (money == nullptr) {
        return;
    }
    // The reset clears the dollar list and reads the saved money, so it comes before the dollars
    // are made and the text is written.
    money->ResetRuntimeData();
    MakeDollarsAhead(*money);
    UpdateUI(*money);
    if (money->iconBut != nullptr) {
        // A click takes the normal credit path, so it is also limited, saved, shown and announced.
        money->iconBut->onClick.AddListener([this] { IncreaseMoney(10000); });
    }
}

// Money in hand only. Dollars still owed are left out here, although the save already includes
// them.
std::int32_t MoneyContainerSystem::GetCurrentMoney() const {
    return component_->currentMoney;
}

// With 100 in hand and 25 owed this stores 125. The sum stays inside 32 bits because Fitting
// limits each sale and credit against both parts.
void MoneyContainerSystem::WriteSave(MoneyContainerComponent& component) const {
    component.gameData->SetCurrentMoney(component.currentMoney + component.owedMoney);
}

void MoneyContainerSystem::IncreaseMoney(std::int32_t amount) {
    amount = Fitting(*component_, amount);
    component_->currentMoney += amount;
    WriteSave(*component_);
    UpdateUI(*component_);
    PlayAnimationBeat(*component_);
    // Raised last, so a listener that asks for the current money gets the new balance. It carries
    // the amount really credited, which can be less than the one asked for.
    gameEvent->OnMoneyIncreased(amount);
}

// The save still includes the owed part, so a charge in the middle of a payout does not drop the
// dollars in the air.
void MoneyContainerSystem::DecreaseMoney(std::int32_t amount) {
    component_->currentMoney -= amount;
    WriteSave(*component_);
    UpdateUI(*component_);
    PlayAnimationShrink(*component_);
}

void MoneyContainerSystem::Land(std::int32_t amount) {
    // Owed until now; from here on it is money in hand (room was made for it
    // when it was sold).
    component_->owedMoney -= amount;
    // The owed part has to shrink first, or Fitting would count this amount twice and could refuse
    // it near the limit. With 100 in hand and 25 owed, a landing 10 gives 110 and 15, and the
    // saved total stays 125.
    IncreaseMoney(amount);
}

void MoneyContainerSystem::ReceivedMoneyWithFlyingMoney(std::int32_t amount, Halden::Transform* pilePoint) {
    MoneyContainerComponent& money = *component_;
    // FlightStart reads this at each release, so it has to be set before the generator first runs.
    money.dollarStackFromPos = pilePoint;
    amount = Fitting(money, amount);
    if (amount <= 0) {
        return;  // nothing to fly; a generator without dollars would never finish
    }
    gameEvent->onVibrate(Orvane::HapticsType::Light);  // the sale's first dollar takes off
    // Rounds up without adding to the amount first, which could overflow near the largest value:
    // 25 gives 2 + 1 = 3, and 30 gives 3.
    const std::int32_t count = amount / MONEY_PER_DOLLAR + (amount % MONEY_PER_DOLLAR != 0 ? 1 : 0);
    // The whole sale is owed and saved before the first dollar is released, so the stored total
    // does not depend on how far the payout has got.
    money.owedMoney += amount;
    WriteSave(money);
    Generator fresh(
        pilePoint, MONEY_PER_DOLLAR, count,
        [this](std::int32_t dollar) {
            CreateFlyingMoney(*component_, dollar, [this](std::int32_t landed) { Land(landed); });
        },
        nullptr);  // a finished payout is dropped by OnUpdate, outside its own call
    // For 25 in three dollars this is 25 - 2 * 10 = 5; for 30 it is 30 - 20 = 10, a whole dollar.
    // The releases therefore add up to exactly the sale.
    fresh.lastModelAmount = amount - (count - 1) * MONEY_PER_DOLLAR;
    // A finished payout's record is reused.
    std::unique_ptr<Generator> generator;
    if (!money.spareGenerators.empty()) {
        generator = std::move(money.spareGenerators.back());
        money.spareGenerators.pop_back();
        *generator = std::move(fresh);
    } else {
        generator = std::make_unique<Generator>(std::move(fresh));
    }
    money.moneyAnimationGenerators.push_back(std::move(generator));
    // Room for every payout to finish at once.
    money.spareGenerators.reserve(money.spareGenerators.size() + money.moneyAnimationGenerators.size());
}

// Turns the pile's place in the world into a local position under the dollars' parent, by way of
// the screen. It is worked out once per release, so a camera that moves later does not bend a
// flight already begun.
glm::vec2 MoneyContainerSystem::FlightStart(const MoneyContainerComponent& component) {
    const Halden::Camera* camera = Halden::Camera::main();
    const auto* parent = component.flyingMoneyParent->sceneObject()->GetComponent<Halden::RectTransform>();
    if (camera == nullptr || component.dollarStackFromPos == nullptr || parent == nullptr) {
        return glm::vec2(0.0f);  // nowhere to start from: the dollar appears on the counter
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(component.dollarStackFromPos->position());
    // Both ends in the parent's own units, from its pivot: where a child's
    // local position of (0, 0) puts it.
    const Halden::UiPlacement placement = parent->placement();
    const Halden::Rect rect = parent->rect();
    const glm::vec2 pivotOnScreen = placement.ToScreen(rect.position + parent->pivot * rect.size);
    // A pile at (500, 300) on screen with the pivot at (300, 500) and a scale of 2 starts at (100,
    // -100).
    return (glm::vec2(screen) - pivotOnScreen) / placement.scale;
}

// Restarts the first landed dollar it finds and makes a new model only when all are in the air.
// onLanded is used just for a new one, since a reused dollar keeps the callback it got in
// AddDollar.
void MoneyContainerSystem::CreateFlyingMoney(MoneyContainerComponent& component, std::int32_t amount,
                                             const std::function<void(std::int32_t)>& onLanded) {
    const glm::vec2 start = FlightStart(component);
    const glm::vec2 target(0.0f);
    for (const auto& animation : component.moneyAnimations) {
        if (animation->isFinished) {
            animation->Reset(amount, start, target);
            return;
        }
    }
    AddDollar(component, amount, start, onLanded);
}

void MoneyContainerSystem::MakeDollarsAhead(MoneyContainerComponent& component) {
    if (component.flyingMoneyBlueprint == nullptr || component.flyingMoneyParent == nullptr ||
        component.flyingMoneyParent->sceneObject()->scene() == nullptr) {
        // Without a blueprint, a parent or a scene nothing can be copied yet, so no dollars are
        // made ahead.
        return;
    }
    component.moneyAnimations.reserve(DOLLARS_MADE_AHEAD * 2);
    component.moneyAnimationGenerators.reserve(4);
    component.spareGenerators.reserve(4);
    // A flight of 1.0 with a release every 0.15 gives 6 after the cast, plus 2 is 8, so two
    // payouts come to 16 dollars. The reserve above leaves room for twice that.
    while (component.moneyAnimations.size() < DOLLARS_MADE_AHEAD) {
        // Landed already: hidden, and first in line for the next sale.
        AddDollar(component, 0, glm::vec2(0.0f), [this](std::int32_t landed) { Land(landed); });
        Animation& dollar = *component.moneyAnimations.back();
        dollar.model->sceneObject()->SetActive(false);
        // Set by hand instead of through Finish, which would call Land with 0 and so save, play
        // the beat and announce a credit for each dollar made here.
        dollar.isFinished = true;
    }
}

// The blueprint is copied under the parent, and the component owns the animation that drives the
// copy. The model itself belongs to the scene.
void MoneyContainerSystem::AddDollar(MoneyContainerComponent& component, std::int32_t amount, glm::vec2 start,
                                     const std::function<void(std::int32_t)>& onLanded) {
    const glm::vec2 target(0.0f);
    Halden::Scene* scene = component.flyingMoneyParent->sceneObject()->scene();
    Halden::Check(scene != nullptr, "MoneyContainerSystem: the dollars' parent is in no scene");
    Halden::SceneObject* copy =
        scene->Instantiate(*component.flyingMoneyBlueprint->sceneObject(), component.flyingMoneyParent);
    copy->SetName("Dollar_" + std::to_string(component.moneyAnimations.size()));
    auto animation = std::make_unique<Animation>(&copy->transform(), amount, start, target);
    // Reads the amount from the animation at landing instead of capturing it here, so a dollar
    // made with 0 and later reset to 10 pays 10.
    animation->OnFinished.push_back([onLanded](Animation* landed) { onLanded(landed->moneyAmount); });
    component.moneyAnimations.push_back(std::move(animation));
}

void MoneyContainerSystem::UpdateUI(MoneyContainerComponent& component) const {
    // The text is set before the layout is rebuilt, so that the row is measured with the new
    // number.
    component.moneyText->SetKey("format.money", {std::to_string(component.currentMoney)});
    component.layoutGroup->SetEnabled(false);
    component.layoutGroup->SetEnabled(true);
    if (auto* rect = component.layoutGroup->sceneObject()->GetComponent<Halden::RectTransform>()) {
        Halden::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
}

void MoneyContainerSystem::PlayAnimationBeat(MoneyContainerComponent& component) const {
    component.uiAnimator->SetTrigger(tri_beat);
}

void MoneyContainerSystem::PlayAnimationShrink(MoneyContainerComponent& component) const {
    component.uiAnimator->SetTrigger(tri_shrink);
}

void MoneyContainerSystem::OnUpdate(float deltaTime) {
    entityManager->Foreach<MoneyContainerGroup>([deltaTime](MoneyContainerGroup& group) {
        MoneyContainerComponent& money = *group.data1;
        auto& generators = money.moneyAnimationGenerators;
        // Walks backwards because finished payouts are erased on the way: erasing index i shifts
        // only entries already visited.
        for (std::size_t i = generators.size(); i-- > 0;) {
            generators[i]->Update(deltaTime);
            if (generators[i]->isFinished()) {
                // Moved out before the erase, which then removes just the empty pointer and leaves
                // the generator alive for the next sale.
                money.spareGenerators.push_back(std::move(generators[i]));
                generators.erase(generators.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        // Runs after the generators, so a dollar released in this frame also makes its first step
        // in it. Landings happen inside this loop, and with them the credit, the save and the
        // money event.
        for (std::size_t i = money.moneyAnimations.size(); i-- > 0;) {
            money.moneyAnimations[i]->Update(deltaTime);
        }
    });
}

}  // namespace Ploma
