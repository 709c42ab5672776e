#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include "app/autopilot/AutopilotView.hpp"
#include "app/autopilot/ObstacleMap.hpp"
#include "app/autopilot/PadFinger.hpp"

namespace Halden {
class Scene;
}

namespace PlomaApp {

// Plays the game as a player would, through the touch screen only: it reads
// the run's state snapshot (what the HUD, the field and the panels show), the
// scene's fences and trees, and answers with finger events on the virtual
// pad and taps on buttons. It never calls the game.
//
// Each frame it keeps one goal (sow a plot, harvest a plot, switch tractors,
// sell, buy, wait for growth, press a button) and a route of ground points
// toward it; a goal ends when the snapshot shows it done or it stops making
// progress, and the next goal is chosen from what the snapshot shows then.
// Nothing depends on the wall clock, so a headless run repeats exactly.
class Autopilot {
public:
    using Sink = PadFinger::Sink;

    enum class Goal { None, Sow, Harvest, Switch, Sell, Buy, Upgrade, Wait, PressButton };

    // `pointerId`: 0 for a finger, -1 where the game reads the mouse.
    explicit Autopilot(int pointerId);

    // One frame's decision, before the frame runs; touches go to `sink`.
    void Update(const nlohmann::json& snapshot, const Halden::Scene* scene, const Sink& sink);
    // A frame it does not look at the game: only a tap in progress goes on.
    void Tick(const Sink& sink) {
        if (active_) {
            finger_.Frame(sink);
        }
    }
    // The player took over: lift the finger and play no more.
    void Stop(const Sink& sink);

    bool active() const { return active_; }
    Goal goal() const { return goal_; }
    static const char* GoalName(Goal goal);
    // What it does now, for the state snapshot: {"active", "goal", "target"}.
    void Report(nlohmann::json& snapshot) const;

    // One level as it was played: from its first frame to the next-level
    // press (or, on the last level, to the farm-complete screen).
    struct LevelRecord {
        int index = 0;
        std::string name;
        double seconds = 0.0;
        long long earned = 0;  // money credited while on the level
        int plots = 0;         // plots bought
        int upgrades = 0;      // upgrades bought
        int sales = 0;         // loads sold at the truck
    };
    const std::vector<LevelRecord>& levels() const { return levels_; }
    bool farmComplete() const { return farmComplete_; }

    static constexpr float TRACTOR_RADIUS = 1.5f;  // clearance kept from obstacles
    static constexpr float ARRIVE = 0.7f;          // a route point counts as reached this close

private:
    struct Leg {
        glm::vec2 point{0.0f};
        bool plan = false;  // find a way around obstacles to it first
        float tolerance = ARRIVE;
    };

    void Decide(const AutopilotView& view);
    void Begin(Goal goal, const AutopilotView& view);
    bool GoalDone(const AutopilotView& view) const;
    void Drive(const AutopilotView& view, const Sink& sink);
    void AddPasses(const GroundRect& rect, const AutopilotView& view);
    void AddPlanned(glm::vec2 point, float tolerance = ARRIVE);
    const AutopilotView::Plot* NearestPlot(const AutopilotView& view, bool forSowing) const;
    float WorkingWidth(const AutopilotView& view) const;
    bool CollectorFull(const AutopilotView& view) const;
    // The upgrade worth buying now, if any.
    const AutopilotView::Upgrade* WantedUpgrade(const AutopilotView& view) const;
    void TapOnce(const AutopilotView::Button& button, const AutopilotView& view, const Sink& sink);

    void Tally(const AutopilotView& view);
    void FinishLevel(double now);

    std::vector<LevelRecord> levels_;
    LevelRecord level_;
    int levelIndex_ = -1;
    double levelStarted_ = 0.0;
    long long lastMoney_ = 0;
    int lastCollector_ = 0;
    bool farmComplete_ = false;

    PadFinger finger_;
    ObstacleMap obstacles_;
    const Halden::Scene* obstaclesOf_ = nullptr;
    double obstaclesAt_ = -1.0;
    bool active_ = true;

    Goal goal_ = Goal::None;
    double goalStarted_ = 0.0;
    int goalPlot_ = -1;
    std::string goalTractor_;
    glm::vec2 goalTarget_{0.0f};
    std::string goalButton_;
    std::deque<Leg> route_;
    bool upgradeVisited_ = false;  // the upgrade panel was open with nothing left to buy
    double lastTap_ = -1.0;
    double lastNextPress_ = -100.0;
    double legStarted_ = 0.0;

    // Stuck watch: where the tractor was when the watch last restarted.
    glm::vec2 watchPosition_{0.0f};
    double watchStarted_ = 0.0;
    int stuckCount_ = 0;
    mutable float widthSeen_ = 0.0f;
};

}  // namespace PlomaApp
