#pragma once

namespace Halden {
class FrameRenderer;
}

namespace PlomaApp {

// Adds what is drawn over the scene (the user interface's screen canvas) to
// a frame renderer; the desktop window and headless screenshots share it.
void RegisterOverlays(Halden::FrameRenderer& renderer);

}  // namespace PlomaApp
