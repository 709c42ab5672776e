/*
 * Keeps plain canvas pointers without owning them and sorts the list in place whenever it is read.
 * The returned reference is the live list, so do not call Add or Remove while looping over it.
 */
#include "platform/ui/CanvasRegistry.hpp"

#include <algorithm>

#include "platform/ui/Canvas.hpp"

namespace Halden {

CanvasRegistry::CanvasRegistry(Scene& scene) {
    (void)scene;
}

void CanvasRegistry::Add(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) != canvases_.end()) {
        return;
    }
    canvases_.push_back(canvas);
}

void CanvasRegistry::Remove(Canvas* canvas) {
    std::erase(canvases_, canvas);
}

const std::vector<Canvas*>& CanvasRegistry::canvases() {
    // Insertion sort: stable, allocation-free, and the list is short and nearly always sorted.
    for (std::size_t i = 1; i < canvases_.size(); ++i) {
        Canvas* c = canvases_[i];
        std::size_t j = i;
        // Strictly greater stops at ties, so equal orders never swap; orders 0, 2, 1 become 0, 1,
        // 2.
        while (j > 0 && canvases_[j - 1]->sortingOrder > c->sortingOrder) {
            canvases_[j] = canvases_[j - 1];
            --j;
        }
        canvases_[j] = c;
    }
    return canvases_;
}

}  // namespace Halden
