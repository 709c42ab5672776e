/*
 * Loads a folder of string tables, picks the player's language and looks up and formats text by
 * key. The constructor sorts and loads the tables, settles the fallback, then chooses a language
 * and makes itself the current service. The static calls go through that service: Get uses Lookup,
 * which tries the current table, then the fallback, then returns the key, and the Format functions
 * fill arguments into what Get returns. Changes of language, text scale or service raise one
 * shared counter. Relocalize brings a scene's labels and layouts up to date when called.
 */
#include "platform/ui/Localization.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/base/Log.hpp"
#include "platform/base/StateProviders.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/storage/PreferencesStore.hpp"
#include "platform/ui/LayoutRebuilder.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Halden {
namespace {

Localization* current = nullptr;
std::uint32_t generation = 1;

// "de_DE.UTF-8" and "de-de" both read "de-DE"; "C" and "POSIX" read nothing.
std::string Normalize(std::string_view wanted) {
    // Cuts off an encoding or modifier. With neither present the search gives npos, and substr
    // keeps the whole text.
    wanted = wanted.substr(0, wanted.find_first_of(".@"));
    if (wanted == "C" || wanted == "POSIX") {
        return {};
    }
    std::string code;
    bool region = false;
    for (const char c : wanted) {
        if (c == '_' || c == '-') {
            // From the first separator on, letters become upper case; before it, lower case. Match
            // compares the result with a table's code as it stands, so a full match needs a code
            // spelled like "pt-BR".
            region = true;
            code += '-';
        } else {
            code += static_cast<char>(region ? std::toupper(static_cast<unsigned char>(c))
                                             : std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return code;
}

template <class Args>
void Substitute(std::string& out, std::string_view text, const Args& args) {
    // Cleared before text and args are read, so neither may point into out.
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "{n}" with one digit: the tables never need ten arguments.
        if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '0' &&
            text[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(text[i + 1] - '0');
            // A number without an argument is copied as written: with the two arguments "3" and
            // "10", "{0} of {1}, {2}" becomes "3 of 10, {2}". Inserted text is not scanned again,
            // so braces inside an argument stay as they are.
            if (index < args.size()) {
                out += *(args.begin() + static_cast<std::ptrdiff_t>(index));
                // Two here and one from the loop step over the three characters of the
                // placeholder.
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
}

}  // namespace

Localization::Localization(const std::filesystem::path& folder, PreferencesStore* store,
                           const std::vector<std::string>& systemLanguages)
    : store_(store) {
    // A folder that cannot be opened gives an empty loop instead of an exception. The service
    // still comes up, with no tables.
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    if (ec) {
        Log::Error("Localization: cannot list the string tables in '" + folder.string() + "' (" +
                   ec.message() + "); texts show their keys");
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        // English first: it is the fallback and the first choice in the settings.
        return std::pair(a.stem() != FALLBACK, a.stem().string()) <
               std::pair(b.stem() != FALLBACK, b.stem().string());
    });
    for (const std::filesystem::path& file : files) {
        StringTable table;
        std::string error;
        if (table.Load(file, error)) {
            tables_.push_back(std::move(table));
        } else {
            Log::Error("Localization: " + error + "; that language is left out");
        }
    }
    // Pointers into tables_ are taken from here on, so the vector must be full by now and not grow
    // later, or they would dangle. The sort makes the front the one place to look for English;
    // without it, the empty table stands in and lookups have nothing to fall back on.
    fallback_ = !tables_.empty() && tables_.front().code() == FALLBACK ? &tables_.front() : &empty_;
    pseudo_ = StringTable::Pseudo(*fallback_, std::string(PSEUDO));

    current_ = fallback_;
    const StoreRead kept = store_ != nullptr ? store_->GetString(KEY) : StoreRead{};
    // A kept code that no longer fits a table gives nullptr here, and the system's languages are
    // tried in turn. If none of them fits either, the fallback set above stays.
    const StringTable* chosen = kept.value ? Match(*kept.value) : nullptr;
    for (std::size_t i = 0; chosen == nullptr && i < systemLanguages.size(); ++i) {
        chosen = Match(systemLanguages[i]);
    }
    if (chosen != nullptr) {
        current_ = chosen;
    }
    previous_ = current;
    current = this;
    ++generation;
    // The callback holds this, so the registration must not outlive the object or see it move.
    stateProvider_ =
        StateProviders::Add([this](nlohmann::json& snapshot) { snapshot["language"] = language(); });
}

Localization::~Localization() {
    // Goes first, so no snapshot can call back into an object that is being taken apart.
    stateProvider_.Reset();
    if (current == this) {
        current = previous_;
    }
    ++generation;
}

Localization* Localization::Current() {
    return current;
}

std::uint32_t Localization::Generation() {
    return generation;
}

const StringTable* Localization::Match(std::string_view wanted) const {
    // Compared as given, before normalizing, so just the exact spelling selects the test language.
    if (wanted == PSEUDO) {
        return &pseudo_;
    }
    const std::string code = Normalize(wanted);
    if (code.empty()) {
        return nullptr;
    }
    const std::string_view primary = std::string_view(code).substr(0, code.find('-'));
    const StringTable* byPrimary = nullptr;
    // The search goes on after a first-part match, since a full match may come later. With en, es,
    // pt-BR and pt-PT, "pt-PT" passes pt-BR and returns its own table, "pt" returns pt-BR as the
    // first of its kind, and "es-MX" returns es.
    for (const StringTable& table : tables_) {
        if (table.code() == code) {
            return &table;
        }
        const std::string_view tablePrimary =
            std::string_view(table.code()).substr(0, table.code().find('-'));
        if (byPrimary == nullptr && tablePrimary == primary) {
            byPrimary = &table;
        }
    }
    return byPrimary;
}

bool Localization::SetLanguage(std::string_view code, bool keep) {
    const StringTable* table = Match(code);
    if (table == nullptr) {
        return false;
    }
    Select(*table);
    if (keep && store_ != nullptr) {
        // Stores the code of the table that was found, not the one asked for: "es-MX" keeps "es".
        // If the store refuses, the switch still holds for this run and the result is still true.
        if (const StoreStatus saved = store_->SetString(KEY, table->code()); !saved.ok()) {
            Log::Warning("Localization: the language choice was not kept (" + saved.error + ")");
        }
    }
    return true;
}

void Localization::NextLanguage() {
    if (tables_.empty()) {
        return;
    }
    // Stays 0 when the current table is not in the list, as with the test language, so the step
    // then leads to the first table. From the last of three, (2 + 1) % 3 also leads back to the
    // first.
    std::size_t next = 0;
    for (std::size_t i = 0; i < tables_.size(); ++i) {
        if (&tables_[i] == current_) {
            next = (i + 1) % tables_.size();
        }
    }
    SetLanguage(tables_[next].code(), true);
}

float Localization::TextScale() {
    return current != nullptr ? current->textScale_ : 1.0f;
}

void Localization::SetTextScale(float scale) {
    // NaN, infinity, zero and negative values all fall back to 1, so readers of the scale can
    // count on a finite number above 0.
    scale = std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
    if (scale != textScale_) {
        textScale_ = scale;
        // Raised for a new scale as well as for a new language, but not when the value stays the
        // same.
        ++generation;
    }
}

void Localization::Select(const StringTable& table) {
    if (current_ != &table) {
        current_ = &table;
        ++generation;
    }
}

// The result is a view, not a copy: it points into a table or, for a missing text, at the caller's
// own key, so it is good no longer than that storage.
std::string_view Localization::Lookup(std::string_view key) const {
    if (const std::string* text = current_->Find(key)) {
        return *text;
    }
    if (const std::string* text = fallback_->Find(key)) {
        return *text;
    }
    // Remembers the keys already reported, so a label that asks again does not fill the log. The
    // list is mutable because looking up is otherwise a const operation.
    if (std::find(warned_.begin(), warned_.end(), key) == warned_.end()) {
        warned_.emplace_back(key);
        Log::Warning("Localization: no string table has the text '" + std::string(key) +
                     "'; it shows its key");
    }
    return key;
}

std::string_view Localization::Get(std::string_view key) {
    return current != nullptr ? current->Lookup(key) : key;
}

void Localization::FormatInto(std::string& out, std::string_view key,
                              std::initializer_list<std::string_view> args) {
    Substitute(out, Get(key), args);
}

void Localization::FormatInto(std::string& out, std::string_view key, const std::vector<std::string>& args) {
    Substitute(out, Get(key), args);
}

std::string Localization::Format(std::string_view key, std::initializer_list<std::string_view> args) {
    std::string out;
    FormatInto(out, key, args);
    return out;
}

std::string Localization::Format(const LocalText& text) {
    std::string out;
    FormatInto(out, text.key, text.args);
    return out;
}

void Localization::Relocalize(Scene& scene) {
    std::vector<Text*> texts;
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        scene.GetRoot(i)->GetComponentsInChildren<Text>(texts, true);
    }
    // All labels are updated before any layout is rebuilt, so the groups measure the new texts and
    // not a mix of old and new.
    for (Text* text : texts) {
        text->Relocalize();
    }
    // A text that changed its width moves what is laid out around it.
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        // Roots without a RectTransform are passed over; their labels have been looked up again
        // above all the same.
        if (RectTransform* rect = scene.GetRoot(i)->GetComponent<RectTransform>()) {
            LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        }
    }
}

}  // namespace Halden
