/*
 * Runs the sale of plots from a queue whose front is the plot for sale. SetupEvents collects the
 * unbought plots and subscribes to the bus; car moves then open and close the panel, money events
 * re-judge its button, and a press goes to BuyCurrentPlot, which charges, rotates the queue and
 * starts the peek that OnUpdate times. Unbought plots stay ahead of bought ones, so the front
 * alone tells whether anything is left. The panel's state sits in PlotBuyerComponent and is shared
 * by these steps, so SetupEvents has to come before them.
 */
#include "game/economy/PlotBuyerSystem.hpp"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/systems/EntityManager.hpp"
#include "game/economy/BuyPlotGroup.hpp"
#include "game/economy/PlotBuyerButtonComponent.hpp"
#include "game/economy/PlotBuyerComponent.hpp"
#include "game/economy/SpendingPanel.hpp"
#include "game/records/SowablePointsComponent.hpp"
#include "game/records/SowablePointsGeneratorComponent.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/base/Check.hpp"
#include "platform/base/StateProviders.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WorldLabel.hpp"

namespace Ploma {
PlotBuyerSystem::PlotBuyerSystem(PlotBuyerComponent* component, SowablePointsGeneratorComponent* generator)
    : component_(component), generator_(generator) {
    Halden::Check(component_ != nullptr, "PlotBuyerSystem: the UI entity has no PlotBuyerComponent");
    Halden::Check(generator_ != nullptr, "PlotBuyerSystem: the scene has no SowablePointsGeneratorComponent");
}

// The registered lambda captures this, so the registration is given up before the members it reads
// go away.
PlotBuyerSystem::~PlotBuyerSystem() {
    stateProvider_.Reset();
}

void PlotBuyerSystem::SetupEvents() {
    boo_show = Halden::Animator::StringToHash("boo_show");
    boo_enabled = Halden::Animator::StringToHash("boo_enabled");
    boo_enoughMoney = Halden::Animator::StringToHash("boo_enoughMoney");
    tri_beat = Halden::Animator::StringToHash("tri_beat");
    boo_soldOut = Halden::Animator::StringToHash("boo_soldOut");
    gameEvent->HasBuyablePlot.Answer<&PlotBuyerSystem::HasBuyablePlot>(this);
    gameEvent->OnCarMoved.Subscribe<&PlotBuyerSystem::OnCarMoved>(this);
    gameEvent->OnMoneyIncreased.Subscribe<&PlotBuyerSystem::OnMoneyIncreased>(this);
    gameEvent->OnDecreaseMoney.Subscribe<&PlotBuyerSystem::OnDecreaseMoney>(this);

    PlotBuyerComponent& buyer = *component_;
    // The reset comes first: it empties plots and finds the button that the listeners and UpdateUI
    // below rely on.
    buyer.ResetRuntimeData();
    // The generator is set up before us and never grows its list again.
    for (BuyablePlot& plot : generator_->currentBuyablePlots) {
        if (!plot.isBought) {
            buyer.plots.push_back(&plot);
        }
    }
    // With every plot already owned the list is empty, and the authored area stays in place.
    if (!buyer.plots.empty()) {
        buyer.activationArea = buyer.plots.front()->sowablePoints->plotBuyerActivationArea;
    }
    buyer.closeButton->onClick.AddListener([this] { ForceHide(); });
    buyer.button->button->onClick.AddListener([this] { BuyCurrentPlot(); });
    UpdateUI(buyer);
    // Closed from the start, for input too.
    buyer.isShowing = true;
    // Since isShowing was just set to true, this counts as a change from open to closed rather
    // than a repeat of closed.
    Hide();
}

void PlotBuyerSystem::Initialize() {
    stateProvider_ = Halden::StateProviders::Add([this](nlohmann::json& snapshot) { ReportState(snapshot); });
}

// After the last purchase the list is not empty but has an owned plot in front, hence the isBought
// test beside the empty one.
BuyablePlot* PlotBuyerSystem::PlotForSale() const {
    const std::vector<BuyablePlot*>& plots = component_->plots;
    return !plots.empty() && !plots.front()->isBought ? plots.front() : nullptr;
}

bool PlotBuyerSystem::HasBuyablePlot() const {
    const std::vector<BuyablePlot*>& plots = component_->plots;
    return std::any_of(plots.begin(), plots.end(), [](const BuyablePlot* plot) { return !plot->isBought; });
}

// Leaving the area clears isForcedClose, so a panel the player closed stays shut until the vehicle
// has gone out and come back in. An area without a min point counts as outside.
void PlotBuyerSystem::OnCarMoved(CarMovementComponent* car, glm::vec2 position) {
    (void)car;
    playerInside_ =
        component_->activationArea.min != nullptr && component_->activationArea.IsIntersect(position, 0.0f);
    if (playerInside_) {
        Show();
    } else {
        component_->isForcedClose = false;
        Hide();
    }
}

void PlotBuyerSystem::Show() {
    PlotBuyerComponent& buyer = *component_;
    // During a peek the panel stays shut even if the vehicle is already in the next plot's area; a
    // later move inside it can open the panel once isPeeking is cleared.
    if (buyer.isForcedClose || buyer.isPeeking) {
        return;
    }
    // The money handlers skip a closed panel, so the button has to be judged afresh on opening.
    if (SetPanelShown(buyer.isShowing, *buyer.animator, boo_show, *buyer.canvasGroup, true)) {
        UpdateButtonsByAvailability();
        ShowSign(buyer);
    }
}

void PlotBuyerSystem::Hide() {
    PlotBuyerComponent& buyer = *component_;
    if (SetPanelShown(buyer.isShowing, *buyer.animator, boo_show, *buyer.canvasGroup, false)) {
        ShowSign(buyer);
    }
}

// Without the flag, the next move inside the area would open the panel again.
void PlotBuyerSystem::ForceHide() {
    component_->isForcedClose = true;
    Hide();
}

// The texts follow the front of the queue, so after a purchase this has to run once the queue has
// been rotated. Whether the button can be pressed is left to UpdateButtons.
void PlotBuyerSystem::UpdateUI(PlotBuyerComponent& component) const {
    const BuyablePlot* plot = PlotForSale();
    if (plot != nullptr) {
        component.button->priceText->SetKey("format.price", {std::to_string(plot->price)});
    } else {
        component.button->priceText->SetKey(SOLD_OUT_KEY);
    }
    if (plot == nullptr && component.button->soldOutText != nullptr) {
        component.button->soldOutText->SetKey(SOLD_OUT_KEY);
    }
    // The sign stands over the plot for sale and goes with the last one.
    if (component.priceSign != nullptr && plot != nullptr && plot->sowablePoints != nullptr) {
        component.priceSign->target = plot->sowablePoints->owner()->transform;
        if (component.priceSignText != nullptr) {
            component.priceSignText->SetKey("format.price", {std::to_string(plot->price)});
        }
    }
    ShowSign(component);
}

void PlotBuyerSystem::ShowSign(PlotBuyerComponent& component) const {
    // While the panel is out it says the price, and the sign would stand
    // over the tractor on the plot.
    if (component.priceSign != nullptr) {
        component.priceSign->sceneObject()->SetActive(PlotForSale() != nullptr && !component.isShowing);
    }
}

void PlotBuyerSystem::OnMoneyIncreased(std::int32_t amount) {
    (void)amount;
    if (component_->isShowing) {
        UpdateButtons(gameEvent->GetCurrentMoney());
    }
}

void PlotBuyerSystem::OnDecreaseMoney(std::int32_t amount) {
    // The money counter comes later in the roster: the charge is not made
    // yet, so judge by what will be left.
    if (component_->isShowing) {
        // With 500 in hand and a charge of 200, the button is judged on 300.
        UpdateButtons(gameEvent->GetCurrentMoney() - amount);
    }
}

void PlotBuyerSystem::UpdateButtonsByAvailability() {
    UpdateButtons(gameEvent->GetCurrentMoney());
}

// A missing plot is ruled out before its price is read. For a price of 300, a balance of 300
// enables the button and 299 shows the not-enough-money look.
void PlotBuyerSystem::UpdateButtons(std::int32_t balance) {
    PlotBuyerButtonComponent& button = *component_->button;
    const BuyablePlot* plot = PlotForSale();
    if (component_->animator->HasParameter(boo_soldOut)) {
        component_->animator->SetBool(boo_soldOut, plot == nullptr);
    }
    if (plot == nullptr) {
        DisableButton(button);
    } else if (balance < plot->price) {
        PlayNotEnoughMoneyAnimation(button);
    } else {
        EnableButton(button);
    }
}

void PlotBuyerSystem::EnableButton(PlotBuyerButtonComponent& button) const {
    button.animator->SetBool(boo_enabled, true);
    button.animator->SetBool(boo_enoughMoney, true);
    SetTakesTouches(*button.canvasGroup, true);
}

// Leaves boo_enoughMoney as it was; boo_enabled being false is what sets this look apart from
// having too little money.
void PlotBuyerSystem::DisableButton(PlotBuyerButtonComponent& button) const {
    button.animator->SetBool(boo_enabled, false);
    SetTakesTouches(*button.canvasGroup, false);
}

void PlotBuyerSystem::PlayNotEnoughMoneyAnimation(PlotBuyerButtonComponent& button) const {
    button.animator->SetBool(boo_enabled, true);
    button.animator->SetBool(boo_enoughMoney, false);
    SetTakesTouches(*button.canvasGroup, false);
}

bool PlotBuyerSystem::BuyCurrentPlot() {
    PlotBuyerComponent& buyer = *component_;
    BuyablePlot* bought = PlotForSale();
    // Only the plot for sale, and only with the money for it: an owned plot
    // is never charged again.
    if (bought == nullptr || gameEvent->GetCurrentMoney() < bought->price) {
        return false;
    }
    // Picked before the rotation, while index 1 is still the following plot. With A, B and C
    // unbought, buying A picks B and turns the list into B, C, A.
    BuyablePlot* next = buyer.plots.size() >= 2 ? buyer.plots[1] : nullptr;
    // Both events go out while isBought is still false. The first also reaches this system's own
    // OnDecreaseMoney, which judges an open panel against the plot being bought. OnPlotBought
    // waits until the queue and the texts have moved on.
    gameEvent->OnDecreaseMoney(bought->price);
    gameEvent->OnBuyPlot(bought);
    bought->isBought = true;
    std::rotate(buyer.plots.begin(), buyer.plots.begin() + 1, buyer.plots.end());
    // When the last unbought plot of several is sold, index 1 holds one that an earlier purchase
    // moved to the back, so no peek starts.
    if (next != nullptr && !next->isBought) {
        buyer.plotToPeek = next;
        buyer.isPeeking = true;
        buyer.peekTime = 0.0f;
    }
    UpdateUI(buyer);
    gameEvent->OnPlotBought(bought);
    gameEvent->onVibrate(Orvane::HapticsType::Medium);
    if (next != nullptr) {
        buyer.activationArea = next->sowablePoints->plotBuyerActivationArea;
    }
    if (buyer.button->animator->HasParameter(tri_beat)) {
        buyer.button->animator->SetTrigger(tri_beat);
    }
    // UpdateUI ran while an open panel still kept the sign hidden; closing it here lets ShowSign
    // bring the sign back over the next plot, if there is one.
    Hide();
    return true;
}

// The timer moves only during a peek. The step that carries it from below 2.5 seconds to above
// removes the border and starts the camera move; the step that carries it past 4.5 seconds sends
// the camera back.
void PlotBuyerSystem::OnUpdate(float deltaTime) {
    entityManager->Foreach<BuyPlotGroup>([this, deltaTime](BuyPlotGroup& group) {
        PlotBuyerComponent& buyer = *group.data1;
        if (!buyer.isPeeking || buyer.plotToPeek == nullptr) {
            return;
        }
        if (buyer.peekTime < PEEK_DELAY) {
            buyer.peekTime += deltaTime;
            if (buyer.peekTime > PEEK_DELAY) {
                gameEvent->OnRemovePlotBorder(buyer.plotToPeek);
                gameEvent->OnPeekPlot(buyer.plotToPeek->sowablePoints->plotBorderParent,
                                      PEEK_TRANSITION_DURATION);
            }
        } else if (buyer.peekTime < PEEK_DELAY + PEEK_DURATION) {
            buyer.peekTime += deltaTime;
            if (buyer.peekTime > PEEK_DELAY + PEEK_DURATION) {
                // The peek state is cleared before the event goes out, so Show is no longer held
                // back by then. With no tractor the event carries a null transform.
                buyer.isPeeking = false;
                buyer.peekTime = 0.0f;
                Orvane::Entity* tractor = gameEvent->GetPlayerTractor();
                gameEvent->OnUnpeekPlot(tractor != nullptr ? tractor->transform : nullptr,
                                        PEEK_TRANSITION_DURATION);
            }
        }
    });
}

void PlotBuyerSystem::ReportState(nlohmann::json& snapshot) const {
    const PlotBuyerComponent& buyer = *component_;
    snapshot["panels"]["plotBuy"] = buyer.isShowing;
    const BuyablePlot* plot = PlotForSale();
    const std::vector<BuyablePlot>& all = generator_->currentBuyablePlots;
    nlohmann::json area = {{"playerInside", playerInside_}, {"peeking", buyer.isPeeking}};
    // The distance between pointers is the plot's index in the generator's list, which works
    // because the queue points into that same vector. The third plot reports 2, whatever its place
    // in the queue.
    area["plot"] = plot != nullptr ? nlohmann::json(plot - all.data()) : nlohmann::json(nullptr);
    area["price"] = plot != nullptr ? nlohmann::json(plot->price) : nlohmann::json(nullptr);
    area["priceText"] = buyer.button->priceText->text();
    // The corners are left out of the snapshot unless both points exist.
    if (buyer.activationArea.min != nullptr && buyer.activationArea.max != nullptr) {
        const auto [lower, upper] = buyer.activationArea.SortedMinMax();
        area["min"] = {lower.x, lower.y};
        area["max"] = {upper.x, upper.y};
    }
    snapshot["buyArea"] = area;
}

}  // namespace Ploma
