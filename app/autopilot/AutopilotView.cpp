/*
 * Reads the JSON state snapshot into a plain AutopilotView, which the autopilot then questions
 * without touching JSON again. Read goes through the snapshot section by section, and small
 * helpers turn absent or mistyped numbers, flags and points into fallbacks. The lookups below
 * search the lists it has filled and return pointers into them, so a result is good only while its
 * view lives.
 */
#include "app/autopilot/AutopilotView.hpp"

#include <cmath>

#include <glm/trigonometric.hpp>

#include <nlohmann/json.hpp>

namespace PlomaApp {
namespace {

using nlohmann::json;

// Extra elements are ignored, so [3, 4, 9] gives (3, 4). For ground points the second number is z
// and ends up in y.
glm::vec2 Vec2(const json& value, glm::vec2 fallback = glm::vec2(0.0f)) {
    if (!value.is_array() || value.size() < 2 || !value[0].is_number() || !value[1].is_number()) {
        return fallback;
    }
    return {value[0].get<float>(), value[1].get<float>()};
}

// {"min": [x, z], "max": [x, z]}
bool ReadRect(const json& value, GroundRect& rect) {
    // On false `rect` keeps its old value. Callers store the result as their "has" flag and should
    // look at the rectangle only when it is set.
    if (!value.is_object() || !value.contains("min") || !value.contains("max")) {
        return false;
    }
    rect.min = Vec2(value["min"]);
    rect.max = Vec2(value["max"]);
    return true;
}

// T follows from the fallback, so the literal at the call picks the type: 0LL reads a long long,
// 0.0 a double. A fraction read as an int loses its decimals, 12.7 becoming 12.
template <class T>
T Number(const json& object, const char* key, T fallback) {
    if (!object.is_object()) {
        return fallback;
    }
    const auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<T>() : fallback;
}

// Only a real JSON true counts; a 1 or the text "true" reads as false.
bool Flag(const json& object, const char* key) {
    if (!object.is_object()) {
        return false;
    }
    const auto it = object.find(key);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

// [{"path", "rect": [x, y, width, height], "tap": [x, y], "pressable"}, ...]
void ReadButtons(const json& list, std::vector<AutopilotView::Button>& out) {
    if (!list.is_array()) {
        return;
    }
    for (const json& value : list) {
        if (!value.is_object()) {
            continue;
        }
        AutopilotView::Button button;
        button.name = value.value("path", std::string());
        const json rect = value.value("rect", json());
        // A button without a four-part rectangle cannot be aimed at, so it is left out of the
        // list.
        if (!rect.is_array() || rect.size() != 4) {
            continue;
        }
        // Position and size become two corners: [100, 40, 60, 20] gives (100, 40) and (160, 60).
        button.min = {rect[0].get<float>(), rect[1].get<float>()};
        button.max = button.min + glm::vec2(rect[2].get<float>(), rect[3].get<float>());
        button.interactable = Flag(value, "pressable");
        out.push_back(button);
    }
}

}  // namespace

// Edges count as inside. The margin widens each side: with x from 0 to 10 and a margin of 1, -1 to
// 11 is inside; a negative margin shrinks the area.
bool GroundRect::Contains(glm::vec2 p, float margin) const {
    return p.x >= min.x - margin && p.x <= max.x + margin && p.y >= min.y - margin && p.y <= max.y + margin;
}

// Each section is tested with contains before it is indexed, because operator[] on a const json
// object must not be given an absent key. A snapshot that is not an object gives a view with
// nothing read into it.
AutopilotView AutopilotView::Read(const json& s) {
    AutopilotView view;
    if (!s.is_object()) {
        return view;
    }
    view.gameTime = Number(s, "gameTime", 0.0);
    if (s.contains("screen")) {
        view.screen = {Number(s["screen"], "width", 0.0f), Number(s["screen"], "height", 0.0f)};
    }
    if (s.contains("ui")) {
        view.canvasScale = Number(s["ui"], "scale", 1.0f);
    }
    if (s.contains("tractor") && s["tractor"].is_object()) {
        const json& t = s["tractor"];
        view.tractor = t.value("name", std::string());
        view.position = Vec2(t.value("position", json()));
        view.heading = Number(t, "heading", 0.0f);
        // Needs both a named tractor and a scene given as text. Update steers nothing until this
        // holds.
        view.ready = !view.tractor.empty() && s.value("scene", json()).is_string();
    }
    if (s.contains("workingAreas") && s["workingAreas"].is_object()) {
        const json& areas = s["workingAreas"];
        // Both kinds share workingArea, so one of them at most is read, sowing first. The flag set
        // here decides which half of Decide applies.
        if (areas.contains("sowing")) {
            view.sowing = ReadRect(areas["sowing"], view.workingArea);
        } else if (areas.contains("harvesting")) {
            view.harvesting = ReadRect(areas["harvesting"], view.workingArea);
        }
    }
    if (s.contains("level") && s["level"].is_object()) {
        // -1 stands for no level, which makes the level tally skip the frame.
        view.levelIndex = Number(s["level"], "index", -1);
        view.levelName = s["level"].value("name", std::string());
    }
    view.money = Number(s, "money", 0LL);
    if (s.contains("moneyInFlight")) {
        view.moneyInFlight = Number(s["moneyInFlight"], "owed", 0LL);
    }
    if (s.contains("plots") && s["plots"].is_array()) {
        for (const json& p : s["plots"]) {
            Plot plot;
            plot.index = Number(p, "index", 0);
            plot.owned = Flag(p, "owned");
            plot.forSale = Flag(p, "forSale");
            plot.price = Number(p, "price", 0);
            plot.crop = p.value("crop", std::string());
            const glm::vec2 centre = Vec2(p.value("center", json()));
            const glm::vec2 size = Vec2(p.value("size", json()));
            // Centre and size become corners: centre (10, 20) and size (6, 8) give (7, 16) to (13,
            // 24).
            plot.rect = {centre - size * 0.5f, centre + size * 0.5f};
            plot.freePoints = Number(p, "freePoints", 0);
            plot.plantedPoints = Number(p, "plantedPoints", 0);
            view.plots.push_back(plot);
        }
    }
    if (s.contains("crops") && s["crops"].is_object()) {
        const json& crops = s["crops"];
        view.planted = Number(crops, "planted", 0);
        view.grown = Number(crops, "grown", 0);
        if (crops.contains("kinds") && crops["kinds"].is_object()) {
            for (const auto& [name, kind] : crops["kinds"].items()) {
                // Counts cover the whole field by kind of crop; GrownOf looks them up by the name
                // a plot carries.
                view.grownByKind.emplace_back(name, Number(kind, "grown", 0));
            }
        }
    }
    if (s.contains("collector")) {
        view.collectorCount = Number(s["collector"], "count", 0);
        view.collectorCapacity = Number(s["collector"], "capacity", 0);
    }
    if (s.contains("pad")) {
        view.padShown = Flag(s["pad"], "shown");
    }
    if (s.contains("switchAreas") && s["switchAreas"].is_array()) {
        for (const json& a : s["switchAreas"]) {
            // An area that does not mention "armed" counts as armed; if the key is there, it has
            // to be true.
            view.switchAreas.push_back({Vec2(a.value("bump", json())), Vec2(a.value("parking", json())),
                                        !a.contains("armed") || Flag(a, "armed")});
        }
    }
    if (s.contains("buttons")) {
        ReadButtons(s["buttons"], view.buttons);
    }
    if (s.contains("sellArea")) {
        view.hasSellArea = ReadRect(s["sellArea"], view.sellArea);
    }
    if (s.contains("buyArea") && s["buyArea"].is_object()) {
        const json& buy = s["buyArea"];
        // A rectangle alone is not enough: without a plot number there is nothing to buy, and
        // buyPlot falls back to -1.
        view.hasBuyArea = ReadRect(buy, view.buyArea) && buy.value("plot", json()).is_number();
        view.buyPlot = Number(buy, "plot", -1);
        view.buyPrice = Number(buy, "price", 0);
        view.insideBuyArea = Flag(buy, "playerInside");
    }
    if (s.contains("upgradeArea")) {
        view.hasUpgradeArea = ReadRect(s["upgradeArea"], view.upgradeArea);
    }
    if (s.contains("nextLevel")) {
        view.nextLevelShown = Flag(s["nextLevel"], "shown");
        view.nextLevelEnabled = Flag(s["nextLevel"], "enabled");
        view.farmComplete = Flag(s["nextLevel"], "farmComplete");
        view.nextLevelLoading = Flag(s["nextLevel"], "loading");
    }
    if (s.contains("panels")) {
        view.plotBuyPanel = Flag(s["panels"], "plotBuy");
        view.upgradePanel = Flag(s["panels"], "upgrade");
    }
    if (s.contains("level")) {
        view.levelGoal = Number(s["level"], "goal", 0);
        view.plotsOwned = Number(s["level"], "plotsOwned", 0);
        view.plotCount = Number(s["level"], "plots", 0);
    }
    if (s.contains("upgrades") && s["upgrades"].is_object()) {
        for (const auto& [name, u] : s["upgrades"].items()) {
            // Filled by position, so the order must match the fields of Upgrade. Swapping the two
            // numbers or the two flags would still compile.
            view.upgrades.push_back(
                {name, Number(u, "bought", 0), Number(u, "price", 0), Flag(u, "atLimit"), Flag(u, "canBuy")});
        }
    }
    if (s.contains("tutorial") && s["tutorial"].is_object()) {
        const json& tutorial = s["tutorial"];
        // Active requires the kind to be text, which is why the next line can take it as a string
        // without another test.
        view.tutorialActive = !Flag(tutorial, "finished") && tutorial.value("kind", json()).is_string();
        view.tutorialKind = view.tutorialActive ? tutorial["kind"].get<std::string>() : std::string();
    }
    return view;
}

// The heading is in degrees, with 0 along +y, which is z on the ground, and 90 along +x: they give
// (0, 1) and (1, 0).
glm::vec2 AutopilotView::forward() const {
    const float radians = glm::radians(heading);
    return {std::sin(radians), std::cos(radians)};
}

// An unknown crop counts as 0 grown, so its plots are not chosen for harvest.
int AutopilotView::GrownOf(const std::string& crop) const {
    for (const auto& [name, count] : grownByKind) {
        if (name == crop) {
            return count;
        }
    }
    return 0;
}

// The length test comes first, since subtracting a longer suffix from size() would wrap around.
// With several matches the first in the list is returned. "Panel/Capacity" ends with "/Capacity",
// "Panel/BigCapacity" does not.
const AutopilotView::Button* AutopilotView::ButtonEndingWith(const std::string& suffix) const {
    for (const Button& button : buttons) {
        if (button.name.size() >= suffix.size() &&
            button.name.compare(button.name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            return &button;
        }
    }
    return nullptr;
}

// Null if the snapshot does not list the upgrade, so callers test the result before reading its
// price.
const AutopilotView::Upgrade* AutopilotView::FindUpgrade(const std::string& name) const {
    for (const Upgrade& upgrade : upgrades) {
        if (upgrade.name == name) {
            return &upgrade;
        }
    }
    return nullptr;
}

// Needs the full path, unlike the suffix search. The autopilot keeps a button by name between
// frames and finds it again here, because the view it came from is gone by then.
const AutopilotView::Button* AutopilotView::FindButton(const std::string& name) const {
    for (const Button& button : buttons) {
        if (button.name == name) {
            return &button;
        }
    }
    return nullptr;
}

}  // namespace PlomaApp
