/*
 * Rebuilds an object's children as a grid of template copies, keeping child order, target order
 * and cell number the same. InstantiateTargetBlueprints chains the other operations;
 * SetChildrenAsTargets followed by Arrange lays out existing children again. targets holds plain
 * pointers, so it has to be collected anew whenever children are replaced.
 */
#include "game/records/PositionsArranger.hpp"

#include <string>

#include "platform/base/Check.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace Ploma {

PositionsArranger::~PositionsArranger() = default;

glm::vec3 PositionsArranger::CellPosition(std::int32_t k, std::int32_t col, std::int32_t row, glm::vec2 space,
                                          glm::vec2 offset, glm::vec2 pivot) {
    // Columns fill first, and col must not be 0. With col 3, row 2, space (2, 2), offset 0 and
    // pivot (0.5, 0.5), cell 4 has r = 1 and c = 1, so x = 2 * (1 - 1.5) = -1 and z = 2 * (1 - 1)
    // = 0. The pivot multiplies the column count, so the columns stand at x = -3, -1 and 1.
    const std::int32_t r = k / col;
    const std::int32_t c = k % col;
    return {offset.x + space.x * (static_cast<float>(c) - pivot.x * static_cast<float>(col)), 0.0f,
            offset.y + space.y * (static_cast<float>(r) - pivot.y * static_cast<float>(row))};
}

void PositionsArranger::SetChildrenAsTargets() {
    const Halden::Transform& self = sceneObject()->transform();
    targets.clear();
    targets.reserve(self.childCount());
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        targets.push_back(self.GetChild(i));
    }
}

void PositionsArranger::Arrange() {
    if (targets.empty() || row <= 0) {
        return;
    }
    // A grid without columns has no cells; the loader refuses it, this keeps
    // code-made arrangers from dividing by zero.
    if (col <= 0) {
        return;
    }
    const std::int32_t cells = col * row;
    // The shorter of grid and list ends the loop: surplus targets keep their old position, surplus
    // cells stay empty.
    for (std::int32_t k = 0; k < cells && static_cast<std::size_t>(k) < targets.size(); ++k) {
        targets[static_cast<std::size_t>(k)]->SetLocalPosition(
            CellPosition(k, col, row, space, offset, pivot));
    }
}

void PositionsArranger::DestroyChildren() {
    Halden::Transform& self = sceneObject()->transform();
    // Backwards, so that removing a child does not shift the indices still to be visited.
    for (std::size_t i = self.childCount(); i-- > 0;) {
        if (i >= self.childCount()) {
            continue;  // an OnDestroy took later siblings with it
        }
        Halden::SceneObject* child = self.GetChild(i)->sceneObject();
        if (Halden::Scene* scene = child->scene()) {
            scene->DestroyImmediate(child);
        } else {
            Halden::Check(false, "PositionsArranger: the arranger is not in a scene");
        }
    }
    // The list may still point at the transforms just destroyed.
    targets.clear();
}

void PositionsArranger::InstantiateTargetBlueprints() {
    DestroyChildren();
    // A grid without columns or rows gives 0 copies, which leaves the object childless and targets
    // empty.
    const std::int32_t count = (col > 0 && row > 0) ? col * row : 0;
    for (std::int32_t i = 1; i <= count; ++i) {
        std::unique_ptr<Halden::SceneObject> cell;
        if (targetBlueprint != nullptr) {
            Halden::CloneMap map;
            cell = Halden::CopySubtree(*targetBlueprint, map);
        } else {
            cell = std::make_unique<Halden::SceneObject>();
        }
        cell->SetName(std::to_string(i));
        sceneObject()->AddChild(std::move(cell));
    }
    SetChildrenAsTargets();
    Arrange();
}

std::string PositionsArranger::ArrangerProblem(const PositionsArranger& arranger) {
    if (arranger.col <= 0) {
        return "col must be 1 or more (a grid without columns never fills), found " +
               std::to_string(arranger.col);
    }
    // Zero rows are accepted: they make no cells, and Arrange returns early.
    if (arranger.row < 0) {
        return "row must be 0 or more, found " + std::to_string(arranger.row);
    }
    return {};
}

void PositionsArranger::RegisterType() {
    auto builder =
        Halden::TypeRegistry::Instance().Register<PositionsArranger, Halden::Component>("PositionsArranger");
    // The helper casts its member pointers to the registered type, which lets a subclass register
    // the same fields.
    RegisterArrangerFields(builder);
    builder.Validate([](const PositionsArranger& arranger) { return ArrangerProblem(arranger); });
}

}  // namespace Ploma
