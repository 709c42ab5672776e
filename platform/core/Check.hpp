#pragma once
#include <source_location>
#include <string_view>

namespace Halden {

// A broken internal invariant or a programming error (an unregistered type, an
// unanswered query): report where and why, then abort. Never compiled out,
// because carrying on would corrupt the player's game.
[[noreturn]] void Fail(std::string_view message,
                       std::source_location where = std::source_location::current());

inline void Check(bool condition, std::string_view message,
                  std::source_location where = std::source_location::current()) {
    if (!condition) {
        Fail(message, where);
    }
}

}  // namespace Halden
