#pragma once
#include <cstddef>
#include <string_view>

namespace Halden::Utf8 {

inline constexpr char32_t REPLACEMENT = 0xFFFD;

// Decodes the code point starting at `at` and moves `at` past it. Broken or
// overlong sequences come out as REPLACEMENT, one byte at a time, so bad text
// draws as boxes instead of stopping the frame.
char32_t Next(std::string_view text, std::size_t& at);

}  // namespace Halden::Utf8
