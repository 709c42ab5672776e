/*
 * Gives the touch tests a fixed screen, a scene with one button, and a TouchSystem whose bus
 * announcements are recorded as text. A test injects input, calls Frame to pass it through Input
 * and the touch system, then compares Heard with the expected lines. Screen, Input and
 * MultiPlatformTouchUtils keep static state, so SetUp puts it into a known condition before
 * anything is built.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "framework/bus/GameEvent.hpp"
#include "framework/services/touch/MultiPlatformTouchUtils.hpp"
#include "framework/services/touch/TouchSystem.hpp"
#include "platform/base/ScopedScreen.hpp"
#include "platform/base/Screen.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/UiBuilder.hpp"

namespace TouchTest {

// A 1000 x 600 touch screen with an event system and a button in the middle
// (x 450..550, y 275..325), and a touch system on a bus whose every touch
// announcement is written down as "<kind> x,y".
struct TouchFixture : ::testing::Test {
    static constexpr float FRAME = 1.0f / 60.0f;
    const glm::vec2 onButton{500, 300};

    Halden::ScopedScreen screen;
    std::unique_ptr<Halden::Scene> scene = std::make_unique<Halden::Scene>("Touch");
    Halden::EventSystem* events = nullptr;
    // Declared before `touch`, which keeps a pointer to it, so the bus is destroyed after the
    // system that uses it.
    Orvane::GameEvent bus;
    Orvane::TouchSystem touch;
    std::vector<std::string> heard;

    void SetUp() override {
        Halden::Screen::width = 1000;
        Halden::Screen::height = 600;
        Halden::Screen::hasTouchScreen = true;
        Halden::Input::Reset();
        // These statics outlive a test; a covering flag left true by an earlier one could silence
        // the first press here.
        Orvane::MultiPlatformTouchUtils::isObjCovering = false;
        Orvane::MultiPlatformTouchUtils::TouchPosition = glm::vec3(0.0f);
        Orvane::MultiPlatformTouchUtils::PreviousPosition = glm::vec3(0.0f);

        events = scene->CreateObject("EventSystem")->AddComponent<Halden::EventSystem>();
        Halden::SceneObject* canvas = Halden::UiBuilder::CreateCanvas(*scene, "Canvas");
        // Offset 0,0 puts the button at the canvas centre, 500,300 on this screen, which is the
        // point `onButton` names.
        Halden::UiBuilder::CreateButton(*scene, "Button", canvas->transform(), {0, 0}, {100, 50});

        // The bus is assigned before SetupEvents. Tests that switch touch off through the bus
        // depend on this wiring.
        touch.gameEvent = &bus;
        touch.SetupEvents();
        Listen(bus.onOneTouchBegin, "begin");
        Listen(bus.onOneTouchMove, "move");
        Listen(bus.onOneTouchStayed, "stay");
        Listen(bus.onOneTouchEnded, "end");
        Listen(bus.onOneTouchCanceled, "cancel");
        Listen(bus.onDoubleTouch, "double");
        Listen(bus.onLongTouchBegin, "long");
    }
    void TearDown() override {
        scene.reset();
        Halden::Input::Reset();
    }

    // One frame: the input that arrived, then the touch system's step.
    void Frame(float deltaTime = FRAME) {
        // BeginFrame must come first: it makes the injected input current, and OnUpdate would
        // otherwise work on the previous frame's touches.
        Halden::Input::BeginFrame();
        touch.OnUpdate(deltaTime);
    }
    // What was announced since the last call.
    std::vector<std::string> Heard() {
        // Swapping with an empty vector returns the lines and clears the record in one step, so a
        // second call without new frames gives an empty list.
        std::vector<std::string> out;
        out.swap(heard);
        return out;
    }

private:
    void Listen(Orvane::Notification<glm::vec3>& notification, const char* kind) {
        // Capturing `this` is sound because the bus is a member of the same fixture. Coordinates
        // are cut to whole pixels, so tests should use whole-number positions.
        notification.Subscribe([this, kind](glm::vec3 p) {
            EXPECT_EQ(p.z, 0.0f) << kind;
            heard.push_back(std::string(kind) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                            std::to_string(static_cast<int>(p.y)));
        });
    }
};

using Lines = std::vector<std::string>;

}  // namespace TouchTest
