#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gl/Utf8.hpp"

using Halden::Utf8::REPLACEMENT;

namespace {
std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t at = 0; at < text.size();) {
        out.push_back(Halden::Utf8::Next(text, at));
    }
    return out;
}
}  // namespace

TEST(Utf8, DecodesEachSequenceLengthAndReplacesBrokenOnes) {
    const struct {
        std::string text;
        std::vector<char32_t> expected;
    } cases[] = {
        {"$ 1", {U'$', U' ', U'1'}},
        {"\xC3\xA9", {0xE9}},             // two bytes
        {"\xE3\x81\x8A", {0x304A}},       // three bytes (Japanese kana)
        {"\xF0\x9F\x8C\xBD", {0x1F33D}},  // four bytes
        {"\xC3", {REPLACEMENT}},          // cut short at the end
        {"\xE3\x81"
         "A",
         {REPLACEMENT, REPLACEMENT, U'A'}},        // cut short mid-text: resync on the next byte
        {"\xC0\xAF", {REPLACEMENT, REPLACEMENT}},  // overlong slash
        {"\xED\xA0\x80", {REPLACEMENT, REPLACEMENT, REPLACEMENT}},  // UTF-16 surrogate
        {"\xFF"
         "a",
         {REPLACEMENT, U'a'}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Decode(c.text), c.expected) << "text bytes: " << ::testing::PrintToString(c.text);
    }
}
