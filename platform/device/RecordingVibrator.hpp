#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/device/Vibrator.hpp"

namespace Halden {

// The vibrator of desktop and headless runs: nothing moves, every call is
// recorded so tests can read what would have been played.
class RecordingVibrator final : public Vibrator {
public:
    struct Call {
        enum class Kind { Pulse, Pattern, Cancel };
        Kind kind = Kind::Pulse;
        std::int64_t milliseconds = 0;      // for a pulse
        std::vector<std::int64_t> pattern;  // for a pattern
        int repeat = -1;
        friend bool operator==(const Call&, const Call&) = default;
    };

    explicit RecordingVibrator(int apiLevel = 0) : apiLevel_(apiLevel) {}

    void Vibrate(std::int64_t milliseconds) override;
    void Vibrate(std::span<const std::int64_t> pattern, int repeat) override;
    void Cancel() override;
    int apiLevel() const override;

    void SetApiLevel(int level) { apiLevel_ = level; }
    // The first MAX_CALLS calls: a whole session on a device with no motor
    // (the fallback) must not grow without end.
    static constexpr std::size_t MAX_CALLS = 256;
    const std::vector<Call>& calls() const { return calls_; }
    // How often the API level was asked for.
    int apiLevelReads() const { return apiLevelReads_; }
    void Clear();

private:
    void WarnOnce();

    int apiLevel_;
    mutable int apiLevelReads_ = 0;
    bool warned_ = false;
    std::vector<Call> calls_;
};

}  // namespace Halden
