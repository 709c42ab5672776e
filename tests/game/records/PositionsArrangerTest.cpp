/*
 * Checks how a grid of cells is made and placed, how the field's variant then reorders the cells,
 * and which authored grids a scene load refuses. The fixture puts a 3 by 2 arranger on a field
 * object; its tests instantiate cells or adopt existing children and then compare places, names
 * and sibling order. The order test calls the static SwitchedOrder on its own, without a scene.
 * The loading test writes small asset and scene files to a temporary folder and examines the error
 * each load throws.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/GameTypes.hpp"
#include "game/field/PositionsArranger_SowablePointsGroups.hpp"
#include "game/records/PositionsArranger.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/assets/SceneLoader.hpp"
#include "platform/reflect/LoadError.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

using Ploma::PositionsArranger;
using Ploma::PositionsArranger_SowablePointsGroups;
using testing::HasSubstr;

namespace {

// Returns the names in sibling order, so one comparison checks both the naming and the order of
// the children.
std::vector<std::string> ChildNames(const Halden::SceneObject* object) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < object->transform().childCount(); ++i) {
        names.push_back(object->transform().GetChild(i)->sceneObject()->name());
    }
    return names;
}

// The member initialisers run in declaration order: the scene has to come before the objects it
// creates, and the field before the arranger added to it.
struct Arranger : ::testing::Test {
    Halden::Scene scene;
    Halden::SceneObject* blueprint = scene.CreateObject("Cell");
    Halden::SceneObject* field = scene.CreateObject("Field");
    PositionsArranger_SowablePointsGroups* arranger =
        field->AddComponent<PositionsArranger_SowablePointsGroups>();

    void SetUp() override {
        arranger->targetBlueprint = blueprint;
        arranger->col = 3;
        arranger->row = 2;
        // Spacing and offset differ between the two axes, so a mix-up of x and z shows in the
        // expected places.
        arranger->space = {10.0f, 20.0f};
        arranger->offset = {1.0f, 2.0f};
        // 0.5 centres the three columns on the offset, giving x = -14, -4 and 6; 0 starts the rows
        // at the offset, giving z = 2 and 22.
        arranger->pivot = {0.5f, 0.0f};
    }
};

TEST_F(Arranger, FieldGridIsLaidOutThenReorderedMiddleFirstThird) {
    arranger->InstantiateTargetBlueprints();
    ASSERT_EQ(arranger->targets.size(), 6u);
    // Names follow the new order; places stay where the grid put them.
    EXPECT_THAT(ChildNames(field), testing::ElementsAre("1", "2", "3", "4", "5", "6"));
    // The grid lays each row out as -14, -4, 6. Swapping 0 with 1 and 3 with 4 brings the middle
    // column to the front of both rows.
    const float xs[] = {-4.0f, -14.0f, 6.0f, -4.0f, -14.0f, 6.0f};  // 1 + 10 * (c - 1.5)
    const float zs[] = {2.0f, 2.0f, 2.0f, 22.0f, 22.0f, 22.0f};
    for (std::size_t k = 0; k < 6; ++k) {
        const glm::vec3 p = arranger->targets[k]->localPosition();
        EXPECT_FLOAT_EQ(p.x, xs[k]) << "plot " << k;
        EXPECT_FLOAT_EQ(p.z, zs[k]) << "plot " << k;
        EXPECT_EQ(arranger->targets[k], field->transform().GetChild(k)) << "list and siblings agree";
    }
}

TEST_F(Arranger, InstantiatingAgainReplacesTheCells) {
    arranger->InstantiateTargetBlueprints();
    arranger->row = 1;
    // One row of three must leave 3 children, not 6 + 3. No frame runs before the count, so the
    // old cells have to be off the parent when the call returns.
    arranger->InstantiateTargetBlueprints();
    EXPECT_EQ(field->transform().childCount(), 3u);
    EXPECT_EQ(arranger->targets.size(), 3u);
}

TEST_F(Arranger, ArrangeFillsCellsInOrderAndStopsAtTheLastTarget) {
    // Four children for six cells: the last two cells stay empty, and index 3 lands in the second
    // row at z = 2 + 20.
    for (int i = 0; i < 4; ++i) {
        scene.CreateObject("c", &field->transform());
    }
    arranger->SetChildrenAsTargets();
    arranger->Arrange();
    EXPECT_FLOAT_EQ(arranger->targets[3]->localPosition().z, 22.0f);  // the second row's first cell

    // A marker value that no cell of this grid has, so a target that was moved after all would
    // show.
    for (Halden::Transform* t : arranger->targets) {
        t->SetLocalPosition({7.0f, 7.0f, 7.0f});
    }
    // Without rows there are no cells, so Arrange must leave the targets where they are.
    arranger->row = 0;
    arranger->Arrange();
    EXPECT_EQ(arranger->targets[0]->localPosition(), glm::vec3(7.0f));
}

TEST(ArrangerOrder, SwitchedOrderNeverSwapsPastTheEnd) {
    using V = std::vector<std::int32_t>;
    // Defaults (0, 3, 4): 0 with 1, 3 with 4; 6 would pair with 7, past the end.
    EXPECT_EQ(PositionsArranger_SowablePointsGroups::SwitchedOrder(7, 0, 3, 4), (V{1, 0, 2, 4, 3, 5, 6}));
    // Starting at 1 leaves only 3, whose partner is past the end.
    EXPECT_EQ(PositionsArranger_SowablePointsGroups::SwitchedOrder(4, 1, 3, 4), (V{0, 1, 2, 3}));
    // With 0 where the calls above pass 3, nothing is swapped and the order comes back unchanged.
    EXPECT_EQ(PositionsArranger_SowablePointsGroups::SwitchedOrder(3, 0, 0, 4), (V{0, 1, 2}));
}

// Authored arrangers that could never fill, and generators with no plot kinds.
TEST(ArrangerLoading, ImpossibleGridsAreRefusedNamingTheObject) {
    Ploma::InstallGameTypes();
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "ploma_arranger_load";
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "data");
    // The assets that the first case refers to by name: its generator needs G and P, and G in turn
    // lists L.
    std::ofstream(root / "data" / "G.asset.json") << R"({"type": "GameData", "levels": ["L"]})";
    std::ofstream(root / "data" / "L.asset.json") << R"({"type": "LevelData"})";
    std::ofstream(root / "data" / "P.asset.json") << R"({"type": "PlotPrice"})";
    struct Case {
        const char* component;
        const char* message;
        // By default the error points at the first component on "Plots". The first case overrides
        // this, because its arranger is valid and the refused generator sits inside the second
        // component.
        const char* jsonPath = "/objects/0/children/0/components/0";
    };
    const Case cases[] = {
        {R"({"type": "PositionsArranger", "col": 3, "row": 2},
            {"type": "EntityComponent", "components": [{"type": "SowablePointsGeneratorComponent",
             "gameData": "G", "plotPrice": "P", "groupsParent": "Field/Plots", "buyablePlots": []}]})",
         "SowablePointsGeneratorComponent on \"Plots\": buyablePlots must name at least one",
         "/objects/0/children/0/components/1/components/0"},
        {R"({"type": "PositionsArranger", "col": 0, "row": 2})",
         "PositionsArranger on \"Plots\": col must be 1"},
        {R"({"type": "PositionsArranger_SowablePointsGroups", "col": 3, "row": 2, "childOrderEveryIndex": 0})",
         "PositionsArranger_SowablePointsGroups on \"Plots\": childOrderEveryIndex must be 1"},
    };
    for (const Case& c : cases) {
        // The text goes straight into the components array, so a case can hold two components. The
        // temporary stream closes at the end of the statement, so the file is complete before the
        // load reads it.
        std::ofstream(root / "scenes" / "S.scene.json")
            << R"({"objects": [{"name": "Field", "children": [{"name": "Plots", "components": [)"
            << c.component << "]}]}]}";
        // A new store for each case, so nothing loaded for the previous one is reused.
        Halden::AssetStore store(root);
        try {
            Halden::SceneLoader(store).Load("S");
            ADD_FAILURE() << "loaded " << c.component;
        } catch (const Halden::LoadError& e) {
            EXPECT_THAT(e.message(), HasSubstr(c.message));
            EXPECT_EQ(e.jsonPath(), c.jsonPath);
        }
    }
    std::filesystem::remove_all(root);
}

}  // namespace
