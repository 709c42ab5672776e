#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/base/ScopedScreen.hpp"
#include "platform/base/Screen.hpp"
#include "platform/gl/GlRenderer.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasRenderer.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/Font.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "platform/ui/UiImage.hpp"
#include "tests/platform/gl/GlTestWindow.hpp"

using namespace Halden;
using PlomaTest::At;
using PlomaTest::Bytes;
using PlomaTest::Near;

namespace {

const glm::vec4 CLEAR{0.35f, 0.55f, 0.85f, 1.0f};
const glm::vec4 CREAM{0.98f, 0.90f, 0.70f, 1.0f};
const glm::vec4 GOLD{1.0f, 0.82f, 0.15f, 1.0f};
const glm::vec4 GREEN{0.30f, 0.65f, 0.25f, 1.0f};

}  // namespace

// A shop card as the game shows one: a rounded cream panel pinned to the
// bottom-left corner, the price in gold over it and a green buy button.
class CanvasDrawing : public PlomaTest::GlWindowTest<320, 240> {
protected:
    void SetUp() override {
        GlWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        Screen::width = WIDTH;
        Screen::height = HEIGHT;

        SceneObject* canvas = UiBuilder::CreateCanvas(*scene, "Canvas");
        UiImage* panel = UiBuilder::CreateImage(*scene, "Panel", canvas->transform(), {0, 0}, {0, 0}, CREAM);
        // x 10..230, y 10..170
        panel->rectTransform()->SetAnchoredRect({0, 0}, {120, 90}, {220, 160});
        panel->cornerRadius = 24.0f;
        Text* price =
            UiBuilder::CreateText(*scene, "Price", *panel->transform(), {0, 45}, {200, 56}, "$ 120");
        price->SetFontSize(44.0f);
        price->color = GOLD;
        Button* buy = UiBuilder::CreateButton(*scene, "Buy", *panel->transform(), {0, -45}, {150, 50});
        UiImage* face = buy->sceneObject()->GetComponent<UiImage>();
        face->color = GREEN;
        face->cornerRadius = 25.0f;
        UiBuilder::CreateText(*scene, "Label", *buy->transform(), {0, 0}, {150, 50}, "Buy")
            ->SetFontSize(28.0f);
    }
    void TearDown() override { scene.reset(); }
    Image Draw() {
        list.Clear();
        list.camera.clearColour = CLEAR;
        CanvasRenderer::Collect(*scene, list);
        return GlWindowTest::Draw();
    }

    Halden::ScopedScreen screen;
    std::unique_ptr<Scene> scene = std::make_unique<Scene>("Shop");
};

TEST_F(CanvasDrawing, ShopCardShowsItsPanelOutlinedPriceAndButton) {
    const Image image = Draw();
    const std::string shot = ::testing::TempDir() + "ploma_canvas_drawing.png";
    std::string error;
    EXPECT_TRUE(image.WritePng(shot, error)) << error;
    std::printf("canvas drawing written to %s\n", shot.c_str());
    ASSERT_EQ(image.width, WIDTH);

    EXPECT_TRUE(Near(At(image, 120, 90), Bytes(CREAM)));   // the panel's centre, between price and button
    EXPECT_TRUE(Near(At(image, 120, 14), Bytes(CREAM)));   // low on screen: the origin is at the bottom
    EXPECT_TRUE(Near(At(image, 120, 225), Bytes(CLEAR)));  // above the panel
    EXPECT_TRUE(Near(At(image, 11, 11), Bytes(CLEAR)));    // cut off by the rounded corner
    EXPECT_TRUE(Near(At(image, 11, 90), Bytes(CREAM)));    // the straight edge reaches the side
    EXPECT_TRUE(Near(At(image, 55, 45), Bytes(GREEN)));    // the button, left of its label

    // The price's rect is x 20..220, y 107..163; looked at clear of the panel's rounded top.
    ASSERT_EQ(list.texts.size(), 2u);
    const OverlayText& money = list.texts[0];
    int gold = 0;
    int dark = 0;
    glm::ivec2 inkMin{WIDTH, HEIGHT};
    glm::ivec2 inkMax{-1, -1};
    int digitsBottom = HEIGHT;
    for (int y = 100; y < 166; ++y) {
        for (int x = 40; x < 200; ++x) {
            const glm::u8vec4 c = At(image, x, y);
            const bool fill = Near(c, Bytes(GOLD), 40);
            gold += fill;
            dark += int(c.x) + int(c.y) + int(c.z) < 200;
            if (!Near(c, Bytes(CREAM), 8)) {
                inkMin = glm::min(inkMin, glm::ivec2(x, y));
                inkMax = glm::max(inkMax, glm::ivec2(x, y));
            }
            // "20" sits right of the centre; digits stand on the baseline.
            if (fill && x > 125) {
                digitsBottom = std::min(digitsBottom, y);
            }
        }
    }
    EXPECT_GT(gold, 400) << "too little of the price's gold fill";
    EXPECT_GT(dark, 200) << "the price has no dark outline";
    EXPECT_NEAR((inkMin.x + inkMax.x) / 2.0f, 120.0f, 3.0f) << "the price is not centred";
    EXPECT_NEAR((inkMin.y + inkMax.y) / 2.0f, 135.0f, 6.0f) << "the price is not in the middle of its rect";
    EXPECT_NEAR(float(digitsBottom), money.baseline.y, 1.5f) << "the digits do not stand on the baseline";
    EXPECT_GT(inkMax.y, money.baseline.y + 25.0f) << "the glyphs hang below the baseline";
}

// The card again on a scaled canvas: authored in units for a 160 x 120
// reference at one unit per dp, drawn on a 2x screen, so every length doubles
// (corners and text included); its note wraps onto two lines.
class CanvasDrawingScaled : public PlomaTest::GlWindowTest<320, 240> {
protected:
    void SetUp() override {
        GlWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        Screen::width = WIDTH;
        Screen::height = HEIGHT;
        Screen::dpi = 320.0f;

        SceneObject* canvas = UiBuilder::CreateCanvas(*scene, "Canvas");
        auto* scaler = canvas->AddComponent<CanvasScaler>();
        scaler->referenceResolution = {160, 120};
        scaler->minimumResolution = {160, 120};
        scaler->unitsPerDp = 1.0f;
        scaler->desktopScale = 1.0f;  // the same units with or without a touch screen
        UiImage* panel = UiBuilder::CreateImage(*scene, "Panel", canvas->transform(), {0, 0}, {0, 0}, CREAM);
        // x 5..115, y 5..85 units: 10..230, 10..170 pixels
        panel->rectTransform()->SetAnchoredRect({0, 0}, {60, 45}, {110, 80});
        panel->cornerRadius = 12.0f;
        note = UiBuilder::CreateText(*scene, "Note", *panel->transform(), {0, 0}, {90, 70}, "more seeds");
        note->SetFontSize(20.0f);
        note->color = GREEN;
        note->outlineWidth = 0.0f;
        note->wrap = true;
    }
    void TearDown() override { scene.reset(); }

    Halden::ScopedScreen screen;
    std::unique_ptr<Scene> scene = std::make_unique<Scene>("Shop");
    Text* note = nullptr;
};

TEST_F(CanvasDrawingScaled, LengthsDoubleOnATwoTimesScreenAndTheNoteWraps) {
    list.Clear();
    list.camera.clearColour = CLEAR;
    CanvasRenderer::Collect(*scene, list);
    const Image image = Draw();
    const std::string shot = ::testing::TempDir() + "ploma_scaled_canvas_drawing.png";
    std::string error;
    EXPECT_TRUE(image.WritePng(shot, error)) << error;
    std::printf("scaled canvas drawing written to %s\n", shot.c_str());

    EXPECT_TRUE(Near(At(image, 120, 14), Bytes(CREAM)));   // the panel reaches 10 px up, not 5
    EXPECT_TRUE(Near(At(image, 228, 90), Bytes(CREAM)));   // and 230 px across, not 115
    EXPECT_TRUE(Near(At(image, 120, 175), Bytes(CLEAR)));  // above it
    EXPECT_TRUE(Near(At(image, 13, 13), Bytes(CLEAR)));    // a 24 px corner, not 12

    // Two lines of green ink, one over the other, each of 40 px glyphs.
    ASSERT_EQ(list.texts.size(), 2u);
    EXPECT_FLOAT_EQ(list.texts[0].pixelSize, 40.0f);
    EXPECT_GT(list.texts[0].baseline.y, list.texts[1].baseline.y + 30.0f);
    int inkRows = 0;
    int gapRows = 0;
    bool seenInk = false;
    bool inGap = false;
    for (int y = 160; y >= 20; --y) {
        bool ink = false;
        for (int x = 30; x < 210 && !ink; ++x) {
            ink = Near(At(image, x, y), Bytes(GREEN), 40);
        }
        inkRows += ink;
        if (seenInk && !ink) {
            inGap = true;
        }
        if (inGap && ink) {
            ++gapRows;  // ink again after a blank band: a second line
            inGap = false;
        }
        seenInk = seenInk || ink;
    }
    EXPECT_GT(inkRows, 40);
    EXPECT_GE(gapRows, 1) << "the note did not wrap onto a second line";
}
