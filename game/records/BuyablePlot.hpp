#pragma once
#include <cstdint>

namespace Ploma {

class CropData;
class SowablePointsComponent;

// A plot's sale record. The generator's authored templates give the crop
// kind; a generated record also points at its plot, and the plot's crop
// kind is copied from it.
class BuyablePlot {
public:
    // The generated record for a plot: the template's crop kind, price and
    // plot, not bought yet.
    static BuyablePlot From(const BuyablePlot& other);

    CropData* cropData = nullptr;
    std::int32_t price = 999;  // generated records always get the price rule's value
    // Runtime Data
    SowablePointsComponent* sowablePoints = nullptr;
    bool isBought = false;

    static void RegisterType();
};

}  // namespace Ploma
