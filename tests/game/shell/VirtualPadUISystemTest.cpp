/*
 * Drives the on-screen stick from injected touches to the events it announces. Each frame passes
 * the touch state through the touch system to the pad system, which places the paddle and stick
 * images and raises activated, moved and deactivated events that the fixture records. The tests
 * compare image positions with those events, whose ratio is the stick's offset divided by the
 * radius. Two tests raise touch events directly on the bus instead, to reach the pad system alone.
 * The pad system reads the screen's centre when it is made, so a change of screen needs new
 * systems.
 */
#include "game/shell/VirtualPadUISystem.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/Rect.hpp"

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/ECSDefinition.hpp"
#include "framework/services/touch/MultiPlatformTouchUtils.hpp"
#include "framework/services/touch/TouchSystem.hpp"
#include "framework/systems/GameState.hpp"
#include "framework/systems/MasterSystem.hpp"
#include "game/GameTypes.hpp"
#include "game/shell/VirtualPadUI.hpp"
#include "platform/base/ScopedScreen.hpp"
#include "platform/base/Screen.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputInjector.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "platform/ui/UiImage.hpp"
#include "tests/support/AllocationCounter.hpp"

using namespace Halden;
using Ploma::VirtualPadUI;
using Ploma::VirtualPadUISystem;

namespace {

// One announcement as heard on the bus: which event it was, and the stick's offset as a share of
// the radius, from -1 to 1 on each axis.
struct PadEvent {
    std::string kind;
    glm::vec2 ratio;
};

// A 1000 x 600 touch screen with a button near the bottom-left corner
// (x 50..150, y 25..75) and a hidden pad; the touch and pad systems run in
// roster order under a master system, and the pad's announcements are kept.
struct VirtualPadTest : ::testing::Test {
    static constexpr float FRAME = 1.0f / 60.0f;
    const glm::vec2 onButton{100, 50};

    Halden::ScopedScreen screen;
    std::unique_ptr<Scene> scene = std::make_unique<Scene>("Pad");
    // Borrowed from the scene, as padSystem below is borrowed from the master; each is valid only
    // as long as its owner.
    VirtualPadUI* pad = nullptr;
    Orvane::GameState state;
    std::unique_ptr<Orvane::MasterSystem> master;
    VirtualPadUISystem* padSystem = nullptr;
    std::vector<PadEvent> heard;

    void SetUp() override {
        Screen::width = 1000;
        Screen::height = 600;
        Screen::hasTouchScreen = true;
        // Input, Screen and the covering flag are global, so they are set here and do not depend
        // on which test ran before.
        Input::Reset();
        Orvane::MultiPlatformTouchUtils::isObjCovering = false;
        Ploma::InstallGameTypes();
        Orvane::ECSDefinition::Init();

        scene->CreateObject("EventSystem")->AddComponent<EventSystem>();
        SceneObject* canvas = UiBuilder::CreateCanvas(*scene, "Canvas");
        // Placed from the canvas centre: (500, 300) + (-400, -250) gives (100, 50), the point kept
        // in onButton.
        UiBuilder::CreateButton(*scene, "Sell", canvas->transform(), {-400, -250}, {100, 50});
        SceneObject* padObject =
            UiBuilder::CreateObject(*scene, "VirtualPad", canvas->transform(), {0, 0}, {0, 0});
        // Stretched over the whole canvas, so the paddle's anchored position is measured from the
        // screen's centre.
        padObject->GetComponent<RectTransform>()->Stretch();
        pad = padObject->AddComponent<VirtualPadUI>();
        pad->paddleImage =
            UiBuilder::CreateImage(*scene, "Paddle", padObject->transform(), {0, 0}, {200, 200});
        pad->stickImage = UiBuilder::CreateImage(
            *scene, "Stick", pad->paddleImage->sceneObject()->transform(), {0, 0}, {80, 80});
        // The pad must not hide the UI from the covering test.
        pad->paddleImage->raycastTarget = false;
        pad->stickImage->raycastTarget = false;
        pad->paddleImage->sceneObject()->SetActive(false);
        MakeSystems();
    }
    // The touch and pad systems, made afresh (the pad takes the screen's centre when made).
    void MakeSystems() {
        // The old systems go before new ones are made for the same pad. The bus belongs to the
        // master, so the subscriptions below have to be made again each time, while `heard` keeps
        // its contents.
        master.reset();
        std::vector<std::unique_ptr<Orvane::AGameSystem>> roster;
        roster.push_back(std::make_unique<Orvane::TouchSystem>());
        auto owned = std::make_unique<VirtualPadUISystem>(pad);
        // Taken before the ownership moves into the roster; the pointer is good until the next
        // call replaces the master.
        padSystem = owned.get();
        roster.push_back(std::move(owned));
        master = std::make_unique<Orvane::MasterSystem>(&state, std::move(roster));
        Orvane::GameEvent& bus = *master->gameEvent();
        bus.OnVirtualPadActivated.Subscribe([this](glm::vec2 r) { heard.push_back({"activated", r}); });
        bus.OnVirtualPadMoved.Subscribe([this](glm::vec2 r) { heard.push_back({"moved", r}); });
        bus.OnVirtualPadDeactivated.Subscribe([this](glm::vec2 r) { heard.push_back({"deactivated", r}); });
    }
    void TearDown() override {
        // The systems go before the scene, because the pad system works on a component the scene
        // owns.
        master.reset();
        scene.reset();
        Input::Reset();
    }

    // One turn of input and systems. A touch injected before the call is handled in it, and a
    // longer deltaTime lets time pass without running many frames.
    void Frame(float deltaTime = FRAME) {
        Input::BeginFrame();
        master->OnUpdate(deltaTime);
    }
    bool shown() const { return pad->paddleImage->sceneObject()->activeSelf(); }
    glm::vec2 paddle() const { return pad->paddleImage->rectTransform()->anchoredPosition; }
    glm::vec2 stick() const { return pad->stickImage->rectTransform()->anchoredPosition; }
    // The only announcement since the last call.
    PadEvent Single() {
        // More or fewer than one is a failure, but the test goes on: an empty list yields a "none"
        // event, as back() on it would be undefined. The list is cleared either way, so one
        // mistake does not spread to later steps.
        EXPECT_EQ(heard.size(), 1u);
        PadEvent last = heard.empty() ? PadEvent{"none", {}} : heard.back();
        heard.clear();
        return last;
    }
};

void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// One press with its moves. The touches are in screen pixels and the expected positions in canvas
// units, which are the same here because the canvas has no scaler.
struct Drag {
    const char* name;
    glm::vec2 down;
    glm::vec2 paddle;  // from the screen centre
    struct Move {
        glm::vec2 to;
        glm::vec2 stick;  // from the pad's centre
    };
    std::vector<Move> moves;
};

TEST_F(VirtualPadTest, ThePadAppearsUnderTheFingerAndTheStickStaysInsideItsRadius) {
    // The radius is 100, half the 200-unit paddle. A press at (200, 100) puts the paddle at (-300,
    // -200) from the centre (500, 300), and a move to (230, 140) puts the stick at (30, 40). Past
    // the rim only the length is cut: (100, 100) is 141.42 long and becomes (70.7107, 70.7107).
    const Drag drags[] = {
        {"dragged past the rim", {500, 300}, {0, 0}, {{{650, 300}, {100, 0}}, {{800, 300}, {100, 0}}}},
        {"off-centre, inside the rim",
         {200, 100},
         {-300, -200},
         {{{230, 140}, {30, 40}}, {{190, 100}, {-10, 0}}}},
        {"exactly on the rim", {700, 500}, {200, 200}, {{{700, 400}, {0, -100}}}},
        {"diagonally past the rim", {500, 300}, {0, 0}, {{{600, 400}, {70.7107f, 70.7107f}}}},
    };
    for (const Drag& d : drags) {
        SCOPED_TRACE(d.name);
        InputInjector::PressTouch(1, d.down);
        Frame();
        EXPECT_TRUE(shown());
        ExpectNear(paddle(), d.paddle, "paddle");
        ExpectNear(stick(), {0, 0}, "stick at begin");
        PadEvent e = Single();
        EXPECT_EQ(e.kind, "activated");
        ExpectNear(e.ratio, {0, 0}, "activated ratio");

        for (const Drag::Move& m : d.moves) {
            // The stick is measured from where the finger came down, not from the previous move:
            // going from (230, 140) to (190, 100) gives (-10, 0).
            InputInjector::MoveTouch(1, m.to);
            Frame();
            ExpectNear(stick(), m.stick, "stick");
            // A move is announced even when the stick already sits on the rim and does not shift,
            // as in the first drag's second step.
            e = Single();
            EXPECT_EQ(e.kind, "moved");
            ExpectNear(e.ratio, m.stick / 100.0f, "moved ratio");
        }

        // The end carries the last direction, and the stick is left there.
        InputInjector::ReleaseTouch(1, d.moves.back().to);
        Frame();
        EXPECT_FALSE(shown());
        e = Single();
        EXPECT_EQ(e.kind, "deactivated");
        ExpectNear(e.ratio, d.moves.back().stick / 100.0f, "deactivated ratio");
        ExpectNear(stick(), d.moves.back().stick, "stick after the end");
        Frame(0.5f);  // past the double-tap window
    }
}

// Where the finger came down decides: sliding off the button to the free point (500, 300) does not
// turn the press into a drive. The later press on free ground shows that the pad itself still
// works.
TEST_F(VirtualPadTest, APressOnTheUiNeverShowsThePad) {
    InputInjector::PressTouch(1, onButton);
    Frame();
    InputInjector::MoveTouch(1, {500, 300});
    Frame();
    InputInjector::ReleaseTouch(1, {500, 300});
    Frame();
    EXPECT_FALSE(shown());
    EXPECT_TRUE(heard.empty());

    InputInjector::PressTouch(1, {300, 300});
    Frame();
    EXPECT_TRUE(shown());
    EXPECT_EQ(Single().kind, "activated");
}

// The system taking the touch away (a browser's touch-cancel) ends the drive
// as a lift does, and the next touch starts afresh.
TEST_F(VirtualPadTest, ACancelledTouchHidesThePadAsALiftDoes) {
    InputInjector::PressTouch(1, {500, 300});
    Frame();
    InputInjector::MoveTouch(1, {550, 300});
    Frame();
    // Drops the activated and moved events, so Single() sees only what the cancel brings.
    heard.clear();
    InputInjector::CancelTouch(1);
    Frame();
    EXPECT_FALSE(shown());
    EXPECT_EQ(Single().kind, "deactivated");
    heard.clear();
    // One more frame with no touch must stay silent, so the end is announced once.
    Frame();
    EXPECT_TRUE(heard.empty());

    // A new touch id elsewhere. The stick was at (50, 0) when the drive was cancelled, so finding
    // it at zero shows that a new press resets it.
    InputInjector::PressTouch(2, {200, 100});
    Frame();
    ExpectNear(paddle(), {-300, -200}, "paddle");
    ExpectNear(stick(), {0, 0}, "stick");
    EXPECT_EQ(Single().kind, "activated");
}

TEST_F(VirtualPadTest, MovesWhileHiddenChangeNothing) {
    // Starts away from zero, so both a move and a reset to the centre would be noticed.
    pad->stickImage->rectTransform()->anchoredPosition = {20, 0};
    master->gameEvent()->onOneTouchMove(glm::vec3(900, 500, 0));
    EXPECT_FALSE(shown());
    ExpectNear(stick(), {20, 0}, "stick");
    EXPECT_TRUE(heard.empty());
}

TEST_F(VirtualPadTest, TheScreenCentreIsTakenOnce) {
    // The screen doubles after SetUp made the systems. They must still use (500, 300), so a touch
    // there puts the paddle at (0, 0); a centre taken anew would give (-500, -300).
    Screen::width = 2000;
    Screen::height = 1200;
    master->gameEvent()->onOneTouchBegin(glm::vec3(500, 300, 0));
    EXPECT_EQ(padSystem->HALF_OF_SCREENSIZE, glm::vec2(500, 300));
    ExpectNear(paddle(), {0, 0}, "paddle");
}

// On a scaled canvas the pad is measured in canvas units: it has one
// physical size, sits under the finger, and the same thumb travel in
// millimetres steers the same on every screen.
TEST_F(VirtualPadTest, ThePadHasOnePhysicalSizeAndStaysUnderTheFingerOnEveryScreen) {
    struct ScreenCase {
        const char* name;
        glm::ivec2 pixels;
        float dpi;
    };
    const ScreenCase screens[] = {
        {"390x844 phone at 3x", {1170, 2532}, 480},
        {"360x640 phone at 2x", {720, 1280}, 320},
        {"820x1180 tablet at 2x", {1640, 2360}, 320},
        {"1280x800 desktop browser", {1280, 800}, 160},
    };
    // Added once and kept for the whole loop; the button pointer stays valid too, since only the
    // systems are made again for each screen.
    scene->Find("Canvas")->AddComponent<CanvasScaler>();
    const RectTransform* button = scene->Find("Sell")->GetComponent<RectTransform>();
    for (const ScreenCase& s : screens) {
        SCOPED_TRACE(s.name);
        Screen::width = s.pixels.x;
        Screen::height = s.pixels.y;
        Screen::dpi = s.dpi;
        // Needed after the screen's size changes, because the pad system keeps the centre it read
        // when it was made.
        MakeSystems();
        // Three canvas units make one dp, and a dp is dpi / 160 pixels. At 480 dpi a unit is 1
        // pixel, at 320 it is 0.6667 and at 160 it is 0.3333.
        const float pixelsPerUnit = s.dpi / 160.0f / 3.0f;

        // A press on the button is the UI's, however the canvas is scaled.
        const glm::vec2 onSell = button->screenRect().center();
        InputInjector::PressTouch(1, onSell);
        Frame();
        InputInjector::ReleaseTouch(1, onSell);
        Frame();
        EXPECT_FALSE(shown());
        EXPECT_TRUE(heard.empty());
        // Lets the double-tap window run out, so the next press counts as a new one.
        Frame(0.5f);

        // Off-centre, 30% across and 20% up, so an error in scaling the distance from the centre
        // would show; on the first screen this is (351, 506.4).
        const glm::vec2 down = glm::vec2(s.pixels) * glm::vec2(0.3f, 0.2f);
        InputInjector::PressTouch(1, down);
        Frame();
        ASSERT_TRUE(shown());
        const Rect base = pad->paddleImage->rectTransform()->screenRect();
        ExpectNear(base.center(), down, "the base's centre, in pixels");
        // 200 units across: 200 / 3 dp, 0.4167 inch.
        EXPECT_NEAR(base.size.x / s.dpi, 200.0f / 3.0f / 160.0f, 1e-4f);

        // Half the radius's millimetres to the right, then well past the rim.
        InputInjector::MoveTouch(1, down + glm::vec2(50.0f * pixelsPerUnit, 0.0f));
        Frame();
        ExpectNear(padSystem->GetPosRatio(), {0.5f, 0.0f}, "half way");
        // 300 units up from the first point is three times the radius, so the ratio stops at 1,
        // and the knob checked below stands 100 units from the base: 66.67 pixels at 320 dpi.
        InputInjector::MoveTouch(1, down + glm::vec2(0.0f, 300.0f * pixelsPerUnit));
        Frame();
        ExpectNear(padSystem->GetPosRatio(), {0.0f, 1.0f}, "past the rim");
        const Rect knob = pad->stickImage->rectTransform()->screenRect();
        EXPECT_NEAR(knob.center().y - base.center().y, 100.0f * pixelsPerUnit, 1e-2f);
        InputInjector::ReleaseTouch(1, down);
        Frame();
        Frame(0.5f);
        // The next screen begins by expecting that nothing was heard.
        heard.clear();
    }
}

TEST_F(VirtualPadTest, SteeringFramesAllocateNothing) {
    // A first press warms up what is made once.
    InputInjector::PressTouch(1, {500, 300});
    Frame();
    InputInjector::ReleaseTouch(1, {500, 300});
    Frame();
    Frame(0.5f);
    // Room for the recorded events is made beforehand, so that the test's own list does not grow
    // inside the counted stretch.
    heard.reserve(64);
    heard.clear();

    PlomaTest::AllocationScope scope;
    InputInjector::PressTouch(1, {400, 300});
    Frame();
    // The finger goes from 410 to 600 in steps of 10. The stick reaches the rim at the tenth step,
    // so both free and held-back frames are counted.
    for (int i = 1; i <= 20; ++i) {
        InputInjector::MoveTouch(1, {400.0f + 10.0f * static_cast<float>(i), 300});
        Frame();
    }
    InputInjector::ReleaseTouch(1, {600, 300});
    Frame();
    EXPECT_EQ(scope.count(), 0u);
    // One activated, twenty moved and one deactivated. This also guards the count above: the
    // frames really did steer.
    EXPECT_EQ(heard.size(), 22u);
}

}  // namespace
