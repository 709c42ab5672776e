/*
 * Ties the string names of a canvas group and its three fields to the members behind them in the
 * shared TypeRegistry.
 */
#include "platform/ui/CanvasGroup.hpp"

#include "platform/assets/TypeRegistry.hpp"

namespace Halden {

void RegisterCanvasGroupType() {
    TypeRegistry::Instance()
        .Register<CanvasGroup, Component>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace Halden
