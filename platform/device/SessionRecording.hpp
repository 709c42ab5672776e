#pragma once
#include <functional>
#include <string>

namespace Halden {

// The running session's recording, where the program keeps one: the text a
// bug report attaches, ending with the frame being played.
class SessionRecording {
public:
    using Source = std::function<std::string()>;
    // What the player is given it as.
    static constexpr const char* FILE_NAME = "ploma-recording.txt";

    // Whether a recording is kept.
    static bool Kept();
    // The recording so far; empty when none is kept.
    static std::string Text();
    // An empty source removes it.
    static void SetCurrent(Source source);
};

}  // namespace Halden
