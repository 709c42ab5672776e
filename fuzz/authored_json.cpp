// The authored-JSON loader: one input holds a scene, a template and a data
// asset, separated by lines "@@", loaded on top of a copy of the game's
// assets (so they can name the real templates, assets and component types).
// A load either succeeds or throws LoadError; anything else is a fault, and
// so is an abort while the loaded scene wakes (its Awake and OnEnable run on
// what the load let through).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "game/GameTypes.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/assets/SceneLoader.hpp"
#include "platform/reflect/LoadError.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

namespace {

std::filesystem::path root;

void Write(const std::filesystem::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), std::streamsize(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Ploma::InstallGameTypes();
    std::string pattern = (std::filesystem::temp_directory_path() / "ploma-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("making the fuzz assets folder");
        std::abort();
    }
    root = pattern;
    std::filesystem::copy(PLOMA_SOURCE_DIR "/assets", root, std::filesystem::copy_options::recursive);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view parts[3];
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (int i = 0; i < 3; ++i) {
        const std::size_t cut = i < 2 ? rest.find("\n@@\n") : std::string_view::npos;
        parts[i] = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 4);
    }
    Write(root / "scenes/Fuzz.scene.json", parts[0]);
    Write(root / "prefabs/Fuzz.prefab.json", parts[1]);
    Write(root / "data/Fuzz.asset.json", parts[2]);
    try {
        Halden::AssetStore store(root);
        store.FindTemplate("Fuzz");
        store.FindAsset("Fuzz");
        std::unique_ptr<Halden::Scene> scene = Halden::SceneLoader(store).Load("Fuzz");
        scene.reset();
        Halden::Scene::SetCurrent(nullptr);
    } catch (const Halden::LoadError&) {
        // The one way a load may fail.
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the load failed with something other than a LoadError: %s\n", e.what());
        std::abort();
    }
    return 0;
}
