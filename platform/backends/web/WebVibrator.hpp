#pragma once
#include "platform/device/Vibrator.hpp"

namespace Halden {

// The phone's vibration motor through navigator.vibrate, where the browser
// has one (Android browsers; iOS Safari has none). Without it, or when the
// browser refuses (before the player first touched the page), calls do
// nothing; the first such call says so on the console. It reports API level
// 28, so the game plays the pulse lengths meant for current phones.
class WebVibrator final : public Vibrator {
public:
    static constexpr int API_LEVEL = 28;

    static bool IsSupported();

    void Vibrate(std::int64_t milliseconds) override;
    void Vibrate(std::span<const std::int64_t> pattern, int repeat) override;
    void Cancel() override;
    int apiLevel() const override { return API_LEVEL; }

    // Whether the last call was taken by the browser.
    bool lastAccepted() const { return lastAccepted_; }

private:
    void Play(const int* durations, int count);

    bool lastAccepted_ = false;
    bool warnedUnsupported_ = false;
    bool warnedRefused_ = false;
    bool warnedRepeat_ = false;
};

}  // namespace Halden
