#include "platform/ui/CanvasScaler.hpp"

#include <algorithm>
#include <cmath>

#include "platform/base/Screen.hpp"

namespace Halden {

float CanvasScaler::ScaleFactor(glm::vec2 minimum, float unitsPerDp, glm::vec2 screenPixels, float dpi) {
    const float pixelsPerDp = dpi > 0.0f && std::isfinite(dpi) ? dpi / Screen::DP_DPI : 1.0f;
    // A bad authored value falls back to pixels rather than dividing by zero.
    const float physical = unitsPerDp > 0.0f && std::isfinite(unitsPerDp) ? pixelsPerDp / unitsPerDp : 1.0f;
    float factor = physical;
    if (minimum.x > 0.0f && minimum.y > 0.0f) {
        // The smaller ratio is the axis the screen's shape runs short on.
        const float fit = std::min(screenPixels.x / minimum.x, screenPixels.y / minimum.y);
        if (fit > 0.0f) {
            factor = std::min(factor, fit);
        }
    }
    return factor > 0.0f ? factor : 1.0f;
}

float CanvasScaler::DesktopDpi(float displayDpi, float pixelsPerPoint) {
    // Readings outside these come from a display that reports a wrong size.
    constexpr float LEAST_PLAUSIBLE_DPI = 50.0f;
    constexpr float MOST_PLAUSIBLE_DPI = 1000.0f;
    const bool plausible =
        std::isfinite(displayDpi) && displayDpi >= LEAST_PLAUSIBLE_DPI && displayDpi <= MOST_PLAUSIBLE_DPI;
    const float density =
        plausible ? std::clamp(displayDpi / DESKTOP_REFERENCE_DPI, 1.0f, MAX_DESKTOP_DENSITY) : 1.0f;
    const float perPoint = std::isfinite(pixelsPerPoint) && pixelsPerPoint > 0.0f ? pixelsPerPoint : 1.0f;
    return Screen::DP_DPI * std::max(density, perPoint);
}

float CanvasScaler::scaleFactor() const {
    const float viewing = !Screen::hasTouchScreen && desktopScale > 0.0f ? desktopScale : 1.0f;
    return ScaleFactor(minimumResolution, unitsPerDp,
                       glm::vec2(static_cast<float>(Screen::width), static_cast<float>(Screen::height)),
                       Screen::dpi * viewing);
}

}  // namespace Halden
