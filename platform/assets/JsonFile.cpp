#include "platform/assets/JsonFile.hpp"

#include <algorithm>

#include "platform/base/FileBytes.hpp"
#include "platform/reflect/JsonDepth.hpp"
#include "platform/reflect/LoadError.hpp"

namespace Halden {
namespace {

// nlohmann counts columns after it has read past the fault (a newline resets
// them), so the position is taken from the byte offset instead.
std::string Position(const std::string& text, std::size_t byte) {
    const std::size_t offset = std::min(byte > 0 ? byte - 1 : 0, text.size());
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// "[json.exception.parse_error.101] parse error at line 3, column 0: syntax
// error ..." -> "syntax error ...".
std::string Reason(const char* what) {
    std::string reason = what;
    if (const auto bracket = reason.find("] "); bracket != std::string::npos) {
        reason.erase(0, bracket + 2);
    }
    if (const auto colon = reason.find(": "); colon != std::string::npos) {
        reason.erase(0, colon + 2);
    }
    // The library quotes the token it stopped at, which may be a whole file.
    constexpr std::size_t LONGEST = 200;
    if (reason.size() > LONGEST) {
        reason.resize(LONGEST);
        reason += "...";
    }
    return reason;
}

}  // namespace

nlohmann::json ParseJsonText(const std::string& text, const std::string& file) {
    std::string compact;
    if (const std::size_t deep = JsonDepth::Compact(text, JsonDepth::AUTHORED_LIMIT, compact);
        deep != std::string::npos) {
        throw LoadError(file, "",
                        "the JSON nests deeper than " + std::to_string(JsonDepth::AUTHORED_LIMIT) +
                            " arrays and objects at " + Position(text, deep + 1) +
                            "; scenes and assets never need that many levels");
    }
    try {
        return nlohmann::json::parse(compact);
    } catch (const nlohmann::json::exception&) {
        // The compact text's positions are not the file's: the file itself
        // is parsed again below to say where it is wrong.
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw LoadError(file, "", "invalid JSON at " + Position(text, e.byte) + ": " + Reason(e.what()));
    } catch (const nlohmann::json::exception& e) {
        // A number too large for any type ("1e400") is out_of_range, without a position.
        throw LoadError(file, "", "invalid JSON: " + Reason(e.what()));
    }
}

nlohmann::json ReadJsonFile(const std::filesystem::path& path) {
    const std::string file = path.generic_string();
    const std::optional<std::string> text = FileBytes::Read(path);
    if (!text) {
        std::error_code ec;
        const bool exists = std::filesystem::exists(path, ec);
        throw LoadError(file, "", exists ? "cannot open or read the file" : "the file does not exist");
    }
    return ParseJsonText(*text, file);
}

}  // namespace Halden
