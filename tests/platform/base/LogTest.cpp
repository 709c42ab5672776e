/*
 * Checks that log texts reach a capture or the console unchanged, and that colour tags are
 * translated for terminals and browser consoles. A Capture collects messages for as long as it
 * lives, and captures stack, so tests can nest them. The two conversions return their result
 * without logging, which lets them be checked through tables of input and output.
 */
#include "platform/base/Log.hpp"

#include <gtest/gtest.h>

using namespace Halden;

namespace {

TEST(Log, CaptureKeepsTextsExactlyWithTheirLevel) {
    const std::string saved = "<color=#51ff47>Saved to: GameSave</color>\n{\"gameData\":{}}";
    Log::Capture log;
    Log::Message(saved);
    Log::Error("生成するblueprintの割り当てがありません");
    // An empty text still counts as an entry and is not dropped.
    Log::Warning("");
    ASSERT_EQ(log.entries().size(), 3u);
    EXPECT_EQ(log.entries()[0].level, Log::Level::Message);
    EXPECT_EQ(log.entries()[0].text, saved);
    EXPECT_EQ(log.Texts(Log::Level::Error),
              std::vector<std::string>{"生成するblueprintの割り当てがありません"});
    EXPECT_EQ(log.Texts(Log::Level::Warning), std::vector<std::string>{""});
}

TEST(Log, CapturesNestAndTheNewestReceives) {
    Log::Capture outer;
    {
        // Ends with this block, after which messages go to the outer capture again.
        Log::Capture inner;
        Log::Message("inner");
        EXPECT_EQ(inner.entries().size(), 1u);
    }
    Log::Message("outer");
    // The outer capture holds just its own text: a message goes to the newest capture and is not
    // passed on.
    EXPECT_EQ(outer.Texts(Log::Level::Message), std::vector<std::string>{"outer"});
}

TEST(Log, ConsoleLinesOffATerminalAreTheTextAsGiven) {
    // Test output is redirected to a file, so no colour codes are added.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Log::Message("<color=#51ff47>Loaded from: GameSave</color>\n{}");
    Log::Error("カバーオブジェクトを検知しない扱いでエラーハンドルします。");
    // Messages go to standard output with no prefix, errors to standard error with one. Both get a
    // line break at the end, and the tags stay in the text.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "<color=#51ff47>Loaded from: GameSave</color>\n{}\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "error: カバーオブジェクトを検知しない扱いでエラーハンドルします。\n");
}

TEST(Log, TerminalRenderingTurnsColourTagsIntoAnsiCodes) {
    // The hex pairs become decimal channels: 51, ff, 47 gives 81, 255, 71. Closing an inner tag
    // brings back the enclosing colour instead of resetting, and a colour still open at the end is
    // reset there so it can't spill into later output.
    const struct {
        const char* text;
        const char* ansi;
    } cases[] = {
        {"plain", "plain"},
        {"<color=#51ff47>Saved</color>\n{}", "\x1b[38;2;81;255;71mSaved\x1b[0m\n{}"},
        {"<color=#FF000080>a</color>", "\x1b[38;2;255;0;0ma\x1b[0m"},  // alpha is ignored
        {"<color=#ff0000>a<color=#0000ff>b</color>c</color>",
         "\x1b[38;2;255;0;0ma\x1b[38;2;0;0;255mb\x1b[38;2;255;0;0mc\x1b[0m"},
        {"<color=#00ff00>never closed", "\x1b[38;2;0;255;0mnever closed\x1b[0m"},
        // Not colour tags, or no tag open: left alone.
        {"<color=red>x</color>", "<color=red>x</color>"},
        {"<color=#12345>x", "<color=#12345>x"},
        {"</color><size=40>big</size>", "</color><size=40>big</size>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Log::ToAnsi(c.text), c.ansi) << c.text;
    }
}

TEST(Log, BrowserConsoleLinesCarryColoursAsStyles) {
    using Line = Log::ConsoleLine;
    // Each line break starts a new console line with its own styles. A %c takes the next style in
    // the list, so their numbers must match: the nested case has four of each, the last returning
    // to the inherited colour. A line without styles keeps its % signs as they are.
    const struct {
        const char* text;
        std::vector<Line> lines;
    } cases[] = {
        {"plain 100%", {{"plain 100%", {}}}},
        {"<color=#51ff47>Saved to: GameSave</color>\n{\"a\":1}",
         {{"%cSaved to: GameSave%c", {"color:#51ff47", "color:inherit"}}, {"{\"a\":1}", {}}}},
        // A colour open at a line's end goes on in the next; % is escaped once styled.
        {"5% <color=#ff0000>a\nb</color> 7%",
         {{"5%% %ca", {"color:#ff0000"}}, {"%cb%c 7%%", {"color:#ff0000", "color:inherit"}}}},
        {"<color=#ff0000>a<color=#0000ff>b</color>c</color>",
         {{"%ca%cb%cc%c", {"color:#ff0000", "color:#0000ff", "color:#ff0000", "color:inherit"}}}},
        {"<color=red>x</color>", {{"<color=red>x</color>", {}}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Log::ToConsoleLines(c.text), c.lines) << c.text;
    }
}

}  // namespace
