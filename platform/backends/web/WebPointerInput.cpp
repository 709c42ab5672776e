#include "platform/backends/web/WebPointerInput.hpp"

#include <emscripten/html5.h>

#include <cstdio>
#include <utility>

namespace Halden {

namespace {

// Room for a busy frame of several fingers, so the steady state never grows
// the lists.
constexpr std::size_t EVENT_CAPACITY = 64;

WebPointerPhase TouchPhase(int eventType) {
    switch (eventType) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            return WebPointerPhase::Began;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            return WebPointerPhase::Moved;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            return WebPointerPhase::Ended;
        default:
            return WebPointerPhase::Cancelled;
    }
}

EM_BOOL OnTouch(int eventType, const EmscriptenTouchEvent* event, void* user) {
    auto* input = static_cast<WebPointerInput*>(user);
    const WebPointerPhase phase = TouchPhase(eventType);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (touch.isChanged) {
            input->Push(phase, static_cast<int>(touch.identifier), static_cast<double>(touch.clientX),
                        static_cast<double>(touch.clientY), false);
        }
    }
    // Taking the event stops the page from scrolling or zooming and from
    // sending the emulated mouse events that would arrive as a second pointer.
    return EM_TRUE;
}

EM_BOOL OnMouse(int eventType, const EmscriptenMouseEvent* event, void* user) {
    auto* input = static_cast<WebPointerInput*>(user);
    const auto x = static_cast<double>(event->clientX);
    const auto y = static_cast<double>(event->clientY);
    switch (eventType) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (event->button != 0 || input->MouseDown()) {
                return EM_FALSE;
            }
            input->SetMouseDown(true);
            input->Push(WebPointerPhase::Began, WebPointerEvent::MOUSE_ID, x, y, true);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            // The mouse stands in for one finger, so only a pressed mouse moves it.
            if (input->MouseDown()) {
                input->Push(WebPointerPhase::Moved, WebPointerEvent::MOUSE_ID, x, y, true);
            }
            return EM_FALSE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (event->button != 0 || !input->MouseDown()) {
                return EM_FALSE;
            }
            input->SetMouseDown(false);
            input->Push(WebPointerPhase::Ended, WebPointerEvent::MOUSE_ID, x, y, true);
            return EM_FALSE;
        default:
            return EM_FALSE;
    }
}

}  // namespace

WebPointerInput::WebPointerInput() {
    pending_.reserve(EVENT_CAPACITY);
    current_.reserve(EVENT_CAPACITY);
}

bool WebPointerInput::Install(const char* canvasSelector) {
    const EMSCRIPTEN_RESULT results[] = {
        emscripten_set_touchstart_callback(canvasSelector, this, EM_FALSE, OnTouch),
        emscripten_set_touchmove_callback(canvasSelector, this, EM_FALSE, OnTouch),
        emscripten_set_touchend_callback(canvasSelector, this, EM_FALSE, OnTouch),
        emscripten_set_touchcancel_callback(canvasSelector, this, EM_FALSE, OnTouch),
        emscripten_set_mousedown_callback(canvasSelector, this, EM_FALSE, OnMouse),
        // Moves and the release are watched on the window so a drag that
        // leaves the canvas still ends.
        emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnMouse),
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnMouse),
    };
    for (EMSCRIPTEN_RESULT result : results) {
        if (result != EMSCRIPTEN_RESULT_SUCCESS) {
            std::fprintf(stderr, "web input: could not listen for touches on '%s' (error %d)\n",
                         canvasSelector, result);
            return false;
        }
    }
    return true;
}

void WebPointerInput::SetSurface(double cssLeft, double cssTop, double cssWidth, double cssHeight,
                                 int pixelWidth, int pixelHeight) {
    cssLeft_ = cssLeft;
    cssTop_ = cssTop;
    // The ratio of the actual sizes rather than devicePixelRatio: the canvas
    // size is rounded to whole pixels.
    scaleX_ = cssWidth > 0.0 ? pixelWidth / cssWidth : 1.0;
    scaleY_ = cssHeight > 0.0 ? pixelHeight / cssHeight : 1.0;
    pixelHeight_ = pixelHeight;
}

void WebPointerInput::BeginFrame() {
    std::swap(pending_, current_);
    pending_.clear();
}

void WebPointerInput::Push(WebPointerPhase phase, int id, double clientX, double clientY, bool isMouse) {
    WebPointerEvent event;
    event.phase = phase;
    event.id = id;
    event.x = static_cast<float>((clientX - cssLeft_) * scaleX_);
    event.y = static_cast<float>(pixelHeight_ - (clientY - cssTop_) * scaleY_);
    event.isMouse = isMouse;
    pending_.push_back(event);
}

}  // namespace Halden
