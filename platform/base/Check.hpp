#pragma once
#include <string_view>

namespace Halden {

// A broken internal invariant or a programming error (an unregistered type, an
// unanswered query): report where and why, then abort. Never compiled out,
// because carrying on would corrupt the player's game. (The builtins stand in
// for std::source_location, which the web toolchain's library lacks.)
[[noreturn]] void Fail(std::string_view message, const char* file = __builtin_FILE(),
                       int line = __builtin_LINE());

inline void Check(bool condition, std::string_view message, const char* file = __builtin_FILE(),
                  int line = __builtin_LINE()) {
    if (!condition) {
        Fail(message, file, line);
    }
}

}  // namespace Halden
