/*
 * Runs the game inside a web page. Start creates the WebGL 2 context, sets up drawing and input
 * and registers the browser callbacks; Run then hands over the frame function, which
 * OnAnimationFrame calls whenever the page is visible, the context is alive and the clock says a
 * frame is due. Key events arrive between frames and wait in a queue until PollInput delivers
 * them, followed by the pointer events. UpdateSize keeps the canvas, the scene's scale, the input
 * surface and Screen in agreement.
 */
#include "platform/backends/web/WebBackend.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/base/Application.hpp"
#include "platform/base/Log.hpp"
#include "platform/base/Screen.hpp"
#include "platform/input/KeyCode.hpp"

namespace Halden {

namespace {

// The backend that pagehide reports to, since the exported function takes no user pointer. Start
// sets it once everything that can fail has succeeded, and the destructor clears it; it owns
// nothing.
WebBackend* activeBackend = nullptr;

// Android's baseline density: one CSS pixel is one density-independent pixel.
constexpr float CSS_PIXELS_PER_INCH = 160.0f;

// clang-format off
EM_JS(void, ploma_web_element_rect, (const char* selector, double* out), {
    var element = document.querySelector(UTF8ToString(selector));
    var rect = element ? element.getBoundingClientRect() : { left: 0, top: 0, width: 0, height: 0 };
    HEAPF64[(out >> 3) + 0] = rect.left;
    HEAPF64[(out >> 3) + 1] = rect.top;
    HEAPF64[(out >> 3) + 2] = rect.width;
    HEAPF64[(out >> 3) + 3] = rect.height;
});

// The safe area's insets over the element, in CSS pixels (left, right, top,
// bottom). The page's env(safe-area-inset-*) is read through a hidden probe;
// --ploma-safe-* on the root element stands in for it where a browser has no
// notch to report (tests).
EM_JS(void, ploma_web_safe_insets, (const char* selector, double* out), {
    var probe = document.getElementById('ploma-safe-area-probe');
    if (!probe) {
        // Made once and found by its id on later calls. The insets are set as padding because the
        // computed style then gives them resolved to pixel lengths, which script cannot read from
        // env() directly.
        probe = document.createElement('div');
        probe.id = 'ploma-safe-area-probe';
        probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
            'padding-left:var(--ploma-safe-left,env(safe-area-inset-left,0px));' +
            'padding-right:var(--ploma-safe-right,env(safe-area-inset-right,0px));' +
            'padding-top:var(--ploma-safe-top,env(safe-area-inset-top,0px));' +
            'padding-bottom:var(--ploma-safe-bottom,env(safe-area-inset-bottom,0px))';
        (document.body || document.documentElement).appendChild(probe);
    }
    var style = getComputedStyle(probe);
    var px = function(v) { var n = parseFloat(v); return isFinite(n) && n > 0 ? n : 0; };
    var element = document.querySelector(UTF8ToString(selector));
    var rect = element ? element.getBoundingClientRect() : { left: 0, top: 0, right: 0, bottom: 0 };
    var viewW = document.documentElement.clientWidth || window.innerWidth;
    var viewH = document.documentElement.clientHeight || window.innerHeight;
    var clamp = function(v, size) { return Math.max(0, Math.min(v, size)); };
    // Insets are measured from the viewport's edges; the canvas may not reach them.
    HEAPF64[(out >> 3) + 0] = clamp(px(style.paddingLeft) - rect.left, rect.width);
    HEAPF64[(out >> 3) + 1] = clamp(rect.right - (viewW - px(style.paddingRight)), rect.width);
    HEAPF64[(out >> 3) + 2] = clamp(px(style.paddingTop) - rect.top, rect.height);
    HEAPF64[(out >> 3) + 3] = clamp(rect.bottom - (viewH - px(style.paddingBottom)), rect.height);
});

EM_JS(int, ploma_web_has_touch, (), {
    return (navigator.maxTouchPoints > 0 || 'ontouchstart' in window) ? 1 : 0;
});

// The listener can carry no C++ pointer, so it calls an exported C function that looks the backend
// up.
EM_JS(void, ploma_web_watch_pagehide, (), {
    window.addEventListener('pagehide', function() { _ploma_web_on_pagehide(); });
});

// The page shell shows the message; without it the console still has it.
EM_JS(void, ploma_web_show_error, (const char* message), {
    var text = UTF8ToString(message);
    console.error(text);
    if (typeof Module.plomaShowError === 'function') Module.plomaShowError(text);
});

// Leaves the time of the first frame on the window and calls the page's hook if it has one.
EM_JS(void, ploma_web_first_frame, (), {
    window.plomaFirstFrameMs = performance.now();
    if (typeof Module.plomaFirstFrame === 'function') Module.plomaFirstFrame();
});
// clang-format on

EM_BOOL OnAnimationFrameEvent(double timeMs, void* user) {
    static_cast<WebBackend*>(user)->OnAnimationFrame(timeMs);
    return EM_TRUE;  // keep the loop going
}

EM_BOOL OnResizeEvent(int, const EmscriptenUiEvent*, void* user) {
    static_cast<WebBackend*>(user)->OnResize();
    // EM_FALSE leaves the browser's default handling alone; the resize is only observed.
    return EM_FALSE;
}

EM_BOOL OnVisibilityEvent(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
    static_cast<WebBackend*>(user)->OnVisibility(event->hidden != 0);
    return EM_FALSE;
}

EM_BOOL OnContextLostEvent(int, const void*, void* user) {
    static_cast<WebBackend*>(user)->OnContextLost(true);
    // Taking the event is what lets the browser restore the context later.
    return EM_TRUE;
}

EM_BOOL OnContextRestoredEvent(int, const void*, void* user) {
    static_cast<WebBackend*>(user)->OnContextLost(false);
    return EM_TRUE;
}

EM_BOOL OnKeyEvent(int eventType, const EmscriptenKeyboardEvent* event, void* user) {
    // EM_TRUE suppresses the browser's default action, so the arrow keys do not scroll the page,
    // while keys the game does not use, such as F5, keep working.
    return static_cast<WebBackend*>(user)->OnKey(event->code, eventType == EMSCRIPTEN_EVENT_KEYDOWN)
               ? EM_TRUE
               : EM_FALSE;
}

EM_BOOL OnBlurEvent(int, const EmscriptenFocusEvent*, void* user) {
    static_cast<WebBackend*>(user)->OnBlur();
    return EM_FALSE;
}

// Physical key positions, so WASD sits under the same fingers on any layout.
KeyCode KeyOfCode(std::string_view code) {
    constexpr struct {
        std::string_view code;
        KeyCode key;
    } KEYS[] = {
        {"ArrowLeft", KeyCode::LeftArrow},
        {"ArrowRight", KeyCode::RightArrow},
        {"ArrowUp", KeyCode::UpArrow},
        {"ArrowDown", KeyCode::DownArrow},
        {"KeyW", KeyCode::W},
        {"KeyA", KeyCode::A},
        {"KeyS", KeyCode::S},
        {"KeyD", KeyCode::D},
    };
    for (const auto& k : KEYS) {
        if (k.code == code) {
            return k.key;
        }
    }
    return KeyCode::None;
}

RawInputEvent::Kind KindOf(WebPointerPhase phase) {
    switch (phase) {
        case WebPointerPhase::Began:
            return RawInputEvent::Kind::PointerDown;
        case WebPointerPhase::Moved:
            return RawInputEvent::Kind::PointerMove;
        case WebPointerPhase::Ended:
            return RawInputEvent::Kind::PointerUp;
        case WebPointerPhase::Cancelled:
            // Leaves the switch for the return below, which also gives the function a result on
            // every path.
            break;
    }
    return RawInputEvent::Kind::PointerCancel;
}

}  // namespace

}  // namespace Halden

// C linkage gives the name the script calls, with a leading underscore, and EMSCRIPTEN_KEEPALIVE
// stops the linker from dropping a function no C++ code calls.
extern "C" EMSCRIPTEN_KEEPALIVE void ploma_web_on_pagehide() {
    // The pagehide listener stays on the window, so it can fire after the backend is gone.
    if (Halden::activeBackend != nullptr) {
        Halden::activeBackend->OnPageHide();
    }
}

namespace Halden {

WebBackend::~WebBackend() {
    // A backend whose Start was refused must not unregister the one that is running.
    if (activeBackend == this) {
        activeBackend = nullptr;
    }
}

bool WebBackend::Start(const WebBackendConfig& config) {
    // Kept because UpdateSize needs the canvas selector again on later frames.
    config_ = config;
    if (activeBackend != nullptr && activeBackend != this) {
        ploma_web_show_error("Ploma: a second web backend was started on the same page.");
        return false;
    }

    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;  // an opaque canvas saves the page compositor a blend
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // On a screen denser than the scene is drawn at, the scene brings its own
    // multisampling and the interface smooths its own edges: samples of the
    // full-size canvas would only cost time.
    const bool sceneScaled = emscripten_get_device_pixel_ratio() > WebScenePixelRatio::MAX;
    attributes.antialias = config.antialias && !sceneScaled ? EM_TRUE : EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.failIfMajorPerformanceCaveat = EM_FALSE;  // a software GL still beats no game
    context_ = emscripten_webgl_create_context(config.canvasSelector, &attributes);
    // A valid context handle is positive; zero and negative values are failures.
    if (context_ <= 0) {
        ploma_web_show_error(
            "Ploma needs WebGL 2, and this browser could not create a WebGL 2 context. "
            "Try an up-to-date Chrome, Safari or Firefox, or turn on hardware acceleration.");
        return false;
    }
    // GL calls go to the current context, so this has to come before the renderer creates
    // anything.
    if (emscripten_webgl_make_context_current(context_) != EMSCRIPTEN_RESULT_SUCCESS) {
        ploma_web_show_error("Ploma: the WebGL 2 context could not be made current.");
        return false;
    }
    if (std::string error; !renderer_.Initialise(error)) {
        ploma_web_show_error(("Ploma could not start drawing: " + error).c_str());
        return false;
    }

    if (!input_.Install(config.canvasSelector)) {
        ploma_web_show_error("Ploma: the page has no canvas to listen to for touches.");
        return false;
    }
    // Registered after every step that can fail, so a failed Start leaves none of these callbacks
    // behind. They hold this as their user pointer, so the backend must stay alive at the same
    // address while they are registered.
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnResizeEvent);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKeyEvent);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKeyEvent);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnBlurEvent);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibilityEvent);
    emscripten_set_webglcontextlost_callback(config.canvasSelector, this, EM_FALSE, OnContextLostEvent);
    emscripten_set_webglcontextrestored_callback(config.canvasSelector, this, EM_FALSE,
                                                 OnContextRestoredEvent);
    activeBackend = this;
    ploma_web_watch_pagehide();

    // A page opened in a background tab starts hidden.
    if (EmscriptenVisibilityChangeEvent status;
        emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS) {
        visible_ = status.hidden == 0;
    }
    hasTouchScreen_ = ploma_web_has_touch() != 0;
    Screen::hasTouchScreen = hasTouchScreen_;
    // Done before the first frame, so that Screen and the canvas already have their real size when
    // the game first reads them. It comes after Install because it also hands the surface to
    // input_.
    UpdateSize();
    return true;
}

// Returns at once: the browser calls the loop later, once per animation frame, so the backend has
// to outlive this call. The loop goes on for as long as OnAnimationFrameEvent answers EM_TRUE.
void WebBackend::Run(FrameFunction frame) {
    frame_ = std::move(frame);
    emscripten_request_animation_frame_loop(OnAnimationFrameEvent, this);
}

void WebBackend::OnAnimationFrame(double timeMs) {
    // Zoom and moving between screens change the ratio without a resize.
    if (emscripten_get_device_pixel_ratio() != pixelRatio_) {
        // An exact comparison is enough here, since pixelRatio_ holds the very value the last
        // UpdateSize read.
        sizeDirty_ = true;
    }
    if (sizeDirty_) {
        UpdateSize();
    }
    // Browsers stop animation frames for hidden pages, but not all of them
    // at once, and not for a page that is only reported hidden.
    if (!visible_ || contextLost_ || !frame_) {
        // Restarted on every skipped frame, so that the time spent paused does not turn into one
        // long step when the game goes on.
        clock_.Restart();
        return;
    }
    // No value means this callback is not a game frame, as when the display refreshes faster than
    // the target rate.
    const std::optional<float> frameTime = clock_.Advance(timeMs, Application::targetFrameRate());
    if (!frameTime) {
        return;
    }
    frameTime_ = *frameTime;
    // The frame time is in seconds and OnFrame takes milliseconds: 0.02 becomes 20. A new ratio is
    // applied before frame_ runs, so this frame is already drawn with it.
    if (sceneRatio_.OnFrame(*frameTime * 1000.0, Application::targetFrameRate())) {
        ApplySceneRatio();
    }
    frame_();
}

// Returns whether the key is one the game uses, not whether an event was queued: a repeat queues
// nothing but must still answer true, or holding an arrow key would scroll the page.
bool WebBackend::OnKey(const char* code, bool down) {
    const KeyCode key = KeyOfCode(code);
    if (key == KeyCode::None) {
        return false;
    }
    const int number = static_cast<int>(key);
    // heldKeys_ lists each pressed key once, which is how repeats and stray releases are told from
    // real changes.
    const auto held = std::find(heldKeys_.begin(), heldKeys_.end(), number);
    if (down == (held != heldKeys_.end())) {
        return true;  // a repeat, or a key let go before the page saw it pressed
    }
    if (down) {
        heldKeys_.push_back(number);
    } else {
        heldKeys_.erase(held);
    }
    RawInputEvent raw;
    raw.kind = down ? RawInputEvent::Kind::KeyDown : RawInputEvent::Kind::KeyUp;
    raw.key = number;
    // Queued rather than delivered, because browser events arrive between frames. A key pressed
    // and released within one frame still yields both events, in order.
    keys_.push_back(raw);
    return true;
}

void WebBackend::OnBlur() {
    // Without focus the page gets no keyup, so a held key would stay down for good. Each one is
    // released here; if its real keyup does arrive later, OnKey finds it no longer held and queues
    // nothing.
    for (int number : heldKeys_) {
        RawInputEvent raw;
        raw.kind = RawInputEvent::Kind::KeyUp;
        raw.key = number;
        keys_.push_back(raw);
    }
    heldKeys_.clear();
}

void WebBackend::PollInput() {
    for (const RawInputEvent& key : keys_) {
        Deliver(key);
    }
    keys_.clear();
    // Has to come before Events, which is read for the frame begun here.
    input_.BeginFrame();
    for (const WebPointerEvent& event : input_.Events()) {
        DeliverPointer(event);
    }
}

void WebBackend::DeliverPointer(const WebPointerEvent& event) {
    RawInputEvent raw;
    raw.kind = KindOf(event.phase);
    raw.position = glm::vec2(event.x, event.y);
    if (event.isMouse) {
        raw.pointerId = WebPointerEvent::MOUSE_ID;
    } else if (event.phase == WebPointerPhase::Began) {
        // A touch gets its pointer id when it goes down, keeps it through its moves, and gives it
        // back when it ends or is cancelled. The mouse goes round this with its one fixed id.
        raw.pointerId = touchIds_.Press(event.id);
    } else {
        const std::optional<int> id =
            event.phase == WebPointerPhase::Moved ? touchIds_.Find(event.id) : touchIds_.Release(event.id);
        if (!id) {
            return;  // a finger that went down before the game listened
        }
        raw.pointerId = *id;
    }
    Deliver(raw);
}

void WebBackend::Render(Scene* scene) {
    renderer_.Render(scene, size_);
}

void WebBackend::Present() {
    // Only the first presented frame tells the page, for example so that it can act once there is
    // a picture.
    if (++presented_ == 1) {
        ploma_web_first_frame();
    }
}

// Fits the canvas's drawing buffer to its box on the page, then passes the result on. A box of 390
// by 844 CSS pixels at a ratio of 3 gives 1170 by 2532 pixels and a dpi of 480.
void WebBackend::UpdateSize() {
    sizeDirty_ = false;
    double rect[4] = {};
    ploma_web_element_rect(config_.canvasSelector, rect);
    pixelRatio_ = emscripten_get_device_pixel_ratio();
    // A missing or collapsed canvas measures 0, and the minimum of 1 keeps the size valid.
    // Rounding goes to the nearest pixel: 411.4 at 2.625 is 1079.925 and becomes 1080.
    const int width = std::max(1, static_cast<int>(std::lround(rect[2] * pixelRatio_)));
    const int height = std::max(1, static_cast<int>(std::lround(rect[3] * pixelRatio_)));
    // Setting a canvas's size clears it and reallocates its buffer even when the size is the same,
    // so it is done only on a change.
    if (width != size_.x || height != size_.y) {
        emscripten_set_canvas_element_size(config_.canvasSelector, width, height);
        size_ = glm::ivec2(width, height);
    }
    // pixelRatio_ must be up to date by now, since ApplySceneRatio divides by it.
    sceneRatio_.SetDeviceRatio(pixelRatio_);
    ApplySceneRatio();
    input_.SetSurface(rect[0], rect[1], rect[2], rect[3], size_.x, size_.y);
    Screen::width = size_.x;
    Screen::height = size_.y;
    Screen::dpi = CSS_PIXELS_PER_INCH * static_cast<float>(pixelRatio_);

    // These count from the canvas's edges, not the viewport's: with a safe inset of 44 on the left
    // and a canvas starting at 30, 14 remain. At 1170 pixels over 390 CSS pixels that becomes 42.
    double insets[4] = {};
    ploma_web_safe_insets(config_.canvasSelector, insets);
    // Device pixels per CSS pixel as the canvas was actually sized.
    const double toPixelsX = rect[2] > 0.0 ? size_.x / rect[2] : pixelRatio_;
    // A box without height would divide by zero, so the page's own ratio stands in.
    const double toPixelsY = rect[3] > 0.0 ? size_.y / rect[3] : pixelRatio_;
    Screen::safeInsets =
        ScreenInsets{static_cast<float>(insets[0] * toPixelsX), static_cast<float>(insets[1] * toPixelsX),
                     static_cast<float>(insets[2] * toPixelsY), static_cast<float>(insets[3] * toPixelsY)};
}

// The scale is relative to the canvas: a scene ratio of 2 on a screen of 3 draws at about 0.67 of
// its size. The cap at 1 keeps the scene from being drawn larger than the canvas.
void WebBackend::ApplySceneRatio() {
    renderer_.SetSceneScale(static_cast<float>(std::min(1.0, sceneRatio_.ratio() / pixelRatio_)));
}

void WebBackend::OnVisibility(bool hidden) {
    visible_ = !hidden;
    // Saves on hiding, not on coming back: a hidden page may be discarded without any further
    // event.
    if (hidden && save_) {
        save_(WebSaveReason::Hidden);
    }
}

// Leaving a page can raise both this and the visibility change, so the save function has to cope
// with two calls in close succession.
void WebBackend::OnPageHide() {
    if (save_) {
        save_(WebSaveReason::PageHide);
    }
}

void WebBackend::OnContextLost(bool lost) {
    contextLost_ = lost;
    // The GL objects are gone with the context. The renderer lets go of them here, and
    // contextLost_ keeps OnAnimationFrame from running frames until the restore.
    if (lost) {
        renderer_.DropContext();
        Log::Warning("web: the WebGL context was lost; the game pauses until the browser restores it");
        return;
    }
    // A restored context comes back empty, so the renderer is set up again from the start. If that
    // fails, contextLost_ goes back to true and the game stays paused instead of drawing with a
    // half-built renderer.
    if (std::string error; !renderer_.Initialise(error)) {
        contextLost_ = true;
        ploma_web_show_error(
            ("Ploma could not draw again after the browser restored WebGL: " + error).c_str());
        return;
    }
    Log::Message("web: the WebGL context was restored; the game goes on");
}

}  // namespace Halden
