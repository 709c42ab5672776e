/*
 * Turns four boolean switches into JSON text and back, keeps that text under one key of a
 * preferences store, and passes three of the switches on to the engine. Load and Save go through
 * FromText and ToText, and access by name rests on Switch, which maps a name to its member. Save
 * also advances a counter shared by the whole process, which readers compare to learn when to load
 * again.
 */
#include "game/shell/PlayerSettings.hpp"

#include <nlohmann/json.hpp>

#include "platform/base/Application.hpp"
#include "platform/base/Log.hpp"
#include "platform/storage/PreferencesStore.hpp"
#include "platform/ui/Localization.hpp"

namespace Ploma {

// The pointer leads into this object and is valid only as long as it. A name that ToText writes
// but this does not know would be skipped by FromText and fall back to its default on loading.
bool* PlayerSettings::Switch(std::string_view name) {
    if (name == "vibration") {
        return &vibration;
    }
    if (name == "reducedMotion") {
        return &reducedMotion;
    }
    if (name == "largeText") {
        return &largeText;
    }
    if (name == "batterySaver") {
        return &batterySaver;
    }
    return nullptr;
}

void PlayerSettings::Apply() const {
    Halden::Application::SetReducedMotion(reducedMotion);
    Halden::Application::SetTargetFrameRate(batterySaver ? BATTERY_SAVER_FRAME_RATE : FRAME_RATE);
    if (Halden::Localization* strings = Halden::Localization::Current()) {
        strings->SetTextScale(largeText ? LARGE_TEXT_SCALE : 1.0f);
    }
}

PlayerSettings PlayerSettings::Load(const Halden::PreferencesStore& store) {
    PlayerSettings settings;
    const Halden::StoreRead read = store.GetString(KEY);
    if (!read.ok()) {
        Halden::Log::Warning("settings: cannot read the player's settings (" + read.error +
                             "); the defaults stand");
        return settings;
    }
    // Nothing stored yet is no fault, so the defaults go back without a warning.
    if (!read.value) {
        return settings;
    }
    std::string error;
    if (!FromText(*read.value, settings, error)) {
        Halden::Log::Warning("settings: the stored player's settings are damaged (" + error +
                             "); the defaults stand");
        return PlayerSettings{};
    }
    return settings;
}

namespace {
// Starts at 1 so that a reader holding 0 for "nothing loaded" differs from it at once.
unsigned generation = 1;
}  // namespace

unsigned PlayerSettings::Generation() {
    return generation;
}

bool PlayerSettings::Save(Halden::PreferencesStore& store) const {
    const Halden::StoreStatus status = store.SetString(KEY, ToText());
    ++generation;  // even a refused write may have changed what is stored
    if (!status.ok()) {
        Halden::Log::Error("settings: cannot keep the player's settings: " + status.error);
        return false;
    }
    return true;
}

std::string PlayerSettings::ToText() const {
    return nlohmann::json{{"vibration", vibration},
                          {"reducedMotion", reducedMotion},
                          {"largeText", largeText},
                          {"batterySaver", batterySaver}}
        .dump();
}

bool PlayerSettings::FromText(std::string_view text, PlayerSettings& out, std::string& error) {
    // With the last argument false, malformed text gives a discarded value instead of an
    // exception.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "expected a JSON object, found \"" + std::string(text.substr(0, 40)) + "\"";
        return false;
    }
    // Filled apart from `out`, so a fault halfway changes nothing there: {"batterySaver": true,
    // "largeText": 1} fails at largeText, and the batterySaver already read is dropped with it.
    PlayerSettings read;
    for (const auto& [name, value] : json.items()) {
        bool* member = read.Switch(name);
        if (member == nullptr) {
            continue;  // a switch of a later version
        }
        if (!value.is_boolean()) {
            error = "expected true or false for \"" + name + "\", found " + value.dump();
            return false;
        }
        *member = value.get<bool>();
    }
    out = read;
    return true;
}

}  // namespace Ploma
