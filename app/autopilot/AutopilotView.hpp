#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

namespace PlomaApp {

// A ground rectangle, min and max corners in world (x, z).
struct GroundRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 center() const { return (min + max) * 0.5f; }
    glm::vec2 size() const { return max - min; }
    bool Contains(glm::vec2 p, float margin = 0.0f) const;
};

// What the autopilot knows of the game in one frame: only what the run's
// state snapshot reports, the same data --state-out writes. Members the game
// does not report (yet) stay empty, and the autopilot plays without them.
struct AutopilotView {
    struct Plot {
        int index = 0;
        bool owned = false;
        bool forSale = false;
        int price = 0;
        std::string crop;
        GroundRect rect;
        int freePoints = 0;
        int plantedPoints = 0;
    };
    struct Button {
        std::string name;
        glm::vec2 min{0.0f};  // screen pixels, origin at the bottom left
        glm::vec2 max{0.0f};
        bool interactable = true;
        glm::vec2 center() const { return (min + max) * 0.5f; }
    };
    struct Upgrade {
        std::string name;  // "capacity", "width", "speed"
        int bought = 0;
        int price = 0;
        bool atLimit = false;
        bool canBuy = false;
    };
    struct SwitchArea {
        glm::vec2 bump{0.0f};
        glm::vec2 parking{0.0f};
        bool armed = true;
    };

    bool ready = false;  // a scene with a driven tractor is there
    double gameTime = 0.0;
    glm::vec2 screen{0.0f};
    float canvasScale = 1.0f;  // screen pixels per canvas unit

    std::string tractor;
    glm::vec2 position{0.0f};
    float heading = 0.0f;  // degrees about Y; 0 faces +z
    bool sowing = false;   // the driven tractor sows
    bool harvesting = false;
    GroundRect workingArea;

    int levelIndex = -1;
    std::string levelName;
    long long money = 0;
    long long moneyInFlight = 0;
    std::vector<Plot> plots;
    int planted = 0;
    int grown = 0;
    // Grown crops per crop kind's name.
    std::vector<std::pair<std::string, int>> grownByKind;
    int collectorCount = 0;
    int collectorCapacity = 0;
    bool padShown = false;
    std::vector<SwitchArea> switchAreas;
    std::vector<Button> buttons;
    bool hasSellArea = false;
    GroundRect sellArea;
    bool hasBuyArea = false;
    GroundRect buyArea;
    int buyPlot = -1;
    int buyPrice = 0;
    bool insideBuyArea = false;
    bool hasUpgradeArea = false;
    GroundRect upgradeArea;
    bool nextLevelShown = false;
    bool nextLevelEnabled = false;
    bool farmComplete = false;      // the last level's goal is reached
    bool nextLevelLoading = false;  // pressed: the level index already names the next level
    int levelGoal = 0;
    int plotsOwned = 0;
    int plotCount = 0;
    bool plotBuyPanel = false;
    bool upgradePanel = false;
    std::vector<Upgrade> upgrades;
    bool tutorialActive = false;  // a step of the level's tutorial waits to be done
    std::string tutorialKind;

    static AutopilotView Read(const nlohmann::json& snapshot);

    glm::vec2 forward() const;
    int GrownOf(const std::string& crop) const;
    const Button* FindButton(const std::string& name) const;
    // The first button whose path ends with `suffix`.
    const Button* ButtonEndingWith(const std::string& suffix) const;
    const Upgrade* FindUpgrade(const std::string& name) const;
};

}  // namespace PlomaApp
