/*
 * Builds the state of a run as named slots in the scope, most of them pairing a set-up with the
 * step that undoes it. The preferences store and the texture folder return to the values found on
 * entry, while the quit request, debug flag, save service assets and progress holder return to a
 * fixed empty state.
 */
#include "game/GameSlots.hpp"

#include <memory>
#include <string>

#include "framework/services/save/Singleton.hpp"
#include "framework/services/touch/MultiPlatformTouchUtils.hpp"
#include "game/GameTypes.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/base/Application.hpp"
#include "platform/base/Check.hpp"
#include "platform/base/ScopedScreen.hpp"
#include "platform/base/SessionScope.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/TextureLibrary.hpp"
#include "platform/storage/Preferences.hpp"
#include "platform/ui/Localization.hpp"

namespace Ploma {
namespace {

// Serves as both set-up and removal, so a touch held across the boundary neither enters a run nor
// outlasts it.
void NoTouchLeft() {
    Halden::Input::Reset();
    Orvane::MultiPlatformTouchUtils::Reset();
}

}  // namespace

void InstallGameSlots(Halden::SessionScope& scope, const GameSlots& slots) {
    Halden::Check(slots.store != nullptr && slots.assets != nullptr,
                  "InstallGameSlots: a run needs its preferences store and its assets");
    scope.Install("game types", InstallGameTypes, {});
    scope.Install(
        "application",
        [&] {
            // A quit asked for by an earlier run in this process ended that run only.
            Halden::Application::CancelQuit();
            Halden::Application::SetDebugRun(slots.debugRun);
        },
        [] {
            Halden::Application::CancelQuit();
            Halden::Application::SetDebugRun(false);
        });
    // Read before the slot replaces it. The removal step captures it by value because it runs
    // after this function has returned and its locals are gone.
    Halden::PreferencesStore* const previousStore = Halden::Preferences::Find();
    scope.Install(
        "preferences", [&] { Halden::Preferences::Set(slots.store); },
        [previousStore] { Halden::Preferences::Set(previousStore); });
    // Copied out of slots so that the lambdas below hold the pointer itself, not a reference to
    // the caller's struct.
    Halden::AssetStore* const assets = slots.assets;
    scope.Install(
        "save service assets", [assets] { Orvane::Singleton::SetAssetStore(assets); },
        [] { Orvane::Singleton::SetAssetStore(nullptr); });
    // A copy of the string, not a reference, since SetAssetsRoot is about to change the library's
    // own value.
    const std::string previousTextures = Halden::TextureLibrary::Instance().assetsRoot();
    scope.Install(
        "texture folder",
        // Images are found beside the data, wherever the program was started from.
        [assets] { Halden::TextureLibrary::Instance().SetAssetsRoot(assets->root().string()); },
        [previousTextures] { Halden::TextureLibrary::Instance().SetAssetsRoot(previousTextures); });
    scope.Own("screen", std::make_unique<Halden::ScopedScreen>());
    scope.Install("touches", NoTouchLeft, NoTouchLeft);
    scope.Own("languages", std::make_unique<Halden::Localization>(assets->root() / "strings", slots.store,
                                                                  slots.languages));
    // Made at the first scene start (Singleton::Init); a run before this one
    // may have left its own.
    scope.Install(
        "progress", [] { Orvane::Singleton::instance.reset(); }, [] { Orvane::Singleton::instance.reset(); });
}

}  // namespace Ploma
