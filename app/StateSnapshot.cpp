/*
 * Describes the running game as one JSON object, for scripts and for a short status line. Capture
 * first lets the registered providers add their values and then sets the engine's own: frame,
 * time, scene, screen, UI layout and buttons. StatusLine and Write work only on a finished
 * snapshot and never touch the engine, so one capture can serve both.
 */
#include "app/StateSnapshot.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "platform/base/BuildInfo.hpp"
#include "platform/base/OutputFile.hpp"
#include "platform/base/Screen.hpp"
#include "platform/base/StateProviders.hpp"
#include "platform/runtime/Backend.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ButtonRegistry.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasRegistry.hpp"
#include "platform/ui/RectTransform.hpp"

namespace PlomaApp {
namespace {

// The keys Capture sets itself. StatusLine leaves them out of its list of provider values, so a
// plain value newly added to Capture belongs here too, or it shows up in the status line.
constexpr std::array<std::string_view, 8> OWN_KEYS = {"frames", "gameTime", "backend", "scene",
                                                      "screen", "ui",       "buttons", "version"};

bool IsOwnKey(std::string_view key) {
    for (std::string_view own : OWN_KEYS) {
        if (own == key) {
            return true;
        }
    }
    return false;
}

// Strings lose their JSON quotes and floats are cut to six significant digits, so 1234.5678 reads
// 1234.57. Integers and booleans keep their JSON form.
std::string Format(const nlohmann::json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_number_float()) {
        char text[32];
        std::snprintf(text, sizeof text, "%.6g", value.get<double>());
        return text;
    }
    return value.dump();
}

// The screen canvas the UI is laid out on: its units, and the safe area it keeps clear of.
nlohmann::json UiState(Halden::Scene* scene) {
    const Halden::ScreenInsets& safe = Halden::Screen::safeInsets;
    nlohmann::json ui = {
        {"dpi", Halden::Screen::dpi},
        {"safeArea",
         {{"left", safe.left}, {"right", safe.right}, {"top", safe.top}, {"bottom", safe.bottom}}}};
    Halden::CanvasRegistry* registry =
        scene != nullptr ? scene->FindService<Halden::CanvasRegistry>() : nullptr;
    // Without a scene, a registry or a canvas, "scale" and "canvas" are left out altogether, so
    // readers must allow for their absence. With several canvases, the first one registered in the
    // list is used.
    if (registry != nullptr && !registry->canvases().empty()) {
        const Halden::Canvas* canvas = registry->canvases().front();
        const glm::vec2 size = canvas->size();
        ui["scale"] = canvas->scaleFactor();
        ui["canvas"] = {size.x, size.y};
    }
    return ui;
}

std::string PathOf(const Halden::SceneObject& object) {
    std::string path = object.name();
    // Climbs to the root, putting each parent in front: "Ok" inside "Panel" inside "Menu" becomes
    // "Menu/Panel/Ok". Nothing here makes names unique, so siblings with the same name share a
    // path.
    for (const Halden::Transform* up = object.transform().parent(); up != nullptr; up = up->parent()) {
        path = up->sceneObject()->name() + "/" + path;
    }
    return path;
}

// Every button on screen, so an outside script can tap it: its path, its
// rectangle in screen pixels from the bottom-left ([x, y, width, height]),
// the point to tap and whether a tap would press it now.
nlohmann::json Buttons(Halden::Scene* scene) {
    nlohmann::json buttons = nlohmann::json::array();
    // No scene or no registry gives an empty array rather than null, so a reader can loop over it
    // either way.
    if (scene == nullptr) {
        return buttons;
    }
    const auto* registry = scene->FindService<Halden::ButtonRegistry>();
    if (registry == nullptr) {
        return buttons;
    }
    std::vector<Halden::Button*> found;
    registry->ActiveInHierarchyOrder(found);
    for (const Halden::Button* button : found) {
        const auto* rect = button->sceneObject()->GetComponent<Halden::RectTransform>();
        // Without a rectangle there is no point to tap, so the button is left out.
        if (rect == nullptr) {
            continue;
        }
        // The tap point is the rectangle's centre: [10, 20, 100, 40] gives [60, 40].
        const Halden::Rect r = rect->screenRect();
        buttons.push_back({{"path", PathOf(*button->sceneObject())},
                           {"rect", {r.position.x, r.position.y, r.size.x, r.size.y}},
                           {"tap", {r.center().x, r.center().y}},
                           {"pressable", button->IsInteractable()}});
    }
    return buttons;
}

}  // namespace

nlohmann::json StateSnapshot::Capture(const Halden::Engine& engine, const Halden::Backend& backend) {
    nlohmann::json snapshot = nlohmann::json::object();
    // Runs first, so if a provider uses one of the engine's keys, the assignments below replace
    // its value.
    Halden::StateProviders::Fill(snapshot);
    const Halden::Time& time = engine.time();
    snapshot["frames"] = time.frameCount;
    // Microseconds are plenty, and spare readers the float's trailing digits.
    snapshot["gameTime"] = std::round(static_cast<double>(time.time) * 1e6) / 1e6;
    snapshot["backend"] = std::string(backend.name());
    snapshot["version"] = Halden::BuildInfo::Token();
    // The key is present even without a scene; its value is then null.
    snapshot["scene"] =
        engine.scene() != nullptr ? nlohmann::json(engine.scene()->name()) : nlohmann::json(nullptr);
    const glm::ivec2 size = backend.screenSize();
    snapshot["screen"] = {{"width", size.x}, {"height", size.y}};
    snapshot["ui"] = UiState(engine.scene());
    snapshot["buttons"] = Buttons(engine.scene());
    return snapshot;
}

std::string StateSnapshot::StatusLine(const nlohmann::json& snapshot) {
    char head[96];
    // The defaults let a snapshot that lacks these keys still give a line, starting at frame 0.
    std::snprintf(head, sizeof head, "frame %lld, game time %.2f s",
                  static_cast<long long>(snapshot.value("frames", std::int64_t{0})),
                  snapshot.value("gameTime", 0.0));
    std::string line = head;
    // Keys come in alphabetical order, as nlohmann::json sorts them. A provider's "level" of 3
    // adds ", level 3"; objects, arrays and nulls are skipped to keep the text on one short line.
    for (const auto& [key, value] : snapshot.items()) {
        if (IsOwnKey(key) || value.is_structured() || value.is_null()) {
            continue;
        }
        line += ", " + key + " " + Format(value);
    }
    return line;
}

bool StateSnapshot::Write(const nlohmann::json& snapshot, const std::filesystem::path& path,
                          std::string& error) {
    // Indented by two spaces and closed with a newline, so the file reads well as text. An empty
    // answer means it was written; otherwise the reason goes into `error`.
    const std::string why = Halden::OutputFile::Write(path, snapshot.dump(2) + "\n");
    if (!why.empty()) {
        error = "writing the state snapshot '" + path.string() + "' failed: " + why;
        return false;
    }
    return true;
}

}  // namespace PlomaApp
