#pragma once
#include <deque>

#include "platform/runtime/Backend.hpp"

namespace Halden {

// No window and no device: a fixed frame time, a pretend screen and input
// that tests queue up. Runs repeat exactly, so tests and benchmarks can rely
// on frame counts. It never waits: Application::targetFrameRate does not
// pace it, the frame time does.
class HeadlessBackend final : public Backend {
public:
    struct Settings {
        float frameTime = 1.0f / 60.0f;
        glm::ivec2 screenSize{1080, 1920};  // a portrait phone
        bool touchScreen = true;
        float dpi = 0.0f;  // 0 leaves Screen::dpi as it is
    };

    // Sets Halden::Screen to the pretend screen. Queued input is delivered
    // when the engine polls at the start of each frame.
    HeadlessBackend();
    explicit HeadlessBackend(Settings settings);

    // Runs `count` frames of `engine` (whose host this is), fewer if the game
    // asks to quit; returns how many ran.
    int RunFrames(Engine& engine, int count);

    // Delivered at the start of the next frame.
    void QueueInput(const RawInputEvent& event) { queued_.push_back(event); }

    int presentedFrames() const { return presented_; }
    const Settings& settings() const { return settings_; }

    std::string_view name() const override { return "headless"; }
    glm::ivec2 screenSize() const override { return settings_.screenSize; }
    bool hasTouchScreen() const override { return settings_.touchScreen; }
    void PollInput() override;
    // Nothing to draw on; a screenshot of a headless run draws offscreen.
    void Render(Scene*) override {}
    void Present() override { ++presented_; }
    float NextFrameTime() override { return settings_.frameTime; }

private:
    Settings settings_;
    std::deque<RawInputEvent> queued_;
    int presented_ = 0;
};

}  // namespace Halden
