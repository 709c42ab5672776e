#pragma once
#include <string>
#include <string_view>

namespace Halden {

class PreferencesStore;

// The player's sound switches, kept in the preferences store under their own
// key as {"sound": true, "music": true}. Sound covers effects and the farm's
// ambience, music the tune.
struct AudioSettings {
    static constexpr std::string_view KEY = "AudioSettings";

    bool sound = true;
    bool music = true;

    friend bool operator==(const AudioSettings&, const AudioSettings&) = default;

    // What the store holds; both on when nothing is stored. A value that
    // cannot be read is reported and both are on (the next change replaces it).
    static AudioSettings Load(const PreferencesStore& store);
    // False, with the failure logged, when the store refused it.
    bool Save(PreferencesStore& store) const;

    std::string ToText() const;
    // Members left out keep their defaults; false with the fault in `error`
    // when the text is not such an object.
    static bool FromText(std::string_view text, AudioSettings& out, std::string& error);
};

}  // namespace Halden
