/*
 * Keeps a loaded copy of the player's switches and serves it to the engine, the game's questions
 * and the state snapshot. They all read through Current, which goes back to the store only when
 * the settings' save counter has moved. Initialize applies the switches and registers the snapshot
 * callback, and the destructor gives the callback up and resets the reduced motion and the frame
 * rate.
 */
#include "game/shell/PlayerSettingsSystem.hpp"

#include <nlohmann/json.hpp>

#include "framework/bus/GameEvent.hpp"
#include "framework/services/save/Singleton.hpp"
#include "game/shell/PlayerSettings.hpp"
#include "platform/audio/AudioService.hpp"
#include "platform/base/Application.hpp"
#include "platform/base/StateProviders.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/ui/Localization.hpp"

namespace Ploma {

PlayerSettingsSystem::~PlayerSettingsSystem() {
    // The callback captures this, so its registration goes before the rest is torn down.
    stateProvider_.Reset();
    // Nothing of this game's switches outlives it in the process.
    Halden::Application::SetReducedMotion(false);
    Halden::Application::SetTargetFrameRate(PlayerSettings::FRAME_RATE);
}

void PlayerSettingsSystem::Initialize() {
    Current().Apply();  // read now, not at the first sale
    // The labels were laid out at the scale before.
    if (Halden::Engine* engine = Halden::Engine::Current(); engine != nullptr && engine->scene() != nullptr) {
        Halden::Localization::Relocalize(*engine->scene());
    }
    stateProvider_ = Halden::StateProviders::Add([this](nlohmann::json& snapshot) {
        const PlayerSettings& settings = Current();
        const Halden::AudioService* audio = Halden::AudioService::Current();
        // Beside the settings panel's own members.
        nlohmann::json& out = snapshot["settings"];
        // Without an audio service, sound and music are reported as on.
        out["sound"] = audio == nullptr || audio->settings().sound;
        out["music"] = audio == nullptr || audio->settings().music;
        out["vibration"] = settings.vibration;
        out["reducedMotion"] = settings.reducedMotion;
        out["largeText"] = settings.largeText;
        out["batterySaver"] = settings.batterySaver;
    });
}

void PlayerSettingsSystem::SetupEvents() {
    gameEvent->IsVibrationOn.Answer<&PlayerSettingsSystem::IsVibrationOn>(this);
    gameEvent->IsReducedMotion.Answer<&PlayerSettingsSystem::IsReducedMotion>(this);
}

// Const for its callers, though it refreshes the mutable copy. The reference is to that copy, so a
// later reload changes what it shows.
const PlayerSettings& PlayerSettingsSystem::Current() const {
    // The first call finds 0 against 1 and loads; after one save the counter is 2 against the 1
    // kept here, so the next call loads again, and later ones do not.
    if (loaded_ != PlayerSettings::Generation()) {
        settings_ = PlayerSettings::Load(Orvane::Singleton::store());
        loaded_ = PlayerSettings::Generation();
    }
    return settings_;
}

bool PlayerSettingsSystem::IsVibrationOn() const {
    return Current().vibration;
}

bool PlayerSettingsSystem::IsReducedMotion() const {
    return Current().reducedMotion;
}

}  // namespace Ploma
