/*
 * Hands out the installed vibrator, or a shared recording one that is built the first time it is
 * needed.
 */
#include "platform/device/Vibrator.hpp"

#include "platform/device/RecordingVibrator.hpp"

namespace Halden {
namespace {
Vibrator* installed = nullptr;
}  // namespace

Vibrator& Vibrator::Current() {
    if (installed != nullptr) {
        return *installed;
    }
    static RecordingVibrator fallback;
    return fallback;
}

void Vibrator::SetCurrent(Vibrator* vibrator) {
    installed = vibrator;
}

}  // namespace Halden
