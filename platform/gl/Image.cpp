/*
 * Moves RGBA pixels between memory and image files through stb. Saving encodes into a memory
 * buffer first and hands over the finished bytes, so a failed encoding never touches the output
 * path.
 */
#include "platform/gl/Image.hpp"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "platform/base/Check.hpp"
#include "platform/base/OutputFile.hpp"

namespace Halden {

namespace {

// Appends, so the result is right however many pieces the encoder delivers; context is the vector
// passed by WritePng.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

glm::u8vec4 Image::At(int x, int y) const {
    Check(x >= 0 && y >= 0 && x < width && y < height, "image pixel outside the image");
    // Widened before multiplying so large images do not overflow int. Pixel (2, 1) at width 10
    // starts at byte (10 + 2) * 4 = 48.
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

bool Image::WritePng(const std::string& path, std::string& error) const {
    const std::string what = "writing the PNG '" + path + "' failed: ";
    // The encoder reads width * height * 4 bytes unchecked, so the buffer must match exactly.
    // Testing the sign first keeps negative sizes out of the unsigned product.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = what + "the image is empty or its pixel buffer does not match its size";
        return false;
    }
    std::vector<std::uint8_t> encoded;
    if (stbi_write_png_to_func(AppendBytes, &encoded, width, height, 4, rgba.data(), width * 4) == 0) {
        error = what + "encoding failed";
        return false;
    }
    const std::string why = OutputFile::Write(
        path, std::string_view(reinterpret_cast<const char*>(encoded.data()), encoded.size()));
    if (!why.empty()) {
        error = what + why;
        return false;
    }
    return true;
}

bool Image::Load(const std::string& path, Image& out, std::string& error) {
    int w = 0;
    int h = 0;
    int channels = 0;
    // The final 4 forces RGBA output; channels receives the file's own count, which is not used.
    // Until decoding succeeds, out is left untouched.
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (pixels == nullptr) {
        error = "loading the image '" + path + "' failed: " + stbi_failure_reason();
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(pixels);
    return true;
}

}  // namespace Halden
