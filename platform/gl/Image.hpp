#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace Halden {

// 8-bit RGBA pixels, rows from the top down.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    glm::u8vec4 At(int x, int y) const;

    // Through Halden::OutputFile: a file is replaced whole (a crash never
    // leaves half of one), a pipe or device written into, "-" is the
    // standard output. On failure `error` says what went wrong.
    bool WritePng(const std::string& path, std::string& error) const;

    // Decodes a PNG (or any format stb_image reads) into RGBA.
    static bool Load(const std::string& path, Image& out, std::string& error);
};

}  // namespace Halden
