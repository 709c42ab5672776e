/*
 * Checks how the asset store finds, loads, shares and forgets data assets and templates. Most
 * tests write small JSON files into a temporary root, open a store on it and ask by plain name,
 * while one uses the process-wide store with the game's own assets. What a store has loaded stays
 * loaded, so a test that needs a fresh start makes a new store over the same files. A name without
 * a file gives null from a direct lookup, while a malformed name or a faulty file throws
 * LoadError. Background requests hold the error text instead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/assets/AssetRequest.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/assets/ResourcesData.hpp"
#include "platform/assets/SceneLoader.hpp"
#include "platform/reflect/LoadError.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "tests/platform/assets/AssetTestSupport.hpp"

using namespace Halden;
using namespace AssetTest;
using testing::HasSubstr;

namespace {

// The file root is built before SetUp registers the test types, and both happen again for each
// test, so registration has to bear repeating.
class Store : public testing::Test {
protected:
    void SetUp() override { RegisterTypes(); }
    TempAssets files;
};

// A crop template names its kind, and the kind names the template back.
void WriteCropCycle(const TempAssets& files) {
    // Together the three files form two loops: Crop to Wheat and back through "blueprint", and
    // Wheat to Barley and back through "next". Loading any one of them therefore pulls in the
    // others.
    files.Write("prefabs/Crop.prefab.json",
                R"({"components": [{"type": "AssetTestMover", "kind": "Wheat", "target": "Model"}],
                    "children": [{"name": "Model"}]})");
    files.Write("data/Wheat.asset.json",
                R"({"type": "AssetTestKind", "next": "Barley", "blueprint": "prefab:Crop"})");
    files.Write("data/Barley.asset.json", R"({"type": "AssetTestKind", "next": "Wheat"})");
}

// Compares pointers, so a second copy of an asset would fail even with equal values. The lookups
// work in any state of the store and load whatever is not there yet. A failed ASSERT leaves this
// helper only, not the calling test.
void ExpectCropCycleResolved(AssetStore& store) {
    Kind* wheat = store.Find<Kind>("Wheat");
    Kind* barley = store.Find<Kind>("Barley");
    SceneObject* crop = store.FindTemplate("Crop");
    ASSERT_NE(wheat, nullptr);
    ASSERT_NE(barley, nullptr);
    ASSERT_NE(crop, nullptr);
    EXPECT_EQ(wheat->next, barley);
    EXPECT_EQ(barley->next, wheat);
    EXPECT_EQ(wheat->blueprint, crop);
    auto* mover = crop->GetComponent<Mover>();
    EXPECT_EQ(mover->kind, wheat);
    // "Model" has to resolve to the template's own child.
    EXPECT_EQ(mover->target, &crop->transform().GetChild(0)->sceneObject()->transform());
}

}  // namespace

TEST_F(Store, DataAssetsAreLoadedOnceAndShared) {
    files.Write("data/Shared.asset.json", R"({"type": "AssetTestKind", "value": 1})");
    files.Write(
        "scenes/S.scene.json",
        R"({"objects": [{"name": "A", "components": [{"type": "AssetTestMover", "kind": "Shared"}]}]})");
    AssetStore store(files.root());
    SceneLoader loader(store);
    std::unique_ptr<Scene> first = loader.Load("S");
    Kind* shared = store.Find<Kind>("Shared");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->name(), "Shared");

    // A changed file is not read again: the process keeps what it loaded.
    files.Write("data/Shared.asset.json", R"({"type": "AssetTestKind", "value": 2})");
    std::unique_ptr<Scene> second = loader.Load("S");
    EXPECT_EQ(store.Find<Kind>("Shared"), shared);
    EXPECT_EQ(shared->value, 1);
    EXPECT_EQ(first->GetRoot(0)->GetComponent<Mover>()->kind, shared);
    EXPECT_EQ(second->GetRoot(0)->GetComponent<Mover>()->kind, shared);

    // A well-formed name without a file is no error when asked for directly.
    EXPECT_EQ(store.Find<Kind>("Absent"), nullptr);
    EXPECT_EQ(store.FindTemplate("Absent"), nullptr);
}

// Each block opens a new store, so the loop is entered from a different file each time and nothing
// is left over from the block before.
TEST_F(Store, FilesReferringToEachOtherResolveWhicheverIsAskedFirst) {
    WriteCropCycle(files);
    {
        AssetStore store(files.root());
        ASSERT_NE(store.FindTemplate("Crop"), nullptr);
        ExpectCropCycleResolved(store);
    }
    {
        AssetStore store(files.root());
        ASSERT_NE(store.Find<Kind>("Barley"), nullptr);
        ExpectCropCycleResolved(store);
    }
    {
        // Copying the template inside another one resolves it first.
        files.Write("prefabs/Field.prefab.json", R"({"children": [{"prefab": "Crop", "name": "Crop_1"}]})");
        AssetStore store(files.root());
        SceneObject* field = store.FindTemplate("Field");
        ASSERT_NE(field, nullptr);
        // The instance inside Field has to refer to its own Model child, while the kind stays the
        // one shared asset.
        SceneObject* copy = field->transform().GetChild(0)->sceneObject();
        auto* mover = copy->GetComponent<Mover>();
        EXPECT_EQ(mover->kind, store.Find<Kind>("Wheat"));
        EXPECT_EQ(mover->target, &copy->transform().GetChild(0)->sceneObject()->transform());
        ExpectCropCycleResolved(store);
    }
}

// Overwrites Crop with a version whose target does not exist. Asking for Barley loads Wheat, which
// loads Crop, and the fault there has to undo all three.
TEST_F(Store, AFailedLoadDropsEverythingItPulledIn) {
    WriteCropCycle(files);
    files.Write("prefabs/Crop.prefab.json", R"({"components": [{"type": "AssetTestMover", "kind": "Wheat",
                                                                 "target": "Missing"}]})");
    AssetStore store(files.root());
    try {
        store.Find<Kind>("Barley");
        ADD_FAILURE() << "the load succeeded";
    } catch (const LoadError& e) {
        // The error names the file holding the fault, not the one that was asked for. Only the
        // ending is compared because the root is a temporary folder.
        EXPECT_THAT(e.file(), testing::EndsWith("prefabs/Crop.prefab.json"));
        EXPECT_EQ(e.jsonPath(), "/components/0/target");
    }
    // Once the file is fixed everything loads afresh, with no stale half of
    // the failed attempt left behind.
    WriteCropCycle(files);
    // The same store is used again on purpose. A Barley or Wheat kept from the failed attempt
    // would still point at the dropped template.
    ExpectCropCycleResolved(store);
}

// A single dot inside a name is allowed, as in "v1.2". Empty names, a leading dot, two dots in a
// row, slashes, backslashes, colons and line breaks are not.
TEST_F(Store, NamesMustBePlainFileNames) {
    const struct {
        const char* name;
        bool plain;
    } cases[] = {
        {"ResourcesData", true}, {"Level_1", true}, {"Game Scene", true}, {"v1.2", true},  {"", false},
        {"..", false},           {"../x", false},   {"a/b", false},       {"a\\b", false}, {"C:x", false},
        {".hidden", false},      {"a..b", false},   {"a\nb", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AssetStore::IsPlainName(c.name), c.plain) << '"' << c.name << '"';
    }
    AssetStore store(files.root());
    // A malformed name throws in all three entry points, unlike a missing asset, which a direct
    // lookup answers with null.
    EXPECT_THROW(store.FindAsset("../data/x"), LoadError);
    EXPECT_THROW(store.FindTemplate("/etc/passwd"), LoadError);
    EXPECT_THROW(SceneLoader(store).Load("../S"), LoadError);
}

// Needs the asset root from the environment, so it stops at once when PLOMA_ASSETS is not set.
TEST_F(Store, ResourcesDataLoadsByNameFromTheGameAssets) {
    AssetStore& store = AssetStore::Instance();
    ASSERT_EQ(std::getenv("PLOMA_ASSETS") != nullptr, true) << "CTest sets the asset root";
    auto* resources = store.Find<ResourcesData>("ResourcesData");
    ASSERT_NE(resources, nullptr);
    EXPECT_EQ(resources->name(), "ResourcesData");

    // In the background: done at the next frame, the same shared asset.
    std::unique_ptr<AssetRequest> request = store.LoadAsync("ResourcesData");
    // The asset is already loaded by now, yet the request still waits for CompletePendingLoads, so
    // callers see the same order of events either way.
    EXPECT_FALSE(request->isDone());
    store.CompletePendingLoads();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->asset(), resources);
    EXPECT_TRUE(request->error().empty());
}

TEST_F(Store, AsyncRequestsCompleteWhenTakenAndReportFaults) {
    files.Write("data/ResourcesData.asset.json", R"({"type": "ResourcesData"})");
    files.Write("data/Broken.asset.json", R"({"type": "ResourcesData", "extra": 1})");
    AssetStore store(files.root());

    std::unique_ptr<AssetRequest> early = store.LoadAsync("ResourcesData");
    ASSERT_FALSE(early->isDone());
    EXPECT_NE(dynamic_cast<ResourcesData*>(early->asset()), nullptr);  // taking it completes the load
    EXPECT_TRUE(early->isDone());

    // Faults must not escape from CompletePendingLoads. Each request ends with a null asset and
    // its own error text, and a missing file counts as a fault here.
    std::unique_ptr<AssetRequest> broken = store.LoadAsync("Broken");
    std::unique_ptr<AssetRequest> missing = store.LoadAsync("Missing");
    std::unique_ptr<AssetRequest> dropped = store.LoadAsync("ResourcesData");
    dropped.reset();  // a request given up before the frame must not be completed
    store.CompletePendingLoads();
    EXPECT_EQ(broken->asset(), nullptr);
    EXPECT_THAT(broken->error(), HasSubstr("unknown field \"extra\""));
    EXPECT_EQ(missing->asset(), nullptr);
    EXPECT_THAT(missing->error(), HasSubstr("Missing.asset.json"));
}
