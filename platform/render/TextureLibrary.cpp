/*
 * Turns a plain texture name into a file path under the current assets folder and hands out one
 * Texture per path, created on the first request and kept in the map. The name is checked before
 * any path is built from it.
 */
#include "platform/render/TextureLibrary.hpp"

#include "platform/base/AssetRoot.hpp"
#include "platform/render/Texture.hpp"

namespace Halden {

TextureLibrary& TextureLibrary::Instance() {
    static TextureLibrary library;
    return library;
}

TextureLibrary::TextureLibrary() : root_(AssetRootOr("assets").string()) {}

void TextureLibrary::SetAssetsRoot(std::string root) {
    root_ = std::move(root);
}

bool TextureLibrary::IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name.front() == '.') {
        return false;
    }
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok) {
            return false;
        }
    }
    return name.find("..") == std::string_view::npos;
}

const Texture* TextureLibrary::Get(std::string_view name, std::string* error) {
    if (!IsPlainName(name)) {
        if (error != nullptr) {
            *error = "expected a plain texture file name (letters, digits, '_', '-', '.'), found \"" +
                     std::string(name) + "\"";
        }
        return nullptr;
    }
    std::string file(name);
    if (file.find('.') == std::string::npos) {
        file += ".png";
    }
    // The key is the full path with its extension, so "wheat_icon" and "wheat_icon.png" share one
    // entry. After SetAssetsRoot the same name leads to a new entry, while pointers handed out
    // earlier stay valid.
    std::string path = root_ + "/textures/" + file;
    auto it = textures_.find(path);
    if (it == textures_.end()) {
        auto texture = std::make_unique<Texture>(std::string(name), path);
        it = textures_.emplace(std::move(path), std::move(texture)).first;
    }
    return it->second.get();
}

}  // namespace Halden
