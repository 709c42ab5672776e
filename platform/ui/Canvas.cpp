#include "platform/ui/Canvas.hpp"

#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/CanvasRegistry.hpp"
#include "platform/ui/Graphic.hpp"

namespace Halden {
namespace {

void Collect(const SceneObject& object, const Canvas& root, std::vector<Graphic*>& out) {
    if (!object.activeSelf()) {
        return;
    }
    const Canvas* canvas = object.GetComponent<Canvas>();
    if (canvas != nullptr && canvas != &root) {
        return;
    }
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
    if (sceneObject() == nullptr || !sceneObject()->activeInHierarchy()) {
        return;
    }
    Collect(*sceneObject(), *this, out);
}

}  // namespace Halden
