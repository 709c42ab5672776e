/*
 * Feeds touch scripts to InputScript and checks the events that come out, sorted by frame and
 * tagged with their source line, and the messages given for faulty text. Parse and Load append
 * their messages to a vector owned by the caller, so each case starts with an empty one. Play is
 * checked separately, by stepping through the frames and noting when each event is handed out.
 */
#include "app/InputScript.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/platform/storage/TempDir.hpp"

using namespace PlomaApp;
using Kind = Halden::RawInputEvent::Kind;

namespace {

// One event laid flat for comparison. The line counts from 1 in the source text, blank and comment
// lines included, and so need not rise along with the frame.
struct Expected {
    std::int64_t frame;
    Kind kind;
    int pointer;
    float x;
    float y;
    int line;
};

// The front() in the message is evaluated only when the check fails, that is when there is at
// least one error, so it never runs on an empty vector.
InputScript ParseOk(const std::string& text) {
    std::vector<std::string> errors;
    InputScript script = InputScript::Parse(text, "touches.txt", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    return script;
}

TEST(InputScript, ReadsTouchesInFrameOrderAndLiftsWhereThePointerWas) {
    const InputScript script = ParseOk(
        "# a drag with one finger and a tap of the mouse\r\n"
        "\n"
        "10 down 100 200\r\n"
        "  12\tmove 110.5 190   # towards the stick's edge\n"
        "20 up\n"
        "15 down 300 400 -1\n"
        "15 up -1\n"
        "12 down 5 6 1\n"
        "30 cancel 1");
    const Expected expected[] = {
        {10, Kind::PointerDown, 0, 100, 200, 3}, {12, Kind::PointerMove, 0, 110.5f, 190, 4},
        {12, Kind::PointerDown, 1, 5, 6, 8},     {15, Kind::PointerDown, -1, 300, 400, 6},
        {15, Kind::PointerUp, -1, 300, 400, 7},  {20, Kind::PointerUp, 0, 110.5f, 190, 5},
        {30, Kind::PointerCancel, 1, 5, 6, 9},
    };
    // Has to stop the test on a mismatch, since the loop below indexes the events by the expected
    // count.
    ASSERT_EQ(script.events().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const ScriptedInput& got = script.events()[i];
        EXPECT_EQ(got.frame, expected[i].frame);
        EXPECT_EQ(got.event.kind, expected[i].kind);
        EXPECT_EQ(got.event.pointerId, expected[i].pointer);
        EXPECT_EQ(got.event.position, glm::vec2(expected[i].x, expected[i].y));
        EXPECT_EQ(got.line, expected[i].line);
    }
    EXPECT_EQ(script.lastFrame(), 30);
}

// Editors that write a byte-order mark: the first line still reads.
TEST(InputScript, AByteOrderMarkIsSkipped) {
    // The mark is a literal of its own because a hex escape takes in every hex digit that follows:
    // joined up, the 4 of the frame number would become part of the last escape.
    const InputScript script = ParseOk(
        "\xEF\xBB\xBF"
        "4 down 1 2\n5 up\n");
    ASSERT_EQ(script.events().size(), 2u);
    EXPECT_EQ(script.events()[0].frame, 4);
}

TEST(InputScript, PlayHandsOutEachEventOnceWhenItsFrameComes) {
    InputScript script = ParseOk("2 down 1 1\n2 move 2 2\n5 up\n");
    std::vector<std::int64_t> handed;
    std::int64_t frame = 0;
    // Captures the frame by reference, so each entry records the frame being played when the event
    // was handed out. Both events of frame 2 come from a single call.
    const auto queue = [&](const Halden::RawInputEvent&) { handed.push_back(frame); };
    for (frame = 1; frame <= 6; ++frame) {
        script.Play(frame, queue);
    }
    EXPECT_EQ(handed, (std::vector<std::int64_t>{2, 2, 5}));
}

TEST(InputScript, BadLinesAreReportedWithFileLineAndWhatWasExpected) {
    struct Case {
        const char* text;
        std::string error;
    };
    // Each text has exactly one fault. Pointer states are followed in frame order, not file order:
    // in "5 down" then "3 up" the lift comes first and finds nothing down, so the message points
    // at the later press. The value 1e300 is a valid number but does not fit a float.
    const Case cases[] = {
        {"down 1 2", "touches.txt:1: expected a frame number (a whole number from 1) first, found \"down\""},
        {"\n0 down 1 2", "touches.txt:2: expected a frame number (a whole number from 1) first, found \"0\""},
        {"5", "touches.txt:1: expected an action after the frame number: down, move, up or cancel"},
        {"5 tap 1 2", "touches.txt:1: unknown action \"tap\"; expected down, move, up or cancel"},
        {"5 down 1", "touches.txt:1: too few values for \"down\"; expected <frame> down <x> <y> [pointer]"},
        {"5 up 1 2", "touches.txt:1: too many values for \"up\"; expected <frame> up [pointer]"},
        {"5 move 1 2 3 4",
         "touches.txt:1: too many values for \"move\"; expected <frame> move <x> <y> [pointer]"},
        {"5 down 1,5 2", "touches.txt:1: expected a number of pixels for x, found \"1,5\""},
        {"5 down 1 inf", "touches.txt:1: expected a number of pixels for y, found \"inf\""},
        {"5 down 1 1e300", "touches.txt:1: expected a number of pixels for y, found \"1e300\""},
        {"5 down 1 2 -2",
         "touches.txt:1: expected a pointer id (-1 for the mouse, 0 or more for fingers), found \"-2\""},
        {"5 up", "touches.txt:1: pointer 0 is not down at frame 5; put it down with \"down\" first"},
        {"1 down 1 1\n9 up\n4 move 2 2 1", "touches.txt:3: pointer 1 is not down at frame 4; put it down"},
        {"5 down 1 1\n3 up",
         "touches.txt:2: pointer 0 is not down at frame 3: line 1 above puts it down later, at frame 5; are "
         "the "
         "frame numbers out of order?"},
        {"1 down 1 1\n2 down 3 3",
         "touches.txt:2: pointer 0 is already down (since line 1); lift it with \"up\" first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> errors;
        const InputScript script = InputScript::Parse(c.text, "touches.txt", errors);
        ASSERT_EQ(errors.size(), 1u);
        // Compares only the start of the message, so a case may leave out the tail.
        EXPECT_EQ(errors[0].substr(0, c.error.size()), c.error) << errors[0];
        EXPECT_TRUE(script.empty());
    }
}

// What reaches the terminal is short and holds no raw control bytes.
TEST(InputScript, QuotedTokensAreCutShortAndEscaped) {
    // 50 times 2^20 is 52428800 digits; the "x" added below makes the 52428801 bytes named in the
    // message and stops the token from being a number.
    const std::string longToken(50u << 20, '7');
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"5 down 1 " + longToken + "x",
         "touches.txt:1: expected a number of pixels for y, found "
         "\"7777777777777777777777777777777777777777\" "
         "(52428801 bytes, cut short); expected <frame> down <x> <y> [pointer]"},
        {std::string("5 \x1b[2J\x07\xff\"\\"),
         "touches.txt:1: unknown action \"\\x1b[2J\\x07\\xff\\\"\\\\\";"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        InputScript::Parse(c.text, "touches.txt", errors);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].substr(0, c.error.size()), c.error) << errors[0].substr(0, 200);
        EXPECT_LT(errors[0].size(), 200u);
    }
}

// 25 faulty lines with 15 reported as not shown means 10 are listed, and the closing summary is
// the one extra entry.
TEST(InputScript, AFileOfNonsenseGivesAShortReport) {
    std::string text;
    for (int i = 0; i < 25; ++i) {
        text += "\x89PNG garbage\n";
    }
    std::vector<std::string> errors;
    InputScript::Parse(text, "picture.png", errors);
    ASSERT_EQ(errors.size(), InputScript::MAX_REPORTED_ERRORS + 1);
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(errors.front().rfind("picture.png:1: ", 0), 0u);
    EXPECT_EQ(errors.back(), "picture.png: 15 more faulty lines not shown");
}

TEST(InputScript, LoadNamesTheFileInEveryMessage) {
    PlomaTest::TempDir dir;
    const std::filesystem::path path = dir.path() / "touches.txt";
    std::ofstream(path) << "1 down 10 10\n2 hop\n";
    std::vector<std::string> errors;
    InputScript::Load(path, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind(path.string() + ":2: unknown action \"hop\"", 0), 0u) << errors[0];

    // A file that is not there and a folder in place of a file must both end in one message. The
    // system's reason after the colon is not compared.
    for (const std::filesystem::path& bad : {dir.path() / "missing.txt", dir.path()}) {
        errors.clear();
        InputScript::Load(bad, errors);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind("reading the input script '" + bad.string() + "' failed: ", 0), 0u)
            << errors[0];
    }
}

}  // namespace
