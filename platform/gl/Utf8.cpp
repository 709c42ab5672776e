/*
 * Decodes one code point per call, taking length and smallest legal value from the lead byte. That
 * byte is read at once, so callers must keep at below text.size(); each call advances at, so such
 * loops end.
 */
#include "platform/gl/Utf8.hpp"

namespace Halden::Utf8 {

char32_t Next(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    std::size_t length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, minimum = 0x10000;
    } else {
        ++at;
        return REPLACEMENT;
    }
    if (at + length > text.size()) {
        ++at;
        return REPLACEMENT;
    }
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80) {
            ++at;
            return REPLACEMENT;
        }
        code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms fail here: C0 80 decodes to 0, below its minimum of 0x80.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++at;
        return REPLACEMENT;
    }
    at += length;
    return code;
}

}  // namespace Halden::Utf8
