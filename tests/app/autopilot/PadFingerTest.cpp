#include "app/autopilot/PadFinger.hpp"

#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "app/autopilot/AutopilotView.hpp"

using namespace PlomaApp;
using Kind = Halden::RawInputEvent::Kind;

namespace {

struct Recorded {
    std::vector<Halden::RawInputEvent> events;
    PadFinger::Sink sink() {
        return [this](const Halden::RawInputEvent& e) { events.push_back(e); };
    }
};

AutopilotView Screen(float scale) {
    AutopilotView view;
    view.screen = {540, 960};
    view.canvasScale = scale;
    return view;
}

// The pad measures its radius in canvas units: on a canvas drawn at a third
// of a pixel per unit, a full stick is a third as many pixels away.
TEST(PadFingerTest, HoldsTheStickInCanvasUnitsScaledToScreenPixels) {
    struct Case {
        float scale;
        float deflection;
        float pixels;  // expected distance of the finger from where it went down
    };
    for (const Case c : {Case{1.0f, 1.0f, 125.0f}, Case{1.0f / 3.0f, 1.0f, 125.0f / 3.0f},
                         Case{2.0f, 0.5f, 100.0f}, Case{1.0f, 0.01f, 1.0f}}) {
        SCOPED_TRACE(c.scale);
        Recorded r;
        PadFinger finger(0);
        const AutopilotView view = Screen(c.scale);
        finger.Frame(r.sink());
        finger.Steer({0.0f, 1.0f}, c.deflection, view, r.sink());  // down at the bottom centre
        finger.Frame(r.sink());
        finger.Steer({0.0f, 1.0f}, c.deflection, view, r.sink());
        ASSERT_EQ(r.events.size(), 2u);
        EXPECT_EQ(r.events[0].kind, Kind::PointerDown);
        EXPECT_EQ(r.events[0].position, glm::vec2(270.0f, 192.0f));
        EXPECT_EQ(r.events[1].kind, Kind::PointerMove);
        EXPECT_NEAR(glm::distance(r.events[1].position, r.events[0].position), c.pixels, 1e-3f);
        // Up on the screen is +z on the ground.
        EXPECT_GT(r.events[1].position.y, r.events[0].position.y);
    }
}

// The touch layer would read a lift and a press in one frame as one touch.
TEST(PadFingerTest, NeverLiftsAndPressesInTheSameFrame) {
    Recorded r;
    PadFinger finger(-1);
    const AutopilotView view = Screen(1.0f);
    finger.Steer({1.0f, 0.0f}, 1.0f, view, r.sink());
    finger.Frame(r.sink());
    finger.Tap({500.0f, 900.0f}, r.sink());  // lifts the stick; the tap waits a frame
    ASSERT_EQ(r.events.size(), 2u);
    EXPECT_EQ(r.events[1].kind, Kind::PointerUp);
    finger.Frame(r.sink());
    finger.Tap({500.0f, 900.0f}, r.sink());
    ASSERT_EQ(r.events.size(), 3u);
    EXPECT_EQ(r.events[2].kind, Kind::PointerDown);
    EXPECT_EQ(r.events[2].pointerId, -1);
    for (int i = 0; i < PadFinger::TAP_FRAMES; ++i) {
        finger.Frame(r.sink());
    }
    ASSERT_EQ(r.events.size(), 4u);
    EXPECT_EQ(r.events[3].kind, Kind::PointerUp);
    finger.Steer({1.0f, 0.0f}, 1.0f, view, r.sink());  // lifted this frame: no press yet
    EXPECT_EQ(r.events.size(), 4u);
    finger.Frame(r.sink());
    finger.Steer({1.0f, 0.0f}, 1.0f, view, r.sink());
    ASSERT_EQ(r.events.size(), 5u);
    EXPECT_EQ(r.events[4].kind, Kind::PointerDown);
}

}  // namespace
