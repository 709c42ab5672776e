#pragma once
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/LocalText.hpp"
#include "platform/base/StateProviders.hpp"
#include "platform/ui/StringTable.hpp"

namespace Halden {

class PreferencesStore;
class Scene;

// The languages of one run and the one the player reads, owned by whoever
// runs the game (the session, a test) and reached through Current() while it
// lives. Every text a player sees is looked up here by key: labels name
// their key (Text::SetKey), code formats with Format.
//
// The tables are the `<code>.json` files of one folder (StringTable), English
// ("en") first, the others in the order of their codes; English is the
// fallback for a key a table lacks, and a key no table has shows as itself,
// with one warning. The language is the player's choice kept in the store
// under KEY, else the first of the system's languages that has a table (by
// full code, "pt-BR", then by its first part, "es-MX" reads "es"), else
// English. PSEUDO is a test language made from English (StringTable::Pseudo);
// it is never offered in the settings, only chosen by code. The state
// snapshot reports the current code as "language".
class Localization {
public:
    static constexpr std::string_view KEY = "Language";
    static constexpr std::string_view FALLBACK = "en";
    static constexpr std::string_view PSEUDO = "pseudo";

    // `store` (not owned, may be null) keeps the player's choice;
    // `systemLanguages` are the device's, most wanted first, in any of the
    // usual spellings ("de_DE.UTF-8", "pt-BR", "fr").
    Localization(const std::filesystem::path& folder, PreferencesStore* store,
                 const std::vector<std::string>& systemLanguages);
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;
    ~Localization();

    // The one made last and still alive, or nullptr (then keys show as themselves).
    static Localization* Current();
    // Goes up whenever the language or the service changes, so labels know
    // to look their key up again.
    static std::uint32_t Generation();

    // The text of `key` in the current language (see above for a missing one).
    static std::string_view Get(std::string_view key);
    // `key`'s text with `{0}`, `{1}`... replaced by `args`, written into `out`
    // (its capacity reused).
    static void FormatInto(std::string& out, std::string_view key,
                           std::initializer_list<std::string_view> args);
    static void FormatInto(std::string& out, std::string_view key, const std::vector<std::string>& args);
    static std::string Format(std::string_view key, std::initializer_list<std::string_view> args);
    static std::string Format(const LocalText& text);

    const std::string& language() const { return current_->code(); }
    // The tables offered to the player, English first.
    const std::vector<StringTable>& tables() const { return tables_; }
    const StringTable& table() const { return *current_; }
    // Switches to `code` (a table's code or PSEUDO); with `keep`, the choice
    // is stored for the next runs. False, nothing changed, for an unknown code.
    bool SetLanguage(std::string_view code, bool keep);
    // The next table after the current one, round to the first: the settings
    // button's step. Kept.
    void NextLanguage();

    // How much larger than authored the player reads text (the large-text
    // setting): 1 by default, and when no service lives. Labels grow by it
    // where their rect has room (Text).
    static float TextScale();
    void SetTextScale(float scale);

    // Picks the table for `wanted` (see above); nullptr when none fits.
    const StringTable* Match(std::string_view wanted) const;

    // The labels of `scene` look their keys up again, take the text scale,
    // and their layouts follow.
    static void Relocalize(Scene& scene);

private:
    std::string_view Lookup(std::string_view key) const;
    void Select(const StringTable& table);

    PreferencesStore* store_ = nullptr;
    std::vector<StringTable> tables_;
    StringTable pseudo_;
    StringTable empty_;
    const StringTable* current_ = nullptr;
    const StringTable* fallback_ = nullptr;
    float textScale_ = 1.0f;
    mutable std::vector<std::string> warned_;
    StateProviders::Registration stateProvider_;
    Localization* previous_ = nullptr;
};

}  // namespace Halden
