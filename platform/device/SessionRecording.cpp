/*
 * Holds one process-wide callback that yields the recording's text; Text runs it anew on each
 * call, and without one returns an empty string.
 */
#include "platform/device/SessionRecording.hpp"

namespace Halden {
namespace {
SessionRecording::Source& Installed() {
    static SessionRecording::Source source;
    return source;
}
}  // namespace

bool SessionRecording::Kept() {
    return static_cast<bool>(Installed());
}

std::string SessionRecording::Text() {
    return Kept() ? Installed()() : std::string();
}

void SessionRecording::SetCurrent(Source source) {
    Installed() = std::move(source);
}

}  // namespace Halden
