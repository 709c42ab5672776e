#pragma once
#include <cstdint>

#include "platform/reflect/Asset.hpp"

namespace Ploma {

// Plot prices: plot i (in generation order) costs Price + PriceIncrementByIndex * (i - 1),
// so the first plot for sale in a new level (index 1) costs exactly Price.
class PlotPrice : public Halden::Asset {
public:
    std::int32_t Price() const { return price; }
    std::int32_t PriceIncrementByIndex() const { return priceIncrementByIndex; }

    // Authored.
    std::int32_t price = 500;
    std::int32_t priceIncrementByIndex = 1000;

    static void RegisterType();
};

}  // namespace Ploma
