/*
 * Keeps each preference as an item in the page's localStorage, reached through one synchronous
 * JavaScript function that reads, saves or removes. The store's methods check the key first, and
 * SetString the value too, then go through Call, which turns the function's status and malloc'd
 * buffer into a CallResult. A negative status becomes the error of the returned StoreRead or
 * StoreStatus; HasKey can only answer yes or no, so it logs the reason instead.
 */
#include "platform/backends/web/LocalStoragePreferencesStore.hpp"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>

#include "platform/base/Log.hpp"

namespace Halden {
namespace {

// clang-format off
// Each call answers 1 (done, or found), 0 (no such item) or -1 (failed). A
// found value or the failure's reason is handed back in a malloc'd buffer.
EM_JS(int, ploma_local_storage_call, (int operation, const char* key, int keyLength, const char* value,
                                      int valueLength, char** out, int* outLength), {
    var name = UTF8ToString(key, keyLength);
    var hand = function(text) {
        // Counts UTF-8 bytes, not characters: "é" gives 2. The buffer gets one byte more for the
        // terminator stringToUTF8 writes, and the length handed back leaves it out.
        var size = lengthBytesUTF8(text);
        var copy = _malloc(size + 1);
        if (!copy) return false;
        stringToUTF8(text, copy, size + 1);
        HEAP32[out >> 2] = copy;
        HEAP32[outLength >> 2] = size;
        return true;
    };
    var verbs = ['read', 'save', 'remove'];
    try {
        // Some privacy settings make even looking at localStorage throw.
        var storage = window.localStorage;
        if (!storage) throw new Error('this page has no localStorage');
        if (operation === 0) {
            var found = storage.getItem(name);
            // getItem gives null only for a missing item; a stored empty string is still found and
            // answers 1.
            if (found === null) return 0;
            if (!hand(found)) throw new Error('no memory for the value');
            return 1;
        }
        if (operation === 1) {
            var text;
            try {
                // With fatal set the decoder throws on malformed bytes; without it they would
                // silently turn into replacement characters and be saved that way.
                text = new TextDecoder('utf-8', { fatal: true }).decode(HEAPU8.subarray(value, value + valueLength));
            } catch (notText) {
                throw new Error('the value is not valid UTF-8 text');
            }
            storage.setItem(name, text);
            return 1;
        }
        storage.removeItem(name);
        return 1;
    } catch (error) {
        // The operation number indexes verbs, so that list and the Operation enum must keep the
        // same order. If this allocation fails too, out stays null and Call supplies a fixed text.
        hand('could not ' + verbs[operation] + ' "' + name + '" ' + (operation === 1 ? 'to' : 'from') +
             ' localStorage (' + error.name + ': ' + error.message + ')');
        return -1;
    }
});
// clang-format on

enum Operation { READ = 0, SAVE = 1, REMOVE = 2 };

struct CallResult {
    int status = -1;
    std::string text;  // the value, or why it failed
};

CallResult Call(Operation operation, std::string_view key, std::string_view value = {}) {
    char* out = nullptr;
    int outLength = 0;
    CallResult result;
    result.status = ploma_local_storage_call(operation, key.data(), static_cast<int>(key.size()),
                                             value.data(), static_cast<int>(value.size()), &out, &outLength);
    // A found empty value still comes with a buffer, so it ends as status 1 with empty text. The
    // buffer belongs to the caller and is freed once copied.
    if (out != nullptr) {
        result.text.assign(out, static_cast<std::size_t>(outLength));
        std::free(out);
    } else if (result.status < 0) {
        result.text = "localStorage failed and there was no memory to say why";
    }
    return result;
}

}  // namespace

StoreRead LocalStoragePreferencesStore::GetString(std::string_view key) const {
    if (std::string error = CheckKey(key); !error.empty()) {
        return {std::nullopt, std::move(error)};
    }
    CallResult result = Call(READ, key);
    if (result.status < 0) {
        return {std::nullopt, std::move(result.text)};
    }
    if (result.status == 0) {
        // A missing key is no failure: the answer holds neither a value nor an error.
        return {};
    }
    return {std::move(result.text), {}};
}

StoreStatus LocalStoragePreferencesStore::SetString(std::string_view key, std::string_view value) {
    if (std::string error = CheckKey(key); !error.empty()) {
        return {std::move(error)};
    }
    if (std::string error = CheckValue(key, value); !error.empty()) {
        return {std::move(error)};
    }
    CallResult result = Call(SAVE, key, value);
    if (result.status < 0) {
        return {std::move(result.text)};
    }
    return {};
}

bool LocalStoragePreferencesStore::HasKey(std::string_view key) const {
    // A key that fails the check counts as absent, with no warning.
    if (!CheckKey(key).empty()) {
        return false;
    }
    const CallResult result = Call(READ, key);
    if (result.status < 0) {
        Log::Warning(result.text);
    }
    return result.status > 0;
}

StoreStatus LocalStoragePreferencesStore::DeleteKey(std::string_view key) {
    if (std::string error = CheckKey(key); !error.empty()) {
        return {std::move(error)};
    }
    CallResult result = Call(REMOVE, key);
    // Deleting a key that does not exist succeeds, because removeItem ignores missing items.
    if (result.status < 0) {
        return {std::move(result.text)};
    }
    return {};
}

}  // namespace Halden
