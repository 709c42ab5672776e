/*
 * Reads one language's JSON file into a key-to-text map, and derives a pseudo language from a
 * table already loaded. Load gathers the texts in a local map and touches the members after the
 * last check has passed, so a failed load leaves the table as it was. Pseudo passes the name and
 * texts of its source through PseudoText and keeps the keys, so both tables answer the same
 * lookups.
 */
#include "platform/ui/StringTable.hpp"

#include <array>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/base/FileBytes.hpp"

namespace Halden {
namespace {

// An accented look-alike for each ASCII letter the game's font has one for, so untranslated or
// hard-coded texts stand out next to pseudo ones.
constexpr std::array<std::string_view, 26> ACCENTED_LOWER = {"á", "b", "ç", "ð", "é", "ƒ", "ĝ", "ĥ", "í",
                                                             "ĵ", "ķ", "ľ", "m", "ñ", "ö", "þ", "ǫ", "ŕ",
                                                             "š", "ţ", "û", "v", "ŵ", "x", "ý", "ž"};
// In alphabet order, as PseudoText indexes with c - 'A'. An entry may take several bytes but must
// be one character, or the count behind the padding is off.
constexpr std::array<std::string_view, 26> ACCENTED_UPPER = {"Å", "B", "Ç", "Ð", "É", "F", "Ĝ", "Ĥ", "Î",
                                                             "Ĵ", "Ķ", "Ļ", "M", "Ñ", "Ö", "Þ", "Ǫ", "Ŕ",
                                                             "Š", "Ţ", "Û", "V", "Ŵ", "X", "Ý", "Ž"};
// Words to lengthen a text with, so the padding wraps as words do.
constexpr std::string_view PADDING = "ļöŕém íþšûm ðöļöŕ šíţ áméţ çöñšéçţéţûŕ áðíþíšçíñĝ éľíţ";
// Share of the shown characters added as padding: 10 shown give 10 * 0.4 + 0.5, cut to 4.
constexpr float PSEUDO_GROWTH = 0.4f;

}  // namespace

bool StringTable::Load(const std::filesystem::path& path, std::string& error) {
    const std::optional<std::string> text = FileBytes::Read(path);
    if (!text) {
        error = "cannot read the string table '" + path.string() + "'";
        return false;
    }
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
    // check turns into an error message.
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    const auto fail = [&](const std::string& what) {
        error = "the string table '" + path.string() + "' " + what;
        return false;
    };
    if (json.is_discarded() || !json.is_object()) {
        return fail("is not a JSON object");
    }
    if (!json.contains("name") || !json["name"].is_string()) {
        return fail("has no \"name\" (the language's own name, as a text)");
    }
    if (!json.contains("texts") || !json["texts"].is_object()) {
        return fail("has no \"texts\" object");
    }
    Texts texts;
    for (const auto& [key, value] : json["texts"].items()) {
        if (!value.is_string()) {
            return fail("has a text that is no string at \"texts\"." + key);
        }
        texts.emplace(key, value.get<std::string>());
    }
    // The language code is the file name without its extension: "de.json" gives "de".
    code_ = path.stem().string();
    name_ = json["name"].get<std::string>();
    texts_ = std::move(texts);
    return true;
}

// The transparent hash lets a string_view be looked up without building a string. The pointer
// refers into the map, so a later Load invalidates it.
const std::string* StringTable::Find(std::string_view key) const {
    const auto it = texts_.find(key);
    return it != texts_.end() ? &it->second : nullptr;
}

// "Play {0}" becomes "[Þľáý {0} ļ]": five characters count as shown, which gives two extra, a
// space and one letter.
std::string StringTable::PseudoText(std::string_view text) {
    std::string out = "[";
    std::size_t letters = 0;
    std::size_t shown = 0;  // characters outside placeholders and markup
    char closing = 0;       // inside a placeholder or a markup tag: copied as it is
    for (const char c : text) {
        if (closing != 0) {
            out += c;
            closing = c == closing ? 0 : closing;
            continue;
        }
        if (c == '{' || c == '<') {
            closing = c == '{' ? '}' : '>';
            out += c;
        } else if (c >= 'a' && c <= 'z') {
            out += ACCENTED_LOWER[static_cast<std::size_t>(c - 'a')];
            ++letters;
        } else if (c >= 'A' && c <= 'Z') {
            out += ACCENTED_UPPER[static_cast<std::size_t>(c - 'A')];
            ++letters;
        } else {
            out += c;
        }
        // UTF-8 continuation bytes (10xxxxxx) are skipped, so "é" counts once although it has two
        // bytes.
        shown += closing == 0 && (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    // Numbers and signs ("{0}", "$") read the same in every language.
    if (letters == 0) {
        return std::string(text);
    }
    // The padding counts in characters, not bytes: every character of it is one glyph.
    std::size_t extra = static_cast<std::size_t>(static_cast<float>(shown) * PSEUDO_GROWTH + 0.5f);
    if (extra > 1) {
        out += ' ';
        --extra;
    }
    for (std::size_t i = 0; extra > 0 && i < PADDING.size(); ++i) {
        out += PADDING[i];
        // A character is complete when the next byte starts another one; counting down just there
        // keeps the cut from splitting a character.
        if (i + 1 == PADDING.size() || (static_cast<unsigned char>(PADDING[i + 1]) & 0xC0) != 0x80) {
            --extra;
        }
    }
    // The padding can stop right after a gap between its words.
    if (out.back() == ' ') {
        out.pop_back();
    }
    out += ']';
    return out;
}

StringTable StringTable::Pseudo(const StringTable& source, std::string code) {
    StringTable table;
    table.code_ = std::move(code);
    table.name_ = PseudoText(source.name_);
    for (const auto& [key, text] : source.texts_) {
        table.texts_.emplace(key, PseudoText(text));
    }
    return table;
}

}  // namespace Halden
