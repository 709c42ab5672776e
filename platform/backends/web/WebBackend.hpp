#pragma once
#include <functional>
#include <vector>

#include "platform/backends/web/WebFrameClock.hpp"
#include "platform/backends/web/WebPointerInput.hpp"
#include "platform/backends/web/WebScenePixelRatio.hpp"
#include "platform/backends/web/WebTouchIds.hpp"
#include "platform/gl/FrameRenderer.hpp"
#include "platform/runtime/Backend.hpp"

namespace Halden {

struct WebBackendConfig {
    const char* canvasSelector = "#canvas";
    bool antialias = true;
};

enum class WebSaveReason : unsigned char { Hidden, PageHide };

// The game in a browser page: a WebGL2 context on the page's canvas is the
// screen (in device pixels, kept in Halden::Screen), fingers are pointers
// 0, 1, ... (the lowest free id while the finger is down), a pressed mouse
// is pointer -1, the arrow keys and WASD are keys, and the browser's animation frames drive the frames. Every
// frame renders the engine's scene with the overlays on top. While the page
// is hidden no frame runs, and the first frame back takes no time. Only one
// is active per page.
class WebBackend final : public Backend {
public:
    using FrameFunction = std::function<void()>;
    using SaveFunction = std::function<void(WebSaveReason reason)>;

    WebBackend() = default;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;
    ~WebBackend() override;

    // Creates the context, readies the renderer and starts listening to the
    // canvas and the page. False, with the reason on the console and on the
    // page, when the browser gives no WebGL2.
    bool Start(const WebBackendConfig& config = {});

    // Called when the page is hidden or left: the last moment a save is sure
    // to reach storage, since a phone may end a hidden page without notice.
    void SetSaveHandler(SaveFunction save) { save_ = std::move(save); }
    // Overlay collectors go here; they survive a lost context.
    FrameRenderer& renderer() { return renderer_; }

    // Starts the animation-frame loop and returns. `frame` runs in every
    // animation frame that advances the game and is expected to call
    // RunFrame; the loop outlives the caller's stack, so keep what the
    // frames use in static storage or on the heap.
    void Run(FrameFunction frame);

    double pixelRatio() const { return pixelRatio_; }
    // Device pixels per CSS pixel the 3D scene is drawn at now: at most 2,
    // lowered toward 1 while frames run long (WebScenePixelRatio).
    double scenePixelRatio() const { return sceneRatio_.ratio(); }
    bool visible() const { return visible_; }
    unsigned long presentedFrames() const { return presented_; }

    std::string_view name() const override { return "web"; }
    glm::ivec2 screenSize() const override { return size_; }
    bool hasTouchScreen() const override { return hasTouchScreen_; }
    void PollInput() override;
    void Render(Scene* scene) override;
    // The browser shows the frame when the animation frame returns.
    void Present() override;
    float NextFrameTime() override { return frameTime_; }

    // Entry points for the browser's callbacks.
    void OnAnimationFrame(double timeMs);
    void OnResize() { sizeDirty_ = true; }
    void OnVisibility(bool hidden);
    void OnPageHide();
    void OnContextLost(bool lost);
    // A key the game reads went down or up (repeats are not passed on);
    // false for keys it does not read, which the page keeps.
    bool OnKey(const char* code, bool down);
    // The page lost the keyboard: held keys are let go.
    void OnBlur();

private:
    void UpdateSize();
    void ApplySceneRatio();
    void DeliverPointer(const WebPointerEvent& event);

    WebBackendConfig config_;
    WebPointerInput input_;
    WebTouchIds touchIds_;
    WebFrameClock clock_;
    WebScenePixelRatio sceneRatio_;
    std::vector<RawInputEvent> keys_;  // until the next PollEvents
    std::vector<int> heldKeys_;
    FrameRenderer renderer_;
    FrameFunction frame_;
    SaveFunction save_;
    int context_ = 0;
    glm::ivec2 size_{1, 1};
    double pixelRatio_ = 1.0;
    float frameTime_ = 0.0f;
    unsigned long presented_ = 0;
    bool hasTouchScreen_ = false;
    bool sizeDirty_ = true;
    bool visible_ = true;
    bool contextLost_ = false;
};

}  // namespace Halden
