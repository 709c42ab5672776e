#pragma once
#include <string>
#include <vector>

namespace Halden {

// Words for the player from code below the string tables: the key of a
// string-table text and the values for its placeholders, looked up in the
// player's language where it is shown (Localization::Format).
struct LocalText {
    std::string key;
    std::vector<std::string> args;

    bool empty() const { return key.empty(); }
};

}  // namespace Halden
