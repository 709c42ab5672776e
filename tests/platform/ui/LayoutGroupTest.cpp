#include "platform/ui/LayoutGroup.hpp"

#include "platform/ui/Font.hpp"
#include "platform/ui/HorizontalLayoutGroup.hpp"
#include "platform/ui/LayoutRebuilder.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/VerticalLayoutGroup.hpp"
#include "tests/platform/ui/UiFixture.hpp"

using namespace Halden;
using UiTest::UiFixture;

namespace {

using LayoutGroupTest = UiFixture;

Rect RectOf(const Component* c) {
    return c->sceneObject()->GetComponent<RectTransform>()->rect();
}

// A money counter: an icon and an amount in a row, right-aligned, the amount
// as wide as its text.
struct Counter {
    HorizontalLayoutGroup* row = nullptr;
    UiImage* icon = nullptr;
    Text* amount = nullptr;
};

Counter MakeCounter(Scene& scene, Transform& parent) {
    Counter c;
    SceneObject* object = UiBuilder::CreateObject(scene, "Money", parent, {0, 0}, {300, 60});
    c.row = object->AddComponent<HorizontalLayoutGroup>();
    c.row->childAlignment = TextAnchor::MiddleRight;
    c.row->spacing = 10;
    c.row->padding = {5, 5, 0, 0};
    c.row->childControlWidth = true;
    c.icon = UiBuilder::CreateImage(scene, "Icon", object->transform(), {0, 0}, {40, 40});
    c.amount = UiBuilder::CreateText(scene, "Amount", object->transform(), {0, 0}, {10, 50}, "100");
    return c;
}

TEST_F(LayoutGroupTest, ARowFollowsItsLabelsNewWidthAtOnce) {
    ASSERT_NE(Font::Get(""), nullptr);
    Counter c = MakeCounter(*scene, canvas->transform());
    LayoutRebuilder::ForceRebuildLayoutImmediate(*c.row->sceneObject()->GetComponent<RectTransform>());

    // The row spans x 350..650; padded, its content ends at 645.
    const float narrow = c.amount->preferredWidth();
    EXPECT_FLOAT_EQ(RectOf(c.amount).size.x, narrow);
    EXPECT_FLOAT_EQ(RectOf(c.amount).max().x, 645);
    EXPECT_FLOAT_EQ(RectOf(c.icon).position.x, 645 - narrow - 10 - 40);
    // Heights are kept and centred in the row (y 270..330).
    EXPECT_EQ(RectOf(c.icon).position.y, 280);
    EXPECT_EQ(RectOf(c.icon).size, glm::vec2(40, 40));
    EXPECT_FLOAT_EQ(RectOf(c.amount).position.y, 275);

    c.amount->SetText("100000");
    const float wide = c.amount->preferredWidth();
    ASSERT_GT(wide, narrow);
    EXPECT_FLOAT_EQ(RectOf(c.amount).size.x, wide);
    EXPECT_FLOAT_EQ(RectOf(c.amount).max().x, 645);
    EXPECT_FLOAT_EQ(RectOf(c.icon).position.x, 645 - wide - 50);
}

TEST_F(LayoutGroupTest, NestedGroupsFollowALabelInTheInnerOne) {
    ASSERT_NE(Font::Get(""), nullptr);
    SceneObject* column = UiBuilder::CreateObject(*scene, "Column", canvas->transform(), {0, 0}, {600, 400});
    auto* columnGroup = column->AddComponent<VerticalLayoutGroup>();
    columnGroup->childControlWidth = true;
    Counter c = MakeCounter(*scene, column->transform());
    c.row->padding = {};

    c.amount->SetText("1234567");
    // The row asks for icon + spacing + text, and the column gives it that at once.
    EXPECT_FLOAT_EQ(RectOf(c.row).size.x, 40 + 10 + c.amount->preferredWidth());
    EXPECT_FLOAT_EQ(RectOf(c.amount).max().x, RectOf(c.row).max().x);
}

TEST_F(LayoutGroupTest, AColumnStacksActiveChildrenFromTheTop) {
    SceneObject* column = UiBuilder::CreateObject(*scene, "Column", canvas->transform(), {0, 0}, {300, 400});
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    group->padding = {0, 0, 20, 0};
    group->spacing = 5;
    group->childAlignment = TextAnchor::UpperCenter;
    UiImage* a = UiBuilder::CreateImage(*scene, "A", column->transform(), {0, 0}, {100, 30});
    UiImage* hidden = UiBuilder::CreateImage(*scene, "Hidden", column->transform(), {0, 0}, {100, 30});
    UiImage* b = UiBuilder::CreateImage(*scene, "B", column->transform(), {0, 0}, {200, 40});
    hidden->sceneObject()->SetActive(false);
    group->SetLayout();

    // The column spans y 100..500; 20 px free at the top.
    EXPECT_EQ(RectOf(a), (Rect{{450, 450}, {100, 30}}));
    EXPECT_EQ(RectOf(b), (Rect{{400, 405}, {200, 40}}));

    // A child switched on leaves no trace but is laid out by the next frame's pass.
    hidden->sceneObject()->SetActive(true);
    group->LateUpdate(0.0f);
    EXPECT_EQ(RectOf(hidden), (Rect{{450, 415}, {100, 30}}));
    EXPECT_EQ(RectOf(b), (Rect{{400, 370}, {200, 40}}));
}

}  // namespace
