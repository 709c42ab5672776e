#pragma once
#include <glm/vec2.hpp>

#include "platform/scene/Component.hpp"

namespace Halden {

// Gives a screen canvas its units. The UI is authored for a reference
// canvas (1080 x 1920 by default) that stands for a reference phone of
// referenceResolution / unitsPerDp density-independent pixels (360 x 640 dp),
// and a unit keeps that physical size on every screen: a 144-unit button is
// as big under the thumb on a 3x phone, a 2x phone, a tablet and a phone on
// its side. The canvas is then as many units as the screen holds, and the
// HUD is anchored to lay itself out in them (a landscape canvas is wide and
// short, not a shrunken portrait one). Only a screen too small to hold the
// minimum canvas shrinks the units until that fits.
//
// A screen with no touch (a desktop) is read from further away: its units
// are desktopScale times bigger, still never so big that the minimum canvas
// would not fit.
//
// On a canvas root; a canvas without one works in screen pixels.
class CanvasScaler : public ComponentBase<CanvasScaler> {
public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    // Canvas units per density-independent pixel (1/160 inch) at full size.
    float unitsPerDp = 3.0f;
    // The fewest units the canvas has on either axis: the HUD and the
    // panels are laid out to fit in it.
    glm::vec2 minimumResolution{1080.0f, 1080.0f};
    float desktopScale = 1.5f;

    // Screen pixels per canvas unit on a screen of `screenPixels` at `dpi`
    // that must hold `minimum` units.
    static float ScaleFactor(glm::vec2 minimum, float unitsPerDp, glm::vec2 screenPixels, float dpi);
    // The same for the current Screen.
    float scaleFactor() const;

    // A desktop display's Screen::dpi. A window point counts as a
    // density-independent pixel on a display of DESKTOP_REFERENCE_DPI, the
    // usual monitor (as a CSS pixel does); a denser display (`displayDpi`, as
    // the system reports it) makes the UI as much larger, at most
    // MAX_DESKTOP_DENSITY times, and never less than the window's own pixels
    // per point. A reading that is missing or implausible counts as the usual monitor.
    static constexpr float DESKTOP_REFERENCE_DPI = 96.0f;
    static constexpr float MAX_DESKTOP_DENSITY = 3.0f;
    static float DesktopDpi(float displayDpi, float pixelsPerPoint);
};

}  // namespace Halden
