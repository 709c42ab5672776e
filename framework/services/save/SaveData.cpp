/*
 * Converts the player's progress to one line of JSON and back. WriteJson appends straight into the
 * caller's buffer through one ObjectWriter per object, while Parse checks the raw text, lets the
 * JSON library build a tree and copies the known members out through one Reader per object. The
 * readers of one parse share a single error string: once it is filled, later lookups find nothing,
 * and Parse hands back a fresh record instead of the partly filled one. UnknownMembers turns
 * unlisted members back into text, which ObjectWriter::End appends at the next write.
 */
#include "framework/services/save/SaveData.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/reflect/JsonDepth.hpp"
#include "platform/storage/PreferencesStore.hpp"

namespace Orvane {
namespace {

// Parsed into the sorted map: inserting into the ordered one looks every key
// up linearly, which a text with many members turns into minutes. The order
// matters only where we write, and the writer below has its own.
using Json = nlohmann::json;

// ---- Writing ------------------------------------------------------------

void AppendInt(std::string& out, std::int32_t value) {
    // The longest value, -2147483648, takes 11 characters, so 16 bytes are enough and the result's
    // error code needs no check. to_chars writes no terminating NUL, hence the length taken from
    // the returned pointer.
    std::array<char, 16> digits;
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    out.append(digits.data(), static_cast<std::size_t>(result.ptr - digits.data()));
}

// The JSON library's own float form, so texts stay as they always were
// ("0.0", "0.1", "3.4028235e+38"): the shortest digits that read back as the
// same float.
void AppendFloat(std::string& out, float value) {
    if (std::isnan(value)) {
        value = 0.0f;
    } else if (std::isinf(value)) {
        // The sign is kept: minus infinity becomes -3.4028235e+38, which Reader::Float accepts
        // again.
        value = std::copysign(std::numeric_limits<float>::max(), value);
    }
    std::array<char, 64> digits;
    // The library's routine takes finite values only, so the replacements above must come first.
    // It returns the end of the digits and adds no NUL.
    const char* end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), value);
    out.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

// Decides whether AppendString may copy the bytes as they are. It decodes every sequence instead
// of only matching bit patterns, because the JSON parser refuses malformed UTF-8 and a text let
// through here by mistake could not be loaded again.
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            // For example C3 A9: the lead byte gives length 2 and code 3, the next byte adds its
            // low six bits 0x29, and 3 << 6 | 0x29 is 0xE9.
            length = 2;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            code = c & 0x07;
        } else {
            // Bytes 0x80 to 0xBF only continue a sequence and 0xF8 to 0xFF never occur in UTF-8,
            // so neither can start a character.
            return false;
        }
        // Must stand before the loop below, which would otherwise read past the end when the last
        // character is cut short.
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = code << 6 | (next & 0x3F);
        }
        // Indexed by sequence length; the first two slots only fill the places of lengths 0 and 1.
        // A code below its entry was written with more bytes than it needs: C0 80 decodes to 0,
        // less than 0x80, and is refused. So are the surrogates D800 to DFFF and codes past
        // 10FFFF.
        constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

// As the JSON library escapes with ensure_ascii off.
void AppendString(std::string& out, std::string_view text) {
    if (!IsUtf8(text)) {
        // Level names come from files; a byte that is no UTF-8 is replaced
        // the library's way. Rare enough to allocate.
        out += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
        // The dumped text already has its quotes and escapes, so the code below must not run as
        // well.
        return;
    }
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // JSON allows no raw control characters in a string. The cast matters where char
                // is signed: the bytes of a multi-byte character would be negative, count as less
                // than 0x20 and be escaped one by one. Byte 0x1F gives the hex digits 1 and f
                // after the two zeros.
                if (static_cast<unsigned char>(c) < 0x20) {
                    constexpr char hex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += hex[static_cast<unsigned char>(c) >> 4];
                    out += hex[static_cast<unsigned char>(c) & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// Writes `"key":` with the separator before it when the object has members.
class ObjectWriter {
public:
    // Opens the object at once, but no destructor closes it: End must be called once, after the
    // last member. Nested writers append to the same string, so an inner object has to end before
    // the outer one writes its next key.
    explicit ObjectWriter(std::string& out) : out_(out) { out_ += '{'; }
    // The key goes out unescaped, so it must be a plain name without quotes, backslashes or
    // control characters. Called alone, it leaves the text waiting for a value, which the caller
    // must append next.
    void Key(const char* key) {
        if (!first_) {
            out_ += ',';
        }
        first_ = false;
        out_ += '"';
        out_ += key;
        out_ += "\":";
    }
    void Int(const char* key, std::int32_t value) {
        Key(key);
        AppendInt(out_, value);
    }
    void Float(const char* key, float value) {
        Key(key);
        AppendFloat(out_, value);
    }
    void Bool(const char* key, bool value) {
        Key(key);
        out_ += value ? "true" : "false";
    }
    void String(const char* key, std::string_view value) {
        Key(key);
        AppendString(out_, value);
    }
    // The unknown members are pasted in unchecked, so they must already be valid members joined by
    // commas, without a comma at either end. The separator depends on what was written before: an
    // object with no known members and "gems":5 becomes {"gems":5}.
    void End(const std::string& unknownMembers) {
        if (!unknownMembers.empty()) {
            if (!first_) {
                out_ += ',';
            }
            out_ += unknownMembers;
        }
        out_ += '}';
    }

private:
    std::string& out_;
    bool first_ = true;
};

// ---- Reading ------------------------------------------------------------

// Reads the known members of one object; the first fault names its JSON path.
class Reader {
public:
    // The object and the error string are held by reference and must outlive the reader. The path
    // is used only to word a fault; it is empty for the top-level object, so its members read as
    // /gameData and so on.
    Reader(const Json& object, std::string path, std::string& error)
        : object_(object), path_(std::move(path)), error_(error) {}

    // An absent member leaves `out` as it was, which is how defaults survive; the other typed
    // readers do the same. A number written with a fraction or exponent, such as 5.0, is no
    // integer to the library and is refused.
    void Int(const char* key, std::int32_t& out) {
        const Json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_number_integer()) {
            Fail(key, "an integer", *value);
            return;
        }
        constexpr auto lo = std::numeric_limits<std::int32_t>::min();
        constexpr auto hi = std::numeric_limits<std::int32_t>::max();
        // The library stores non-negative integers as unsigned, so they are compared as such:
        // 18446744073709551615 read as signed could pass for -1. The upper bound alone is enough
        // there; 3000000000 is more than 2147483647 and is refused.
        const bool fits = value->is_number_unsigned()
                              ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(hi)
                              : value->get<std::int64_t>() >= lo && value->get<std::int64_t>() <= hi;
        if (!fits) {
            Fail(key, "a 32-bit integer", *value);
            return;
        }
        out = value->get<std::int32_t>();
    }

    void Float(const char* key, float& out) {
        const Json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_number()) {
            Fail(key, "a number", *value);
            return;
        }
        // The largest float is 2^128 - 2^104 and the next step would be 2^128, so the limit 2^128
        // - 2^103 lies halfway between them.
        const double number = value->get<double>();
        // Anything below this rounds to the largest float, as the float's
        // own shortest text does; past it the float would be infinite.
        const double limit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
        if (!(std::abs(number) < limit)) {
            Fail(key, "a number within the range of a float", *value);
            return;
        }
        // The text 3.4028235e+38 reads as a double slightly above the largest float. Clamping
        // brings it back to exactly that float before the conversion, so the value AppendFloat
        // writes for infinity loads.
        const double largest = std::numeric_limits<float>::max();
        out = static_cast<float>(std::clamp(number, -largest, largest));
    }

    void Bool(const char* key, bool& out) {
        const Json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_boolean()) {
            Fail(key, "true or false", *value);
            return;
        }
        out = value->get<bool>();
    }

    void String(const char* key, std::string& out) {
        const Json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_string()) {
            Fail(key, "a string", *value);
            return;
        }
        out = value->get<std::string>();
    }

    // The member if it is an object, else nullptr (absent, or a fault noted).
    const Json* Object(const char* key) {
        const Json* value = Find(key);
        if (value != nullptr && !value->is_object()) {
            Fail(key, "an object", *value);
            return nullptr;
        }
        return value;
    }

    const Json* Array(const char* key) {
        const Json* value = Find(key);
        if (value != nullptr && !value->is_array()) {
            Fail(key, "an array", *value);
            return nullptr;
        }
        return value;
    }

    std::string PathOf(const char* key) const { return path_ + "/" + key; }

private:
    const Json* Find(const char* key) const {
        if (!error_.empty()) {
            return nullptr;  // stop at the first fault
        }
        // The returned pointer refers into the parsed tree and is valid only as long as that tree
        // lives unchanged.
        const auto it = object_.find(key);
        return it != object_.end() ? &*it : nullptr;
    }

    // Gives texts such as "at /levels/2/hasCompletedTutorial: expected true or false, found the
    // integer 1". Filling the shared error also stops every other reader of this parse, because
    // Find looks at it first.
    void Fail(const char* key, const char* expected, const Json& found) {
        error_ = "at " + PathOf(key) + ": expected " + expected + ", found " + TypeName(found);
    }

    // Numbers are shown with their value, since the library calls them all "number" and a range
    // fault would not explain itself. Integers are tested first because is_number is true for them
    // too.
    static std::string TypeName(const Json& value) {
        if (value.is_number_integer()) {
            return "the integer " + value.dump();
        }
        if (value.is_number()) {
            return "the number " + value.dump();
        }
        return value.type_name();
    }

    const Json& object_;
    std::string path_;
    std::string& error_;
};

// The members of `object` not in `known`, as text to write back.
std::string UnknownMembers(const Json& object, std::initializer_list<std::string_view> known) {
    std::string text;
    // The tree is sorted by key, so unknown members come out in key order and not in that of the
    // text they were read from.
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool isKnown = false;
        for (const std::string_view k : known) {
            isKnown = isKnown || it.key() == k;
        }
        if (isKnown) {
            continue;
        }
        if (!text.empty()) {
            text += ',';
        }
        // The parser has already resolved the escapes in the key, so it must be escaped again
        // before it is pasted into JSON.
        AppendString(text, it.key());
        text += ':';
        text += it.value().dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    return text;
}

}  // namespace

std::string SaveData::ToJson() const {
    std::string text;
    WriteJson(text);
    return text;
}

// The names written here must match those Parse reads, and every writer must be ended in turn, the
// root last. The output must not be one of this record's own strings, since it is cleared before
// they are read.
void SaveData::WriteJson(std::string& out) const {
    out.clear();
    ObjectWriter root(out);
    root.Key("gameData");
    {
        ObjectWriter w(out);
        w.Int("currentLevelIndex", gameData.currentLevelIndex);
        w.Int("currentMoney", gameData.currentMoney);
        w.End(gameData.unknownMembers);
    }
    root.Key("harvestStat");
    {
        ObjectWriter w(out);
        w.Int("currentMaxHarvestIncrement", harvestStat.currentMaxHarvestIncrement);
        w.Float("currentWidthIncrement", harvestStat.currentWidthIncrement);
        w.Int("currentMaxHarvestUpgradeIndex", harvestStat.currentMaxHarvestUpgradeIndex);
        w.Int("currentWidthUpgradeIndex", harvestStat.currentWidthUpgradeIndex);
        w.End(harvestStat.unknownMembers);
    }
    root.Key("movementStat");
    {
        ObjectWriter w(out);
        w.Int("currentMoveSpeedIncrement", movementStat.currentMoveSpeedIncrement);
        w.Int("currentMoveSpeedUpgradeIndex", movementStat.currentMoveSpeedUpgradeIndex);
        w.End(movementStat.unknownMembers);
    }
    root.Key("levels");
    out += '[';
    // ObjectWriter separates only the members of an object, so the commas between array elements
    // are set here. With no levels the result is an empty array.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        const LevelDataSaveData& level = levels[i];
        ObjectWriter w(out);
        w.String("levelName", level.levelName);
        w.Int("currentPlotsBoughtCount", level.currentPlotsBoughtCount);
        w.Bool("hasCompletedTutorial", level.hasCompletedTutorial);
        w.End(level.unknownMembers);
    }
    out += ']';
    root.End(unknownMembers);
}

// The checks on the raw text run before the parser, so a refused text costs no tree. Faults are
// returned in `error`; the library's exceptions for bad JSON are caught and turned into the same
// form.
SaveData::ParseResult SaveData::Parse(std::string_view text) {
    ParseResult result;
    if (text.size() > Halden::PreferencesStore::MAX_VALUE_SIZE) {
        result.error = "the text is " + std::to_string(text.size()) + " bytes long, more than the " +
                       std::to_string(Halden::PreferencesStore::MAX_VALUE_SIZE) + " a save can be";
        return result;
    }
    // The library's parser takes a NUL byte for the end of the input, so whatever follows it would
    // be dropped without an error.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        result.error = "the text holds a NUL byte at byte " + std::to_string(nul);
        return result;
    }
    // Bounds the nesting of what is kept as well: UnknownMembers dumps whole subtrees, and the
    // library's dump calls itself once per level.
    if (const std::size_t deep = Halden::JsonDepth::FindTooDeep(text, MAX_DEPTH);
        deep != std::string_view::npos) {
        result.error = "the text nests deeper than " + std::to_string(MAX_DEPTH) + " levels (at byte " +
                       std::to_string(deep) + ")";
        return result;
    }
    Json json;
    // Besides syntax errors this catches numbers too large for a double, such as 1e999, which the
    // library reports as an exception of another type with the same base.
    try {
        json = Json::parse(text);
    } catch (const Json::exception& e) {
        result.error = std::string("the JSON cannot be parsed: ") + e.what();
        return result;
    }
    if (!json.is_object()) {
        result.error = std::string("expected a JSON object, found ") + json.type_name();
        return result;
    }

    std::string& error = result.error;
    SaveData& data = result.data;
    Reader root(json, "", error);
    // Null means the member is absent or a fault was noted. Either way the section is skipped, and
    // the error check at the end tells the two apart.
    if (const Json* object = root.Object("gameData")) {
        Reader r(*object, root.PathOf("gameData"), error);
        r.Int("currentLevelIndex", data.gameData.currentLevelIndex);
        r.Int("currentMoney", data.gameData.currentMoney);
        // The list must name exactly the members read above. One left out would be written twice
        // at the next save, once as known and once as unknown; one listed but not read would be
        // lost.
        data.gameData.unknownMembers = UnknownMembers(*object, {"currentLevelIndex", "currentMoney"});
    }
    if (const Json* object = root.Object("harvestStat")) {
        Reader r(*object, root.PathOf("harvestStat"), error);
        r.Int("currentMaxHarvestIncrement", data.harvestStat.currentMaxHarvestIncrement);
        r.Float("currentWidthIncrement", data.harvestStat.currentWidthIncrement);
        r.Int("currentMaxHarvestUpgradeIndex", data.harvestStat.currentMaxHarvestUpgradeIndex);
        r.Int("currentWidthUpgradeIndex", data.harvestStat.currentWidthUpgradeIndex);
        data.harvestStat.unknownMembers =
            UnknownMembers(*object, {"currentMaxHarvestIncrement", "currentWidthIncrement",
                                     "currentMaxHarvestUpgradeIndex", "currentWidthUpgradeIndex"});
    }
    if (const Json* object = root.Object("movementStat")) {
        Reader r(*object, root.PathOf("movementStat"), error);
        r.Int("currentMoveSpeedIncrement", data.movementStat.currentMoveSpeedIncrement);
        r.Int("currentMoveSpeedUpgradeIndex", data.movementStat.currentMoveSpeedUpgradeIndex);
        data.movementStat.unknownMembers =
            UnknownMembers(*object, {"currentMoveSpeedIncrement", "currentMoveSpeedUpgradeIndex"});
    }
    if (const Json* list = root.Array("levels")) {
        // Stops at the first fault, since further elements could only add records that are thrown
        // away below.
        for (std::size_t i = 0; i < list->size() && error.empty(); ++i) {
            const Json& element = (*list)[i];
            const std::string path = root.PathOf("levels") + "/" + std::to_string(i);
            if (!element.is_object()) {
                error = "at " + path + ": expected an object, found " + element.type_name();
                break;
            }
            // Added before its members are read, so missing ones keep the defaults of a new level,
            // such as a count of 1 for currentPlotsBoughtCount. The reference holds only until the
            // next element is added.
            LevelDataSaveData& level = data.levels.emplace_back();
            Reader r(element, path, error);
            r.String("levelName", level.levelName);
            r.Int("currentPlotsBoughtCount", level.currentPlotsBoughtCount);
            r.Bool("hasCompletedTutorial", level.hasCompletedTutorial);
            level.unknownMembers =
                UnknownMembers(element, {"levelName", "currentPlotsBoughtCount", "hasCompletedTutorial"});
        }
    }
    data.unknownMembers = UnknownMembers(json, {"gameData", "harvestStat", "movementStat", "levels"});
    // By now sections read before the fault are filled in. Resetting them keeps a caller that
    // overlooks the error from seeing half a save.
    if (!error.empty()) {
        result.data = SaveData();
    }
    return result;
}

}  // namespace Orvane
