/*
 * Pins the JSON text form of a save in both directions. A record built in memory goes through
 * ToJson and is compared letter for letter, or a text goes through Parse and the outcome is
 * compared with a record built by hand. Parse has two ways to object: an error refuses the whole
 * text and leaves a fresh record, while a warning costs a single value and leaves ok() true. Many
 * tests write the parsed record again, since a save has to survive repeated loading and saving
 * without drifting.
 */
#include "framework/services/save/SaveData.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>
#include <utility>

using Orvane::LevelDataSaveData;
using Orvane::SaveData;

namespace {

// The adjacent literals join into one line without spaces, exactly as ToJson writes it. The member
// order is part of the expectation, and so is the 0.0, which keeps a whole float recognisable as a
// float.
constexpr const char* FRESH_TEXT =
    R"({"gameData":{"currentLevelIndex":0,"currentMoney":0},)"
    R"("harvestStat":{"currentMaxHarvestIncrement":0,"currentWidthIncrement":0.0,)"
    R"("currentMaxHarvestUpgradeIndex":0,"currentWidthUpgradeIndex":0},)"
    R"("movementStat":{"currentMoveSpeedIncrement":0,"currentMoveSpeedUpgradeIndex":0},"levels":[]})";

// Returned by value, so a test can change its own copy and still compare against a new one.
// Level_2 is left as constructed, which puts the defaults of a level (one plot bought, tutorial
// not done) into the expected text as well.
SaveData Played() {
    SaveData data;
    data.gameData = {2, 1530};
    // The braces fill the members in declaration order: harvest increment 6, width increment 0.1,
    // harvest upgrade index 3, width upgrade index 2. Reordering the members of the struct would
    // silently change what these numbers mean.
    data.harvestStat = {6, 0.1f, 3, 2};
    data.movementStat = {4, 1};
    data.levels.emplace_back("Level_1");
    data.levels.back().currentPlotsBoughtCount = 9;
    data.levels.back().hasCompletedTutorial = true;
    data.levels.emplace_back("Level_2");
    return data;
}

}  // namespace

TEST(SaveDataText, FreshRecordIsOneLineInDeclarationOrder) {
    EXPECT_EQ(SaveData().ToJson(), FRESH_TEXT);
    const SaveData::ParseResult back = SaveData::Parse(FRESH_TEXT);
    // Stops the test here on a refusal, because the data would then be a fresh record and the
    // comparison below would pass for the wrong reason.
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(back.data, SaveData());
}

TEST(SaveDataText, PlayedRecordRoundTripsExactly) {
    const std::string text = Played().ToJson();
    EXPECT_EQ(text,
              R"({"gameData":{"currentLevelIndex":2,"currentMoney":1530},)"
              R"("harvestStat":{"currentMaxHarvestIncrement":6,"currentWidthIncrement":0.1,)"
              R"("currentMaxHarvestUpgradeIndex":3,"currentWidthUpgradeIndex":2},)"
              R"("movementStat":{"currentMoveSpeedIncrement":4,"currentMoveSpeedUpgradeIndex":1},)"
              R"("levels":[{"levelName":"Level_1","currentPlotsBoughtCount":9,"hasCompletedTutorial":true},)"
              R"({"levelName":"Level_2","currentPlotsBoughtCount":1,"hasCompletedTutorial":false}]})");
    const SaveData::ParseResult back = SaveData::Parse(text);
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(back.data, Played());
    // Writing the parsed record must give the same text again, so loading and saving without
    // playing changes nothing.
    EXPECT_EQ(back.data.ToJson(), text);
}

// The values cover both ends of the float range (3.4028235e38 is the largest, 1e-45 rounds to the
// smallest positive one), a negative, a product with a long decimal form, and 16777217, which a
// float can't hold and which is already 16777216 before it is written.
TEST(SaveDataText, FloatIsWrittenShortestAndReadsBackBitForBit) {
    for (const float value : {0.1f, 0.3f, 1.5f, -0.25f, 3.4028235e38f, 1e-45f, 16777217.0f, 0.45f * 3.0f}) {
        SaveData data;
        data.harvestStat.currentWidthIncrement = value;
        const SaveData::ParseResult back = SaveData::Parse(data.ToJson());
        ASSERT_TRUE(back.ok()) << back.error;
        // Exact comparison is intended. None of the values is zero or NaN, so equal here means the
        // same bits.
        EXPECT_EQ(back.data.harvestStat.currentWidthIncrement, value) << data.ToJson();
    }
    SaveData data;
    data.harvestStat.currentWidthIncrement = 0.3f;
    // The comma in the searched text proves that the number ends after 0.3. Printing the float by
    // way of a double would give 0.30000001192092896, which also begins with 0.3 but doesn't
    // match.
    EXPECT_NE(data.ToJson().find(R"("currentWidthIncrement":0.3,)"), std::string::npos) << data.ToJson();
}

TEST(SaveDataText, MissingMembersKeepFreshValuesAndUnknownOnesAreCarriedThrough) {
    const SaveData::ParseResult read = SaveData::Parse(
        R"({"levels":[{"currentPlotsBoughtCount":3,"levelName":"Level_4","stars":[1,{"b":2,"a":1}]},{}],)"
        R"("comment":"from a newer version","harvestStat":{"currentWidthIncrement":2,"extra":[1,2]},)"
        R"("gameData":{"currentMoney":75,"gems":12},"shop":{"open":true}})");
    ASSERT_TRUE(read.ok()) << read.error;
    SaveData expected;
    expected.gameData.currentMoney = 75;
    expected.harvestStat.currentWidthIncrement = 2.0f;
    expected.levels.emplace_back("Level_4");
    expected.levels.back().currentPlotsBoughtCount = 3;
    // The empty object in the levels array still counts as a level and takes its defaults. It
    // isn't dropped, so later levels would keep their positions.
    expected.levels.emplace_back();
    // A copy, because read.data must keep its unknown members for the text comparison further
    // down.
    SaveData known = read.data;
    for (auto* record : {&known.unknownMembers, &known.gameData.unknownMembers,
                         &known.harvestStat.unknownMembers, &known.levels[0].unknownMembers}) {
        // Each of these four places received something unknown in the text, so an empty string
        // would mean it was lost. Clearing them afterwards leaves the known values to compare with
        // the expected record.
        EXPECT_FALSE(record->empty());
        record->clear();
    }
    EXPECT_EQ(known, expected);
    // Even an object without members is accepted. Missing parts are no reason to refuse a save.
    EXPECT_TRUE(SaveData::Parse("{}").ok());

    // Known members first in their order, then what this version does not know.
    const std::string text = read.data.ToJson();
    // Unknown values keep their meaning but not their spelling: the nested {"b":2,"a":1} comes
    // back with its keys sorted. The width given as 2 is written as 2.0, and movementStat, absent
    // from the input, is written out with fresh values.
    EXPECT_EQ(text,
              R"({"gameData":{"currentLevelIndex":0,"currentMoney":75,"gems":12},)"
              R"("harvestStat":{"currentMaxHarvestIncrement":0,"currentWidthIncrement":2.0,)"
              R"("currentMaxHarvestUpgradeIndex":0,"currentWidthUpgradeIndex":0,"extra":[1,2]},)"
              R"("movementStat":{"currentMoveSpeedIncrement":0,"currentMoveSpeedUpgradeIndex":0},)"
              R"("levels":[{"levelName":"Level_4","currentPlotsBoughtCount":3,"hasCompletedTutorial":false,)"
              R"("stars":[1,{"a":1,"b":2}]},)"
              R"({"levelName":"","currentPlotsBoughtCount":1,"hasCompletedTutorial":false}],)"
              R"("comment":"from a newer version","shop":{"open":true}})");
    const SaveData::ParseResult again = SaveData::Parse(text);
    ASSERT_TRUE(again.ok()) << again.error;
    EXPECT_EQ(again.data, read.data);
    EXPECT_EQ(again.data.ToJson(), text);
}

// As many members as a stored value can hold: reading them in the JSON
// library's ordered map took quadratic time (minutes at this size).
TEST(SaveDataText, ASaveWithVeryManyMembersLoadsAndKeepsThemAll) {
    std::string text = R"({"gameData":{"currentMoney":5)";
    // The digits add up to about 878000 bytes of text, below the limit of 1048576, so the size
    // check doesn't refuse it before the members are read.
    constexpr int MEMBERS = 60000;
    for (int i = 0; i < MEMBERS; ++i) {
        text += ",\"m" + std::to_string(i) + "\":" + std::to_string(i);
    }
    // Closes gameData and then the save, so all the generated members are unknown members of
    // gameData and not of the top level.
    text += "}}";
    const SaveData::ParseResult read = SaveData::Parse(text);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.data.gameData.currentMoney, 5);
    const SaveData::ParseResult again = SaveData::Parse(read.data.ToJson());
    ASSERT_TRUE(again.ok()) << again.error;
    EXPECT_EQ(again.data, read.data);
    // Unknown members are kept as JSON text without the surrounding braces, so the last one can be
    // found by a plain search.
    EXPECT_NE(read.data.gameData.unknownMembers.find("\"m59999\":59999"), std::string::npos);
}

TEST(SaveDataText, AFloatThatIsNotFiniteIsWrittenAsANumberTheReaderTakes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float largest = std::numeric_limits<float>::max();
    // The first pair names its type so that the list has one; the braced pairs after it are
    // converted to that type.
    for (const auto& [value, readBack] : {std::pair{nan, 0.0f}, {inf, largest}, {-inf, -largest}}) {
        SaveData data = Played();
        data.harvestStat.currentWidthIncrement = value;
        const std::string text = data.ToJson();
        // JSON has no NaN or infinity. A null in their place would read back as 0.0 with a
        // warning, which would lose the infinities.
        EXPECT_EQ(text.find("null"), std::string::npos) << text;
        const SaveData::ParseResult back = SaveData::Parse(text);
        ASSERT_TRUE(back.ok()) << text << ": " << back.error;
        // The expected record takes the replacement value before comparing. For NaN there is no
        // other way, as it is unequal even to itself.
        data.harvestStat.currentWidthIncrement = readBack;
        EXPECT_EQ(back.data, data) << text;
    }
}

TEST(SaveDataText, TextsThatAreNoSaveAreRefusedWholeWithTheFault) {
    struct Case {
        std::string_view text;
        const char* fault;  // part of the error
    };
    // Forty characters end inside the name of the second member, after "curr, so a complete
    // currentLevelIndex has been seen by then and must still not be handed out.
    const std::string truncated = std::string(FRESH_TEXT).substr(0, 40);
    // What comes before the NUL is a whole save; what follows must not be ignored.
    const std::string nulInside = std::string(R"({"gameData":{"curren)") + '\0' + "tMoney\":5}}";
    // Sixty-five arrays are already one more than the limit, whether or not the enclosing object
    // is counted.
    const std::string deep = R"({"gems":)" + std::string(65, '[') + std::string(65, ']') + "}";
    // The x characters alone fill the limit of 1048576 bytes, and the 11 characters around them
    // push the text over it.
    const std::string huge = R"({"gems":")" + std::string(std::size_t(1) << 20, 'x') + "\"}";
    // The texts are views, so the longer ones are named variables that outlive the table. The NUL
    // stands at byte 20 counted from 0, after 13 characters up to the second brace and 7 of the
    // name. The number 1e400 is beyond a double and makes the text unparsable, unlike 1e39 in the
    // next test, which is merely too large for a float.
    const Case cases[] = {
        {"", "cannot be parsed"},
        {truncated, "cannot be parsed"},
        {"\xff\xfe garbage", "cannot be parsed"},
        {"{\"levels\":[{\"levelName\":\"\xff\"}]}", "cannot be parsed"},  // no UTF-8
        {"[1,2,3]", "expected a JSON object, found array"},
        {"null", "expected a JSON object, found null"},
        {R"({"harvestStat":{"currentWidthIncrement":1e400}})", "cannot be parsed"},
        {nulInside, "holds a NUL byte at byte 20"},
        {deep, "nests deeper than 64 levels"},
        {huge, "more than the 1048576 a save can be"},
    };
    for (const Case& c : cases) {
        const SaveData::ParseResult read = SaveData::Parse(c.text);
        EXPECT_FALSE(read.ok()) << c.text;
        EXPECT_NE(read.error.find(c.fault), std::string::npos)
            << c.text.substr(0, 80) << " gave: " << read.error;
        EXPECT_EQ(read.data, SaveData()) << "nothing half-read is handed out: " << c.text.substr(0, 80);
    }
}

// A hand-edited value costs that value alone: it reads as its fresh value,
// one warning names it, and every other value of the save is kept.
TEST(SaveDataText, AWrongValueFallsBackAloneWithAWarningNamingIt) {
    // Around each case: money 1530 on level 3, a capacity upgrade, one level record.
    const auto save = [](std::string_view gameData, std::string_view harvestStat, std::string_view levels) {
        // The movement section is the same in all cases. A case replaces one of the other three
        // sections and passes the intact text for the rest.
        return "{" + std::string(gameData) + "," + std::string(harvestStat) +
               R"(,"movementStat":{"currentMoveSpeedIncrement":100,"currentMoveSpeedUpgradeIndex":1},)" +
               std::string(levels) + "}";
    };
    constexpr std::string_view GAME = R"("gameData":{"currentLevelIndex":2,"currentMoney":1530})";
    constexpr std::string_view HARVEST =
        R"("harvestStat":{"currentMaxHarvestIncrement":10,"currentWidthIncrement":0.1,)"
        R"("currentMaxHarvestUpgradeIndex":1,"currentWidthUpgradeIndex":1})";
    constexpr std::string_view LEVELS =
        R"("levels":[{"levelName":"Sunny Meadow","currentPlotsBoughtCount":4,"hasCompletedTutorial":true}])";
    SaveData intact = SaveData::Parse(save(GAME, HARVEST, LEVELS)).data;
    // If the intact text were refused or misread, the expectations derived from it would be wrong
    // too, so it is checked first.
    ASSERT_EQ(intact.gameData.currentMoney, 1530);
    ASSERT_EQ(intact.levels.size(), 1u);

    struct Case {
        // Owns its text, because save() returns a temporary that a view would outlive.
        std::string text;
        const char* warning;        // part of the one warning
        void (*expect)(SaveData&);  // what the intact record turns into
    };
    // Numbers are refused rather than bent to fit: 12.5 isn't cut to 12, and 3000000000 (above
    // 2147483647) and -2147483649 (one below the minimum) don't wrap around. A levels entry that
    // is no object is left out, since there is no record to give defaults to.
    const Case cases[] = {
        {save(R"("gameData":{"currentLevelIndex":2,"currentMoney":"75"})", HARVEST, LEVELS),
         "/gameData/currentMoney: expected an integer, found string; using 0",
         [](SaveData& d) { d.gameData.currentMoney = 0; }},
        {save(R"("gameData":{"currentLevelIndex":2,"currentMoney":12.5})", HARVEST, LEVELS),
         "/gameData/currentMoney: expected an integer, found the number 12.5; using 0",
         [](SaveData& d) { d.gameData.currentMoney = 0; }},
        {save(R"("gameData":{"currentLevelIndex":2,"currentMoney":3000000000})", HARVEST, LEVELS),
         "/gameData/currentMoney: expected a 32-bit integer, found the integer 3000000000",
         [](SaveData& d) { d.gameData.currentMoney = 0; }},
        {save(R"("gameData":{"currentLevelIndex":-2147483649,"currentMoney":1530})", HARVEST, LEVELS),
         "/gameData/currentLevelIndex: expected a 32-bit integer",
         [](SaveData& d) { d.gameData.currentLevelIndex = 0; }},
        {save(R"("gameData":{"currentLevelIndex":"2","currentMoney":1530})", HARVEST, LEVELS),
         "/gameData/currentLevelIndex: expected an integer, found string",
         [](SaveData& d) { d.gameData.currentLevelIndex = 0; }},
        {save(R"("gameData":5)", HARVEST, LEVELS), "/gameData: expected an object, found the integer 5",
         [](SaveData& d) { d.gameData = {}; }},
        {save(R"("gems":5)", HARVEST, LEVELS), "/gameData: missing; using level 1 and no money",
         [](SaveData& d) {
             // This case replaces gameData with an unknown member, so two things happen at once:
             // the missing section falls back and gems is carried along.
             d.gameData = {};
             d.unknownMembers = R"("gems":5)";
         }},
        {save(GAME, R"("harvestStat":null)", LEVELS), "/harvestStat: expected an object, found null",
         [](SaveData& d) { d.harvestStat = {}; }},
        {save(GAME,
              R"("harvestStat":{"currentMaxHarvestIncrement":10,"currentWidthIncrement":1e39,)"
              R"("currentMaxHarvestUpgradeIndex":1,"currentWidthUpgradeIndex":1})",
              LEVELS),
         "/harvestStat/currentWidthIncrement: expected a number within the range of a float",
         [](SaveData& d) { d.harvestStat.currentWidthIncrement = 0.0f; }},
        {save(GAME,
              R"("harvestStat":{"currentMaxHarvestIncrement":10,"currentWidthIncrement":null,)"
              R"("currentMaxHarvestUpgradeIndex":1,"currentWidthUpgradeIndex":1})",
              LEVELS),
         "/harvestStat/currentWidthIncrement: expected a number, found null; using 0.0",
         [](SaveData& d) { d.harvestStat.currentWidthIncrement = 0.0f; }},
        {save(GAME, HARVEST, R"("levels":{})"),
         "/levels: expected an array, found object; using an empty one",
         [](SaveData& d) { d.levels.clear(); }},
        {save(
             GAME, HARVEST,
             R"("levels":[{"levelName":"Sunny Meadow","currentPlotsBoughtCount":4,"hasCompletedTutorial":true},7])"),
         "/levels/1: expected an object, found number; the entry is left out", [](SaveData&) {}},
        {save(
             GAME, HARVEST,
             R"("levels":[{"levelName":"Sunny Meadow","currentPlotsBoughtCount":4,"hasCompletedTutorial":"yes"}])"),
         "/levels/0/hasCompletedTutorial: expected true or false, found string; using false",
         [](SaveData& d) { d.levels[0].hasCompletedTutorial = false; }},
        {save(GAME, HARVEST,
              R"("levels":[{"levelName":null,"currentPlotsBoughtCount":4,"hasCompletedTutorial":true}])"),
         "/levels/0/levelName: expected a string, found null; using \"\"",
         [](SaveData& d) { d.levels[0].levelName.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SaveData::ParseResult read = SaveData::Parse(c.text);
        ASSERT_TRUE(read.ok()) << read.error;
        // Exactly one: a section of the wrong type is reported once, not again for the members it
        // lacks.
        ASSERT_EQ(read.warnings.size(), 1u);
        EXPECT_NE(read.warnings[0].find(c.warning), std::string::npos) << read.warnings[0];
        SaveData expected = intact;
        c.expect(expected);
        EXPECT_EQ(read.data, expected);
    }
}
