#pragma once
// Shared by the drawing tests: one small window with a renderer per test
// suite, and helpers to read what it drew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/backends/desktop/DesktopWindow.hpp"
#include "platform/gl/GlRenderer.hpp"
#include "platform/gl/Image.hpp"
#include "platform/render/DrawList.hpp"

namespace PlomaTest {

inline glm::u8vec4 Bytes(const glm::vec4& c) {
    return glm::u8vec4(glm::round(glm::clamp(c, 0.0f, 1.0f) * 255.0f));
}

inline bool Near(glm::u8vec4 a, glm::u8vec4 b, int tolerance = 12) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(int(a[i]) - int(b[i])) > tolerance) {
            return false;
        }
    }
    return true;
}

// Pixel at drawable coordinates with the origin at the bottom-left.
inline glm::u8vec4 At(const Halden::Image& image, int x, int y) {
    return image.At(x, image.height - 1 - y);
}

// A W x H window without multisampling (exact edges for pixel checks); the
// tests skip themselves when there is no display to open it on.
template <int W, int H>
class GlWindowTest : public ::testing::Test {
protected:
    static constexpr int WIDTH = W;
    static constexpr int HEIGHT = H;

    static void SetUpTestSuite() {
        window = std::make_unique<Halden::DesktopWindow>();
        Halden::DesktopWindowConfig config;
        config.width = W;
        config.height = H;
        config.resizable = false;
        config.vsync = false;
        config.msaaSamples = 0;
        if (!window->Open(config, why)) {
            window.reset();
            return;
        }
        renderer = std::make_unique<Halden::GlRenderer>();
        if (!renderer->Initialise(why)) {
            renderer.reset();
        }
    }
    static void TearDownTestSuite() {
        renderer.reset();
        window.reset();
    }
    void SetUp() override {
        if (window == nullptr) {
            GTEST_SKIP() << "no display to draw on (" << why << "); run under xvfb-run";
        }
        ASSERT_NE(renderer, nullptr) << why;
    }
    Halden::Image Draw() {
        renderer->Render(list, W, H);
        return renderer->ReadPixels(W, H);
    }

    static inline std::unique_ptr<Halden::DesktopWindow> window;
    static inline std::unique_ptr<Halden::GlRenderer> renderer;
    static inline std::string why;
    Halden::DrawList list;
};

}  // namespace PlomaTest
