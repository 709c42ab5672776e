/*
 * Plays single pulses and patterns by turning them into browser durations and passing them to
 * Play, the one place that calls the browser. Play also records whether the call was accepted and
 * limits each kind of warning to once per object.
 */
#include "platform/backends/web/WebVibrator.hpp"

#include <emscripten/emscripten.h>

#include <vector>

#include "platform/backends/web/WebVibrationPattern.hpp"
#include "platform/base/Log.hpp"

namespace Halden {
namespace {

// clang-format off
EM_JS(int, ploma_web_can_vibrate, (), {
    return (typeof navigator.vibrate === 'function') ? 1 : 0;
});

// 1 when the browser took the pattern, 0 when it refused.
EM_JS(int, ploma_web_vibrate, (const int* durations, int count), {
    try {
        // HEAP32 is indexed in 4-byte integers, so the byte address is divided by 4. Array.from
        // copies the durations into an ordinary array, detached from the program's memory.
        return navigator.vibrate(Array.from(HEAP32.subarray(durations >> 2, (durations >> 2) + count))) ? 1 : 0;
    } catch (error) {
        return 0;
    }
});
// clang-format on

}  // namespace

bool WebVibrator::IsSupported() {
    return ploma_web_can_vibrate() != 0;
}

void WebVibrator::Vibrate(std::int64_t milliseconds) {
    const int duration = WebVibrationPattern::Clamp(milliseconds);
    Play(&duration, 1);
}

void WebVibrator::Vibrate(std::span<const std::int64_t> pattern, int repeat) {
    if (repeat >= 0 && !warnedRepeat_) {
        warnedRepeat_ = true;
        Log::Warning("web vibrator: browsers cannot loop a vibration pattern; it is played once");
    }
    const std::vector<int> browser = WebVibrationPattern::FromWaitFirst(pattern);
    Play(browser.data(), static_cast<int>(browser.size()));
}

void WebVibrator::Cancel() {
    // A lone zero duration stops a running vibration. Since this goes through Play, cancelling
    // also updates `lastAccepted_` and can trigger its warnings.
    const int none = 0;
    Play(&none, 1);
}

void WebVibrator::Play(const int* durations, int count) {
    // Cleared first, so the early return for an unsupported browser does not leave the previous
    // call's answer behind.
    lastAccepted_ = false;
    if (!IsSupported()) {
        if (!warnedUnsupported_) {
            warnedUnsupported_ = true;
            Log::Warning("web vibrator: this browser cannot vibrate; haptic feedback is off");
        }
        return;
    }
    lastAccepted_ = ploma_web_vibrate(durations, count) != 0;
    if (!lastAccepted_ && !warnedRefused_) {
        warnedRefused_ = true;
        Log::Warning("web vibrator: the browser refused to vibrate (it only does after the page is touched)");
    }
}

}  // namespace Halden
