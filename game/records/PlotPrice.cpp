/*
 * Registers the base price and the per-index step as authored fields, so both can differ from
 * their defaults.
 */
#include "game/records/PlotPrice.hpp"

#include "platform/scene/SceneCodecs.hpp"

namespace Ploma {

void PlotPrice::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<PlotPrice, Halden::Asset>("PlotPrice")
        .Field("price", &PlotPrice::price)
        .Field("priceIncrementByIndex", &PlotPrice::priceIncrementByIndex);
}

}  // namespace Ploma
