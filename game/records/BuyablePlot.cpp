/*
 * Makes fresh, unbought sale records from existing ones, and registers only crop kind and price as
 * fields.
 */
#include "game/records/BuyablePlot.hpp"

#include "game/records/CropData.hpp"
#include "platform/scene/SceneCodecs.hpp"

namespace Ploma {

BuyablePlot BuyablePlot::From(const BuyablePlot& other) {
    BuyablePlot copy;
    copy.cropData = other.cropData;
    copy.price = other.price;
    // Copies the pointer only, so both records refer to the same plot.
    copy.sowablePoints = other.sowablePoints;
    copy.isBought = false;
    return copy;
}

void BuyablePlot::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<BuyablePlot>("BuyablePlot")
        .Field("cropData", &BuyablePlot::cropData)
        .Field("price", &BuyablePlot::price);
}

}  // namespace Ploma
