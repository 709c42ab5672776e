/*
 * Decodes an image file the first time its size, pixels, validity or error is asked for, and reads
 * texture references out of authored data. Each of those getters goes through Load, which fills
 * the mutable members once and leaves later calls nothing to do. The data codec gets its pointer
 * from TextureLibrary without decoding, so a missing image shows up only later.
 */
#include "platform/render/Texture.hpp"

#include <cstdio>
#include <cstring>

// Our own copy of the decoder, kept private to this file so no other part of
// the program can collide with its symbols.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#include <stb/stb_image.h>

#include "platform/reflect/FieldCodec.hpp"
#include "platform/render/TextureLibrary.hpp"

namespace Halden {

Texture::Texture(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}

int Texture::width() const {
    Load();
    return width_;
}

int Texture::height() const {
    Load();
    return height_;
}

const std::vector<std::uint8_t>& Texture::pixels() const {
    Load();
    return pixels_;
}

bool Texture::valid() const {
    Load();
    return valid_;
}

const std::string& Texture::error() const {
    Load();
    return error_;
}

void Texture::Load() const {
    if (loaded_) {
        return;
    }
    // Set before decoding, so a file that fails is reported once and not tried again.
    loaded_ = true;
    int w = 0;
    int h = 0;
    int channels = 0;
    // The last argument asks for four channels whatever the file has, which the row size below
    // relies on.
    stbi_uc* data = stbi_load(path_.c_str(), &w, &h, &channels, 4);
    if (data == nullptr || w <= 0 || h <= 0) {
        const char* reason = stbi_failure_reason();
        error_ = "cannot load texture \"" + name_ + "\" from " + path_ + ": " +
                 (reason != nullptr ? reason : "unknown error");
        std::fprintf(stderr, "error: %s\n", error_.c_str());
        if (data != nullptr) {
            stbi_image_free(data);
        }
        width_ = 1;
        height_ = 1;
        pixels_.assign(4, 255);
        return;
    }
    width_ = w;
    height_ = h;
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    pixels_.resize(row * static_cast<std::size_t>(h));
    // The file stores the top row first.
    for (int y = 0; y < h; ++y) {
        // With h = 3, file row 0 lands in row 2 and row 1 stays in the middle.
        std::memcpy(pixels_.data() + static_cast<std::size_t>(h - 1 - y) * row,
                    data + static_cast<std::size_t>(y) * row, row);
    }
    stbi_image_free(data);
    valid_ = true;
}

void FieldCodec<const Texture*>::Read(const Texture*& field, const nlohmann::json& value, LoadContext& ctx) {
    if (value.is_null()) {
        field = nullptr;
        return;
    }
    if (!value.is_string()) {
        ctx.FailType("a texture name", value);
    }
    std::string error;
    // Get turns down only names that aren't plain; a missing file passes.
    field = TextureLibrary::Instance().Get(value.get<std::string>(), &error);
    if (field == nullptr) {
        ctx.Fail(error);
    }
}

}  // namespace Halden
