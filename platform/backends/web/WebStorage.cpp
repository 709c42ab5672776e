/*
 * Reads, writes and removes localStorage entries through small JavaScript functions that turn
 * exceptions into a console warning and a 0 result. Text crosses the border as UTF-8: keys and
 * values go in as pointer and length, and a value read comes back as a heap copy that the C++ side
 * frees.
 */
#include "platform/backends/web/WebStorage.hpp"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace Halden {

namespace {

// clang-format off
// Returns a malloc'd UTF-8 copy of the value, or 0 when there is none.
EM_JS(char*, ploma_web_storage_get, (const char* key, int keyLength), {
    var name = UTF8ToString(key, keyLength);
    try {
        // Merely touching localStorage can throw when the browser denies access, so the lookup
        // sits inside the try.
        var value = window.localStorage.getItem(name);
        if (value === null) return 0;
        // lengthBytesUTF8 leaves out the terminating zero that stringToUTF8 writes, hence the
        // extra byte. An empty value thus still gets a one-byte copy, which keeps it apart from an
        // absent key.
        var size = lengthBytesUTF8(value) + 1;
        var copy = _malloc(size);
        if (!copy) return 0;
        stringToUTF8(value, copy, size);
        return copy;
    } catch (error) {
        console.warn('Ploma: could not read "' + name + '" from localStorage (' + error.name + ': ' + error.message + ')');
        return 0;
    }
});

EM_JS(int, ploma_web_storage_set, (const char* key, int keyLength, const char* value, int valueLength), {
    var name = UTF8ToString(key, keyLength);
    try {
        window.localStorage.setItem(name, UTF8ToString(value, valueLength));
        return 1;
    } catch (error) {
        console.warn('Ploma: could not save "' + name + '" to localStorage (' + error.name + ': ' + error.message + ')');
        return 0;
    }
});

EM_JS(int, ploma_web_storage_remove, (const char* key, int keyLength), {
    var name = UTF8ToString(key, keyLength);
    try {
        // Removing an absent key does not throw, so it counts as success.
        window.localStorage.removeItem(name);
        return 1;
    } catch (error) {
        console.warn('Ploma: could not remove "' + name + '" from localStorage (' + error.name + ': ' + error.message + ')');
        return 0;
    }
});
// clang-format on

}  // namespace

std::optional<std::string> WebStorage::Get(std::string_view key) {
    char* value = ploma_web_storage_get(key.data(), static_cast<int>(key.size()));
    if (value == nullptr) {
        return std::nullopt;
    }
    // The copy is read up to its terminating zero and must be freed after that, since _malloc and
    // std::free share one heap.
    std::string result(value);
    std::free(value);
    return result;
}

bool WebStorage::Set(std::string_view key, std::string_view value) {
    return ploma_web_storage_set(key.data(), static_cast<int>(key.size()), value.data(),
                                 static_cast<int>(value.size())) != 0;
}

bool WebStorage::Remove(std::string_view key) {
    return ploma_web_storage_remove(key.data(), static_cast<int>(key.size())) != 0;
}

}  // namespace Halden
