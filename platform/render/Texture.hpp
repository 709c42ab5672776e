#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/reflect/FieldCodecFwd.hpp"

namespace Halden {

// An image under assets/textures/, decoded on first use. A file that is
// missing or cannot be decoded leaves a 1x1 white image and an error text,
// so a bad file shows as untextured instead of stopping the game.
class Texture {
public:
    Texture(std::string name, std::string path);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }

    // These decode the file when they are first asked.
    int width() const;
    int height() const;
    // RGBA, 8 bits per channel, rows from the bottom up (as GL uploads them).
    const std::vector<std::uint8_t>& pixels() const;
    bool valid() const;                // decoded from its file
    const std::string& error() const;  // why not, when not valid

    bool isLoaded() const { return loaded_; }

private:
    void Load() const;

    std::string name_;
    std::string path_;
    mutable bool loaded_ = false;
    mutable bool valid_ = false;
    mutable int width_ = 0;
    mutable int height_ = 0;
    mutable std::vector<std::uint8_t> pixels_;
    mutable std::string error_;
};

// Authored texture references are plain names ("wheat_icon"), checked when
// the file is read; the image itself is decoded on first use.
template <>
struct FieldCodec<const Texture*> {
    static constexpr bool MAY_REFERENCE = false;
    static void Read(const Texture*& field, const nlohmann::json& value, LoadContext& ctx);
};

}  // namespace Halden
