#pragma once
// How the save records are written and read: a record's members in one
// table (key and field) that serves the writer, the reader and the list of
// known members. For the sources that store records; it brings in the full
// JSON library.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/reflect/JsonDepth.hpp"
#include "platform/storage/PreferencesStore.hpp"

namespace Orvane::SaveFields {

// Parsed into the sorted map: inserting into the ordered one looks every key
// up linearly, which a text with many members turns into minutes. The order
// matters only where we write, and the writer below has its own.
using Json = nlohmann::json;

// ---- Writing ------------------------------------------------------------

inline void AppendInt(std::string& out, std::int32_t value) {
    std::array<char, 16> digits;
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    out.append(digits.data(), static_cast<std::size_t>(result.ptr - digits.data()));
}

// The JSON library's own float form, so texts stay as they always were
// ("0.0", "0.1", "3.4028235e+38"): the shortest digits that read back as the
// same float.
inline void AppendFloat(std::string& out, float value) {
    if (std::isnan(value)) {
        value = 0.0f;
    } else if (std::isinf(value)) {
        value = std::copysign(std::numeric_limits<float>::max(), value);
    }
    std::array<char, 64> digits;
    const char* end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), value);
    out.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

inline bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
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
        constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

// As the JSON library escapes with ensure_ascii off.
inline void AppendString(std::string& out, std::string_view text) {
    if (!IsUtf8(text)) {
        // Level names come from files; a byte that is no UTF-8 is replaced
        // the library's way. Rare enough to allocate.
        out += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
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
    explicit ObjectWriter(std::string& out) : out_(out) { out_ += '{'; }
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

// Reads the known members of one object. A member of the wrong type or out
// of range keeps its fresh value; a warning names its JSON path.
class Reader {
public:
    Reader(const Json& object, std::string path, std::vector<std::string>& warnings)
        : object_(object), path_(std::move(path)), warnings_(warnings) {}

    void Int(const char* key, std::int32_t& out) {
        const Json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_number_integer()) {
            Fail(key, "an integer", *value, std::to_string(out));
            return;
        }
        constexpr auto lo = std::numeric_limits<std::int32_t>::min();
        constexpr auto hi = std::numeric_limits<std::int32_t>::max();
        const bool fits = value->is_number_unsigned()
                              ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(hi)
                              : value->get<std::int64_t>() >= lo && value->get<std::int64_t>() <= hi;
        if (!fits) {
            Fail(key, "a 32-bit integer", *value, std::to_string(out));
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
            Fail(key, "a number", *value, FloatText(out));
            return;
        }
        const double number = value->get<double>();
        // Anything below this rounds to the largest float, as the float's
        // own shortest text does; past it the float would be infinite.
        const double limit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
        if (!(std::abs(number) < limit)) {
            Fail(key, "a number within the range of a float", *value, FloatText(out));
            return;
        }
        const double largest = std::numeric_limits<float>::max();
        out = static_cast<float>(std::clamp(number, -largest, largest));
    }

    void Bool(const char* key, bool& out) {
        const Json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_boolean()) {
            Fail(key, "true or false", *value, out ? "true" : "false");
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
            Fail(key, "a string", *value, "\"" + out + "\"");
            return;
        }
        out = value->get<std::string>();
    }

    // The member if it is an object, else nullptr (absent, or a fault noted).
    const Json* Object(const char* key) {
        const Json* value = Find(key);
        if (value != nullptr && !value->is_object()) {
            Fail(key, "an object", *value, "a fresh one");
            return nullptr;
        }
        return value;
    }

    const Json* Array(const char* key) {
        const Json* value = Find(key);
        if (value != nullptr && !value->is_array()) {
            Fail(key, "an array", *value, "an empty one");
            return nullptr;
        }
        return value;
    }

    std::string PathOf(const char* key) const { return path_ + "/" + key; }

private:
    const Json* Find(const char* key) const {
        const auto it = object_.find(key);
        return it != object_.end() ? &*it : nullptr;
    }

    void Fail(const char* key, const char* expected, const Json& found, const std::string& fallback) {
        warnings_.push_back(PathOf(key) + ": expected " + expected + ", found " + TypeName(found) +
                            "; using " + fallback);
    }

    static std::string FloatText(float value) {
        std::string text;
        AppendFloat(text, value);
        return text;
    }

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
    std::vector<std::string>& warnings_;
};

// ---- The records' members ------------------------------------------------

// One stored member of a record: its key and the field it holds. Each
// record's table gives the order it is written in, the members it reads and
// the members it knows, so a member is named in one place.
template <class Record>
struct Member {
    const char* key;
    std::variant<std::int32_t Record::*, float Record::*, bool Record::*, std::string Record::*> field;
};

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

template <class Record, std::size_t N>
void WriteMembers(ObjectWriter& w, const Record& record, const Member<Record> (&members)[N]) {
    for (const Member<Record>& member : members) {
        std::visit(Overloaded{
                       [&](std::int32_t Record::*field) { w.Int(member.key, record.*field); },
                       [&](float Record::*field) { w.Float(member.key, record.*field); },
                       [&](bool Record::*field) { w.Bool(member.key, record.*field); },
                       [&](std::string Record::*field) { w.String(member.key, record.*field); },
                   },
                   member.field);
    }
}

// The record as one object: its members in the table's order, then the
// members of a newer version it carries.
template <class Record, std::size_t N>
void WriteRecord(std::string& out, const Record& record, const Member<Record> (&members)[N]) {
    ObjectWriter w(out);
    WriteMembers(w, record, members);
    w.End(record.unknownMembers);
}

// The members of `object` not in `known`, as text to write back.
template <class Known>
std::string UnknownMembers(const Json& object, const Known& known) {
    std::string text;
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool isKnown = false;
        for (const auto& k : known) {
            if constexpr (std::is_same_v<std::decay_t<decltype(k)>, std::string_view>) {
                isKnown = isKnown || it.key() == k;
            } else {
                isKnown = isKnown || it.key() == k.key;
            }
        }
        if (isKnown) {
            continue;
        }
        if (!text.empty()) {
            text += ',';
        }
        AppendString(text, it.key());
        text += ':';
        text += it.value().dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    return text;
}

// Reads the table's members of `object` into `record` and keeps the others
// in its `unknownMembers`.
template <class Record, std::size_t N>
void ReadRecord(const Json& object, const std::string& path, Record& record,
                const Member<Record> (&members)[N], std::vector<std::string>& warnings) {
    Reader r(object, path, warnings);
    for (const Member<Record>& member : members) {
        std::visit(Overloaded{
                       [&](std::int32_t Record::*field) { r.Int(member.key, record.*field); },
                       [&](float Record::*field) { r.Float(member.key, record.*field); },
                       [&](bool Record::*field) { r.Bool(member.key, record.*field); },
                       [&](std::string Record::*field) { r.String(member.key, record.*field); },
                   },
                   member.field);
    }
    record.unknownMembers = UnknownMembers(object, members);
}

// The text as one JSON object, or false with why not: no larger than a
// stored value can be, no NUL byte, nested no deeper than `maxDepth`.
inline bool ParseObject(std::string_view text, std::size_t maxDepth, Json& json, std::string& error) {
    if (text.size() > Halden::PreferencesStore::MAX_VALUE_SIZE) {
        error = "the text is " + std::to_string(text.size()) + " bytes long, more than the " +
                std::to_string(Halden::PreferencesStore::MAX_VALUE_SIZE) + " a save can be";
        return false;
    }
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        error = "the text holds a NUL byte at byte " + std::to_string(nul);
        return false;
    }
    if (const std::size_t deep = Halden::JsonDepth::FindTooDeep(text, maxDepth);
        deep != std::string_view::npos) {
        error = "the text nests deeper than " + std::to_string(maxDepth) + " levels (at byte " +
                std::to_string(deep) + ")";
        return false;
    }
    try {
        json = Json::parse(text);
    } catch (const Json::exception& e) {
        error = std::string("the JSON cannot be parsed: ") + e.what();
        return false;
    }
    if (!json.is_object()) {
        error = std::string("expected a JSON object, found ") + json.type_name();
        return false;
    }
    return true;
}

}  // namespace Orvane::SaveFields
