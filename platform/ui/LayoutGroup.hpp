#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "platform/scene/Behaviour.hpp"
#include "platform/ui/RectOffset.hpp"
#include "platform/ui/TextAnchor.hpp"

namespace Halden {

class RectTransform;

// Lines up the active children of its object in a row or a column, in
// sibling order (a column from the top), spaced and aligned inside the
// padded rect. With control of a child's width or height, the child gets its
// preferred size on that axis (a label its text's size, a nested group what
// its children need, anything else the size it has); otherwise it keeps its
// size. Children are re-laid out when the group is enabled, every frame
// before drawing, and at once when a label in it changes or on
// LayoutRebuilder::ForceRebuildLayoutImmediate.
class LayoutGroup : public Behaviour {
public:
    enum class Axis { Horizontal, Vertical };

    RectOffset padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;

    Axis axis() const { return axis_; }

    void OnEnable() override;
    void LateUpdate(float deltaTime) override;

    // Places the children now (nested groups are not touched; see LayoutRebuilder).
    void SetLayout();
    // What the group needs to hold its children: padding, sizes and spacing.
    glm::vec2 preferredSize() const;

protected:
    explicit LayoutGroup(Axis axis) : axis_(axis) {}

private:
    // The size a child takes in this group.
    glm::vec2 ChildSize(const RectTransform& child) const;

    Axis axis_;
    // SetLayout's sizes of the laid-out children, kept to spare an allocation per frame.
    std::vector<glm::vec2> childSizes_;
};

}  // namespace Halden
