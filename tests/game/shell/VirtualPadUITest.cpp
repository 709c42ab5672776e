/*
 * Loads a small scene from a scratch asset folder to check how the pad's two image references are
 * filled from JSON paths. The first test also copies the pad and expects the references to point
 * into the copy; the second leaves one path out and expects the load to fail with that field's
 * name in the message.
 */
#include "game/shell/VirtualPadUI.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "game/GameTypes.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/assets/SceneLoader.hpp"
#include "platform/reflect/LoadError.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/UiImage.hpp"

using namespace Halden;
using Ploma::VirtualPadUI;

namespace {

// A scratch asset folder holding one scene file.
struct SceneFile {
    // The random suffix keeps test runs on the same machine out of each other's folders.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("ploma-pad-" + std::to_string(std::random_device{}()));
    // The folders come first because an ofstream does not create them. The stream is a temporary,
    // so the text is flushed and closed before a loader opens the file.
    explicit SceneFile(const std::string& text) {
        std::filesystem::create_directories(root / "scenes");
        std::ofstream(root / "scenes" / "Pad.scene.json") << text;
    }
    ~SceneFile() { std::filesystem::remove_all(root); }
};

// The fields are pasted into the component after a comma, so they must be at least one JSON member
// with no trailing comma; an empty string would give malformed JSON.
std::string PadScene(const std::string& padFields) {
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "VirtualPad",
        "components": [{"type": "RectTransform"}, {"type": "VirtualPadUI", )" +
           padFields + R"(}],
        "children": [{"name": "Paddle", "active": false,
          "components": [{"type": "RectTransform"}, {"type": "Image", "raycastTarget": false}],
          "children": [{"name": "Stick",
            "components": [{"type": "RectTransform"}, {"type": "Image", "raycastTarget": false}]}]}]}]}]})";
}

TEST(VirtualPadUI, ItsImagesAreAuthoredAndFollowACopy) {
    Ploma::InstallGameTypes();
    SceneFile file(PadScene(R"("stickImage": "Canvas/VirtualPad/Paddle/Stick",
                                "paddleImage": "Canvas/VirtualPad/Paddle")"));
    AssetStore store(file.root);
    std::unique_ptr<Scene> scene = SceneLoader(store).Load("Pad");

    SceneObject* padObject = scene->FindByPath("Canvas/VirtualPad");
    auto* pad = padObject->GetComponent<VirtualPadUI>();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->paddleImage, scene->FindByPath("Canvas/VirtualPad/Paddle")->GetComponent<UiImage>());
    EXPECT_EQ(pad->stickImage, scene->FindByPath("Canvas/VirtualPad/Paddle/Stick")->GetComponent<UiImage>());

    SceneObject* copy = scene->Instantiate(*padObject, &scene->FindByPath("Canvas")->transform());
    auto* copied = copy->GetComponent<VirtualPadUI>();
    // Looked up from the copy's own transform, because the original sits under the same canvas
    // with children of the same names. A plain pointer copy would still show the original's images
    // and fail here.
    EXPECT_EQ(copied->paddleImage, copy->transform().Find("Paddle")->sceneObject()->GetComponent<UiImage>());
    EXPECT_EQ(copied->stickImage,
              copy->transform().Find("Paddle/Stick")->sceneObject()->GetComponent<UiImage>());
    scene.reset();
}

TEST(VirtualPadUI, BothImagesMustBeAuthored) {
    Ploma::InstallGameTypes();
    SceneFile file(PadScene(R"("stickImage": "Canvas/VirtualPad/Paddle/Stick")"));
    AssetStore store(file.root);
    try {
        SceneLoader(store).Load("Pad");
        // Reached when the load returns normally, which would otherwise let the test pass without
        // checking anything.
        ADD_FAILURE() << "the load should fail";
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("paddleImage"), std::string::npos) << e.what();
    }
}

}  // namespace
