/*
 * Runs the desktop backend on a real but invisible SDL window. One test pushes events into SDL's
 * own queue, runs a frame and compares what reaches the input sink; the other draws an overlay,
 * saves a screenshot and reads its pixels back. Nothing is translated until `RunFrame`, so events
 * are pushed first and checked after it.
 */
#include "platform/backends/desktop/DesktopBackend.hpp"
#include "platform/input/KeyCode.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/base/Application.hpp"
#include "platform/base/Screen.hpp"
#include "platform/gl/Image.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/Scene.hpp"

using namespace Halden;
using Kind = RawInputEvent::Kind;

namespace {

// The default comparison tests positions for exact equality, which works because the coordinates
// used come out exact in a float.
struct Seen {
    Kind kind;
    int pointer;
    glm::vec2 position;
    int key;
    bool operator==(const Seen&) const = default;
};

// `SDL_Event` is a union, so only the member that matches the type may be filled. Coordinates
// count from the window's top left.
void PushMouse(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

// SDL gives finger positions as fractions of the window, from 0 to 1, not in pixels.
void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

void PushKey(Uint32 type, SDL_Keycode key, bool repeat) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    SDL_PushEvent(&e);
}

// SDL's offscreen driver needs no display, only Mesa's GLES.
struct DesktopBackendTest : ::testing::Test {
    DesktopBackend backend;
    // Declared after the backend it refers to, so it is destroyed first.
    Engine engine{backend};
    std::vector<Seen> seen;

    void SetUp() override {
        DesktopWindowConfig config;
        config.videoDriver = "offscreen";
        std::string error;
        if (!backend.Open(config, error)) {
            // Skipping in `SetUp` also skips the test body, so a machine that cannot open the
            // window reports a skip, not a failure.
            GTEST_SKIP() << error;
        }
        backend.SetInputSink([this](const RawInputEvent& e) {
            const bool key = e.kind == Kind::KeyDown || e.kind == Kind::KeyUp;
            // Key events get a zero pointer and position, so the expected list need not depend on
            // what those fields hold for a key.
            seen.push_back({e.kind, key ? 0 : e.pointerId, key ? glm::vec2(0.0f) : e.position, e.key});
        });
    }
    // The quit request is static state and would otherwise carry over from the input test into the
    // next one.
    void TearDown() override { Application::CancelQuit(); }
};

TEST_F(DesktopBackendTest, TurnsMouseTouchAndArrowKeysIntoPointersAndKeys) {
    EXPECT_EQ(backend.screenSize(), glm::ivec2(540, 960));
    EXPECT_EQ(glm::ivec2(Screen::width, Screen::height), glm::ivec2(540, 960));

    RawInputEvent scripted;
    scripted.kind = Kind::PointerDown;
    scripted.pointerId = 3;
    scripted.position = {1, 2};
    // Scripted input comes out ahead of SDL's events, with its id and position unchanged.
    backend.QueueInput(scripted);

    PushMouse(SDL_MOUSEMOTION, 0, 5, 5);  // hovering is no touch
    PushMouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    PushMouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20);
    PushMouse(SDL_MOUSEMOTION, 0, 30, 40);
    PushMouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40);
    PushMouse(SDL_MOUSEMOTION, 0, 50, 50);
    PushFinger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    PushFinger(SDL_FINGERDOWN, 99, 0.25f, 0.5f);
    PushFinger(SDL_FINGERUP, 77, 0.5f, 0.25f);
    PushFinger(SDL_FINGERDOWN, 55, 1.0f, 1.0f);  // takes the lowest free id again
    PushFinger(SDL_FINGERMOTION, 99, 0.5f, 0.5f);
    PushFinger(SDL_FINGERMOTION, 12, 0.5f, 0.5f);  // a finger that never came down here
    PushKey(SDL_KEYDOWN, SDLK_LEFT, false);
    PushKey(SDL_KEYDOWN, SDLK_LEFT, true);
    PushKey(SDL_KEYDOWN, SDLK_q, false);  // not a key the game reads
    PushKey(SDL_KEYDOWN, SDLK_a, false);
    PushKey(SDL_KEYUP, SDLK_LEFT, false);
    backend.RunFrame(engine);

    // The y axis is turned to count from the bottom, and the mouse is placed at pixel centres:
    // (10, 20) becomes 10.5 and 960 - 20 - 0.5 = 939.5. A finger at (0.5, 0.25) becomes 270 and
    // 0.75 * 960 = 720. The mouse is pointer -1; finger 55 gets id 0 because finger 77 has given
    // it back.
    const std::vector<Seen> expected = {
        {Kind::PointerDown, 3, {1, 2}, 0},           {Kind::PointerDown, -1, {10.5f, 939.5f}, 0},
        {Kind::PointerMove, -1, {30.5f, 919.5f}, 0}, {Kind::PointerUp, -1, {30.5f, 919.5f}, 0},
        {Kind::PointerDown, 0, {270, 720}, 0},       {Kind::PointerDown, 1, {135, 480}, 0},
        {Kind::PointerUp, 0, {270, 720}, 0},         {Kind::PointerDown, 0, {540, 0}, 0},
        {Kind::PointerMove, 1, {270, 480}, 0},       {Kind::KeyDown, 0, {0, 0}, int(KeyCode::LeftArrow)},
        {Kind::KeyDown, 0, {0, 0}, int(KeyCode::A)}, {Kind::KeyUp, 0, {0, 0}, int(KeyCode::LeftArrow)},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(Application::quitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    backend.RunFrame(engine);
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(DesktopBackendTest, OverlaysAreDrawnOverTheSceneAndShowInTheScreenshot) {
    engine.SetScene(std::make_unique<Scene>("Empty"));
    backend.AddOverlayCollector([](Scene&, DrawList& list) {
        OverlayRect rect;
        rect.rect = {0, 0, 270, 960};  // the left half
        rect.colour = {1, 0, 0, 1};
        // A hard edge, so the pixel tested inside the rectangle is pure red.
        rect.softness = 0.0f;
        list.AddRect(rect);
    });
    backend.RunFrame(engine);
    const std::string path = ::testing::TempDir() + "ploma_desktop_backend_overlay.png";
    std::string error;
    ASSERT_TRUE(backend.WriteScreenshot(engine.scene(), path, error)) << error;
    Image image;
    ASSERT_TRUE(Image::Load(path, image, error)) << error;
    std::filesystem::remove(path);
    // Row 480 is the middle of the picture, so the check does not depend on which way up the image
    // is stored.
    EXPECT_EQ(image.At(100, 480), glm::u8vec4(255, 0, 0, 255));
    const glm::u8vec4 right = image.At(400, 480);  // the clear colour
    // Loose bounds are enough to tell the background from the overlay, whose red is 255 and blue
    // 0.
    EXPECT_LT(right.x, 200);
    EXPECT_GT(right.z, 150);
}

}  // namespace
