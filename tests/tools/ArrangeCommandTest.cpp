/*
 * Runs the arrange commands on small JSON documents and checks the children, names, positions and
 * target paths they write. ApplyArrangeCommand edits the document in place, at the object named by
 * a slash-separated path. Successful commands are checked by their results, and bad paths,
 * commands or grids by the ArrangeError they raise.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tools/arrange/ArrangeCommand.hpp"

using Ploma::Tools::ApplyArrangeCommand;
using Ploma::Tools::ArrangeError;
using Ploma::Tools::Document;
using Ploma::Tools::WriteStable;
using testing::HasSubstr;

namespace {

// Parsed anew on each call, so a command that edits the document cannot affect another case.
Document FieldScene() {
    return Document::parse(R"({"objects": [{"name": "Game", "children": [{"name": "Field", "components": [
        {"type": "PositionsArranger_SowablePointsGroups", "targetBlueprint": "prefab:Plot",
         "col": 3, "row": 2, "space": [8, 8], "offset": [-8, 4.5]}]}]}]})");
}

TEST(ArrangeCommand, InstantiateLaysOutReordersAndNamesTheCells) {
    Document scene = FieldScene();
    ApplyArrangeCommand(scene, "Game/Field", "InstantiateTargetBlueprints");
    const Document& field = scene["objects"][0]["children"][0];
    ASSERT_EQ(field["children"].size(), 6u);
    // Middle, first, third in every row; places stay where the grid put them.
    const double xs[] = {0, -8, 8, 0, -8, 8};
    const double zs[] = {4.5, 4.5, 4.5, 12.5, 12.5, 12.5};
    for (std::size_t k = 0; k < 6; ++k) {
        const Document& cell = field["children"][k];
        EXPECT_EQ(cell["prefab"], "Plot");
        // Names follow the final order, so "1" is the middle cell of the first row. The targets
        // list uses the same order with full paths.
        EXPECT_EQ(cell["name"], std::to_string(k + 1));
        EXPECT_DOUBLE_EQ(cell["position"][0].get<double>(), xs[k]) << k;
        EXPECT_DOUBLE_EQ(cell["position"][2].get<double>(), zs[k]) << k;
        EXPECT_EQ(field["components"][0]["targets"][k], "Game/Field/" + std::to_string(k + 1));
    }
    // The written form is stable: laying the field out again changes nothing.
    const std::string written = WriteStable(scene);
    ApplyArrangeCommand(scene, "Game/Field", "AutoSet");
    EXPECT_EQ(WriteStable(scene), written);

    ApplyArrangeCommand(scene, "Game/Field", "DestroyChildren");
    // The key itself is removed rather than left as an empty array, and the targets are emptied so
    // that no path points at a deleted child.
    EXPECT_FALSE(scene["objects"][0]["children"][0].contains("children"));
    EXPECT_TRUE(scene["objects"][0]["children"][0]["components"][0]["targets"].empty());
}

TEST(ArrangeCommand, TemplatePathsStartAtTheRoot) {
    Document plot = Document::parse(R"({"name": "Plot", "children": [{"name": "Points", "components": [
        {"type": "PositionsArranger", "col": 2, "row": 1, "space": [1.3, 1.3]}]}]})");
    // This document is a single object with no "objects" list. The path therefore starts below the
    // root, as "Points" and not "Plot/Points", and the written targets follow the same rule.
    ApplyArrangeCommand(plot, "Points", "InstantiateTargetBlueprints");
    const Document& points = plot["children"][0];
    EXPECT_EQ(points["components"][0]["targets"], Document::parse(R"(["Points/1", "Points/2"])"));
    // Without an offset the grid starts at 0, so the second of two columns is at 0 + 1.3. The
    // children stay in grid order here.
    EXPECT_EQ(points["children"][1]["position"], Document::parse("[1.3, 0.0, 0.0]"));
    EXPECT_FALSE(points["children"][0].contains("prefab"));  // no template: empty objects
}

TEST(ArrangeCommand, FaultsSayWhatIsWrong) {
    struct Case {
        const char* path;
        const char* command;
        const char* message;
    };
    const Case cases[] = {
        {"Game/Nope", "Arrange", "no object at \"Game/Nope\""},
        {"Game", "Arrange", "has no PositionsArranger"},
        {"Game/Field", "Shuffle", "unknown command \"Shuffle\""},
    };
    for (const Case& c : cases) {
        Document scene = FieldScene();
        try {
            ApplyArrangeCommand(scene, c.path, c.command);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.command << " on " << c.path;
        } catch (const ArrangeError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
    Document flat = Document::parse(
        R"({"objects": [{"name": "F", "components": [{"type": "PositionsArranger", "col": 0, "row": 1}]}]})");
    // Zero columns give a grid with no cells, which is reported as an error rather than treated as
    // an empty layout.
    EXPECT_THROW(ApplyArrangeCommand(flat, "F", "Arrange"), ArrangeError);
    Document plain = Document::parse(
        R"({"objects": [{"name": "F", "components": [{"type": "PositionsArranger", "col": 1, "row": 1}]}]})");
    // A known command can also be refused: this arranger has one column, one row and no children
    // to reorder.
    EXPECT_THROW(ApplyArrangeCommand(plain, "F", "SwitchChildrenOrder"), ArrangeError);
}

}  // namespace
