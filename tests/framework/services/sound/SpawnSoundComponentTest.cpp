/*
 * Writes a small asset tree to a temporary folder, loads a scene from it and checks that a record
 * inside an entity holder had its clip resolved from the name in the JSON.
 */
#include "framework/services/sound/SpawnSoundComponent.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/assets/EngineTypes.hpp"
#include "platform/assets/SceneLoader.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

namespace {

// The record is authored like any other: its clip by asset name.
TEST(SpawnSoundComponentTest, AHolderAuthorsItsClipByName) {
    // The loader finds classes by the "type" names in the JSON, so they must be registered before
    // Load.
    Halden::RegisterEngineTypes();
    Orvane::EntityComponent::RegisterType();
    Orvane::SpawnSoundComponent::RegisterType();
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "ploma-spawn-sound-test";
    // Clears what an aborted run may have left behind.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "data");
    std::filesystem::create_directories(root / "scenes");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // store reads it.
    std::ofstream(root / "data" / "Chime.asset.json")
        << R"({"type": "AudioClip", "length": 0.2, "layers": [{}]})";
    std::ofstream(root / "scenes" / "Spawn.scene.json") << R"({"objects": [
        {"name": "Crate", "components": [{"type": "EntityComponent", "components": [
          {"type": "SpawnSoundComponent", "spawnSound": "Chime"}]}]}]})";

    Halden::AssetStore assets(root);
    std::unique_ptr<Halden::Scene> scene = Halden::SceneLoader(assets).Load("Spawn");
    ASSERT_NE(scene, nullptr);
    auto* holder = scene->Find("Crate")->GetComponent<Orvane::EntityComponent>();
    ASSERT_EQ(holder->components.size(), 1u);
    const auto* record = dynamic_cast<const Orvane::SpawnSoundComponent*>(holder->components[0].get());
    ASSERT_NE(record, nullptr);
    // Pointer equality: the record shares the asset store's clip and has no copy of its own.
    EXPECT_EQ(record->spawnSound, assets.Find<Halden::AudioClip>("Chime"));
    EXPECT_FALSE(record->spawnSound->samples().empty());
    scene.reset();
    std::filesystem::remove_all(root);
}

}  // namespace
