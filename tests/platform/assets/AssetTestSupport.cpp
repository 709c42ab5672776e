/*
 * Supplies the asset tests with their types and a temporary file root. RegisterTypes has to run
 * before any load that names these types, and TempAssets gives the files a folder to be read from.
 */
#include "tests/platform/assets/AssetTestSupport.hpp"

#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/assets/AssetTypes.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/SceneObject.hpp"

namespace AssetTest {

using namespace Halden;

void Waker::Awake() {
    Scene* scene = sceneObject()->scene();
    // The root count is checked first, so a lone root logs " alone" without a lookup.
    log.push_back(sceneObject()->name() +
                  (scene->rootCount() > 1 && scene->FindByPath("Ui") ? " sees Ui" : " alone"));
}

void RegisterTypes() {
    RegisterAssetTypes();
    EventOperations::RegisterBuiltins();
    auto& registry = TypeRegistry::Instance();
    registry.Register<Kind, Asset>("AssetTestKind")
        .Field("value", &Kind::value)
        .Field("next", &Kind::next)
        .Field("blueprint", &Kind::blueprint);
    registry.Register<Mover, Component>("AssetTestMover")
        .Field("speed", &Mover::speed)
        .Field("target", &Mover::target)
        .Field("kind", &Mover::kind)
        .Field("stops", &Mover::stops)
        .Field("onArrive", &Mover::onArrive);
    registry.Register<Anchor, Component>("AssetTestAnchor").Required("anchor", &Anchor::anchor);
    registry.Register<Waker, Component>("AssetTestWaker");
}

TempAssets::TempAssets() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    // The folder is named after the running test, so this works only inside one. Two instances in
    // the same test share the folder, and the later one empties it.
    std::string name = "ploma-assets-" + std::string(test->test_suite_name()) + "-" + test->name();
    std::replace(name.begin(), name.end(), '/', '_');
    root_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
}

TempAssets::~TempAssets() {
    // With an error code the removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void TempAssets::Write(const std::string& relative, const std::string& text) const {
    const auto path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps line ends as given, and the temporary stream closes, and so flushes,
    // before returning.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace AssetTest
