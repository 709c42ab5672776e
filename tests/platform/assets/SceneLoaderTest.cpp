/*
 * Writes small JSON scenes, templates and data assets into temporary folders, loads them through
 * an AssetStore and a SceneLoader, and checks the outcome. Faulty input comes from a table of
 * cases: one test walks it and expects a LoadError naming file, place and reason, with no current
 * scene left behind. The other tests use the fixture's own folder to check that nothing wakes
 * early, that references land in the right copy, and that a changed file is read again. The
 * component and asset types must be registered before a load, which the fixture does ahead of the
 * test body.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimationTypes.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/assets/SceneLoader.hpp"
#include "platform/reflect/LoadError.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "tests/platform/assets/AssetTestSupport.hpp"

using namespace Halden;
using namespace AssetTest;
using testing::HasSubstr;

namespace {

// One broken set of files and the error it has to produce. The file at fault need not be the
// scene: a bad value in data/K.asset.json is expected under that file's name, though the load was
// asked for scene S.
struct FaultCase {
    const char* what;
    // Pairs of path under the asset root and text to write there. An empty list writes nothing,
    // which is how the missing scene file is tested.
    std::vector<std::pair<std::string, std::string>> files;  // the scene is "scenes/S.scene.json"
    // Only the end is compared, since the part before it is a temporary folder that differs from
    // case to case.
    std::string file;                                        // ends the LoadError's file
    // Compared in full, so an error reported at the parent or at a neighbouring member fails the
    // case.
    std::string jsonPath;
    std::string message;  // part of the message
};

// The mover sits on the template's root and Wheel has no components. The override cases need both
// facts: "Hub" fails because there is no such object, "Wheel" because the object exists but has no
// AssetTestMover. The target "Wheel" is a path from the template's own root, not from the scene.
const char* CART = R"({"components": [{"type": "AssetTestMover", "target": "Wheel", "speed": 2}],
                        "children": [{"name": "Wheel"}]})";

// Wraps one object as the scene's sole root, so paths expected for it start with /objects/0.
std::string Scene1(const std::string& object) {
    return R"({"objects": [)" + object + "]}";
}
// The text is spliced in right after the type's value, so it must be empty or begin with a comma.
// For example, `, "sped": 3` becomes a member of the first component and is reported at
// /objects/0/components/0/sped.
std::string WithMover(const std::string& fields) {
    return Scene1(R"({"name": "Game", "components": [{"type": "AssetTestMover")" + fields + "}]}");
}

// `levels` objects, each the only child of the one before, around `innermost`.
std::string Nested(int levels, const std::string& innermost = R"({"name": "Leaf"})") {
    // Built with loops rather than recursion, so 50,000 levels cost string length and not call
    // stack. Nested(2) gives L holding L holding Leaf, three objects in all; Nested(0) is just the
    // innermost text.
    std::string text;
    for (int i = 0; i < levels; ++i) {
        text += R"({"name": "L", "children": [)";
    }
    text += innermost;
    // Closes one array and one object for each level opened above; a differing count would make
    // the text invalid JSON and hide the depth fault being tested.
    for (int i = 0; i < levels; ++i) {
        text += "]}";
    }
    return text;
}

// The JSON path of the object at `depth` (1: the root) of a Nested scene.
std::string Path(int depth) {
    std::string path = "/objects/0";
    // Starts at 1 because the root needs no step: Path(1) is /objects/0 and Path(3) adds
    // /children/0 twice.
    for (int i = 1; i < depth; ++i) {
        path += "/children/0";
    }
    return path;
}

// The depth cases aim at two separate limits. A level costs two JSON nestings, an object and its
// array, so Nested(200) inside Scene1 reaches 2 + 400 + 1 = 403, under the parser's 512, and fails
// at the first object beyond 128, which is Path(129). With 50,000 levels the JSON limit strikes
// first. In the Deep case the instance is object 101 of its chain and the template brings 101
// levels of its own: 100 + 101 = 201 passes 128, though neither file does so alone, and the
// instance gets the blame.
const std::vector<FaultCase>& FaultCases() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for the caller's loop.
    static const std::vector<FaultCase> cases = {
        {"bad JSON",
         {{"scenes/S.scene.json", "{\n  \"objects\": [\n    {\"name\" \"Game\"}\n  ]\n}"}},
         "scenes/S.scene.json",
         "",
         "invalid JSON at line 3, column 18"},
        {"unknown component type",
         {{"scenes/S.scene.json", Scene1(R"({"name": "Game", "components": [{"type": "Nope"}]})")}},
         "scenes/S.scene.json",
         "/objects/0/components/0/type",
         "unknown component type \"Nope\""},
        {"unknown field",
         {{"scenes/S.scene.json", WithMover(R"(, "sped": 3)")}},
         "scenes/S.scene.json",
         "/objects/0/components/0/sped",
         "unknown field \"sped\" of AssetTestMover"},
        {"wrong value type",
         {{"scenes/S.scene.json", WithMover(R"(, "speed": "fast")")}},
         "scenes/S.scene.json",
         "/objects/0/components/0/speed",
         "expected a number, found string"},
        {"integer out of range",
         {{"scenes/S.scene.json", WithMover(R"(, "kind": "K")")},
          {"data/K.asset.json", R"({"type": "AssetTestKind", "value": 3000000000})"}},
         "data/K.asset.json",
         "/value",
         "expected an integer from -2147483648 to 2147483647"},
        {"wrong vector element",
         {{"scenes/S.scene.json", Scene1(R"({"name": "Game", "position": [0, "up", 0]})")}},
         "scenes/S.scene.json",
         "/objects/0/position/1",
         "expected a number, found string"},
        {"unknown object member",
         {{"scenes/S.scene.json", Scene1(R"({"name": "Game", "positon": [0, 0, 0]})")}},
         "scenes/S.scene.json",
         "/objects/0/positon",
         "unknown member \"positon\" of a scene object"},
        {"object without a name",
         {{"scenes/S.scene.json", Scene1(R"({"children": []})")}},
         "scenes/S.scene.json",
         "/objects/0",
         "missing \"name\""},
        {"dangling reference",
         {{"scenes/S.scene.json", WithMover(R"(, "target": "Game/Nope")")}},
         "scenes/S.scene.json",
         "/objects/0/components/0/target",
         "no scene object at path \"Game/Nope\""},
        {"dangling reference in a list",
         {{"scenes/S.scene.json", WithMover(R"(, "stops": ["Game", "Elsewhere"])")}},
         "scenes/S.scene.json",
         "/objects/0/components/0/stops/1",
         "no scene object at path \"Elsewhere\""},
        {"missing required reference",
         {{"scenes/S.scene.json",
           Scene1(R"({"name": "Game", "components": [{"type": "AssetTestAnchor"}]})")}},
         "scenes/S.scene.json",
         "/objects/0/components/0",
         "missing required reference \"anchor\""},
        {"required reference cleared by an override",
         {{"scenes/S.scene.json",
           Scene1(R"({"prefab": "A", "overrides": [{"type": "AssetTestAnchor", "anchor": null}]})")},
          {"prefabs/A.prefab.json", R"({"components": [{"type": "AssetTestAnchor", "anchor": "."}]})"}},
         "scenes/S.scene.json",
         "/objects/0/overrides/0",
         "missing required reference \"anchor\""},
        {"unknown template",
         {{"scenes/S.scene.json", Scene1(R"({"prefab": "Ghost"})")}},
         "scenes/S.scene.json",
         "/objects/0/prefab",
         "unknown template \"Ghost\""},
        {"unknown template in a reference",
         {{"scenes/S.scene.json", WithMover(R"(, "stops": ["prefab:Ghost"])")}},
         "scenes/S.scene.json",
         "/objects/0/components/0/stops/0",
         "unknown template \"Ghost\""},
        {"fault inside a template",
         {{"scenes/S.scene.json", Scene1(R"({"prefab": "Cart"})")},
          {"prefabs/Cart.prefab.json", R"({"components": [{"type": "AssetTestMover", "target": "Axle"}]})"}},
         "prefabs/Cart.prefab.json",
         "/components/0/target",
         "no scene object at path \"Axle\""},
        {"template containing itself",
         {{"scenes/S.scene.json", Scene1(R"({"prefab": "Loop"})")},
          {"prefabs/Loop.prefab.json", R"({"children": [{"prefab": "Loop"}]})"}},
         "prefabs/Loop.prefab.json",
         "/children/0/prefab",
         "contains an instance of itself"},
        {"override of a missing object",
         {{"scenes/S.scene.json",
           Scene1(
               R"({"prefab": "Cart", "overrides": [{"path": "Hub", "type": "AssetTestMover", "speed": 1}]})")},
          {"prefabs/Cart.prefab.json", CART}},
         "scenes/S.scene.json",
         "/objects/0/overrides/0/path",
         "the instance has no object at \"Hub\""},
        {"override of a missing component",
         {{"scenes/S.scene.json",
           Scene1(R"({"prefab": "Cart", "overrides": [{"path": "Wheel", "type": "AssetTestMover"}]})")},
          {"prefabs/Cart.prefab.json", CART}},
         "scenes/S.scene.json",
         "/objects/0/overrides/0/type",
         "has no AssetTestMover component"},
        {"unknown operation",
         {{"scenes/S.scene.json",
           WithMover(R"(, "onArrive": [{"target": "Game", "operation": "Explode"}])")}},
         "scenes/S.scene.json",
         "/objects/0/components/0/onArrive/0/operation",
         "unknown event operation \"Explode\""},
        {"callback without a target",
         {{"scenes/S.scene.json", WithMover(R"(, "onArrive": [{"operation": "SetActive"}])")}},
         "scenes/S.scene.json",
         "/objects/0/components/0/onArrive/0",
         "missing required reference \"target\""},
        {"unknown asset",
         {{"scenes/S.scene.json", WithMover(R"(, "kind": "Missing")")}},
         "scenes/S.scene.json",
         "/objects/0/components/0/kind",
         "no data asset named \"Missing\""},
        {"asset of another type",
         {{"scenes/S.scene.json", WithMover(R"(, "kind": "ResourcesData")")},
          {"data/ResourcesData.asset.json", R"({"type": "ResourcesData"})"}},
         "scenes/S.scene.json",
         "/objects/0/components/0/kind",
         "no asset of the referenced type"},
        {"bad asset name",
         {{"scenes/S.scene.json", WithMover(R"(, "kind": "../secret")")}},
         "scenes/S.scene.json",
         "/objects/0/components/0/kind",
         "expected a plain asset name"},
        {"bad template name",
         {{"scenes/S.scene.json", Scene1(R"({"prefab": "sub/Cart"})")}},
         "scenes/S.scene.json",
         "/objects/0/prefab",
         "expected a plain template name"},
        {"unknown asset type",
         {{"scenes/S.scene.json", WithMover(R"(, "kind": "K")")},
          {"data/K.asset.json", R"({"type": "Mystery"})"}},
         "data/K.asset.json",
         "/type",
         "unknown data asset type \"Mystery\""},
        {"asset name differing from its file",
         {{"scenes/S.scene.json", WithMover(R"(, "kind": "K")")},
          {"data/K.asset.json", R"({"type": "AssetTestKind", "name": "Other"})"}},
         "data/K.asset.json",
         "/name",
         "expected the name \"K\""},
        {"asset naming a scene object",
         {{"scenes/S.scene.json", WithMover(R"(, "kind": "K")")},
          {"data/K.asset.json", R"({"type": "AssetTestKind", "blueprint": "Game"})"}},
         "data/K.asset.json",
         "/blueprint",
         "can only refer to template objects"},
        {"missing scene file", {}, "scenes/S.scene.json", "", "the file does not exist"},
        {"objects nested 50,000 levels deep",
         {{"scenes/S.scene.json", Scene1(Nested(50000))}},
         "scenes/S.scene.json",
         "",
         "the JSON nests deeper than 512 arrays and objects at line 1"},
        {"objects nested past the hierarchy's limit",
         {{"scenes/S.scene.json", Scene1(Nested(200))}},
         "scenes/S.scene.json",
         Path(129),
         "scene objects nest deeper than 128 levels here"},
        {"a template instance that takes the hierarchy past its limit",
         {{"scenes/S.scene.json", Scene1(Nested(100, R"({"prefab": "Deep"})"))},
          {"prefabs/Deep.prefab.json", Nested(100)}},
         "scenes/S.scene.json",
         Path(101),
         "levels here (with the template's own objects)"},
        {"a number too large for any type",
         {{"scenes/S.scene.json", WithMover(R"(, "kind": "K")")},
          {"data/K.asset.json", R"({"type": "AssetTestKind", "value": 1e400})"}},
         "data/K.asset.json",
         "",
         "invalid JSON: number overflow parsing '1e400'"},
        {"an animator track aimed at a missing child",
         {{"scenes/S.scene.json",
           Scene1(R"({"name": "Cart", "children": [{"name": "Body"}], "components": [{"type": "Animator",
               "controller": {"parameters": [{"name": "tri_hop"}], "reactions": [{"parameter": "tri_hop",
               "tracks": [{"target": "Body", "property": "Scale", "to": 2}, {"target": "Wheel", "property": "Scale", "to": 2}]}]}}]})")}},
         "scenes/S.scene.json",
         "/objects/0/components/0/controller",
         "Animator on \"Cart\": reaction 0 (tri_hop) track 1 targets \"Wheel\", which is not a child of it"},
    };
    return cases;
}

// GoogleTest makes a new fixture object for each test, so one test's files are not seen by the
// next.
class SceneLoading : public testing::Test {
protected:
    // Runs before each test, so within one process the registrations are repeated and have to
    // tolerate that.
    void SetUp() override {
        RegisterTypes();
        RegisterAnimationTypes();
        // The log is static and outlives a test; entries left by an earlier one would break the
        // checks that it is empty or holds exactly one line.
        Waker::log.clear();
    }
    // Destroyed after the test body's locals, so the folder is still there for as long as a store
    // in the body uses it.
    TempAssets files;
};

}  // namespace

TEST_F(SceneLoading, EveryAuthoringFaultFailsWithOneClearMessageAndBuildsNothing) {
    for (const FaultCase& c : FaultCases()) {
        SCOPED_TRACE(c.what);
        // A folder per case, not the fixture's: a Cart template or K asset left from an earlier
        // case could otherwise satisfy a reference that is meant to fail.
        TempAssets caseFiles;
        for (const auto& [path, text] : c.files) {
            caseFiles.Write(path, text);
        }
        AssetStore store(caseFiles.root());
        SceneLoader loader(store);
        try {
            loader.Load("S");
            // Records a failure without leaving the loop, so the remaining cases still run. A
            // thrown type other than LoadError is not caught below and ends the whole test.
            ADD_FAILURE() << "the load succeeded";
        } catch (const LoadError& e) {
            EXPECT_THAT(e.file(), testing::EndsWith(c.file));
            EXPECT_EQ(e.jsonPath(), c.jsonPath);
            // A part is enough here, so the wording around it can change without touching the
            // table.
            EXPECT_THAT(e.message(), HasSubstr(c.message));
            // what() is checked apart from file(), because it is the text shown when the exception
            // is merely printed.
            EXPECT_THAT(std::string(e.what()), HasSubstr(c.file));
        }
        // A failed load must not leave a half-built scene installed as the current one.
        EXPECT_EQ(Scene::Current(), nullptr);
    }
}

TEST_F(SceneLoading, NothingWakesWhenALaterPartFails) {
    // The order matters: First is valid and comes before the broken Second, so a loader that woke
    // objects while building them would already have written to the log.
    files.Write("scenes/S.scene.json", R"({"objects": [
        {"name": "First", "components": [{"type": "AssetTestWaker"}]},
        {"name": "Second", "components": [{"type": "AssetTestMover", "target": "Nowhere"}]}]})");
    AssetStore store(files.root());
    EXPECT_THROW(SceneLoader(store).Load("S"), LoadError);
    EXPECT_TRUE(Waker::log.empty());
    EXPECT_EQ(Scene::Current(), nullptr);
}

TEST_F(SceneLoading, BuildsHierarchyTemplateInstancesAndReferences) {
    // The paths "Wheel" and "." are relative to the template, so each instance has to resolve them
    // to its own objects.
    files.Write("prefabs/Cart.prefab.json", R"({
        "components": [{"type": "AssetTestMover", "target": "Wheel", "speed": 2,
                        "onArrive": [{"target": ".", "operation": "SetActive", "argument": "false"}]}],
        "children": [{"name": "Wheel", "position": [0, 0.5, 0]}]})");
    // A template built on another template, changing only the speed from 2 to 4; target and Wheel
    // come from Cart.
    files.Write("prefabs/RedCart.prefab.json",
                R"({"prefab": "Cart", "overrides": [{"type": "AssetTestMover", "speed": 4}]})");
    // The prefab: prefix points into a template rather than the scene, here at Cart's child.
    files.Write("data/Shared.asset.json",
                R"({"type": "AssetTestKind", "value": 7, "blueprint": "prefab:Cart/Wheel"})");
    // Covers an instance renamed, overridden and given an extra child, a plain one, and one of a
    // derived template. Ui, the last root, refers into the tree under Game, and its stops mix
    // scene objects with a template.
    files.Write("scenes/Main.scene.json", R"({"objects": [
        {"name": "Game", "components": [{"type": "AssetTestWaker"}], "children": [
            {"name": "Crop_Parent", "active": false, "position": [1, 2, 3], "rotation": [0, 90, 0],
             "scale": [2, 2, 2], "children": [{"name": "Deep"}]},
            {"prefab": "Cart", "name": "Cart_A", "position": [5, 0, 0],
             "overrides": [{"type": "AssetTestMover", "speed": 9, "kind": "Shared"}],
             "children": [{"name": "Flag"}]},
            {"prefab": "Cart"},
            {"prefab": "RedCart"}]},
        {"name": "Ui", "components": [{"type": "AssetTestMover", "target": "Game/Cart_A/Wheel", "kind": "Shared",
                                       "stops": ["Game/Crop_Parent/Deep", "Ui", "prefab:Cart"]}]}]})");
    // Declared before the scene so that it is destroyed after it: the scene's components hold
    // pointers to assets and templates owned by the store.
    AssetStore store(files.root());
    std::unique_ptr<Scene> scene = SceneLoader(store).Load("Main");
    // Stops the test on a mismatch, as the lookups below depend on this structure.
    ASSERT_EQ(scene->rootCount(), 2u);
    EXPECT_EQ(Scene::Current(), scene.get());

    // Found although it is inactive; path lookup does not skip inactive objects.
    SceneObject* cropParent = scene->FindByPath("Game/Crop_Parent");
    ASSERT_NE(cropParent, nullptr);
    EXPECT_FALSE(cropParent->activeSelf());
    EXPECT_EQ(cropParent->transform().localPosition(), glm::vec3(1, 2, 3));
    // A turn of 90 degrees about y brings forward onto +x. The tolerance absorbs rounding in the
    // rotation, while the position and scale are compared exactly.
    EXPECT_NEAR(cropParent->transform().forward().x, 1.0f, 1e-5f);
    EXPECT_EQ(cropParent->transform().localScale(), glm::vec3(2));

    SceneObject* cartA = scene->FindByPath("Game/Cart_A");
    SceneObject* cartB = scene->FindByPath("Game/Cart");  // an instance keeps the template's name
    ASSERT_NE(cartA, nullptr);
    ASSERT_NE(cartB, nullptr);
    EXPECT_EQ(cartA->transform().localPosition(), glm::vec3(5, 0, 0));
    // Children listed on an instance are added to the template's own: Cart_A has both Flag and
    // Wheel.
    EXPECT_NE(scene->FindByPath("Game/Cart_A/Flag"), nullptr);

    // Inside each copy the references point at that copy.
    auto* moverA = cartA->GetComponent<Mover>();
    auto* moverB = cartB->GetComponent<Mover>();
    ASSERT_NE(moverA, nullptr);
    ASSERT_NE(moverB, nullptr);
    // Compares addresses, so a target left pointing at the template's Wheel, or at the other
    // cart's, fails even though the names match.
    EXPECT_EQ(moverA->target, &scene->FindByPath("Game/Cart_A/Wheel")->transform());
    EXPECT_EQ(moverB->target, &scene->FindByPath("Game/Cart/Wheel")->transform());
    EXPECT_EQ(moverA->speed, 9.0f);
    EXPECT_EQ(moverB->speed, 2.0f);
    // The kind was set by Cart_A's override alone and must not leak into a sibling instance.
    EXPECT_EQ(moverB->kind, nullptr);
    // A template made from another: its own name, its own values, references
    // still inside the copy.
    SceneObject* red = scene->FindByPath("Game/RedCart");
    ASSERT_NE(red, nullptr);
    // Three speeds from one template: 9 by the scene's override, 2 unchanged, 4 by RedCart's
    // override.
    EXPECT_EQ(red->GetComponent<Mover>()->speed, 4.0f);
    EXPECT_EQ(red->GetComponent<Mover>()->target, &scene->FindByPath("Game/RedCart/Wheel")->transform());

    auto* shared = store.Find<Kind>("Shared");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->value, 7);
    // The reference and the lookup by name must yield the same object, not two copies with equal
    // values.
    EXPECT_EQ(moverA->kind, shared);
    const SceneObject* cartTemplate = store.FindTemplate("Cart");
    ASSERT_NE(cartTemplate, nullptr);
    // A template belongs to the store and is in no scene.
    EXPECT_EQ(cartTemplate->scene(), nullptr);
    EXPECT_EQ(cartTemplate->GetComponent<Mover>()->speed, 2.0f);  // the override changed the copy only
    EXPECT_EQ(shared->blueprint, cartTemplate->transform().GetChild(0)->sceneObject());

    auto* ui = scene->FindByPath("Ui")->GetComponent<Mover>();
    EXPECT_EQ(ui->target, moverA->target);
    // The list keeps the order of the file, and its last entry is the template itself, not one of
    // the carts made from it.
    EXPECT_EQ(ui->stops, (std::vector<SceneObject*>{scene->FindByPath("Game/Crop_Parent/Deep"),
                                                    scene->FindByPath("Ui"), store.FindTemplate("Cart")}));

    // Asserted before the element is indexed on the next line.
    ASSERT_EQ(moverA->onArrive.calls.size(), 1u);
    // The "." written in the template has become this copy, so invoking the event switches off
    // Cart_A and leaves the other cart active.
    EXPECT_EQ(moverA->onArrive.calls[0].target, cartA);
    moverA->onArrive.Invoke();
    EXPECT_FALSE(cartA->activeSelf());
    EXPECT_TRUE(cartB->activeSelf());

    // Behaviours woke once everything was in the scene.
    EXPECT_EQ(Waker::log, (std::vector<std::string>{"Game sees Ui"}));
}

TEST_F(SceneLoading, ASceneLoadedAgainIsReadOnceUntilItsFileChanges) {
    files.Write("scenes/Main.scene.json", R"({"objects": [{"name": "First"}]})");
    AssetStore store(files.root());
    // Keeps the address of the stored JSON to recognise it later. It is compared only before the
    // file is rewritten, since a new read may replace what it points to.
    const nlohmann::json* read = &store.SceneJson("Main");
    // The scene is a temporary that lives until the end of this statement, long enough for the
    // name to be compared.
    EXPECT_EQ(SceneLoader(store).Load("Main")->GetRoot(0)->name(), "First");
    EXPECT_EQ(&store.SceneJson("Main"), read) << "kept, not read again";

    // Rewritten (another size), or turned bad: the next load reads it again.
    files.Write("scenes/Main.scene.json", R"({"objects": [{"name": "Second"}, {"name": "Third"}]})");
    EXPECT_EQ(SceneLoader(store).Load("Main")->rootCount(), 2u);
    files.Write("scenes/Main.scene.json", R"({"objects": [)");
    // The earlier good content must not be served in place of the broken file.
    EXPECT_THROW(SceneLoader(store).Load("Main"), LoadError);
    files.Write("scenes/Main.scene.json", R"({"objects": [{"name": "Fourth"}]})");
    // A failed read does not stick: once the file is valid again, the same store loads it.
    EXPECT_EQ(SceneLoader(store).Load("Main")->GetRoot(0)->name(), "Fourth");
}
