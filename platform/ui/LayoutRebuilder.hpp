#pragma once

namespace Halden {

class RectTransform;

// Immediate layout: both calls finish before they return, so positions read
// right after them are the new ones.
class LayoutRebuilder {
public:
    // Lays out every enabled group in `rect`'s subtree, parents before
    // children, so nested groups fit what their parents gave them.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // The size of `rect` may have changed (a label's text): re-lays out the
    // outermost chain of layout groups holding it.
    static void MarkLayoutForRebuild(RectTransform& rect);
};

}  // namespace Halden
