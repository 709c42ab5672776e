/*
 * Makes PlotPrice known to the type registry as an asset with two number fields, neither marked
 * required.
 */
#include "game/economy/PlotPrice.hpp"

#include "platform/reflect/TypeRegistry.hpp"

namespace Ploma {

void PlotPrice::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<PlotPrice, Halden::Asset>("PlotPrice")
        .Field("price", &PlotPrice::price)
        .Field("priceIncrementByIndex", &PlotPrice::priceIncrementByIndex);
}

}  // namespace Ploma
