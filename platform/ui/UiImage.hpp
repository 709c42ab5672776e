#pragma once
#include <string>

#include "platform/ui/Graphic.hpp"

namespace Halden {

// A filled rect on a canvas: a plain colour, or a named sprite tinted by the
// colour, with optionally rounded corners.
class UiImage : public ComponentBase<UiImage, Graphic> {
public:
    std::string sprite;         // empty: the plain colour
    float cornerRadius = 0.0f;  // canvas units
};

}  // namespace Halden
