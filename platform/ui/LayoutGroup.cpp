/*
 * Places the active children of a layout group in a row or a column. SetLayout runs on enable and
 * again in each LateUpdate: it measures the children with ChildSize, adds up the length they need,
 * then walks them a second time to place them. preferredSize uses the same measuring without
 * moving anything, which is how an outer group can ask a nested one what it needs. Both go through
 * ForEachLaidOut, so they agree on which children count.
 */
#include "platform/ui/LayoutGroup.hpp"

#include <algorithm>

#include "platform/scene/SceneObject.hpp"
#include "platform/ui/LayoutUtility.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Halden {
namespace {

// 0 left .. 1 right, and 0 bottom .. 1 top.
glm::vec2 AlignmentFactors(TextAnchor a) {
    // Reads the anchor as rows of three, left to right from the top, so the enum's order matters.
    // Index 5 is row 1, column 2, which gives (1, 0.5): right edge, middle height.
    const int index = static_cast<int>(a);
    const int row = index / 3;
    return {float(index % 3) * 0.5f, 1.0f - float(row) * 0.5f};
}

// The children that take part: active, with a RectTransform.
template <class F>
void ForEachLaidOut(const SceneObject& object, F&& f) {
    const Transform& t = object.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        SceneObject* child = t.GetChild(i)->sceneObject();
        if (!child->activeSelf()) {
            continue;
        }
        if (auto* rect = child->GetComponent<RectTransform>()) {
            f(*rect);
        }
    }
}

}  // namespace

void LayoutGroup::OnEnable() {
    SetLayout();
}

void LayoutGroup::LateUpdate(float deltaTime) {
    (void)deltaTime;
    // Cheap enough to redo each frame, and it catches children switched on
    // or off and containers resized, which leave no other trace.
    SetLayout();
}

glm::vec2 LayoutGroup::ChildSize(const RectTransform& child) const {
    glm::vec2 size = child.rect().size;
    if (childControlWidth || childControlHeight) {
        const glm::vec2 preferred = LayoutUtility::GetPreferredSize(child);
        if (childControlWidth) {
            size.x = preferred.x;
        }
        if (childControlHeight) {
            size.y = preferred.y;
        }
    }
    return size;
}

// Sizes add up along the axis, and the largest counts across it. A row of 40x20 and 60x30 with
// spacing 10 and padding 5 on all sides needs 120x40. With no children the padding alone remains.
glm::vec2 LayoutGroup::preferredSize() const {
    glm::vec2 content{0.0f};
    int count = 0;
    if (sceneObject() != nullptr) {
        const int along = axis_ == Axis::Horizontal ? 0 : 1;
        ForEachLaidOut(*sceneObject(), [&](const RectTransform& child) {
            const glm::vec2 size = ChildSize(child);
            content[along] += size[along];
            content[1 - along] = std::max(content[1 - along], size[1 - along]);
            ++count;
        });
        if (count > 1) {
            content[along] += spacing * float(count - 1);
        }
    }
    return content + glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
}

void LayoutGroup::SetLayout() {
    if (!isActiveAndEnabled()) {
        return;
    }
    const RectTransform* own = sceneObject()->GetComponent<RectTransform>();
    if (own == nullptr) {
        return;
    }
    // Child positions are given relative to outer, while alignment happens within inner, the rect
    // less its padding.
    const Rect outer = own->rect();
    const Rect inner{outer.position + glm::vec2(padding.left, padding.bottom),
                     outer.size - glm::vec2(padding.left + padding.right, padding.top + padding.bottom)};
    const glm::vec2 align = AlignmentFactors(childAlignment);
    const int along = axis_ == Axis::Horizontal ? 0 : 1;

    // Each child's size once: placing one child changes no other's.
    float total = 0.0f;
    childSizes_.clear();
    ForEachLaidOut(*sceneObject(), [&](const RectTransform& child) {
        childSizes_.push_back(ChildSize(child));
        total += childSizes_.back()[along];
    });
    const std::size_t count = childSizes_.size();
    if (count > 1) {
        total += spacing * float(count - 1);
    }

    // Rows run left to right from the aligned start; columns top to bottom.
    float cursor = along == 0 ? inner.position.x + align.x * (inner.size.x - total)
                              : inner.position.y + align.y * (inner.size.y - total) + total;
    // Matches sizes to children by position, so this walk must visit the same children in the same
    // order as the measuring one.
    std::size_t next = 0;
    ForEachLaidOut(*sceneObject(), [&](RectTransform& child) {
        const glm::vec2 size = childSizes_[next++];
        glm::vec2 corner;  // bottom-left, screen pixels
        if (along == 0) {
            corner = {cursor, inner.position.y + align.y * (inner.size.y - size.y)};
            cursor += size.x + spacing;
        } else {
            cursor -= size.y;
            corner = {inner.position.x + align.x * (inner.size.x - size.x), cursor};
            cursor -= spacing;
        }
        // The position is that of the child's pivot, measured from outer's bottom-left corner. A
        // corner 10 in from the left with width 40 and pivot 0.5 gives x = 30.
        child.SetAnchoredRect(glm::vec2(0.0f), corner - outer.position + size * child.pivot, size);
    });
}

}  // namespace Halden
