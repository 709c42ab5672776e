#include "platform/ui/ButtonRegistry.hpp"

#include <algorithm>
#include <utility>

#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Button.hpp"

namespace Halden {
namespace {

// Where a button stands in the scene: the index of its object's root and
// the sibling index on every level down to its object, then -1 (so an
// object's own buttons sort before its children's) and the button's place
// among the object's components.
std::vector<int> HierarchyPosition(const Button& button) {
    const SceneObject& object = *button.sceneObject();
    const auto& components = object.components();
    const auto own =
        std::find_if(components.begin(), components.end(), [&](const auto& c) { return c.get() == &button; });
    std::vector<int> position{static_cast<int>(own - components.begin()), -1};
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        position.push_back(t->GetSiblingIndex());
    }
    std::reverse(position.begin(), position.end());
    return position;
}

}  // namespace

ButtonRegistry::ButtonRegistry(Scene& scene) : scene_(scene) {}

void ButtonRegistry::Add(Button* button) {
    if (std::find(buttons_.begin(), buttons_.end(), button) == buttons_.end()) {
        buttons_.push_back(button);
    }
}

void ButtonRegistry::Remove(Button* button) {
    std::erase(buttons_, button);
}

void ButtonRegistry::ActiveInHierarchyOrder(std::vector<Button*>& out) const {
    out.clear();
    std::vector<std::pair<std::vector<int>, Button*>> placed;
    for (Button* button : buttons_) {
        const SceneObject* object = button->sceneObject();
        if (object != nullptr && object->scene() == &scene_ && object->activeInHierarchy()) {
            placed.emplace_back(HierarchyPosition(*button), button);
        }
    }
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : placed) {
        out.push_back(entry.second);
    }
}

}  // namespace Halden
