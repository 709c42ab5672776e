#pragma once

namespace Halden {

// Short buzzes through navigator.vibrate, where the browser has it (iOS
// Safari does not). Unsupported or refused calls do nothing and say so once.
class WebHaptics {
public:
    static bool IsSupported();
    // True when the browser accepted the pattern.
    static bool Vibrate(int milliseconds);
};

}  // namespace Halden
