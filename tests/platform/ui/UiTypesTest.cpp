/*
 * Loads UI scenes written as JSON and checks that the authored values arrive in the components.
 * Each test registers the component types, writes its files into a temporary asset folder, loads
 * the scene by name through SceneLoader and looks objects up by path. The first test goes on to
 * tap the loaded button, so layout, hit testing and the authored callback are tried together on
 * loaded data. The last one checks that a misspelt field stops the load and is reported with its
 * place in the JSON.
 */
#include "platform/ui/UiTypes.hpp"

#include <gtest/gtest.h>

#include "platform/assets/AssetStore.hpp"
#include "platform/assets/SceneLoader.hpp"
#include "platform/base/ScopedScreen.hpp"
#include "platform/base/Screen.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputInjector.hpp"
#include "platform/reflect/LoadError.hpp"
#include "platform/scene/EventList.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/HorizontalLayoutGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/SafeArea.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/WorldLabel.hpp"
#include "tests/platform/assets/AssetTestSupport.hpp"

using namespace Halden;

namespace {

// A shop panel: a row with a price label, and a buy button made from a
// template whose click hides the template's own badge.
const char* SCENE = R"({"objects": [
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 2}],
   "children": [
     {"name": "Shop", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-100, -100]},
        {"type": "CanvasGroup", "alpha": 0.5, "interactable": true, "blocksRaycasts": true},
        {"type": "HorizontalLayoutGroup", "spacing": 4, "childAlignment": "MiddleLeft",
         "padding": {"left": 8, "right": 0, "top": 0, "bottom": 0}, "childControlWidth": true}],
      "children": [
        {"name": "Price", "components": [
           {"type": "RectTransform", "sizeDelta": [10, 40]},
           {"type": "Text", "text": "12 / <size=20>15", "fontSize": 30, "alignment": "UpperRight",
            "color": "#ffeb04", "raycastTarget": false, "outlineColor": "#40200080", "outlineWidth": 3}]},
        {"prefab": "BuyButton", "name": "Buy"}
      ]}
   ]}
]})";

// The root has no name of its own; the scene entry that uses the template calls it "Buy". The
// click target "Badge" is a name inside the template, so it has to be resolved again for the copy.
const char* BUTTON = R"({"components": [
    {"type": "RectTransform", "pivot": [0, 0], "anchoredPosition": [3, 4], "sizeDelta": [200, 80]},
    {"type": "Image", "color": "#336699", "sprite": "button", "cornerRadius": 12},
    {"type": "Button", "interactable": true,
     "onClick": [{"target": "Badge", "operation": "SetActive", "argument": "false"}]}],
  "children": [{"name": "Badge", "components": [{"type": "RectTransform"}]}]})";

TEST(UiTypes, AuthoredUiLoadsAndItsButtonClicks) {
    // Both registrations come before the load, because the loader has to recognise the type names
    // and fields in the JSON.
    AssetTest::RegisterTypes();
    RegisterUiTypes();
    const Halden::ScopedScreen screen;
    // The expected rects below are worked out from this 1000 x 600 screen.
    Screen::width = 1000;
    Screen::height = 600;
    Input::Reset();

    AssetTest::TempAssets files;
    // Names in code and JSON leave out folder and suffix: Load("Shop") reads this file, and
    // "prefab": "BuyButton" reads the one written next.
    files.Write("scenes/Shop.scene.json", SCENE);
    files.Write("prefabs/BuyButton.prefab.json", BUTTON);
    AssetStore store(files.root());
    std::unique_ptr<Scene> scene = SceneLoader(store).Load("Shop");

    SceneObject* shop = scene->FindByPath("Canvas/Shop");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(scene->FindByPath("Canvas")->GetComponent<Canvas>()->sortingOrder, 2);
    // The anchors stretch the panel over the whole canvas and sizeDelta takes 100 off each
    // dimension: 1000 - 100 = 900 and 600 - 100 = 500. Centred, that leaves a margin of 50 on each
    // side.
    EXPECT_EQ(shop->GetComponent<RectTransform>()->rect(), (Rect{{50, 50}, {900, 500}}));
    EXPECT_EQ(shop->GetComponent<CanvasGroup>()->alpha, 0.5f);
    auto* row = shop->GetComponent<HorizontalLayoutGroup>();
    EXPECT_EQ(row->spacing, 4.0f);
    EXPECT_EQ(row->padding.left, 8.0f);
    EXPECT_EQ(row->childAlignment, TextAnchor::MiddleLeft);
    EXPECT_TRUE(row->childControlWidth);

    auto* price = scene->FindByPath("Canvas/Shop/Price")->GetComponent<Text>();
    // text() gives back the authored string with its markup; the split into sizes shows only in
    // the runs.
    EXPECT_EQ(price->text(), "12 / <size=20>15");
    EXPECT_EQ(price->fontSize(), 30.0f);
    EXPECT_EQ(price->alignment, TextAnchor::UpperRight);
    EXPECT_FALSE(price->raycastTarget);
    EXPECT_EQ(price->outlineWidth, 3.0f);
    // The fourth pair of hex digits is the alpha: 0x80 is 128, so 128 / 255 or about 0.502.
    EXPECT_NEAR(price->outlineColor.w, 0x80 / 255.0f, 1e-6f);
    ASSERT_EQ(price->runs().size(), 2u);
    EXPECT_EQ(price->runs()[1].fontSize, 20.0f);

    SceneObject* buy = scene->FindByPath("Canvas/Shop/Buy");
    auto* image = buy->GetComponent<UiImage>();
    EXPECT_EQ(image->sprite, "button");
    EXPECT_EQ(image->cornerRadius, 12.0f);
    // In "#336699" the last pair is blue: 0x99 is 153, and 153 / 255 is 0.6.
    EXPECT_NEAR(image->color.z, 0x99 / 255.0f, 1e-6f);
    auto* button = buy->GetComponent<Button>();
    // Asserted, because the call at index 0 is read below.
    ASSERT_EQ(button->onClick.authored.calls.size(), 1u);
    // The callback names the copy's badge, not the template's.
    SceneObject* badge = buy->transform().Find("Badge")->sceneObject();
    EXPECT_EQ(button->onClick.authored.calls[0].target, badge);

    // The row placed the button after the label; a tap on it runs the authored callback.
    auto* events = scene->FindByPath("EventSystem")->GetComponent<EventSystem>();
    const Rect buttonRect = buy->GetComponent<RectTransform>()->screenRect();
    // From the left: 50 is the panel's edge, 8 the row's padding, then the label and 4 of spacing.
    // The row controls child widths, so the label takes its text's width and not the authored 10,
    // and the button's authored x offset of 3 gives way to the row's placement.
    EXPECT_FLOAT_EQ(buttonRect.position.x, 50 + 8 + price->preferredWidth() + 4);
    const glm::vec2 at = buttonRect.center();
    // Press and release go through separate frames, each with BeginFrame before Process, so that
    // the event system sees the press before the release.
    InputInjector::PressTouch(0, at);
    Input::BeginFrame();
    events->Process();
    InputInjector::ReleaseTouch(0, at);
    Input::BeginFrame();
    events->Process();
    // The callback's argument is the string "false", so running it switches the badge off.
    EXPECT_FALSE(badge->activeSelf());

    // Input is static and outlives this test, so it is reset once the scene is gone to keep this
    // touch out of later tests.
    scene.reset();
    Input::Reset();
}

// Only authored values and references are checked here, so no screen size is set and no frame is
// run.
TEST(UiTypes, TheScaledCanvasSafeAreaWorldLabelAndWrapAreAuthored) {
    AssetTest::RegisterTypes();
    RegisterUiTypes();
    AssetTest::TempAssets files;
    // The label's target "Harvester" lies outside the canvas, so the name has to be found in the
    // scene and not just below the label.
    files.Write("scenes/Hud.scene.json", R"({"objects": [
      {"name": "Harvester"},
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
         {"type": "CanvasScaler", "referenceResolution": [720, 1280], "unitsPerDp": 2}],
       "children": [
         {"name": "SafeArea", "components": [{"type": "RectTransform"}, {"type": "SafeArea"}],
          "children": [{"name": "Tip", "components": [{"type": "RectTransform"},
             {"type": "Text", "text": "Sow the plots", "wrap": true}]}]},
         {"name": "Load", "components": [{"type": "RectTransform"},
            {"type": "WorldLabel", "target": "Harvester", "worldOffset": [0, 3, 0], "screenOffset": [0, 20]}]}
       ]}
    ]})");
    AssetStore store(files.root());
    std::unique_ptr<Scene> scene = SceneLoader(store).Load("Hud");

    const auto* scaler = scene->FindByPath("Canvas")->GetComponent<CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->referenceResolution, glm::vec2(720, 1280));
    EXPECT_EQ(scaler->unitsPerDp, 2.0f);
    // The component is authored without any fields, so its presence is all there is to check.
    EXPECT_NE(scene->FindByPath("Canvas/SafeArea")->GetComponent<SafeArea>(), nullptr);
    EXPECT_TRUE(scene->FindByPath("Canvas/SafeArea/Tip")->GetComponent<Text>()->wrap);
    const auto* label = scene->FindByPath("Canvas/Load")->GetComponent<WorldLabel>();
    ASSERT_NE(label, nullptr);
    // The JSON gives an object's name while the field points to a transform, so the loader has to
    // find the object and take its transform.
    EXPECT_EQ(label->target, &scene->FindByPath("Harvester")->transform());
    EXPECT_EQ(label->worldOffset, glm::vec3(0, 3, 0));
    EXPECT_EQ(label->screenOffset, glm::vec2(0, 20));
}

// The field "fontsize" differs from the real "fontSize" only in case. Names must match exactly, or
// a typing slip would silently leave the default size in place.
TEST(UiTypes, AnUnknownUiFieldFailsTheLoad) {
    AssetTest::RegisterTypes();
    RegisterUiTypes();
    AssetTest::TempAssets files;
    files.Write("scenes/Bad.scene.json",
                R"({"objects": [{"name": "C", "components": [{"type": "Text", "fontsize": 3}]}]})");
    AssetStore store(files.root());
    try {
        SceneLoader(store).Load("Bad");
        // Reached only if Load returns normally. An exception of another type is not caught here
        // and fails the test as well.
        FAIL() << "the load should fail";
    } catch (const LoadError& e) {
        // The path leads from the root to the field: first object, its first component, then the
        // unknown name, with indices counted from zero.
        EXPECT_EQ(e.jsonPath(), "/objects/0/components/0/fontsize");
    }
}

}  // namespace
