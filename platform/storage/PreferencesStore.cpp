#include "platform/storage/PreferencesStore.hpp"

namespace Halden {

std::string PreferencesStore::CheckKey(std::string_view key) {
    if (key.empty()) {
        return "the preferences key is empty";
    }
    const std::string quoted = "the preferences key '" + std::string(key) + "'";
    if (key.front() == '.') {
        return quoted + " starts with '.'";
    }
    for (const char c : key) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\') {
            return quoted + " contains a path separator";
        }
        if (u < 0x20 || u == 0x7f) {
            return "the preferences key contains a control character";
        }
    }
    return {};
}

}  // namespace Halden
