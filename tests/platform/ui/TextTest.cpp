/*
 * Checks how a label splits marked-up text into runs and lines, measures them and places them in
 * its rect. Expected sizes come from the same Font the label uses, so the tests hold for whichever
 * font is loaded. Tests set text, wrapping, alignment or the rect and then read runs, lines and
 * preferred sizes back without asking for a new layout, so those readings have to follow each
 * change by themselves. The last tests cover shrinking into the rect and the text scale, which is
 * set through Localization.
 */
#include "platform/ui/Text.hpp"

#include <string>
#include <vector>

#include "platform/base/Log.hpp"
#include "platform/ui/Font.hpp"
#include "platform/ui/Localization.hpp"
#include "platform/ui/RectTransform.hpp"
#include "tests/platform/ui/UiFixture.hpp"

using namespace Halden;
using UiTest::UiFixture;

namespace {

// The label starts as 200 x 100 units in the middle of the screen at font size 36, and many
// expected values below build on that. The font is only borrowed from Font::Get.
struct TextTest : UiFixture {
    const Font* font = nullptr;
    Text* label = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        font = Font::Get("");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the font
        // without checking it.
        ASSERT_NE(font, nullptr) << "the UI font " << Font::DefaultPath() << " is needed";
        label = UiBuilder::CreateText(*scene, "Label", canvas->transform(), {0, 0}, {200, 100}, "");
        label->SetFontSize(36);
    }
};

TEST_F(TextTest, RunsAreMeasuredSideBySideInTheirOwnSizes) {
    label->SetText("12 / 15");
    const float plainWidth = label->preferredWidth();
    EXPECT_FLOAT_EQ(plainWidth, font->Measure("12 / 15", 36));

    // The size tag is never closed and holds to the end of the text, giving two runs: "12 / " at
    // 36 and "15" at 18.
    label->SetText("12 / <size=18>15");
    const auto& runs = label->runs();
    ASSERT_EQ(runs.size(), 2u);
    // A run's x counts from the start of its line, so the second begins where the first ends.
    EXPECT_FLOAT_EQ(runs[1].x, runs[0].width);
    EXPECT_FLOAT_EQ(runs[1].width, font->Measure("15", 18));
    EXPECT_LT(label->preferredWidth(), plainWidth);
    // The line is as tall as its biggest run.
    EXPECT_FLOAT_EQ(label->preferredHeight(), font->LineHeight(36));
}

TEST_F(TextTest, LinesStackAndAlignInTheRect) {
    label->SetText("ab\nabcd");
    ASSERT_EQ(label->lines().size(), 2u);
    const float lineHeight = font->LineHeight(36);
    const float ascent = font->Ascent(36);
    EXPECT_FLOAT_EQ(label->preferredHeight(), 2 * lineHeight);
    EXPECT_FLOAT_EQ(label->preferredWidth(), font->Measure("abcd", 36));

    const Rect rect = label->rectTransform()->rect();  // (400, 250) 200 x 100
    // Alignment is applied by RunBaseline and not stored in the runs, so these two copies serve
    // all the cases below.
    const TextRun first = label->runs()[0];
    const TextRun second = label->runs()[1];
    struct AlignCase {
        TextAnchor anchor;
        float firstX, firstBaseline;
    };
    const float w1 = font->Measure("ab", 36);
    // Y grows upwards and a baseline lies one ascent below the top of its line. The rect spans y
    // 250..350, so the first baseline is at 350 - ascent when aligned to the top. Centred, the
    // two-line block starts one line height above 300; at the bottom it starts two line heights
    // above 250. Each line is aligned by its own width, hence w1 and not the width of the longer
    // line.
    const std::vector<AlignCase> cases = {
        {TextAnchor::UpperLeft, rect.position.x, rect.max().y - ascent},
        {TextAnchor::MiddleCenter, rect.center().x - w1 / 2, rect.center().y + lineHeight - ascent},
        {TextAnchor::LowerRight, rect.max().x - w1, rect.position.y + 2 * lineHeight - ascent},
    };
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        label->alignment = c.anchor;
        EXPECT_FLOAT_EQ(label->RunBaseline(first).x, c.firstX);
        EXPECT_FLOAT_EQ(label->RunBaseline(first).y, c.firstBaseline);
        EXPECT_FLOAT_EQ(label->RunBaseline(second).y, c.firstBaseline - lineHeight);
    }
}

// The words of each line as drawn, joined by single spaces.
std::vector<std::string> DrawnLines(const Text& label) {
    // Sized by the line count and not by the runs, so a blank line without any run still gets its
    // empty entry.
    std::vector<std::string> out(label.lines().size());
    for (const TextRun& run : label.runs()) {
        std::string& line = out[static_cast<std::size_t>(run.line)];
        // Start and length index the text without its markup, not the string passed to SetText.
        line += label.plainText().substr(run.start, run.length);
    }
    for (std::string& line : out) {
        // The space at a break may still belong to the run, so it is trimmed before lines are
        // compared.
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
    }
    return out;
}

TEST_F(TextTest, AWrappingLabelBreaksAtSpacesToFitItsRectWidth) {
    struct WrapCase {
        const char* name;
        const char* text;
        float width;
    };
    const WrapCase cases[] = {
        {"plain words", "Buy a bigger trailer to carry more crops", 260},
        {"markup across the break",
         "Sell <color=#ffd23f>every crate</color> at the <size=18>truck</size> now", 200},
        {"newlines kept, blank line too", "Level up!\n\nMore fields open", 180},
        {"a word wider than the rect keeps its own line", "Harvestingtractorwheels go", 120},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        label->rectTransform()->sizeDelta = {c.width, 400};
        // Laid out without wrapping first, to learn how many lines the text's own newlines make:
        // "Level up!\n\nMore fields open" has 3. Wrapping must then add at least one more.
        label->wrap = false;
        label->SetText(c.text);
        const std::size_t unwrapped = label->lines().size();
        std::string unwrappedText;
        for (const std::string& line : DrawnLines(*label)) {
            unwrappedText += line + " ";
        }
        label->wrap = true;
        const std::vector<std::string> lines = DrawnLines(*label);
        EXPECT_GT(lines.size(), unwrapped);

        // Nothing is lost or reordered: the drawn words are the text's words.
        const auto words = [](const std::string& text) {
            std::vector<std::string> out;
            std::string word;
            // The added space ends the last word; without it "a b" would yield only "a". Empty
            // words are skipped, so blank lines and double spaces do not matter.
            for (char ch : text + " ") {
                if (ch == ' ' || ch == '\n') {
                    if (!word.empty()) {
                        out.push_back(word);
                    }
                    word.clear();
                } else {
                    word += ch;
                }
            }
            return out;
        };
        std::string drawn;
        for (const std::string& line : lines) {
            drawn += line + " ";
        }
        EXPECT_EQ(words(drawn), words(unwrappedText));

        for (std::size_t i = 0; i < lines.size(); ++i) {
            // A line may exceed the width only when it is a single word, since words are not
            // split.
            const bool oneWord = lines[i].find(' ') == std::string::npos;
            if (!oneWord) {
                EXPECT_LE(label->lines()[i].width, c.width) << "line " << i << ": " << lines[i];
            }
        }
        EXPECT_LE(label->preferredHeight(), 400.0f);
    }
}

TEST_F(TextTest, AWrappedLineIsAlignedWithoutTheSpaceAtItsBreakAndFollowsTheRect) {
    label->wrap = true;
    label->alignment = TextAnchor::UpperCenter;
    label->SetText("grow wheat here");
    // One unit wider than the first two words, so they fit with a little slack while the third has
    // to move down. The width is set after the text, so the break has to follow the rect.
    label->rectTransform()->sizeDelta = {font->Measure("grow wheat", 36) + 1.0f, 200};
    ASSERT_EQ(DrawnLines(*label), (std::vector<std::string>{"grow wheat", "here"}));
    const Rect rect = label->rectTransform()->rect();
    const TextRun first = label->runs()[0];
    // If the space at the break counted, the line would measure wider and be centred half a space
    // too far left.
    EXPECT_FLOAT_EQ(label->lines()[0].width, font->Measure("grow wheat", 36));
    EXPECT_FLOAT_EQ(label->RunBaseline(first).x, rect.center().x - font->Measure("grow wheat", 36) / 2);

    // A wider rect takes the words back onto one line.
    label->rectTransform()->sizeDelta = {600, 200};
    EXPECT_EQ(DrawnLines(*label), (std::vector<std::string>{"grow wheat here"}));
}

TEST_F(TextTest, RunColoursTakeTheLabelsOpacity) {
    label->SetText("a<color=#ff0000>b");
    label->color = {0, 0, 1, 0.5f};
    EXPECT_EQ(label->RunColor(label->runs()[0]), glm::vec4(0, 0, 1, 0.5f));
    // The tag sets red, green and blue, but the alpha is still the label's 0.5, so fading a label
    // fades its coloured parts too.
    EXPECT_EQ(label->RunColor(label->runs()[1]), glm::vec4(1, 0, 0, 0.5f));
}

TEST_F(TextTest, AMissingFontIsReportedOnceAndMeasuresNothing) {
    // The capture starts before the font is set, so an error is caught whether it is logged on
    // setting or on measuring.
    Log::Capture capture;
    label->SetFont("/nonexistent/Missing.ttf");
    label->SetText("hello");
    EXPECT_EQ(label->preferredWidth(), 0.0f);
    // New text means measuring again, which must not report the missing font a second time.
    label->SetText("hello again");
    EXPECT_EQ(label->preferredWidth(), 0.0f);
    const auto errors = capture.Texts(Log::Level::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/nonexistent/Missing.ttf"), std::string::npos);
}

}  // namespace

TEST_F(TextTest, AFittingLabelShrinksIntoItsRectButNotBelowItsFloor) {
    label->fitToRect = true;
    label->minFontSize = 20;
    label->SetFontSize(40);
    struct Case {
        const char* text;
        bool shrinks;
    };
    for (const Case& c : {Case{"Fits", false}, Case{"A line a good deal wider than its rect", true}}) {
        label->SetText(c.text);
        if (c.shrinks) {
            EXPECT_LT(label->shownFontSize(), 40.0f) << c.text;
        } else {
            EXPECT_EQ(label->shownFontSize(), 40.0f) << c.text;
        }
        EXPECT_GE(label->shownFontSize(), 20.0f);
        // Either the text fits the 200 unit width, with half a unit of tolerance, or shrinking has
        // stopped at the floor of 20 and the text may stick out.
        EXPECT_TRUE(label->preferredWidth() <= 200.5f || label->shownFontSize() == 20.0f) << c.text;
        EXPECT_FLOAT_EQ(label->runs()[0].fontSize, label->shownFontSize()) << "drawn at the size measured";
    }

    // Far too long for any size: it stops at the floor.
    label->SetText(
        "An extremely long line that no shrinking within reason could ever fit in two hundred units");
    EXPECT_EQ(label->shownFontSize(), 20.0f);
    // Wrapped, it shrinks until the lines fit the height too.
    label->wrap = true;
    label->SetText("A wrapped text of many words that takes more lines than the rect holds at first");
    // With wrapping on, the height of 100 is the limit, again with half a unit of tolerance.
    EXPECT_LE(label->preferredHeight(), 100.5f);
    EXPECT_LT(label->shownFontSize(), 40.0f);
}

// Large text: a label grows by the text scale where its rect has room and
// gives way where it has not, never ending smaller than at the authored
// scale; one without fitToRect never shrinks below its own size.
TEST_F(TextTest, TheTextScaleGrowsALabelAsFarAsItsRectAllows) {
    // Built here for its text scale; without a preferences store, nothing is kept.
    Localization strings(PLOMA_SOURCE_DIR "/assets/strings", nullptr, {"en"});
    label->SetFontSize(40);
    label->minFontSize = 20;
    const char* texts[] = {"Fits", "Nearly fills it", "A line a good deal wider than its rect"};
    for (const bool fit : {false, true}) {
        label->fitToRect = fit;
        for (const char* text : texts) {
            SCOPED_TRACE(std::string(text) + (fit ? ", fitting" : ""));
            label->SetText(text);
            strings.SetTextScale(1.0f);
            // The size at scale 1 is already below 40 for a fitting label whose text is too wide,
            // so it is read here and not assumed.
            const float authored = label->shownFontSize();
            // 50 is the font size 40 times the scale 1.25. The font is asked directly, so the
            // expectation does not depend on the label's own fitting.
            const bool fitsLarge = font->Measure(text, 50.0f) <= 200.0f;
            strings.SetTextScale(1.25f);
            const float large = label->shownFontSize();
            EXPECT_LE(large, 50.0f);
            EXPECT_GE(large, authored);
            if (fitsLarge) {
                EXPECT_FLOAT_EQ(large, 50.0f);
            } else {
                // Text too wide at 50 may stop anywhere between its authored size and 50, as long
                // as it fits. A non-fitting label already wider than 200 at size 40 has no room to
                // grow and stays at 40.
                EXPECT_TRUE(label->preferredWidth() <= 200.5f || large == authored);
            }
            EXPECT_FLOAT_EQ(label->runs()[0].fontSize, large) << "drawn at the size measured";
        }
    }
}
