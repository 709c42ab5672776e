/*
 * Turns the two switches into a small JSON text and back, and moves that text through the
 * preferences store. Load always yields usable settings: a failed read, a missing value and
 * damaged text each end in the defaults, and only the missing value goes unlogged. FromText does
 * the checking and hands over a result only when the whole text is good.
 */
#include "platform/audio/AudioSettings.hpp"

#include <nlohmann/json.hpp>

#include "platform/base/Log.hpp"
#include "platform/storage/PreferencesStore.hpp"

namespace Halden {

AudioSettings AudioSettings::Load(const PreferencesStore& store) {
    AudioSettings settings;
    const StoreRead read = store.GetString(KEY);
    if (!read.ok()) {
        Log::Warning("audio: cannot read the sound settings (" + read.error + "); sound and music are on");
        return settings;
    }
    // The read worked but nothing is stored, as on a first run, so this is no fault.
    if (!read.value) {
        return settings;
    }
    std::string error;
    if (!FromText(*read.value, settings, error)) {
        Log::Warning("audio: the stored sound settings are damaged (" + error + "); sound and music are on");
        return AudioSettings{};
    }
    return settings;
}

bool AudioSettings::Save(PreferencesStore& store) const {
    const StoreStatus status = store.SetString(KEY, ToText());
    if (!status.ok()) {
        Log::Error("audio: cannot keep the sound settings: " + status.error);
        return false;
    }
    return true;
}

std::string AudioSettings::ToText() const {
    return nlohmann::json{{"sound", sound}, {"music", music}}.dump();
}

bool AudioSettings::FromText(std::string_view text, AudioSettings& out, std::string& error) {
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
    // catches.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "expected a JSON object, found \"" + std::string(text.substr(0, 40)) + "\"";
        return false;
    }
    // Parsing into a local leaves `out` untouched when a later member is wrong: a good "sound"
    // followed by "music": 3 changes nothing.
    AudioSettings read;
    for (auto [name, member] : {std::pair{"sound", &read.sound}, std::pair{"music", &read.music}}) {
        if (!json.contains(name)) {
            continue;
        }
        if (!json[name].is_boolean()) {
            error = std::string("expected true or false for \"") + name + "\", found " + json[name].dump();
            return false;
        }
        *member = json[name].get<bool>();
    }
    out = read;
    return true;
}

}  // namespace Halden
