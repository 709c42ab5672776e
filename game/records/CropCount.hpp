#pragma once
#include <cstdint>

namespace Ploma {
class CropData;
}  // namespace Ploma

namespace Ploma::GeneralClasses {

// Harvested crops of one kind, as the harvest collector tallies them.
class CropCount {
public:
    CropCount(CropData* cropData_, std::int32_t count_) : cropData(cropData_), count(count_) {}

    CropData* cropData;
    std::int32_t count;
};

}  // namespace Ploma::GeneralClasses
