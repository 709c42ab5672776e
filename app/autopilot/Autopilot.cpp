/*
 * Plays the game by itself, through one simulated finger. Each Update reads the state snapshot
 * into a view, tallies the level, and picks a new goal with Decide when GoalDone ends the old one.
 * Begin turns the goal into a route of legs, and Drive steers along it, planning a way round
 * obstacles where a leg asks for it. Buying and upgrading end in button taps instead of driving.
 * Calls must come once per frame, since taps advance and timeouts are checked there.
 */
#include "app/autopilot/Autopilot.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "app/autopilot/PathPlanner.hpp"

namespace PlomaApp {
namespace {

constexpr double OBSTACLE_REFRESH = 2.0;  // seconds of game time between looks at the scene's obstacles
constexpr double STUCK_AFTER = 1.5;       // seconds with almost no progress while driving
constexpr float STUCK_DISTANCE = 0.5f;    // what counts as almost no progress
constexpr double WAIT_PERIOD = 1.0;       // a wait for growth looks again after this
constexpr double SWITCH_TIMEOUT = 25.0;   // a switch that has not happened by then is tried anew
constexpr float LANE_OVERLAP = 0.85f;     // lanes this far apart, in working widths
constexpr double GOAL_TIMEOUT = 30.0;     // a buy or upgrade visit that gets nowhere is given up
constexpr double TAP_PAUSE = 0.4;         // between two taps
constexpr double NEXT_PRESS_PAUSE = 5.0;  // the next level loads meanwhile
constexpr const char* BUY_BUTTON = "PlotBuy/Body/BuyButton";
constexpr const char* NEXT_LEVEL_BUTTON = "NextLevel/Body";
constexpr float REARM_DISTANCE = 11.0f;  // from the parking spot: out of the switch area's reach
constexpr float TURN_FIRST = 0.6f;  // cosine of the bearing beyond which the tractor turns before it runs
constexpr float TURN_DEFLECTION = 0.01f;  // stick deflection for turning nearly on the spot

}  // namespace

Autopilot::Autopilot(int pointerId) : finger_(pointerId) {}

const char* Autopilot::GoalName(Goal goal) {
    switch (goal) {
        case Goal::None:
            return "none";
        case Goal::Sow:
            return "sow";
        case Goal::Harvest:
            return "harvest";
        case Goal::Switch:
            return "switch";
        case Goal::Sell:
            return "sell";
        case Goal::Buy:
            return "buy";
        case Goal::Upgrade:
            return "upgrade";
        case Goal::Wait:
            return "wait";
        case Goal::PressButton:
            return "press";
    }
    return "none";
}

// Lists finished levels only; the one being played joins them once FinishLevel has stored it.
void Autopilot::Report(nlohmann::json& snapshot) const {
    nlohmann::json levels = nlohmann::json::array();
    for (const LevelRecord& r : levels_) {
        levels.push_back({{"index", r.index},
                          {"name", r.name},
                          {"seconds", r.seconds},
                          {"earned", r.earned},
                          {"plots", r.plots},
                          {"upgrades", r.upgrades},
                          {"sales", r.sales}});
    }
    snapshot["autopilot"] = {{"active", active_},
                             {"goal", GoalName(goal_)},
                             {"target", {goalTarget_.x, goalTarget_.y}},
                             {"levels", std::move(levels)},
                             {"farmComplete", farmComplete_}};
}

// Stores a copy of the running record. Tally calls it when the level index changes and when the
// farm is complete.
void Autopilot::FinishLevel(double now) {
    level_.seconds = now - levelStarted_;
    levels_.push_back(level_);
    std::printf(
        "ploma: autopilot: level %d %s finished: %.1f s, earned %lld, %d plots, %d upgrades, %d sales\n",
        level_.index + 1, level_.name.c_str(), level_.seconds, level_.earned, level_.plots, level_.upgrades,
        level_.sales);
    std::fflush(stdout);
}

void Autopilot::Tally(const AutopilotView& view) {
    // A level's money counts up to its scene's last frame: the load sold at
    // the press and the dollars landing behind the fade are its own.
    if (view.levelIndex < 0 || farmComplete_) {
        return;
    }
    if (view.levelIndex != levelIndex_) {
        if (levelIndex_ >= 0) {
            FinishLevel(view.gameTime);
        }
        levelIndex_ = view.levelIndex;
        level_ = LevelRecord{};
        level_.index = view.levelIndex;
        level_.name = view.levelName;
        levelStarted_ = view.gameTime;
        // The starting balance is the baseline, so money carried into the level does not count as
        // earned.
        lastMoney_ = view.money + view.moneyInFlight;
        lastCollector_ = view.collectorCount;
    }
    // A sale counts when it is made, dollars still flying included: what is
    // owed at the scene's end is credited on the next level, not earned there.
    const long long total = view.money + view.moneyInFlight;
    // Only rises count; spending lowers the baseline without touching the sum. Totals of 100, 150,
    // 30 and 60 give 50 + 30 = 80 earned.
    if (total > lastMoney_) {
        level_.earned += total - lastMoney_;
    }
    lastMoney_ = total;
    // A sale is the step from a loaded collector to an empty one, so unloading over several frames
    // counts once.
    if (lastCollector_ > 0 && view.collectorCount == 0) {
        ++level_.sales;
    }
    lastCollector_ = view.collectorCount;
    // One owned plot is left out of the count; the clamp keeps a level with none owned at 0.
    level_.plots = std::max(view.plotsOwned - 1, 0);
    int upgrades = 0;
    for (const AutopilotView::Upgrade& upgrade : view.upgrades) {
        upgrades += upgrade.bought;
    }
    level_.upgrades = upgrades;
    if (view.farmComplete) {
        // The flag makes later calls return early, so the last level is recorded only once.
        farmComplete_ = true;
        FinishLevel(view.gameTime);
        std::printf("ploma: autopilot: the farm is complete\n");
        std::fflush(stdout);
    }
}

void Autopilot::Stop(const Sink& sink) {
    if (!active_) {
        return;
    }
    active_ = false;
    // A tap in progress is finished; a held stick is lifted.
    while (finger_.tapping()) {
        finger_.Frame(sink);
    }
    finger_.Release(sink);
    goal_ = Goal::None;
    route_.clear();
}

void Autopilot::Update(const nlohmann::json& snapshot, const Halden::Scene* scene, const Sink& sink) {
    if (!active_) {
        return;
    }
    // Comes before the checks below so that a tap in progress moves on even between scenes.
    finger_.Frame(sink);
    const AutopilotView view = AutopilotView::Read(snapshot);
    if (!view.ready || scene == nullptr) {
        // Between scenes (the fade, a level change): nothing to steer.
        finger_.Release(sink);
        goal_ = Goal::None;
        route_.clear();
        // Forgotten because a new scene may be allocated at the old one's address, and the pointer
        // comparison below would then keep the old obstacles.
        obstaclesOf_ = nullptr;
        return;
    }
    Tally(view);
    // Gathers anew for another scene, after two seconds of game time, or when the clock has gone
    // back.
    if (scene != obstaclesOf_ || view.gameTime - obstaclesAt_ > OBSTACLE_REFRESH ||
        view.gameTime < obstaclesAt_) {
        obstacles_.Gather(*scene);
        obstaclesOf_ = scene;
        obstaclesAt_ = view.gameTime;
    }

    // The new goal is acted on in this same frame, by the switch below.
    if (goal_ == Goal::None || GoalDone(view)) {
        finger_.Release(sink);
        Decide(view);
    }

    switch (goal_) {
        case Goal::Wait:
        case Goal::None:
            finger_.Release(sink);
            return;
        case Goal::PressButton: {
            const AutopilotView::Button* button = view.FindButton(goalButton_);
            if (button == nullptr) {
                goal_ = Goal::None;
            } else if (button->interactable) {
                TapOnce(*button, view, sink);
                // The goal stays until the finger has really begun the tap, so one held off by
                // TapOnce is tried again next frame. The time noted here keeps Decide from
                // pressing again for five seconds.
                if (finger_.tapping()) {
                    lastNextPress_ = view.gameTime;
                    goal_ = Goal::None;
                }
            }
            return;
        }
        case Goal::Buy:
            // With the panel open, being on the last leg is near enough: the stick is let go and
            // the finger is free to tap. Until then the case falls through to Drive.
            if (view.plotBuyPanel && route_.size() <= 1) {
                finger_.Release(sink);
                if (const AutopilotView::Button* buy = view.ButtonEndingWith(BUY_BUTTON);
                    buy != nullptr && buy->interactable) {
                    TapOnce(*buy, view, sink);
                }
                return;
            }
            break;
        case Goal::Upgrade:
            if (view.upgradePanel && route_.size() <= 1) {
                finger_.Release(sink);
                const AutopilotView::Upgrade* wanted = WantedUpgrade(view);
                if (wanted == nullptr) {
                    // Nothing left worth buying: GoalDone ends the visit on the next frame, unless
                    // the tutorial still asks for the upgrade area.
                    upgradeVisited_ = true;
                    return;
                }
                // Button names start with a capital: "width" looks for a button ending in
                // "/Width". The name cannot be empty here, as WantedUpgrade looks up three fixed
                // names.
                const std::string suffix =
                    std::string(1, static_cast<char>(std::toupper(wanted->name[0]))) + wanted->name.substr(1);
                if (const AutopilotView::Button* button = view.ButtonEndingWith("/" + suffix);
                    button != nullptr && button->interactable) {
                    TapOnce(*button, view, sink);
                }
                return;
            }
            break;
        default:
            break;
    }
    Drive(view, sink);
}

// Returns the upgrade worth buying now, or null. Decide uses it to start a visit and Update to
// choose the button, so both follow the same rule. The pointer leads into the view and is good
// only as long as that is.
const AutopilotView::Upgrade* Autopilot::WantedUpgrade(const AutopilotView& view) const {
    // Upgrades go with the level: once every plot is owned the money goes to the goal.
    if (view.plotCount > 0 && view.plotsOwned >= view.plotCount) {
        return nullptr;
    }
    int ownedPoints = 0;
    for (const AutopilotView::Plot& plot : view.plots) {
        // Free and planted points together are the field's full size, whatever its state now.
        ownedPoints += plot.owned ? plot.freePoints + plot.plantedPoints : 0;
    }
    // A bigger load pays while one trip cannot carry the whole field, as
    // long as it costs little next to the plot for sale and half the purse.
    const long long nextPlot = view.hasBuyArea ? view.buyPrice : 0;
    // With a plot for sale at 200, a capacity upgrade at 100 passes once the purse holds 200; one
    // at 101 fails. With nothing for sale, nextPlot is 0 and only the purse limits it.
    if (const AutopilotView::Upgrade* capacity = view.FindUpgrade("capacity");
        capacity != nullptr && capacity->canBuy && view.collectorCapacity < ownedPoints &&
        2LL * capacity->price <= view.money && (nextPlot == 0 || 2LL * capacity->price <= nextPlot)) {
        return capacity;
    }
    // Width and speed only from money to spare beyond the next plot.
    for (const char* name : {"width", "speed"}) {
        if (const AutopilotView::Upgrade* upgrade = view.FindUpgrade(name);
            upgrade != nullptr && upgrade->canBuy && view.money >= upgrade->price + nextPlot &&
            (nextPlot == 0 || 2LL * upgrade->price <= nextPlot)) {
            return upgrade;
        }
    }
    return nullptr;
}

// May be called every frame while a button is wanted: it does nothing during a tap or within the
// pause after the last one.
void Autopilot::TapOnce(const AutopilotView::Button& button, const AutopilotView& view, const Sink& sink) {
    if (finger_.tapping() || view.gameTime - lastTap_ < TAP_PAUSE) {
        return;
    }
    finger_.Tap(button.center(), sink);
    // The pause starts only if a tap really began, so one that did not start is retried without
    // delay.
    if (finger_.tapping()) {
        lastTap_ = view.gameTime;
    }
}

bool Autopilot::CollectorFull(const AutopilotView& view) const {
    // A capacity of 0 means there is nothing to fill, so such a tractor is not reported as full.
    return view.collectorCapacity > 0 && view.collectorCount >= view.collectorCapacity;
}

// Measures to each plot's centre, not its edge, and keeps the first of two equally near. Returns
// null when no owned plot has work, which Decide takes as the sign to switch, sell or wait.
const AutopilotView::Plot* Autopilot::NearestPlot(const AutopilotView& view, bool forSowing) const {
    const AutopilotView::Plot* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const AutopilotView::Plot& plot : view.plots) {
        if (!plot.owned) {
            continue;
        }
        const bool wanted =
            forSowing ? plot.freePoints > 0 : plot.plantedPoints > 0 && view.GrownOf(plot.crop) > 0;
        if (!wanted) {
            continue;
        }
        const float d = glm::distance(plot.rect.center(), view.position);
        if (d < bestDistance) {
            bestDistance = d;
            best = &plot;
        }
    }
    return best;
}

// The order of the tests is the priority: next level, the tutorial's upgrade step, a plot that can
// be paid for, a wanted upgrade, then field work for the current tractor. goalPlot_ and
// goalButton_ must be set before Begin, which reads the plot to build the route.
void Autopilot::Decide(const AutopilotView& view) {
    route_.clear();
    goal_ = Goal::None;
    if (view.nextLevelShown && view.nextLevelEnabled && view.gameTime - lastNextPress_ > NEXT_PRESS_PAUSE) {
        if (const AutopilotView::Button* next = view.ButtonEndingWith(NEXT_LEVEL_BUTTON)) {
            goalButton_ = next->name;
            Begin(Goal::PressButton, view);
            return;
        }
    }
    if (view.tutorialActive && view.tutorialKind == "EnterUpgradeArea" && view.hasUpgradeArea) {
        Begin(Goal::Upgrade, view);
        return;
    }
    if (view.hasBuyArea && view.buyPlot >= 0 && view.money >= view.buyPrice) {
        goalPlot_ = view.buyPlot;
        Begin(Goal::Buy, view);
        return;
    }
    if (view.hasUpgradeArea && WantedUpgrade(view) != nullptr) {
        Begin(Goal::Upgrade, view);
        return;
    }
    if (view.sowing) {
        if (const AutopilotView::Plot* plot = NearestPlot(view, true)) {
            goalPlot_ = plot->index;
            Begin(Goal::Sow, view);
            return;
        }
        // Switching tractors pays only when something is planted; with no free land and no crops
        // the sower waits.
        if (view.planted > 0 && !view.switchAreas.empty()) {
            Begin(Goal::Switch, view);
            return;
        }
        Begin(Goal::Wait, view);
        return;
    }
    if (view.harvesting) {
        // A full collector comes before ripe plots, since driving on would gather nothing more.
        if (CollectorFull(view)) {
            Begin(view.hasSellArea ? Goal::Sell : Goal::Wait, view);
            return;
        }
        if (const AutopilotView::Plot* plot = NearestPlot(view, false)) {
            goalPlot_ = plot->index;
            Begin(Goal::Harvest, view);
            return;
        }
        // A part load is sold only when nothing is ripe any more; otherwise the trip waits until
        // the collector is fuller.
        if (view.collectorCount > 0 && view.hasSellArea && view.grown == 0) {
            Begin(Goal::Sell, view);
            return;
        }
        // Crops still growing: wait for them rather than drive off and back.
        const bool growing = view.planted > view.grown;
        bool freeLand = false;
        for (const AutopilotView::Plot& plot : view.plots) {
            freeLand = freeLand || (plot.owned && plot.freePoints > 0);
        }
        if (growing && !(freeLand && view.planted == 0)) {
            Begin(Goal::Wait, view);
            return;
        }
        // Reached when nothing is still growing: free land then calls for the sower.
        if (freeLand && !view.switchAreas.empty()) {
            Begin(Goal::Switch, view);
            return;
        }
    }
    Begin(Goal::Wait, view);
}

// Starts a goal from a clean state: timers, stuck watch and route are reset so that nothing from
// the last goal can end this one early. The tractor is noted because GoalDone takes a change of it
// as the end of the goal.
void Autopilot::Begin(Goal goal, const AutopilotView& view) {
    if (goal != goal_ || goal != Goal::Wait) {
        std::printf("ploma: autopilot at %.1f s: %s", view.gameTime, GoalName(goal));
        if (goal == Goal::Sow || goal == Goal::Harvest || goal == Goal::Buy) {
            std::printf(" plot %d", goalPlot_);
        }
        std::printf(" (%s at %.1f, %.1f)\n", view.tractor.c_str(), view.position.x, view.position.y);
        std::fflush(stdout);
    }
    goal_ = goal;
    upgradeVisited_ = false;
    goalStarted_ = view.gameTime;
    goalTractor_ = view.tractor;
    stuckCount_ = 0;
    watchPosition_ = view.position;
    watchStarted_ = view.gameTime;
    legStarted_ = view.gameTime;
    route_.clear();
    switch (goal) {
        case Goal::Sow:
        case Goal::Harvest:
            // If the plot is not in the view, the route stays empty and GoalDone ends the goal on
            // the next frame.
            for (const AutopilotView::Plot& plot : view.plots) {
                if (plot.index == goalPlot_) {
                    goalTarget_ = plot.rect.center();
                    AddPasses(plot.rect, view);
                }
            }
            break;
        case Goal::Switch: {
            // The nearest switch area; into its bump from the open side.
            const AutopilotView::SwitchArea* best = nullptr;
            for (const AutopilotView::SwitchArea& area : view.switchAreas) {
                if (best == nullptr ||
                    glm::distance(area.bump, view.position) < glm::distance(best->bump, view.position)) {
                    best = &area;
                }
            }
            // Points from the parking spot out through the bump. Decide starts a switch only when
            // there is an area, so best is set; the two points must differ for the direction to
            // exist.
            const glm::vec2 out = glm::normalize(best->bump - best->parking);
            goalTarget_ = best->bump;
            // An area that is not armed, or a tractor still close to it, needs a drive out first.
            // With parking at (0, 0) and the bump at (0, 3), the legs go to (0, 11), then (0, 7),
            // then in to (0, 1.5).
            if (!best->armed || glm::distance(view.position, best->parking) < REARM_DISTANCE) {
                AddPlanned(best->parking + out * REARM_DISTANCE, 1.5f);
            }
            AddPlanned(best->bump + out * 4.0f);
            // Driven straight, without the planner. The small tolerance keeps the tractor pushing
            // in until it is almost at the point.
            route_.push_back({best->bump - out * 1.5f, false, 0.05f});
            break;
        }
        case Goal::Sell:
            goalTarget_ = view.sellArea.center();
            AddPlanned(goalTarget_, 0.5f);
            break;
        case Goal::Buy:
            goalTarget_ = view.buyArea.center();
            AddPlanned(goalTarget_, 0.5f);
            break;
        case Goal::Upgrade:
            goalTarget_ = view.upgradeArea.center();
            AddPlanned(goalTarget_, 0.5f);
            break;
        default:
            goalTarget_ = view.position;
            break;
    }
}

bool Autopilot::GoalDone(const AutopilotView& view) const {
    // A new tractor or a new scene changes every plan.
    if (view.tractor != goalTractor_) {
        return true;
    }
    switch (goal_) {
        case Goal::None:
            return true;
        case Goal::Wait:
            return view.gameTime - goalStarted_ > WAIT_PERIOD;
        case Goal::Sow: {
            for (const AutopilotView::Plot& plot : view.plots) {
                if (plot.index == goalPlot_) {
                    // An empty route means all passes are driven, even if some points were missed;
                    // Decide may then choose the same plot again.
                    return route_.empty() || plot.freePoints == 0;
                }
            }
            return true;
        }
        case Goal::Harvest: {
            if (CollectorFull(view)) {
                return true;
            }
            for (const AutopilotView::Plot& plot : view.plots) {
                if (plot.index == goalPlot_) {
                    return route_.empty() || plot.plantedPoints == 0 || view.GrownOf(plot.crop) == 0;
                }
            }
            return true;
        }
        case Goal::Switch:
            return view.gameTime - goalStarted_ > SWITCH_TIMEOUT;
        case Goal::Sell:
            // An empty collector ends the sale. Having arrived is not enough by itself: unloading
            // takes time, so the goal is held until 20 seconds after its start.
            return view.collectorCount == 0 || (route_.empty() && view.gameTime - goalStarted_ > 20.0);
        case Goal::Buy:
            // A completed purchase shows as the offer gone or moved to another plot; money below
            // the price ends the visit too.
            return !view.hasBuyArea || view.buyPlot != goalPlot_ || view.money < view.buyPrice ||
                   view.gameTime - goalStarted_ > GOAL_TIMEOUT;
        case Goal::Upgrade: {
            const bool tutorialStep = view.tutorialActive && view.tutorialKind == "EnterUpgradeArea";
            return (upgradeVisited_ && !tutorialStep) || view.gameTime - goalStarted_ > GOAL_TIMEOUT;
        }
        case Goal::PressButton:
            // Update ends this goal itself, when the tap starts or the button is gone.
            return false;
    }
    return true;
}

// The area comes as an axis-aligned box, which grows as the tractor turns, so the width is
// measured only within about 11 degrees of an axis and remembered for other headings. Before the
// first such reading, the box's shorter side stands in, at least 1.
float Autopilot::WorkingWidth(const AutopilotView& view) const {
    const glm::vec2 size = view.workingArea.size();
    const glm::vec2 f = view.forward();
    // Only read when the tractor faces along an axis: the area's box then is its true size.
    if (std::abs(f.y) > 0.98f) {
        widthSeen_ = size.x;
    } else if (std::abs(f.x) > 0.98f) {
        widthSeen_ = size.y;
    }
    return widthSeen_ > 0.1f ? widthSeen_ : std::max(1.0f, std::min(size.x, size.y));
}

void Autopilot::AddPlanned(glm::vec2 point, float tolerance) {
    route_.push_back({point, true, tolerance});
}

// Covers a plot with parallel lanes driven back and forth, starting at the nearest corner. Only
// the way to the first lane is planned; the rest is driven straight.
void Autopilot::AddPasses(const GroundRect& rect, const AutopilotView& view) {
    // Where the working area sits ahead of (or behind) the tractor.
    const float along = std::abs(glm::dot(view.workingArea.center() - view.position, view.forward()));
    const float width = WorkingWidth(view);
    // Lanes run past both edges by the working area's offset plus a margin, so the area itself
    // reaches the plot's ends and not just the tractor.
    const float reach = along + 0.6f;
    const glm::vec2 size = rect.size();
    // Lanes along the plot's longer side, a little overlapping.
    const bool alongZ = size.y >= size.x;
    const float across = alongZ ? size.x : size.y;
    const float lo = alongZ ? rect.min.x : rect.min.y;
    const float start = alongZ ? rect.min.y - reach : rect.min.x - reach;
    const float end = alongZ ? rect.max.y + reach : rect.max.x + reach;
    // A plot 10 across and a width of 3 give (10 - 0.3) / 2.55 = 3.8, so 4 lanes. Their centres
    // run from 1.35 to 8.65, about 2.43 apart, which leaves no gap.
    const int lanes =
        std::max(1, static_cast<int>(std::ceil((across - width * 0.1f) / (width * LANE_OVERLAP))));
    std::vector<float> offsets;
    // A single lane goes down the middle; the spacing below would divide by zero.
    if (lanes == 1) {
        offsets.push_back(lo + across * 0.5f);
    } else {
        // The outer lanes sit slightly less than half a width inside, so the area hangs a little
        // over the plot's edge.
        const float first = lo + width * 0.45f;
        const float last = lo + across - width * 0.45f;
        for (int i = 0; i < lanes; ++i) {
            offsets.push_back(first + (last - first) * static_cast<float>(i) / static_cast<float>(lanes - 1));
        }
    }
    const auto at = [&](float offset, float length) {
        return alongZ ? glm::vec2(offset, length) : glm::vec2(length, offset);
    };
    // Start at the corner nearest the tractor.
    const glm::vec2 p = view.position;
    const float pAcross = alongZ ? p.x : p.y;
    const float pAlong = alongZ ? p.y : p.x;
    if (std::abs(pAcross - offsets.back()) < std::abs(pAcross - offsets.front())) {
        std::reverse(offsets.begin(), offsets.end());
    }
    // The first lane starts at its nearer end; each later lane flips the direction, so it begins
    // beside the end of the one before.
    bool forward = std::abs(pAlong - start) <= std::abs(pAlong - end);
    // Ends pulled in where a fence stands.
    const auto clear = [&](glm::vec2 point, glm::vec2 toward) {
        // Each step covers 15% of the way left to the lane's middle. After 20 steps about 4% of it
        // remains, so the loop ends even if the point is still blocked.
        for (int i = 0; i < 20 && obstacles_.Blocked(point, TRACTOR_RADIUS); ++i) {
            point += (toward - point) * 0.15f;
        }
        return point;
    };
    bool firstLeg = true;
    for (float offset : offsets) {
        const glm::vec2 middle = at(offset, (start + end) * 0.5f);
        const glm::vec2 a = clear(at(offset, forward ? start : end), middle);
        const glm::vec2 b = clear(at(offset, forward ? end : start), middle);
        // The start of a later lane needs only a rough arrival, which keeps the turn between lanes
        // quick.
        route_.push_back({a, firstLeg, firstLeg ? ARRIVE : 1.2f});
        route_.push_back({b, false, ARRIVE});
        firstLeg = false;
        forward = !forward;
    }
}

// Follows the front leg: plans it if asked, drops it when reached or out of time, watches for
// being stuck, and moves the stick. An empty route lifts the finger.
void Autopilot::Drive(const AutopilotView& view, const Sink& sink) {
    if (route_.empty()) {
        finger_.Release(sink);
        return;
    }
    Leg& leg = route_.front();
    if (leg.plan) {
        // Cleared first, so a leg is planned once. If no path is found, the leg stays and is
        // driven straight.
        leg.plan = false;
        const std::vector<glm::vec2> path =
            PathPlanner::Plan(obstacles_, view.position, leg.point, TRACTOR_RADIUS);
        if (!path.empty()) {
            // Copied before pop_front, which destroys the leg that holds it.
            const float tolerance = leg.tolerance;
            route_.pop_front();
            // Pushed to the front from last to first, so the path ends up in driving order ahead
            // of the remaining legs. The final point inherits the leg's own tolerance.
            for (std::size_t i = path.size(); i-- > 0;) {
                route_.push_front({path[i], false, i + 1 == path.size() ? tolerance : 1.2f});
            }
        }
        legStarted_ = view.gameTime;
    }
    // Read again, because planning may have replaced the front leg.
    Leg& next = route_.front();
    if (std::getenv("PLOMA_AUTOPILOT_TRACE") != nullptr) {
        std::printf("trace %.2f pos %.2f %.2f head %.0f -> %.2f %.2f (%zu legs)\n", view.gameTime,
                    view.position.x, view.position.y, view.heading, next.point.x, next.point.y,
                    route_.size());
    }
    const glm::vec2 toward = next.point - view.position;
    const float distance = glm::length(toward);
    // The budget follows the distance still left: at 20 away it is 11 seconds, and the leg is
    // dropped after three times that, 33 seconds.
    const double legBudget = distance / 4.0 + 6.0;
    if (distance <= next.tolerance || view.gameTime - legStarted_ > legBudget * 3.0) {
        route_.pop_front();
        legStarted_ = view.gameTime;
        if (route_.empty()) {
            finger_.Release(sink);
            return;
        }
        // Goes on to the next leg in the same frame, including its planning, so the tractor does
        // not pause between legs.
        Drive(view, sink);
        return;
    }

    // Pressed against something: back off a little and find a way again.
    if (glm::distance(view.position, watchPosition_) > STUCK_DISTANCE) {
        watchPosition_ = view.position;
        watchStarted_ = view.gameTime;
    } else if (finger_.down() && view.gameTime - watchStarted_ > STUCK_AFTER) {
        watchStarted_ = view.gameTime;
        ++stuckCount_;
        // On the last leg of a switch, pushing against the bump is expected, so there is no
        // backing off. Elsewhere a short leg backwards goes in front, and the current one is
        // planned anew after it.
        if (goal_ != Goal::Switch || route_.size() > 1) {
            const glm::vec2 back = view.position - view.forward() * 3.0f;
            next.plan = true;
            route_.push_front({back, false, 1.0f});
        }
        // The fifth time within one goal gives it up; the next Update then decides afresh from
        // where the tractor stands.
        if (stuckCount_ > 4) {
            goal_ = Goal::None;
            route_.clear();
            finger_.Release(sink);
            return;
        }
    }
    // A point off to the side or behind: turn almost on the spot first. A
    // stick barely off the centre turns the tractor as fast as a full one,
    // while the speed ramp runs down.
    const float facing = glm::dot(glm::normalize(toward), view.forward());
    const float deflection = facing < TURN_FIRST ? TURN_DEFLECTION : 1.0f;
    finger_.Steer(toward, deflection, view, sink);
}

}  // namespace PlomaApp
