/*
 * Proves that a UI frame makes no heap allocation once its buffers have grown. A lambda plays one
 * frame, from injected touch through events and layout to reading the draw list, and four frames
 * make one tap. The same eight frames run twice: first to warm up, then inside an AllocationScope.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/input/InputInjector.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Font.hpp"
#include "platform/ui/HorizontalLayoutGroup.hpp"
#include "platform/ui/Text.hpp"
#include "tests/platform/ui/UiFixture.hpp"
#include "tests/support/AllocationCounter.hpp"

using namespace Halden;
using UiTest::UiFixture;

namespace {

using UiFrameTest = UiFixture;

// The work of a frame in play: input, a tap on a button that updates a
// counter's label, the layout pass and what a renderer reads.
TEST_F(UiFrameTest, ASteadyFrameAllocatesNothing) {
    ASSERT_NE(Font::Get(""), nullptr);
    auto* events = scene->CreateObject("EventSystem")->AddComponent<EventSystem>();
    SceneObject* row = UiBuilder::CreateObject(*scene, "Money", canvas->transform(), {0, 200}, {400, 60});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    // The row sets the label's width from its text, so each new amount also gives the layout pass
    // real work.
    group->childControlWidth = true;
    Text* amount = UiBuilder::CreateText(*scene, "Amount", row->transform(), {0, 0}, {10, 60}, "100000");
    Button* button = UiBuilder::CreateButton(*scene, "Add", canvas->transform(), {0, 0}, {100, 100});
    int money = 100000;
    std::string digits;
    digits.reserve(16);
    button->onClick.AddListener([&] {
        money += 10;
        digits = std::to_string(money);  // fits the reserved room
        amount->SetText(digits);
    });
    std::vector<Graphic*> drawn;
    // Reserved up front, and cleared rather than rebuilt each frame, so filling the list reuses
    // the same storage.
    drawn.reserve(16);

    const auto frame = [&](int step) {
        switch (step % 4) {
            case 0:
                // The screen's centre, inside the 100 x 100 button. The later move of (2, 1)
                // pixels still has to count as a tap.
                InputInjector::PressTouch(1, {500, 300});
                break;
            case 1:
                InputInjector::MoveTouch(1, {502, 301});
                break;
            case 2:
                InputInjector::ReleaseTouch(1, {502, 301});
                break;
            default:
                break;
        }
        Input::BeginFrame();
        events->Process();
        // Runs after the events so that a label changed by this frame's tap is laid out in the
        // same frame.
        group->LateUpdate(0.0f);
        drawn.clear();
        canvas->GetComponent<Canvas>()->GetGraphicsInDrawOrder(drawn);
        for (const TextRun& run : amount->runs()) {
            (void)amount->RunBaseline(run);
        }
    };
    for (int i = 0; i < 8; ++i) {
        frame(i);
    }
    // Eight frames are two taps, so 100000 + 2 * 10. This shows that the taps reach the listener
    // before anything is counted.
    ASSERT_EQ(money, 100020);

    PlomaTest::AllocationScope scope;
    for (int i = 0; i < 8; ++i) {
        frame(i);
    }
    EXPECT_EQ(scope.count(), 0u);
    EXPECT_EQ(money, 100040);
    EXPECT_EQ(amount->text(), "100040");
}

}  // namespace
