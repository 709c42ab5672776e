#pragma once
#include "platform/backends/web/WebPointerEvent.hpp"
#include "platform/backends/web/WebPointerInput.hpp"

#include <functional>
#include <span>

namespace Halden {

struct WebBackendConfig {
    const char* canvasSelector = "#canvas";
    bool antialias = true;
};

enum class WebSaveReason : unsigned char { Hidden, PageHide };

// The browser side of the program: the WebGL2 context on the page's canvas,
// the animation-frame loop, pointer input, canvas sizing and the page's
// lifecycle. Only one is active per page.
class WebBackend {
public:
    using FrameFunction = std::function<void(float dt)>;
    using SaveFunction = std::function<void(WebSaveReason reason)>;

    WebBackend();
    ~WebBackend();
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    // Creates the context and starts listening to the canvas. False, with the
    // reason on the console and on the page, when the browser gives no WebGL2.
    bool Start(const WebBackendConfig& config = {});

    // Called when the page is hidden or left: the last moment a save is sure
    // to reach storage, since a phone may end a hidden page without notice.
    void SetSaveHandler(SaveFunction save) { save_ = std::move(save); }

    // Hands the frame function to the browser's animation frames and does not
    // return: the caller's destructors never run, so keep what the frames use
    // in static storage or on the heap.
    void Run(FrameFunction frame);

    // Touch and mouse events since the previous frame.
    std::span<const WebPointerEvent> PointerEvents() const { return input_.Events(); }

    int Width() const { return pixelWidth_; }
    int Height() const { return pixelHeight_; }
    double PixelRatio() const { return pixelRatio_; }
    bool IsVisible() const { return visible_; }
    unsigned long FrameCount() const { return frameCount_; }

    // Entry points for the browser's callbacks.
    void OnResize() { sizeDirty_ = true; }
    void OnVisibility(bool hidden);
    void OnPageHide();
    void OnContextLost(bool lost);

private:
    static void Tick(void* self);
    void Frame();
    void UpdateSize();

    WebBackendConfig config_;
    WebPointerInput input_;
    FrameFunction frame_;
    SaveFunction save_;
    int context_ = 0;
    int pixelWidth_ = 1;
    int pixelHeight_ = 1;
    double pixelRatio_ = 1.0;
    double lastFrameMs_ = 0.0;
    unsigned long frameCount_ = 0;
    bool restartClock_ = true;
    bool sizeDirty_ = true;
    bool visible_ = true;
    bool contextLost_ = false;
};

}  // namespace Halden
