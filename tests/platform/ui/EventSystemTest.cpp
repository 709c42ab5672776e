/*
 * Feeds simulated touches and mouse clicks to a small UI and checks which presses end up as clicks
 * on its button. Input takes two steps: InputInjector queues it, then Frame lets it arrive through
 * Input::BeginFrame before EventSystem::Process looks at it, so nothing fed shows an effect until
 * a frame has run. A click is visible in two places, the counter raised by a bound listener and
 * the flag object switched off by an authored call. Tests change groups, siblings, canvases or the
 * button itself between taps and compare those two.
 */
#include "platform/ui/EventSystem.hpp"

#include "platform/input/InputInjector.hpp"
#include "platform/scene/EventList.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/UiImage.hpp"
#include "tests/platform/ui/UiFixture.hpp"

using namespace Halden;
using UiTest::UiFixture;

namespace {

// A panel in the middle of the screen with a button on it; the button
// covers x 450..550, y 275..325.
struct EventSystemTest : UiFixture {
    EventSystem* events = nullptr;
    SceneObject* panel = nullptr;
    Button* button = nullptr;
    SceneObject* flag = nullptr;  // an authored click switches it off
    int clicks = 0;

    const glm::vec2 onButton{500, 300};
    const glm::vec2 onPanelOnly{420, 300};
    const glm::vec2 offUi{100, 100};

    void SetUp() override {
        UiFixture::SetUp();
        // The authored call below names its operation by the string "SetActive", so the built-in
        // operations are registered before a click can run it.
        EventOperations::RegisterBuiltins();
        events = scene->CreateObject("EventSystem")->AddComponent<EventSystem>();
        panel =
            UiBuilder::CreateImage(*scene, "Panel", canvas->transform(), {0, 0}, {200, 100})->sceneObject();
        button = UiBuilder::CreateButton(*scene, "Buy", panel->transform(), {0, 0}, {100, 50});
        flag = scene->CreateObject("Flag");
        button->onClick.authored.calls.push_back({flag, "SetActive", "false"});
        button->onClick.AddListener([this] { ++clicks; });
    }

    // One frame: what was fed arrives, then the event system looks at it.
    void Frame() {
        Input::BeginFrame();
        events->Process();
    }
    // Press, move and release each get a frame of their own. The fourth frame feeds nothing new; a
    // click that fired again late would still be counted, which the exact counts in the tests rely
    // on.
    void Tap(glm::vec2 down, glm::vec2 up) {
        InputInjector::PressTouch(1, down);
        Frame();
        InputInjector::MoveTouch(1, up);
        Frame();
        InputInjector::ReleaseTouch(1, up);
        Frame();
        Frame();
    }
};

TEST_F(EventSystemTest, AClickRunsAuthoredAndBoundActionsOnce) {
    Tap(onButton, onButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(flag->activeSelf());

    // The mouse clicks the same way, even pressed and released between two frames.
    flag->SetActive(true);
    InputInjector::PressMouse(onButton);
    InputInjector::ReleaseMouse(onButton);
    Frame();
    // Press and release were fed together but are seen in separate frames: the first frame only
    // shows the press, so the count stays at 1 until the second.
    EXPECT_EQ(clicks, 1);
    Frame();
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(flag->activeSelf());
}

TEST_F(EventSystemTest, APressMustStartAndEndOnTheButton) {
    Tap(onButton, onPanelOnly);
    Tap(onPanelOnly, onButton);
    Tap(offUi, onButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(flag->activeSelf());

    InputInjector::PressTouch(2, onButton);
    Frame();
    EXPECT_EQ(events->pressedButton(2), button);
    // A cancelled touch ends the press without a click, even though it never left the button.
    InputInjector::CancelTouch(2);
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(events->pressedButton(2), nullptr);
}

TEST_F(EventSystemTest, GroupSwitchesDecideHitsAndClicks) {
    // Covering and clicking are separate answers: a group that is not interactable still stops the
    // pointer, but its button does not click.
    struct SwitchCase {
        const char* name;
        float alpha;
        bool interactable;
        bool blocksRaycasts;
        bool overUi;  // at the button
        bool clicks;
    };
    const std::vector<SwitchCase> cases = {
        {"all on", 1.0f, true, true, true, true},
        {"not interactable: still covers, no click", 1.0f, false, true, true, false},
        {"lets hits through", 1.0f, true, false, false, false},
        {"fully transparent", 0.0f, true, true, false, false},
        {"half transparent", 0.5f, true, true, true, true},
    };
    // The group sits on the panel and governs the button below it too, so both points give the
    // same answer in each case.
    auto* group = panel->AddComponent<CanvasGroup>();
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        group->alpha = c.alpha;
        group->interactable = c.interactable;
        group->blocksRaycasts = c.blocksRaycasts;
        // The counter runs on across taps, so each case starts it from zero.
        clicks = 0;
        EXPECT_EQ(events->IsPointerOverUI(onButton), c.overUi);
        EXPECT_EQ(events->IsPointerOverUI(onPanelOnly), c.overUi);
        EXPECT_FALSE(events->IsPointerOverUI(offUi));
        Tap(onButton, onButton);
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
    }
}

TEST_F(EventSystemTest, AGroupThatIgnoresItsParentsStandsAlone) {
    panel->AddComponent<CanvasGroup>()->interactable = false;
    auto* own = button->sceneObject()->AddComponent<CanvasGroup>();
    // The button's own group allows clicks, yet the panel's still forbids them: groups combine up
    // the hierarchy until one ignores its parents.
    Tap(onButton, onButton);
    EXPECT_EQ(clicks, 0);
    own->ignoreParentGroups = true;
    Tap(onButton, onButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, WhatIsDrawnOnTopTakesThePress) {
    // A later sibling draws over the button and swallows the tap...
    UiImage* cover = UiBuilder::CreateImage(*scene, "Cover", panel->transform(), {0, 0}, {200, 100});
    std::vector<RaycastResult> hits;
    events->RaycastAll({1, onButton}, hits);
    // Hits come topmost first: the cover, then the button, and the panel behind both at the end.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].graphic, cover);
    EXPECT_EQ(hits[2].sceneObject, panel);
    Tap(onButton, onButton);
    EXPECT_EQ(clicks, 0);

    // ...unless it is not a raycast target; and a higher canvas covers this one.
    cover->raycastTarget = false;
    Tap(onButton, onButton);
    EXPECT_EQ(clicks, 1);
    SceneObject* top = UiBuilder::CreateCanvas(*scene, "Fade", 10);
    SceneObject* overlay = UiBuilder::CreateFullScreenOverlay(*scene, "Overlay", top->transform());
    // The overlay fills the screen, so even a point clear of the panel now counts as over UI.
    EXPECT_TRUE(events->IsPointerOverUI(offUi));
    Tap(onButton, onButton);
    EXPECT_EQ(clicks, 1);
    overlay->SetActive(false);
    Tap(onButton, onButton);
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, ButtonsThatCannotBePressedDoNotClick) {
    button->interactable = false;
    Tap(onButton, onButton);
    // Restored before the component is disabled, so the second tap tests the disabled state alone.
    button->interactable = true;
    button->SetEnabled(false);
    Tap(onButton, onButton);
    EXPECT_EQ(clicks, 0);

    // A button switched off between press and release forgets the press.
    button->SetEnabled(true);
    InputInjector::PressTouch(1, onButton);
    Frame();
    // Both switches fall between two frames, so Process never sees the button inactive; the
    // deactivation itself has to drop the press.
    button->sceneObject()->SetActive(false);
    button->sceneObject()->SetActive(true);
    InputInjector::ReleaseTouch(1, onButton);
    Frame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, TheCurrentEventSystemIsTheLastEnabledOne) {
    EXPECT_EQ(EventSystem::current(), events);
    events->SetEnabled(false);
    // This is the only event system in the scene, so disabling it leaves no current one rather
    // than a stale pointer.
    EXPECT_EQ(EventSystem::current(), nullptr);
    events->SetEnabled(true);
    EXPECT_EQ(EventSystem::current(), events);
}

}  // namespace
