#include "platform/ui/CanvasScaler.hpp"

#include <cmath>
#include <string>

#include "platform/input/InputInjector.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/SafeArea.hpp"
#include "platform/ui/UiImage.hpp"
#include "tests/platform/ui/UiFixture.hpp"

using namespace Halden;
using UiTest::UiFixture;

namespace {

// A screen as a browser or a window reports it: device pixels and density.
struct ScreenCase {
    const char* name;
    glm::vec2 pixels;
    float dpi;
    bool touch;
    float scale;       // screen pixels per canvas unit
    glm::vec2 canvas;  // the screen in canvas units
};

// The reference 1080 x 1920 canvas at 3 units per dp is a 360 x 640 dp
// phone; a unit keeps its size whatever the screen's shape.
const ScreenCase SCREENS[] = {
    {"390x844 phone at 3x", {1170, 2532}, 480, true, 1.0f, {1170, 2532}},
    {"360x640 phone at 2x", {720, 1280}, 320, true, 2.0f / 3.0f, {1080, 1920}},
    {"820x1180 tablet at 2x", {1640, 2360}, 320, true, 2.0f / 3.0f, {2460, 3540}},
    {"844x390 phone on its side at 3x", {2532, 1170}, 480, true, 1.0f, {2532, 1170}},
    // Read from further away: half again as big as a phone's units.
    {"1440x900 desktop browser", {1440, 900}, 160, false, 0.5f, {2880, 1800}},
    // Smaller than the minimum canvas: the units shrink so it fits, by
    // width on a narrow screen and by height on a wide one.
    {"320x640 phone at 2x, narrower than 360 dp", {640, 1280}, 320, true, 640.0f / 1080.0f, {1080, 2160}},
    {"568x320 phone on its side at 2x", {1136, 640}, 320, true, 640.0f / 1080.0f, {1917.0f, 1080}},
    {"a 540x960 desktop window", {540, 960}, 160, false, 0.5f, {1080, 1920}},
};

struct CanvasScalerTest : UiFixture {
    CanvasScaler* scaler = nullptr;

    void SetUp() override {
        UiFixture::SetUp();
        scaler = canvas->AddComponent<CanvasScaler>();
    }
    static void Use(const ScreenCase& s) {
        Screen::width = static_cast<int>(s.pixels.x);
        Screen::height = static_cast<int>(s.pixels.y);
        Screen::dpi = s.dpi;
        Screen::hasTouchScreen = s.touch;
    }
    Canvas& root() const { return *canvas->GetComponent<Canvas>(); }
};

TEST_F(CanvasScalerTest, UnitsKeepOnePhysicalSizeAndTheMinimumCanvasAlwaysFits) {
    for (const ScreenCase& s : SCREENS) {
        SCOPED_TRACE(s.name);
        Use(s);
        EXPECT_NEAR(root().scaleFactor(), s.scale, 1e-5f);
        EXPECT_NEAR(root().size().x, s.canvas.x, 0.05f);
        EXPECT_NEAR(root().size().y, s.canvas.y, 0.05f);
        EXPECT_GE(root().size().x, 1080.0f - 0.01f);
        EXPECT_GE(root().size().y, 1080.0f - 0.01f);
        const Rect rootRect = canvas->GetComponent<RectTransform>()->screenRect();
        EXPECT_NEAR(rootRect.size.x, s.pixels.x, 0.05f);
        EXPECT_NEAR(rootRect.size.y, s.pixels.y, 0.05f);
    }
}

TEST_F(CanvasScalerTest, ABadReferenceOrDensityFallsBackInsteadOfDividingByZero) {
    EXPECT_FLOAT_EQ(CanvasScaler::ScaleFactor({1080, 1920}, 0.0f, {1000, 600}, 160), 600.0f / 1920.0f);
    EXPECT_FLOAT_EQ(CanvasScaler::ScaleFactor({0, 0}, 3.0f, {1000, 600}, 0.0f), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(CanvasScaler::ScaleFactor({1080, 1920}, 3.0f, {0, 0}, 480), 1.0f);
}

// The desktop window's density from the display's own dots per inch: the
// usual monitor keeps a point per density-independent pixel, a denser one
// grows the UI up to the cap, and a missing or absurd reading is the usual
// monitor; a window scaled by the desktop keeps at least that scale.
TEST(CanvasScalerDesktop, TheDisplaysDotsPerInchSetTheDensityUpToACap) {
    struct Case {
        const char* name;
        float displayDpi;
        float pixelsPerPoint;
        float dpi;
    };
    const Case cases[] = {
        {"usual monitor", 96, 1, 160},
        {"a little coarser", 80, 1, 160},
        {"dense laptop, no desktop scaling", 144, 1, 240},
        {"very dense panel", 400, 1, 480},
        {"unknown", 0, 1, 160},
        {"absurd reading", 5000, 1, 160},
        {"not a number", std::nanf(""), 1, 160},
        {"desktop scaled 2x", 110, 2, 320},
        {"desktop scaled 2x, dpi in pixels", 220, 2, 366.6667f},
        {"bad pixel ratio", 96, 0, 160},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(CanvasScaler::DesktopDpi(c.displayDpi, c.pixelsPerPoint), c.dpi, 1e-3f) << c.name;
    }
}

// A 144-unit button (the panels' smallest) is the same number of millimetres
// on every screen, and a tap at its drawn centre clicks it.
TEST_F(CanvasScalerTest, ElementsHaveOnePhysicalSizeAndTakeTapsWhereTheyAreDrawn) {
    EventSystem* events = scene->CreateObject("EventSystem")->AddComponent<EventSystem>();
    Button* button = UiBuilder::CreateButton(*scene, "Buy", canvas->transform(), {0, 0}, {432, 144});
    RectTransform* rect = button->sceneObject()->GetComponent<RectTransform>();
    // Pinned 60 units in from the top-left corner.
    rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
    rect->pivot = {0.0f, 1.0f};
    rect->anchoredPosition = {60.0f, -60.0f};
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    constexpr float MM_PER_INCH = 25.4f;
    for (const ScreenCase& s : SCREENS) {
        if (!s.touch || s.scale * 3.0f * Screen::DP_DPI / s.dpi < 0.999f) {
            continue;  // desktops and screens below the minimum are not to size
        }
        SCOPED_TRACE(s.name);
        Use(s);
        const Rect drawn = rect->screenRect();
        EXPECT_NEAR(drawn.size.y / s.dpi * MM_PER_INCH, 144.0f / 3.0f / 160.0f * MM_PER_INCH, 1e-3f);
        EXPECT_NEAR(drawn.size.x / drawn.size.y, 3.0f, 1e-4f);
        EXPECT_NEAR(drawn.max().y, s.pixels.y - 60.0f * s.scale, 1e-2f);

        const int before = clicks;
        InputInjector::PressTouch(1, drawn.center());
        Input::BeginFrame();
        events->Process();
        InputInjector::ReleaseTouch(1, drawn.center());
        Input::BeginFrame();
        events->Process();
        EXPECT_EQ(clicks, before + 1);
        EXPECT_TRUE(events->IsPointerOverUI(drawn.position + glm::vec2(1.0f)));
        EXPECT_FALSE(events->IsPointerOverUI(drawn.max() + glm::vec2(2.0f)));
        const glm::vec2 back = root().CanvasToScreenPoint(root().ScreenToCanvasPoint(drawn.center()));
        EXPECT_NEAR(back.x, drawn.center().x, 1e-3f);
        EXPECT_NEAR(back.y, drawn.center().y, 1e-3f);
    }
}

TEST_F(CanvasScalerTest, TheSafeAreaKeepsTopAndBottomElementsClearOfTheNotchAndHomeBar) {
    Use(SCREENS[0]);  // 390x844 at 3x
    // A notch of 47 CSS px at the top and a 34 px home bar, in device pixels.
    Screen::safeInsets = ScreenInsets{0.0f, 0.0f, 141.0f, 102.0f};
    SceneObject* safe = UiBuilder::CreateObject(*scene, "SafeArea", canvas->transform(), {0, 0}, {0, 0});
    safe->AddComponent<SafeArea>();
    UiImage* money = UiBuilder::CreateImage(*scene, "Money", safe->transform(), {0, 0}, {300, 100});
    RectTransform* top = money->rectTransform();
    top->anchorMin = top->anchorMax = top->pivot = {0.5f, 1.0f};
    UiImage* bar = UiBuilder::CreateImage(*scene, "Bar", safe->transform(), {0, 0}, {300, 100});
    RectTransform* bottom = bar->rectTransform();
    bottom->anchorMin = bottom->anchorMax = bottom->pivot = {0.5f, 0.0f};

    EXPECT_EQ(safe->GetComponent<RectTransform>()->screenRect(), (Rect{{0, 102}, {1170, 2532 - 141 - 102}}));
    EXPECT_FLOAT_EQ(top->screenRect().max().y, 2532.0f - 141.0f);
    EXPECT_FLOAT_EQ(bottom->screenRect().position.y, 102.0f);

    // The same insets on a 2x screen are fewer pixels but the same in units.
    Use(SCREENS[1]);
    Screen::safeInsets = ScreenInsets{20.0f, 20.0f, 94.0f, 68.0f};
    EXPECT_FLOAT_EQ(top->screenRect().max().y, 1280.0f - 94.0f);
    EXPECT_FLOAT_EQ(safe->GetComponent<RectTransform>()->rect().size.x, 1080.0f - 60.0f);

    Screen::safeInsets = ScreenInsets{};
    EXPECT_EQ(safe->GetComponent<RectTransform>()->screenRect(), (Rect{{0, 0}, {720, 1280}}));
}

}  // namespace
