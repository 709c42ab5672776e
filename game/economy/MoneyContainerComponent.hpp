#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "framework/ecs/IComponent.hpp"
#include "platform/scene/Fwd.hpp"
#include "utility/halden/EaseUtility.hpp"

namespace Halden {
class Animator;
class Button;
class LayoutGroup;
class Text;
}  // namespace Halden

namespace Ploma {

class GameData;

// The money counter at the top of the screen: the player's money, and the
// dollars flying to it from a sale.
class MoneyContainerComponent : public Orvane::IComponent {
public:
    // One payout: releases its dollars one at a time, DELAY apart.
    class MoneyAnimationGenerator {
    public:
        static constexpr float DELAY = 0.15f;

        MoneyAnimationGenerator(Halden::Transform* fromPos, std::int32_t moneyAmountPerModel,
                                std::int32_t generateCount, std::function<void(std::int32_t)> OnInstantiate,
                                std::function<void(MoneyAnimationGenerator*)> OnFinished);

        Halden::Transform* fromPos;
        std::int32_t moneyAmountPerModel;
        std::int32_t generateCount;
        // Whatever the whole dollars leave of the sale rides on the last one.
        std::int32_t lastModelAmount;
        float currentTime = 0.0f;
        std::int32_t currentCount = 0;
        std::function<void(std::int32_t)> OnInstantiate;           // releases one dollar of the amount
        std::function<void(MoneyAnimationGenerator*)> OnFinished;  // once, after the last release
        bool isFinished() const { return currentCount >= generateCount; }

        // Money not yet released.
        std::int32_t UnreleasedAmount() const;
        void Update(float deltaTime);
    };

    // One dollar model on its flight to the counter, in its parent's units.
    class MoneyAnimation {
    public:
        static constexpr float DURATION_POS = 1.0f;

        MoneyAnimation(Halden::Transform* model, std::int32_t moneyAmount, glm::vec2 fromPos,
                       glm::vec2 targetPos);

        Halden::Transform* model;
        float currentTime = 0.0f;
        std::int32_t moneyAmount = 0;
        bool isFinished = false;
        Kitrell::HaldenUti::EaseUtility::Ease easePosX;
        Kitrell::HaldenUti::EaseUtility::Ease easePosY;
        std::vector<std::function<void(MoneyAnimation*)>> OnFinished;

        void Reset(std::int32_t amount, glm::vec2 from, glm::vec2 target);
        void Update(float deltaTime);
        void Finish();
    };

    // Properties
    GameData* gameData = nullptr;
    Halden::Text* moneyText = nullptr;
    Halden::LayoutGroup* layoutGroup = nullptr;
    Halden::Animator* uiAnimator = nullptr;
    Halden::Transform* flyingMoneyParent = nullptr;  // its pivot is where the dollars land
    Halden::Transform* flyingMoneyBlueprint = nullptr;

    // Runtime Data
    std::int32_t currentMoney = 0;
    // Every dollar ever made; landed ones are reused. Held by pointer: the
    // landing callbacks point at their animation.
    std::vector<std::unique_ptr<MoneyAnimation>> moneyAnimations;
    std::vector<std::unique_ptr<MoneyAnimationGenerator>> moneyAnimationGenerators;
    std::vector<std::unique_ptr<MoneyAnimationGenerator>> spareGenerators;  // finished, for reuse
    Halden::Transform* dollarStackFromPos = nullptr;
    // Sold but not yet landed: unreleased dollars and dollars in the air.
    // The save holds currentMoney + owedMoney, so nothing is lost when the
    // game ends mid-payout.
    std::int32_t owedMoney = 0;

    // Debug
    Halden::Button* iconBut = nullptr;

    MoneyContainerComponent();
    MoneyContainerComponent(const MoneyContainerComponent& other);
    MoneyContainerComponent& operator=(const MoneyContainerComponent&) = delete;
    ~MoneyContainerComponent() override;

    int DollarsInFlight() const;

    // The amount from the save; no dollars, no start point. Payouts running
    // are kept.
    void ResetRuntimeData();

    static void RegisterType();
};

}  // namespace Ploma
