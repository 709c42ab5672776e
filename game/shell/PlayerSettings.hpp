#pragma once
#include <string>
#include <string_view>

namespace Halden {
class PreferencesStore;
}  // namespace Halden

namespace Ploma {

// The player's comfort switches (the sound's are the audio service's),
// kept in the preferences store under their own key as
// {"vibration": true, "reducedMotion": false, "largeText": false, "batterySaver": false}.
struct PlayerSettings {
    static constexpr std::string_view KEY = "PlayerSettings";
    // How much larger text reads with largeText on.
    static constexpr float LARGE_TEXT_SCALE = 1.25f;
    static constexpr int FRAME_RATE = 60;
    static constexpr int BATTERY_SAVER_FRAME_RATE = 30;

    bool vibration = true;       // light haptic ticks on sales, purchases and the level's end
    bool reducedMotion = false;  // no camera glances or shakes, shorter and smaller bounces
    bool largeText = false;      // every label LARGE_TEXT_SCALE larger where it has room
    bool batterySaver = false;   // frames at BATTERY_SAVER_FRAME_RATE

    // Puts the switches the engine carries out into effect: the text scale,
    // the reduced motion and the frame rate (the fixed steps keep their pace).
    void Apply() const;

    friend bool operator==(const PlayerSettings&, const PlayerSettings&) = default;

    // The named switch, or nullptr for a name that is none.
    bool* Switch(std::string_view name);

    // What the store holds; the defaults when nothing is stored. A value that
    // cannot be read is reported and the defaults stand (the next change
    // replaces it).
    static PlayerSettings Load(const Halden::PreferencesStore& store);
    // False, with the failure logged, when the store refused it.
    bool Save(Halden::PreferencesStore& store) const;
    // Counts the saves, so that a reader can keep what it loaded until the next.
    static unsigned Generation();

    std::string ToText() const;
    // Members left out keep their defaults; false with the fault in `error`
    // when the text is not such an object.
    static bool FromText(std::string_view text, PlayerSettings& out, std::string& error);
};

}  // namespace Ploma
