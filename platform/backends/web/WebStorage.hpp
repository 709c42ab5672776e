#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Halden {

// The page's localStorage: one text value per key, kept across visits.
// Synchronous, so a save made while the page is being hidden is complete when
// the call returns. Storage can be full or switched off by privacy settings;
// such a failure is told on the console and never thrown into the game.
class WebStorage {
public:
    // Nothing when the key is absent or storage cannot be read.
    static std::optional<std::string> Get(std::string_view key);
    static bool Set(std::string_view key, std::string_view value);
    static bool Remove(std::string_view key);
};

}  // namespace Halden
