#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/reflect/TypeRegistry.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Fwd.hpp"

namespace Ploma {

// Fills its object with copies of a template and lays them out on a regular
// grid in the object's local X/Z plane: `col` cells per row, `row` rows,
// `space` apart, shifted by `offset` and back by `pivot` times the grid's
// cell count. The field holds one for its plots; every plot one for its
// sowable points. The same operations are offered to authors by the
// arrange tool (tools/arrange).
class PositionsArranger : public Halden::ComponentBase<PositionsArranger> {
public:
    PositionsArranger() = default;
    PositionsArranger(const PositionsArranger&) = default;
    PositionsArranger& operator=(const PositionsArranger&) = delete;
    ~PositionsArranger() override;

    // Properties
    Halden::SceneObject* targetBlueprint = nullptr;  // unset: empty objects fill the cells
    std::vector<Halden::Transform*> targets;         // the cells' objects in grid order
    // Alignment
    std::int32_t col = 0;
    std::int32_t row = 0;
    glm::vec2 space{1.0f, 1.0f};  // x along local x, y along local z
    glm::vec2 offset{0.0f, 0.0f};
    glm::vec2 pivot{0.0f, 0.0f};
    // Debug: the authoring preview (spheres at the cells); nothing in play.
    bool isDrawingGizmos = true;

    // `targets` becomes the object's direct children in sibling order.
    virtual void SetChildrenAsTargets();
    // Places targets cell by cell, row by row, until the list ends; nothing
    // when there are no targets or no rows.
    virtual void Arrange();
    // Destroys the children at once, makes col x row copies named "1", "2",
    // ..., then takes them as targets and arranges them.
    virtual void InstantiateTargetBlueprints();
    // Destroys every child at once.
    virtual void DestroyChildren();

    // The local position of cell k of a grid (shared with the arrange tool).
    static glm::vec3 CellPosition(std::int32_t k, std::int32_t col, std::int32_t row, glm::vec2 space,
                                  glm::vec2 offset, glm::vec2 pivot);

    static void RegisterType();

protected:
    // The authored fields, for this type and its subclasses.
    template <class T, class B>
    static void RegisterArrangerFields(Halden::TypeBuilder<T, B>& builder);
    // What is wrong with an authored grid, or nothing.
    static std::string ArrangerProblem(const PositionsArranger& arranger);
};

template <class T, class B>
void PositionsArranger::RegisterArrangerFields(Halden::TypeBuilder<T, B>& builder) {
    builder
        .Field("targetBlueprint",
               static_cast<Halden::SceneObject * T::*>(&PositionsArranger::targetBlueprint))
        .Field("targets", static_cast<std::vector<Halden::Transform*> T::*>(&PositionsArranger::targets))
        .Field("col", static_cast<std::int32_t T::*>(&PositionsArranger::col))
        .Field("row", static_cast<std::int32_t T::*>(&PositionsArranger::row))
        .Field("space", static_cast<glm::vec2 T::*>(&PositionsArranger::space))
        .Field("offset", static_cast<glm::vec2 T::*>(&PositionsArranger::offset))
        .Field("pivot", static_cast<glm::vec2 T::*>(&PositionsArranger::pivot))
        .Field("isDrawingGizmos", static_cast<bool T::*>(&PositionsArranger::isDrawingGizmos));
}

}  // namespace Ploma
