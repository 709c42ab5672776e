#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "platform/base/ScopedScreen.hpp"
#include "platform/base/Screen.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Rect.hpp"
#include "platform/ui/UiBuilder.hpp"

namespace Halden {
// Readable failures for rect comparisons.
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.position.x << ", " << r.position.y << ") " << r.size.x << " x " << r.size.y;
}
}  // namespace Halden

namespace UiTest {

// A 1000 x 600 screen with one canvas in a fresh scene; input starts empty.
struct UiFixture : ::testing::Test {
    std::unique_ptr<Halden::Scene> scene = std::make_unique<Halden::Scene>("Ui");
    Halden::SceneObject* canvas = nullptr;
    Halden::ScopedScreen screen;

    void SetUp() override {
        Halden::Screen::width = 1000;
        Halden::Screen::height = 600;
        Halden::Input::Reset();
        canvas = Halden::UiBuilder::CreateCanvas(*scene, "Canvas");
    }
    void TearDown() override {
        scene.reset();
        Halden::Input::Reset();
    }
};

}  // namespace UiTest
