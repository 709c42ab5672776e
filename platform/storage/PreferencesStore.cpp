/*
 * Holds the key and value-size rules that stores share, and a default rename built from the
 * virtual read, write and delete. Both checks return a message that is empty when the input
 * passes.
 */
#include "platform/storage/PreferencesStore.hpp"

namespace Halden {

StoreStatus PreferencesStore::RenameKey(std::string_view from, std::string_view to) {
    StoreRead read = GetString(from);
    if (!read.ok()) {
        return {std::move(read.error)};
    }
    if (!read.value) {
        return {"moving preferences key '" + std::string(from) + "': it holds no value"};
    }
    // Writing before deleting means a failed write leaves `from` in place, and a failed delete
    // leaves the value under `to` as well.
    StoreStatus written = SetString(to, *read.value);
    if (!written.ok()) {
        return written;
    }
    StoreStatus deleted = DeleteKey(from);
    if (!deleted.ok()) {
        return deleted;
    }
    // The delete's own warning wins; the write's is passed on only when there is none.
    if (deleted.warning.empty()) {
        deleted.warning = std::move(written.warning);
    }
    return deleted;
}

std::string PreferencesStore::CheckKey(std::string_view key) {
    if (key.empty()) {
        return "the preferences key is empty";
    }
    const std::string quoted = "the preferences key '" + std::string(key) + "'";
    if (key.front() == '.') {
        return quoted + " starts with '.'";
    }
    for (const char c : key) {
        // Plain char may be signed: byte 0xC3 would then be -61, below 0x20, and refused as a
        // control character. Unsigned it is 195 and passes.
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

std::string PreferencesStore::CheckValue(std::string_view key, std::string_view value) {
    if (value.size() <= MAX_VALUE_SIZE) {
        return {};
    }
    return "the value for preferences key '" + std::string(key) + "' is " + std::to_string(value.size()) +
           " bytes, more than the " + std::to_string(MAX_VALUE_SIZE) +
           " a read takes back; it is not written, so the previous value stays";
}

}  // namespace Halden
