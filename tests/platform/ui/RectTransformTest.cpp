/*
 * Checks how anchors, pivot, position and size turn into a rectangle, and how that layout
 * rectangle differs from the one drawn on screen. Fields are set directly and the rectangles are
 * read straight back, with no rebuild step in between. The y axis points up, so a rectangle's
 * position is its bottom-left corner.
 */
#include "platform/ui/RectTransform.hpp"

#include "tests/platform/ui/UiFixture.hpp"

using namespace Halden;
using UiTest::UiFixture;

namespace {

using RectTransformTest = UiFixture;

struct AnchorCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // inside a parent at (100, 50) sized 400 x 200
};

// Size is the anchor span times the parent's size plus sizeDelta. The pivot point lies at the
// pivot's fraction of the anchor span, moved by anchoredPosition. For the top-right case that is
// (500, 250) - (10, 10) = (490, 240), and taking off the full 40 x 20 gives (450, 220).
TEST_F(RectTransformTest, AnchorsPlaceTheRectInsideItsParent) {
    // clang-format off
    const std::vector<AnchorCase> cases = {
        // name                               anchorMin     anchorMax     pivot         position    sizeDelta   expected
        {"pinned at the centre",              {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},     {40, 20},   {{280, 140}, {40, 20}}},
        {"centre, moved",                     {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -5},   {40, 20},   {{290, 135}, {40, 20}}},
        {"bottom-left corner, pivot there",   {0, 0},       {0, 0},       {0, 0},       {5, 5},     {40, 20},   {{105, 55}, {40, 20}}},
        {"top-right corner, pivot there",     {1, 1},       {1, 1},       {1, 1},       {-10, -10}, {40, 20},   {{450, 220}, {40, 20}}},
        {"stretched over the parent",         {0, 0},       {1, 1},       {0.5f, 0.5f}, {0, 0},     {0, 0},     {{100, 50}, {400, 200}}},
        {"stretched with a 10 px margin",     {0, 0},       {1, 1},       {0.5f, 0.5f}, {0, 0},     {-20, -20}, {{110, 60}, {380, 180}}},
        {"a bar along the top",               {0, 1},       {1, 1},       {0.5f, 1},    {0, 0},     {0, 30},    {{100, 220}, {400, 30}}},
        {"right half, pivot left",            {0.5f, 0},    {1, 1},       {0, 0.5f},    {0, 0},     {0, 0},     {{300, 50}, {200, 200}}},
    };
    // clang-format on
    SceneObject* parent = UiBuilder::CreateObject(*scene, "Parent", canvas->transform(), {0, 0}, {400, 200});
    parent->GetComponent<RectTransform>()->SetAnchoredRect({0, 0}, {300, 150}, {400, 200});
    // The expected values below all assume this parent rectangle, so the test stops here if it is
    // wrong.
    ASSERT_EQ(parent->GetComponent<RectTransform>()->rect(), (Rect{{100, 50}, {400, 200}}));
    auto* child = UiBuilder::CreateObject(*scene, "Child", parent->transform(), {0, 0}, {1, 1})
                      ->GetComponent<RectTransform>();
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One child serves all cases, so each case writes all five fields and nothing carries over
        // from the one before.
        child->anchorMin = c.anchorMin;
        child->anchorMax = c.anchorMax;
        child->pivot = c.pivot;
        child->anchoredPosition = c.anchoredPosition;
        child->sizeDelta = c.sizeDelta;
        EXPECT_EQ(child->rect(), c.expected);
        EXPECT_EQ(child->screenRect(), c.expected);
    }
}

TEST_F(RectTransformTest, TheCanvasCoversTheScreenWhateverItsAnchors) {
    auto* rect = canvas->GetComponent<RectTransform>();
    // On an ordinary element these values would give a 10 x 10 rectangle. The root canvas ignores
    // them and follows the screen size, including a change made after the first read.
    rect->SetAnchoredRect({0.5f, 0.5f}, {30, 30}, {10, 10});
    EXPECT_EQ(rect->rect(), (Rect{{0, 0}, {1000, 600}}));
    Screen::width = 800;
    EXPECT_EQ(rect->rect(), (Rect{{0, 0}, {800, 600}}));
}

TEST_F(RectTransformTest, TransformScaleAndPositionMoveTheDrawnRectButNotTheLayout) {
    SceneObject* panel = UiBuilder::CreateObject(*scene, "Panel", canvas->transform(), {0, 0}, {200, 100});
    SceneObject* badge = UiBuilder::CreateObject(*scene, "Badge", panel->transform(), {50, 0}, {20, 20});
    panel->transform().SetLocalScale({2, 2, 1});
    badge->transform().SetLocalPosition({0, 10, 0});

    // The layout centre is the panel's centre plus the 50 offset, (550, 300). Neither the scale
    // nor the local position shows up in it.
    const Rect layout{{540, 290}, {20, 20}};
    EXPECT_EQ(badge->GetComponent<RectTransform>()->rect(), layout);
    // Shifted up 10, then scaled about the panel's centre (500, 300): the centre (550, 310) lands at (600,
    // 320).
    EXPECT_EQ(panel->GetComponent<RectTransform>()->screenRect(), (Rect{{300, 200}, {400, 200}}));
    // The panel's scale doubles the badge to 40 x 40, so its corner lies 20 below and left of the
    // drawn centre (600, 320).
    EXPECT_EQ(badge->GetComponent<RectTransform>()->screenRect(), (Rect{{580, 300}, {40, 40}}));
}

}  // namespace
