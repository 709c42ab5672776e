/*
 * Measures how deeply JSON text nests in one pass over its characters, without parsing or
 * recursion, so the check itself cannot exhaust the stack. Both functions apply the same rules for
 * strings and brackets, and Compact also writes the stripped text as it goes.
 */
#include "platform/reflect/JsonDepth.hpp"

namespace Halden {

std::size_t JsonDepth::FindTooDeep(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;  // the escaped character, a quote included
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, the text "[[[" returns 2, the offset of the third bracket.
            if (++depth > limit) {
                return i;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A closer at depth zero is ignored, because the unsigned depth would wrap.
            --depth;
        }
    }
    return std::string_view::npos;
}

namespace {
bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}
// Characters of numbers and literals: two of them must stay apart.
bool IsWord(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
           c == '-' || c == '+';
}
}  // namespace

std::size_t JsonDepth::Compact(std::string_view text, std::size_t limit, std::string& out) {
    out.clear();
    out.reserve(text.size());
    std::size_t depth = 0;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin;
    while (p < end) {
        const char c = *p;
        if (c == '"') {
            const char* const start = p++;
            while (p < end && *p != '"') {
                p += *p == '\\' ? 2 : 1;  // the escaped character, a quote included
            }
            // A backslash as the last character moves p past the end, and an unclosed string stops
            // at it; the clamp keeps the append inside the text.
            p = p < end ? p + 1 : end;
            out.append(start, p);
            continue;
        }
        if (IsSpace(c)) {
            const char* next = p + 1;
            while (next < end && IsSpace(*next)) {
                ++next;
            }
            // Whitespace at the start or end of the text is dropped entirely.
            if (!out.empty() && next < end && IsWord(out.back()) && IsWord(*next)) {
                out.push_back(' ');
            }
            p = next;
            continue;
        }
        if (c == '[' || c == '{') {
            if (++depth > limit) {
                // The offset counts in the original text, and out then holds only what came before
                // this bracket.
                return static_cast<std::size_t>(p - begin);
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
        out.push_back(c);
        ++p;
    }
    return std::string_view::npos;
}

}  // namespace Halden
