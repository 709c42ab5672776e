/*
 * Moves a harvester in front of a fixed camera and checks, after each call to Follow(), where its
 * label is drawn, whether the canvas still draws it and whether a tap lands on it. The expected
 * place is worked out from the camera's projection alone, so it checks the label's way through
 * canvas scale, safe area and pivot independently. Each test changes the target first and then
 * calls Follow(), since the checks read what that call left behind.
 */
#include "platform/ui/WorldLabel.hpp"

#include <vector>

#include "platform/render/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/SafeArea.hpp"
#include "platform/ui/Text.hpp"
#include "tests/platform/ui/UiFixture.hpp"

using namespace Halden;
using UiTest::UiFixture;

namespace {

// A 390x844 phone at 3x looking down at a harvester; its load label sits in
// the safe area (a notch at the top), 2 units over the vehicle and 40
// canvas units higher still.
struct WorldLabelTest : UiFixture {
    Camera* camera = nullptr;
    SceneObject* harvester = nullptr;
    WorldLabel* label = nullptr;
    RectTransform* labelRect = nullptr;
    EventSystem* events = nullptr;

    void SetUp() override {
        UiFixture::SetUp();
        Screen::width = 1170;
        Screen::height = 2532;
        Screen::dpi = 480;
        Screen::hasTouchScreen = true;  // a phone
        Screen::safeInsets = ScreenInsets{0, 0, 141, 102};
        Scene::SetCurrent(scene.get());
        canvas->AddComponent<CanvasScaler>();
        events = scene->CreateObject("EventSystem")->AddComponent<EventSystem>();

        SceneObject* rig = scene->CreateObject("Main Camera");
        // From 12 up and 10 back, a 50 degree pitch meets the ground 12 / tan(50), about 10.1
        // units ahead, so the origin lies near the middle of the view.
        rig->transform().SetPosition({0, 12, -10});
        rig->transform().SetEulerAngles({50, 0, 0});
        camera = rig->AddComponent<Camera>();
        harvester = scene->CreateObject("Harvester");

        // The label hangs under the inset safe area and not under the canvas itself, so a
        // placement that took its parent for the full screen would miss the expected pixel.
        SceneObject* safe = UiBuilder::CreateObject(*scene, "SafeArea", canvas->transform(), {0, 0}, {0, 0});
        safe->AddComponent<SafeArea>();
        Text* text = UiBuilder::CreateText(*scene, "Load", safe->transform(), {0, 0}, {300, 90}, "12 / 15");
        label = text->sceneObject()->AddComponent<WorldLabel>();
        label->target = &harvester->transform();
        label->worldOffset = {0, 2, 0};
        label->screenOffset = {0, 40};
        labelRect = text->rectTransform();
        labelRect->pivot = {0.5f, 0.0f};  // the label stands on the point
    }
    void TearDown() override {
        // Cleared before the base tears down, so the pointer set in SetUp is not left to the next
        // test.
        Scene::SetCurrent(nullptr);
        UiFixture::TearDown();
    }
    // Where the label's pivot must be drawn, in screen pixels.
    glm::vec2 Expected() const {
        // Read from the harvester's position at the time of the call, so it is only comparable
        // once Follow() has run for that position.
        const glm::vec3 s =
            camera->WorldToScreenPoint(harvester->transform().position() + label->worldOffset);
        return glm::vec2(s) + label->screenOffset * 1.0f;  // 1 pixel per unit at 3x
    }
    glm::vec2 DrawnPivot() const {
        const Rect r = labelRect->screenRect();
        return r.position + labelRect->pivot * r.size;
    }
    // The load text is the only graphic this setup adds, so an empty list means the label was left
    // out.
    bool Drawn() const {
        std::vector<Graphic*> graphics;
        canvas->GetComponent<Canvas>()->GetGraphicsInDrawOrder(graphics);
        return !graphics.empty();
    }
};

TEST_F(WorldLabelTest, TheLabelFollowsItsVehicleAcrossTheScreen) {
    const glm::vec3 route[] = {{0, 0, 0}, {4, 0, 3}, {-5, 0, 8}, {2.5f, 0, -2}};
    // A point off the screen, so the first stop also has something to differ from.
    glm::vec2 previous{-1.0f};
    for (const glm::vec3& p : route) {
        SCOPED_TRACE(p.x);
        harvester->transform().SetPosition(p);
        label->Follow();
        // An assertion, as the position checks below mean nothing for a label that is off the
        // screen.
        ASSERT_TRUE(label->onScreen());
        EXPECT_TRUE(Drawn());
        const glm::vec2 drawn = DrawnPivot();
        EXPECT_NEAR(drawn.x, Expected().x, 0.01f);
        EXPECT_NEAR(drawn.y, Expected().y, 0.01f);
        EXPECT_NE(drawn, previous);
        previous = drawn;
        // It takes taps where it is drawn, as any other element.
        EXPECT_TRUE(events->IsPointerOverUI(labelRect->screenRect().center()));
    }
}

TEST_F(WorldLabelTest, BehindTheCameraOrWithoutATargetTheLabelIsNeitherDrawnNorHit) {
    // The rig stands at z = -10 and looks towards +z, so this is 20 units behind it. Such a point
    // can still project to plausible screen coordinates, so x and y alone would not reveal it.
    harvester->transform().SetPosition({0, 0, -30});  // behind the rig
    label->Follow();
    EXPECT_FALSE(label->onScreen());
    EXPECT_FALSE(Drawn());
    EXPECT_FALSE(events->IsPointerOverUI(labelRect->screenRect().center()));

    // Being hidden must not last: the same label has to return once its target is in view.
    harvester->transform().SetPosition({0, 0, 2});
    label->Follow();
    EXPECT_TRUE(label->onScreen());
    EXPECT_TRUE(Drawn());

    label->target = nullptr;
    label->Follow();
    EXPECT_FALSE(Drawn());
}

}  // namespace
