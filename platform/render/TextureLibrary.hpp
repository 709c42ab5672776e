#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Halden {

class Texture;

// Every texture of the process by its file, so a session with another assets
// folder gets that folder's pictures; textures live as long as the process
// so that materials and sprites may hold plain pointers to them.
class TextureLibrary {
public:
    static TextureLibrary& Instance();

    // The assets folder; textures are read from <root>/textures/. Defaults to
    // $PLOMA_ASSETS, else "assets". Applies to textures asked for afterwards.
    void SetAssetsRoot(std::string root);
    const std::string& assetsRoot() const { return root_; }

    // The texture with this plain file name (".png" is added when the name has
    // no extension) in the current assets folder. A name that is not plain
    // gives nullptr and, if asked, why.
    const Texture* Get(std::string_view name, std::string* error = nullptr);

    // Letters, digits, '_', '-' and '.', not starting with '.': data may not
    // point outside the textures folder.
    static bool IsPlainName(std::string_view name);

private:
    TextureLibrary();
    std::string root_;
    std::unordered_map<std::string, std::unique_ptr<Texture>> textures_;  // by path
};

}  // namespace Halden
