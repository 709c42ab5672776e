/*
 * Checks what CanvasRenderer::Collect puts into a DrawList for a scene's user interface: order,
 * opacity, geometry, text placement and memory use. The fixture builds the scene, Collect refills
 * the list, and Items turns the overlay into names that can be compared in one line. The overlay
 * holds the drawing order and points into separate lists of rects and texts. Expected numbers are
 * worked out by hand, or from the font's own measurements where text is involved. A change to the
 * scene shows up only after another Collect.
 */
#include "platform/ui/CanvasRenderer.hpp"

#include <string>
#include <vector>

#include "platform/base/Log.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Font.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiImage.hpp"
#include "tests/platform/ui/UiFixture.hpp"
#include "tests/support/AllocationCounter.hpp"

using namespace Halden;
using UiTest::UiFixture;

namespace {

struct CanvasRendererTest : UiFixture {
    // Kept between calls to Collect, which is what lets its storage be reused.
    DrawList list;

    void Collect() {
        // Cleared first, since otherwise the items of the previous frame would still be in front.
        list.Clear();
        CanvasRenderer::Collect(*scene, list);
    }
    // Uses the sprite text as both object name and texture name, so that Items can identify the
    // image later.
    UiImage* Image(Transform& parent, const std::string& sprite, glm::vec2 position = {0, 0},
                   glm::vec2 size = {100, 100}) {
        UiImage* image = UiBuilder::CreateImage(*scene, sprite, parent, position, size);
        image->sprite = sprite;
        return image;
    }
    // Returns the transform so that calls can be nested, one group inside another.
    Transform& Group(Transform& parent, const std::string& name, float alpha) {
        SceneObject* object = UiBuilder::CreateObject(*scene, name, parent, {0, 0}, {1000, 600});
        object->AddComponent<CanvasGroup>()->alpha = alpha;
        return object->transform();
    }
    // What the overlay shows, in order: rects by their texture name, texts by their text.
    std::vector<std::string> Items() const {
        std::vector<std::string> out;
        for (const OverlayItem& item : list.overlay) {
            // The index counts within the list of the item's own kind, so kind must be looked at
            // first.
            out.emplace_back(item.kind == OverlayItem::Kind::Rect ? list.Str(list.rects[item.index].texture)
                                                                  : list.Str(list.texts[item.index].text));
        }
        return out;
    }
};

TEST_F(CanvasRendererTest, CanvasesDrawBySortingOrderAndTheirGraphicsInHierarchyOrder) {
    SceneObject* top = UiBuilder::CreateCanvas(*scene, "Top", 1);
    SceneObject* bottom = UiBuilder::CreateCanvas(*scene, "Bottom", -1);
    Image(top->transform(), "top");
    Image(bottom->transform(), "bottom");

    UiImage* panel = Image(canvas->transform(), "panel");
    // The colour tag splits the text into two runs, "$ " and "120", which appear as two items. It
    // is never closed and so lasts to the end.
    UiBuilder::CreateText(*scene, "Label", *panel->transform(), {0, 0}, {100, 40}, "$ <color=yellow>120");
    Image(canvas->transform(), "sibling");
    // An inactive object and a disabled component are two separate ways to hide an image, and both
    // must leave no item.
    Image(canvas->transform(), "hidden")->sceneObject()->SetActive(false);
    Image(canvas->transform(), "disabled")->SetEnabled(false);

    // A canvas inside another draws on its own, by its own order.
    SceneObject* popup = UiBuilder::CreateObject(*scene, "Popup", *panel->transform(), {0, 0}, {200, 200});
    popup->AddComponent<Canvas>()->sortingOrder = 2;
    Image(popup->transform(), "popup");

    Collect();
    // The popup comes last with order 2, after "top" with 1, although its parent panel is drawn
    // earlier. The label follows its panel and comes before the panel's sibling.
    EXPECT_EQ(Items(), (std::vector<std::string>{"bottom", "panel", "$ ", "120", "sibling", "top", "popup"}));

    // A changed order counts on the next frame.
    bottom->GetComponent<Canvas>()->sortingOrder = 3;
    top->SetActive(false);
    Collect();
    // "bottom" now has order 3 and passes the popup's 2, while the inactive "top" is gone.
    EXPECT_EQ(Items(), (std::vector<std::string>{"panel", "$ ", "120", "sibling", "popup", "bottom"}));
}

TEST_F(CanvasRendererTest, OpacityMultipliesThroughGroupsAndInvisibleItemsAreLeftOut) {
    // The nested groups multiply to 0.5 * 0.5 = 0.25, the factor behind every opacity expected
    // below.
    Transform& inner = Group(Group(canvas->transform(), "Fade", 0.5f), "Inner", 0.5f);
    Image(inner, "faded")->color = {1.0f, 0.5f, 0.25f, 0.8f};
    // Three runs with their own alpha: 0x80 for "a", the label's own for "b", and 0 for "gone",
    // which must not be listed.
    Text* label = UiBuilder::CreateText(*scene, "Label", inner, {0, 0}, {300, 60},
                                        "<color=#ffffff80>a</color>b<color=#ffffff00>gone</color>");
    label->outlineColor = {0.2f, 0.0f, 0.0f, 0.9f};
    label->outlineWidth = 3.0f;

    // Three further ways to be invisible: a group at zero, an image colour at zero and a text
    // colour at zero.
    Image(Group(canvas->transform(), "Closed", 0.0f), "closed");
    Image(canvas->transform(), "clear")->color.w = 0.0f;
    UiBuilder::CreateText(*scene, "Ghost", canvas->transform(), {0, 0}, {100, 40}, "boo")->color.w = 0.0f;

    Collect();
    ASSERT_EQ(Items(), (std::vector<std::string>{"faded", "a", "b"}));
    // The image's own 0.8 times 0.25 gives 0.2; the groups leave red, green and blue alone.
    EXPECT_EQ(list.rects[0].colour, glm::vec4(1.0f, 0.5f, 0.25f, 0.2f));
    const OverlayText& tagged = list.texts[0];
    EXPECT_NEAR(tagged.colour.w, 0x80 / 255.0f * 0.25f, 1e-6f);
    // The outline fades with its run: the run has 128 / 255 * 0.25, about 0.125, and the outline
    // 0.9 of that, about 0.113.
    EXPECT_NEAR(tagged.outlineColour.w, 0.9f * tagged.colour.w, 1e-6f);
    EXPECT_EQ(glm::vec3(tagged.outlineColour), glm::vec3(0.2f, 0.0f, 0.0f));
    EXPECT_EQ(tagged.outlineWidth, 3.0f);
    EXPECT_FLOAT_EQ(list.texts[1].colour.w, 0.25f);
    EXPECT_FLOAT_EQ(list.texts[1].outlineColour.w, 0.9f * 0.25f);

    label->outlineWidth = 0.0f;
    Collect();
    EXPECT_EQ(list.texts[0].outlineWidth, 0.0f);
}

TEST_F(CanvasRendererTest, ImagesAreRoundedRectsThatScaleWithTheirTransforms) {
    UiImage* button = Image(canvas->transform(), "button", {100, 50}, {200, 80});
    button->cornerRadius = 20.0f;
    UiImage* plain = UiBuilder::CreateImage(*scene, "Plain", canvas->transform(), {0, 0}, {10, 10});

    // A pop-in tween at half size scales about the parent's pivot, corners and text included.
    SceneObject* pop = UiBuilder::CreateObject(*scene, "Pop", canvas->transform(), {0, 0}, {400, 200});
    pop->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    // Sits 100 to the right of a parent at half scale, so both its offset and its size are halved.
    Image(pop->transform(), "popped", {100, 0}, {200, 80})->cornerRadius = 20.0f;
    Text* label = UiBuilder::CreateText(*scene, "Label", pop->transform(), {0, 0}, {400, 200}, "x");
    label->SetFontSize(40.0f);

    Collect();
    ASSERT_EQ(list.rects.size(), 3u);
    // The canvas centre is (500, 300), which puts the image's centre at (600, 350). Less half its
    // size, (100, 40), the corner is (500, 310).
    EXPECT_EQ(list.rects[0].rect, glm::vec4(500, 310, 200, 80));  // bottom-left corner, y up
    EXPECT_EQ(list.rects[0].cornerRadius, 20.0f);
    EXPECT_EQ(list.Str(list.rects[0].texture), "button");
    // This image was built without the Image helper, so it has no sprite and its texture name
    // stays empty.
    EXPECT_TRUE(list.rects[1].texture.Empty());
    EXPECT_EQ(list.rects[1].cornerRadius, 0.0f);
    EXPECT_EQ(list.rects[1].colour, plain->color);
    // The offset of 100 shrinks to 50 and the size to 100 by 40: centre (550, 300) less (50, 20)
    // gives (500, 280). The radius of 20 becomes 10.
    EXPECT_EQ(list.rects[2].rect, glm::vec4(500, 280, 100, 40));
    EXPECT_EQ(list.rects[2].cornerRadius, 10.0f);
    ASSERT_EQ(list.texts.size(), 1u);
    EXPECT_EQ(list.texts[0].pixelSize, 20.0f);
    EXPECT_EQ(list.texts[0].outlineWidth, label->outlineWidth * 0.5f);

    pop->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    Collect();
    // At zero scale the popped image and its label give no items. The empty name belongs to the
    // plain image.
    EXPECT_EQ(Items(), (std::vector<std::string>{"button", ""}));
}

TEST_F(CanvasRendererTest, TextRunsSitOnTheBaselinesTheirAlignmentGives) {
    const Font* font = Font::Get("");
    ASSERT_NE(font, nullptr) << "the UI font " << Font::DefaultPath() << " is needed";
    // Rect (300, 200) to (700, 400).
    Text* label = UiBuilder::CreateText(*scene, "Money", canvas->transform(), {0, 0}, {400, 200}, "$ 120");
    label->SetFontSize(40.0f);
    const float width = font->Measure("$ 120", 40.0f);
    const float ascent = font->Ascent(40.0f);
    const float lineHeight = font->LineHeight(40.0f);

    struct Case {
        TextAnchor alignment;
        glm::vec2 pen;
    };
    // The baseline lies one ascent below the top of the text block. That top is the rect's edge at
    // 400 for upper text, half a line above the centre at 300 for middle text, and one line above
    // the edge at 200 for lower text.
    const Case cases[] = {
        {TextAnchor::UpperLeft, {300.0f, 400.0f - ascent}},
        {TextAnchor::MiddleCenter, {500.0f - width / 2, 300.0f + lineHeight / 2 - ascent}},
        {TextAnchor::LowerRight, {700.0f - width, 200.0f + lineHeight - ascent}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        label->alignment = c.alignment;
        Collect();
        ASSERT_EQ(list.texts.size(), 1u);
        const OverlayText& t = list.texts[0];
        // Pens land on whole pixels.
        EXPECT_NEAR(t.baseline.x, c.pen.x, 0.5f);
        // Rounding to a whole pixel moves a pen by at most half a pixel, hence the tolerance.
        EXPECT_NEAR(t.baseline.y, c.pen.y, 0.5f);
        // Alignment is already worked into the pen's x, so the run itself is drawn from its left
        // end.
        EXPECT_EQ(t.alignX, 0.0f);
        EXPECT_EQ(t.pixelSize, 40.0f);
        EXPECT_EQ(list.Str(t.font), Font::DefaultPath());
        EXPECT_GT(t.outlineWidth, 0.0f);
        EXPECT_LT(t.outlineColour.x + t.outlineColour.y + t.outlineColour.z, 0.5f) << "outline is not dark";
    }

    // Runs of a line share its baseline, set by its tallest run, and follow each other.
    label->alignment = TextAnchor::MiddleLeft;
    // Mixes sizes within the first line and adds a second, to test the line height and the advance
    // from run to run.
    label->SetText("$ <size=60><color=#ffcc00>120</color></size>\nLv 3");
    label->color = {1, 1, 1, 1};
    Collect();
    ASSERT_EQ(Items(), (std::vector<std::string>{"$ ", "120", "Lv 3"}));
    // The first line is as high as its largest run, at size 60, and the second has the label's own
    // size 40.
    const float blockHeight = font->LineHeight(60.0f) + lineHeight;
    const float firstBaseline = 300.0f + blockHeight / 2 - font->Ascent(60.0f);
    EXPECT_NEAR(list.texts[0].baseline.y, firstBaseline, 0.5f);
    EXPECT_EQ(list.texts[1].baseline.y, list.texts[0].baseline.y);
    EXPECT_NEAR(list.texts[1].baseline.x, 300.0f + font->Measure("$ ", 40.0f), 0.5f);
    EXPECT_EQ(list.texts[1].pixelSize, 60.0f);
    // The tag's cc is 204 / 255 = 0.8. The label's colour is white, and the tag's colour replaces
    // it for this run alone.
    EXPECT_EQ(list.texts[1].colour, glm::vec4(1.0f, 0.8f, 0.0f, 1.0f));
    EXPECT_EQ(list.texts[0].colour, glm::vec4(1.0f));
    // One full line of size 60 below the top of the block, then down by the ascent of size 40.
    EXPECT_NEAR(list.texts[2].baseline.y, 300.0f + blockHeight / 2 - font->LineHeight(60.0f) - ascent, 0.5f);
    EXPECT_EQ(list.texts[2].baseline.x, 300.0f);

    Log::Capture capture;  // the font is missing, which is logged
    label->SetFont("/nonexistent/Other.ttf");
    Collect();
    ASSERT_FALSE(list.texts.empty());
    // The run still carries the path that was asked for, even though no such font exists.
    EXPECT_EQ(list.Str(list.texts[0].font), "/nonexistent/Other.ttf");
}

TEST_F(CanvasRendererTest, ASteadyFrameAllocatesNothing) {
    SceneObject* hud = UiBuilder::CreateCanvas(*scene, "Hud", 1);
    for (int i = 0; i < 6; ++i) {
        UiImage* pad = Image(Group(hud->transform(), "Group", 0.8f), "pad", {float(i) * 60, 0}, {50, 50});
        pad->cornerRadius = 12.0f;
        // The tags make two runs for each label, so the counted frame covers splitting text as
        // well as images and groups.
        UiBuilder::CreateText(*scene, "Price", *pad->transform(), {0, 0}, {50, 50},
                              "$ <size=20><color=#ffcc00>" + std::to_string(i * 100) + "</color></size>");
    }
    Image(canvas->transform(), "fade")->color.w = 0.0f;
    // The first passes may allocate while the lists grow to their size. Clearing must keep that
    // storage for the counted pass to need none.
    Collect();  // grows the lists
    Collect();
    const std::size_t items = list.overlay.size();

    // Counting starts here, so the scope is opened after all setup and directly before the one
    // call it measures.
    PlomaTest::AllocationScope allocations;
    Collect();
    EXPECT_EQ(allocations.count(), 0u);
    // The same number of items shows that the counted pass did the full work and did not merely
    // skip it.
    EXPECT_EQ(list.overlay.size(), items);
}

}  // namespace
