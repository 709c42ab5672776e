/*
 * Buzzes through the browser's vibration call, checking for support on each request. An
 * unsupported browser gets one console line per process and a false result, as `warned` is shared
 * by all calls.
 */
#include "platform/backends/web/WebHaptics.hpp"

#include <emscripten/emscripten.h>

#include <cstdio>

namespace Halden {

namespace {

// clang-format off
EM_JS(int, ploma_web_can_vibrate, (), {
    return (typeof navigator.vibrate === 'function') ? 1 : 0;
});

EM_JS(int, ploma_web_vibrate, (int milliseconds), {
    try {
        return navigator.vibrate(milliseconds) ? 1 : 0;
    } catch (error) {
        return 0;
    }
});
// clang-format on

bool warned = false;

}  // namespace

bool WebHaptics::IsSupported() {
    return ploma_web_can_vibrate() != 0;
}

bool WebHaptics::Vibrate(int milliseconds) {
    if (!IsSupported()) {
        if (!warned) {
            warned = true;
            std::fprintf(stderr, "web: this browser cannot vibrate; haptic feedback is off\n");
        }
        return false;
    }
    // A refusal or a JavaScript exception comes back as 0, so here it shows only in the return
    // value.
    return ploma_web_vibrate(milliseconds) != 0;
}

}  // namespace Halden
