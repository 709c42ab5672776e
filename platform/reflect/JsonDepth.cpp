/*
 * Scans the text once with a bracket counter and an in-string flag, so the check itself needs no
 * recursion.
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
            // With a limit of 2, "[[[" stops at offset 2, where the depth becomes 3.
            if (++depth > limit) {
                return i;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Reached only above zero, so a stray closing bracket cannot wrap the unsigned
            // counter.
            --depth;
        }
    }
    return std::string_view::npos;
}

}  // namespace Halden
