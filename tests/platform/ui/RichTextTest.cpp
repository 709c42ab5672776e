/*
 * Parses marked-up strings and compares the resulting runs, stripped text and line count with a
 * table of expected values. A run is a stretch of text with one style on one line, and it refers
 * to the stripped text by start and length. Tags that are unknown, malformed or unmatched are
 * expected to survive as ordinary text.
 */
#include "platform/ui/RichText.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Halden;

namespace {

// The text is spelled out here, while a parsed run holds only a range. The colour counts only when
// hasColor is set.
struct ExpectedRun {
    std::string text;
    float size;
    bool hasColor;
    glm::vec4 color;
    int line;
};

struct ParseCase {
    const char* name;
    std::string source;
    bool rich;
    std::vector<ExpectedRun> runs;
    int lines;
};

// Fills the colour column for runs without a colour and is not compared.
const glm::vec4 NONE{1.0f};
const glm::vec4 RED{1, 0, 0, 1};
const glm::vec4 YELLOW{1, 1, 0, 1};

// Closing a tag brings back the enclosing style: in the nested case the size goes 36, 20, 10, then
// 20 again for "e", which is still red. A trailing newline adds a line but no run, so "a\nb\n" has
// three lines and two runs.
TEST(RichText, ParsesSizeAndColourTagsIntoRuns) {
    const std::vector<ParseCase> cases = {
        {"plain text", "12 / 15", true, {{"12 / 15", 36, false, NONE, 0}}, 1},
        {"a size left open runs to the end",
         "12 / <size=23.76>15",
         true,
         {{"12 / ", 36, false, NONE, 0}, {"15", 23.76f, false, NONE, 0}},
         1},
        {"hex colour, closed",
         "<color=#ff0000>full</color>!",
         true,
         {{"full", 36, true, RED, 0}, {"!", 36, false, NONE, 0}},
         1},
        {"hex colour with alpha",
         "<color=#ff000080>x</color>",
         true,
         {{"x", 36, true, {1, 0, 0, 128.0f / 255.0f}, 0}},
         1},
        {"named colour", "<color=yellow>gold</color>", true, {{"gold", 36, true, YELLOW, 0}}, 1},
        {"nested size and colour",
         "a<size=20>b<color=red>c<size=10>d</size>e</color>f</size>g",
         true,
         {{"a", 36, false, NONE, 0},
          {"b", 20, false, NONE, 0},
          {"c", 20, true, RED, 0},
          {"d", 10, true, RED, 0},
          {"e", 20, true, RED, 0},
          {"f", 20, false, NONE, 0},
          {"g", 36, false, NONE, 0}},
         1},
        {"unknown tags stay as text", "<b>bold</b>", true, {{"<b>bold</b>", 36, false, NONE, 0}}, 1},
        {"bad values stay as text",
         "<size=big>a<color=#12345>b<color=nope>c",
         true,
         {{"<size=big>a<color=#12345>b<color=nope>c", 36, false, NONE, 0}},
         1},
        {"a closing tag with nothing open stays",
         "a</size>b</color>",
         true,
         {{"a</size>b</color>", 36, false, NONE, 0}},
         1},
        {"an unfinished tag stays", "5 <size=10", true, {{"5 <size=10", 36, false, NONE, 0}}, 1},
        {"markup off keeps every tag",
         "<size=10>a</size>",
         false,
         {{"<size=10>a</size>", 36, false, NONE, 0}},
         1},
        {"newlines split lines, styles carry over",
         "<color=red>a\nb</color>\n",
         true,
         {{"a", 36, true, RED, 0}, {"b", 36, true, RED, 1}},
         3},
        {"empty", "", true, {}, 1},
    };
    // Both outputs are reused across cases, so Parse must replace their old contents. The empty
    // source comes last and expects no runs after a case that left two.
    std::string plain;
    std::vector<TextRun> runs;
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int lines = RichText::Parse(c.source, 36.0f, c.rich, plain, runs);
        EXPECT_EQ(lines, c.lines);
        // The loop below indexes both lists together, so a count mismatch has to stop the test
        // first.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            SCOPED_TRACE("run " + std::to_string(i));
            // Offsets count in the stripped text, not the source: in "full!" the second run starts
            // at 4, although its "!" comes much later in the markup.
            EXPECT_EQ(plain.substr(runs[i].start, runs[i].length), c.runs[i].text);
            EXPECT_FLOAT_EQ(runs[i].fontSize, c.runs[i].size);
            EXPECT_EQ(runs[i].hasColor, c.runs[i].hasColor);
            if (c.runs[i].hasColor) {
                EXPECT_EQ(runs[i].color, c.runs[i].color);
            }
            EXPECT_EQ(runs[i].line, c.runs[i].line);
        }
    }
}

TEST(RichText, NestingDeeperThanTheLimitIsKeptAsText) {
    std::string source;
    // The <= opens one tag more than the limit. That last tag stays in the text, and the run takes
    // its size of 10 from the tags that were accepted.
    for (int i = 0; i <= RichText::MAX_DEPTH; ++i) {
        source += "<size=10>";
    }
    source += "x";
    std::string plain;
    std::vector<TextRun> runs;
    RichText::Parse(source, 36.0f, true, plain, runs);
    EXPECT_EQ(plain, "<size=10>x");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FLOAT_EQ(runs[0].fontSize, 10.0f);
}

}  // namespace
