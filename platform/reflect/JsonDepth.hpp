#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Halden {

// JSON texts from files nest as deep as their author likes, and every reader
// and printer above the parser walks them recursively. Texts nested deeper
// than a reader's limit are refused before they are parsed.
struct JsonDepth {
    // Reading scene objects recurses through "children" (two levels of JSON
    // per object); this is far beyond any authored file and well inside the stack.
    static constexpr std::size_t AUTHORED_LIMIT = 512;

    // Where `text` first nests deeper than `limit` arrays and objects (the
    // byte offset of the bracket that does), or npos. Brackets inside strings
    // do not count; the text need not be valid JSON.
    static std::size_t FindTooDeep(std::string_view text, std::size_t limit);
    // The same check, and `text` without the whitespace between its tokens
    // in `out` (a space stays where it parts two words, so "[1 2]" is still
    // an error): authored files are mostly indentation, and the parser pays
    // for every character it reads. The text need not be valid JSON; an
    // invalid one stays invalid, but its parse errors point into `out`.
    static std::size_t Compact(std::string_view text, std::size_t limit, std::string& out);
};

}  // namespace Halden
