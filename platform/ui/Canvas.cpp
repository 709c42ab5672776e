/*
 * Registers canvases with their scene and gathers what each one draws. The registry entry lasts
 * from OnEnable to OnDisable, and callers then ask GetGraphicsInDrawOrder for a flat list built by
 * a recursive walk. Sizes and point conversions go through scaleFactor, which is looked up afresh
 * at each call, so nothing here needs updating when the screen changes.
 */
#include "platform/ui/Canvas.hpp"

#include "platform/base/Screen.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/CanvasRegistry.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/WorldLabel.hpp"

namespace Halden {
namespace {

void Collect(const SceneObject& object, const Canvas& root, std::vector<Graphic*>& out) {
    if (!object.activeSelf()) {
        return;
    }
    // The walk starts on the root's own object, so the root must be let through here or nothing
    // would be collected.
    const Canvas* canvas = object.GetComponent<Canvas>();
    if (canvas != nullptr && canvas != &root) {
        return;
    }
    // A label whose object is behind the camera neither draws nor takes taps.
    if (const WorldLabel* label = object.GetComponent<WorldLabel>();
        label != nullptr && label->enabled() && !label->onScreen()) {
        return;
    }
    // An object's own graphics go in before its children's, which is what puts children on top.
    for (const auto& c : object.components()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g != nullptr && g->enabled()) {
            out.push_back(g);
        }
    }
    const Transform& t = object.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        Collect(*t.GetChild(i)->sceneObject(), root, out);
    }
}

}  // namespace

void Canvas::OnEnable() {
    if (Scene* scene = sceneObject()->scene()) {
        scene->Service<CanvasRegistry>().Add(this);
    }
}

void Canvas::OnDisable() {
    if (Scene* scene = sceneObject()->scene()) {
        if (auto* registry = scene->FindService<CanvasRegistry>()) {
            registry->Remove(this);
        }
    }
}

void Canvas::GetGraphicsInDrawOrder(std::vector<Graphic*>& out) const {
    // The walk tests only activeSelf from here down, so inactive ancestors have to be ruled out
    // first.
    if (sceneObject() == nullptr || !sceneObject()->activeInHierarchy()) {
        return;
    }
    Collect(*sceneObject(), *this, out);
}

float Canvas::scaleFactor() const {
    const CanvasScaler* scaler =
        sceneObject() != nullptr ? sceneObject()->GetComponent<CanvasScaler>() : nullptr;
    return scaler != nullptr ? scaler->scaleFactor() : 1.0f;
}

glm::vec2 Canvas::size() const {
    // With a factor of 1.5, a 1080 x 1920 screen measures 720 x 1280 units.
    return glm::vec2(static_cast<float>(Screen::width), static_cast<float>(Screen::height)) / scaleFactor();
}

glm::vec2 Canvas::ScreenToCanvasPoint(glm::vec2 screen) const {
    return screen / scaleFactor();
}

glm::vec2 Canvas::CanvasToScreenPoint(glm::vec2 canvas) const {
    return canvas * scaleFactor();
}

}  // namespace Halden
