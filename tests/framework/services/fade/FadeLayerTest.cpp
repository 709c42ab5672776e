/*
 * Runs fades frame by frame on an engine with fixed frame times and checks opacity, visibility and
 * the end of the routine after each frame. The overlay object carries both the canvas group and
 * the fade layer, and a separate host object runs the routine. A fade starts from the current or
 * clear opacity, follows the summed frame times, and ends one frame after it reaches its goal.
 * ForceOverlay is checked apart, as it acts without a frame.
 */
#include "framework/services/fade/FadeLayer.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/runtime/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/CanvasGroup.hpp"

using Orvane::FadeLayer;

namespace {

// Adds nothing of its own: it exists to run routines from an object other than the overlay, which
// a test hides and shows.
struct Host : Halden::ComponentBase<Host, Halden::Behaviour> {};

// Starts the fade inside a frame's routine pass, as the game manager does.
Halden::Routine FadeNextFrame(FadeLayer* layer, bool in, float period) {
    co_await Halden::NextFrame{};
    if (in) {
        co_await layer->FadeIn(period);
    } else {
        co_await layer->FadeOut(period);
    }
}

class FadeLayerTest : public ::testing::Test {
protected:
    // The engine takes ownership of the scene, and the scene must be set before objects can be
    // created through it. The plain pointers kept here stay usable while the engine keeps that
    // scene.
    void SetUp() override {
        engine.SetScene(std::make_unique<Halden::Scene>("Test"));
        Halden::SceneObject* overlay = engine.scene()->CreateObject("FadeLayer");
        group = overlay->AddComponent<Halden::CanvasGroup>();
        layer = overlay->AddComponent<FadeLayer>();
        layer->canvasGroup = group;
        host = engine.scene()->CreateObject("Manager")->AddComponent<Host>();
    }

    Halden::Engine engine;
    Halden::CanvasGroup* group = nullptr;
    FadeLayer* layer = nullptr;
    Host* host = nullptr;
};

}  // namespace

TEST_F(FadeLayerTest, OpacityFollowsTheSummedFrameTimesAndEndsOneFrameLater) {
    struct Case {
        const char* name;
        bool in;
        float startAlpha;
        std::vector<float> alphas;  // after each 0.08 s frame
        bool activeAtEnd;
    };
    // With a period of 0.3, the first frame from opaque gives 1 - 0.08 / 0.3 = 0.7333, and from
    // half that is scaled to 0.3667. After four frames the sum is 0.32, past the period, so
    // opacity stops at exactly 0 or 1. The fifth frame only ends the fade.
    const Case cases[] = {
        {"in from opaque", true, 1.0f, {0.7333f, 0.4667f, 0.2f, 0.0f, 0.0f}, false},
        {"in from half", true, 0.5f, {0.3667f, 0.2333f, 0.1f, 0.0f, 0.0f}, false},
        {"out from clear", false, 0.0f, {0.2667f, 0.5333f, 0.8f, 1.0f, 1.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        group->alpha = c.startAlpha;
        layer->sceneObject()->SetActive(!c.in);  // a fade shows the overlay whatever it was
        const Halden::RoutineHandle fade = host->StartRoutine(FadeNextFrame(layer, c.in, 0.3f));
        for (std::size_t frame = 0; frame < c.alphas.size(); ++frame) {
            engine.Tick(0.08f);
            EXPECT_NEAR(group->alpha, c.alphas[frame], 1e-3f) << "frame " << frame + 1;
            const bool last = frame + 1 == c.alphas.size();
            // The routine still runs in the frame that reaches the final opacity. One frame later
            // it ends, and only then does a fade in hide the overlay.
            EXPECT_EQ(fade.IsRunning(), !last) << "frame " << frame + 1;
            EXPECT_EQ(layer->sceneObject()->activeSelf(), last ? c.activeAtEnd : true)
                << "frame " << frame + 1;
        }
    }
}

TEST_F(FadeLayerTest, ForceOverlayShowsAHiddenOverlayOpaqueAtOnce) {
    group->alpha = 0.0f;
    layer->sceneObject()->SetActive(false);
    // No Tick follows, so the overlay must be shown and opaque by the time the call returns.
    layer->ForceOverlay();
    EXPECT_TRUE(layer->sceneObject()->activeSelf());
    EXPECT_EQ(group->alpha, 1.0f);
}
