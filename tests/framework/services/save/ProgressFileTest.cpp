/*
 * Checks how saved progress travels between stores as one JSON text. Export gathers the progress
 * keys of a store, Parse turns such a text into entries or an error, and Import writes the entries
 * after keeping what they replace under a backup key. The backup has the same format as an
 * exported file, so it goes back in through Parse and Import. An import that is refused or fails
 * midway must leave the progress as it found it.
 */
#include "framework/services/save/ProgressFile.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/framework/services/save/FaultyStore.hpp"

using Orvane::ProgressFile;

namespace {

// The record counts levels from 0, so index 1 here is what Parse reports as level 2.
constexpr const char* LEVEL_2 =
    R"({"gameData":{"currentLevelIndex":1,"currentMoney":350},"harvestStat":{"currentMaxHarvestIncrement":0,)"
    R"("currentWidthIncrement":0.0,"currentMaxHarvestUpgradeIndex":0,"currentWidthUpgradeIndex":0},)"
    R"("movementStat":{"currentMoveSpeedIncrement":0,"currentMoveSpeedUpgradeIndex":0},"levels":[]})";
// Holds gameData alone. Records may lack the other sections, as this one passes Parse when it
// comes back from the backup.
constexpr const char* FRESH = R"({"gameData":{"currentLevelIndex":0,"currentMoney":20}})";
constexpr const char* FIELD =
    R"({"levelName":"Sunny Meadow","driven":"SowingTractor","x":0.5,"z":3.0,"heading":90.0,)"
    R"("crops":[{"plot":0,"point":12,"kind":"Wheat","growth":2.5}],"load":[{"kind":"Wheat","count":15}]})";

// Builds the outer JSON by hand, so a test can put in foreign keys or wrong value types. A proper
// record is JSON kept as a string inside this JSON, which is why a bare 5 is refused as "not
// text".
std::string FileOf(const nlohmann::json& keys) {
    return nlohmann::json{{"format", "ploma-progress"}, {"formatVersion", 1}, {"keys", keys}}.dump();
}

// Every progress key of a store, and the backup.
nlohmann::json Contents(const Halden::PreferencesStore& store) {
    nlohmann::json out = nlohmann::json::object();
    for (std::string_view key : {"GameSave", "FieldSave", "ProgressBackup"}) {
        // Keys without a value are left out, so one comparison shows both what is stored and what
        // is absent.
        if (const Halden::StoreRead read = store.GetString(key); read.value) {
            out[std::string(key)] = *read.value;
        }
    }
    return out;
}

TEST(ProgressFile, CarriesEveryProgressKeyByteForByteToAnotherStore) {
    PlomaTest::FaultyStore from;
    ASSERT_TRUE(from.SetString("GameSave", LEVEL_2).ok());
    ASSERT_TRUE(from.SetString("FieldSave", FIELD).ok());
    ASSERT_TRUE(from.SetString("AudioSettings", "{}").ok());  // a preference, not progress
    const ProgressFile::Written file = ProgressFile::Export(from, "0.3.0+abc");
    ASSERT_TRUE(file.ok()) << file.error;

    const ProgressFile::Read read = ProgressFile::Parse(file.text);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.game, "0.3.0+abc");
    EXPECT_EQ(read.level, 2);
    EXPECT_EQ(read.money, 350);

    PlomaTest::FaultyStore fresh;
    ASSERT_TRUE(ProgressFile::Import(fresh, read, "0.3.0").ok());
    EXPECT_EQ(Contents(fresh), (nlohmann::json{{"GameSave", LEVEL_2}, {"FieldSave", FIELD}}))
        << "nothing was replaced, so there is no backup";
    EXPECT_FALSE(fresh.HasKey("AudioSettings"));

    PlomaTest::FaultyStore empty;
    // A store without progress gives an error rather than an empty file: `error` is the text for
    // the log, `said.key` the key of the player's message.
    EXPECT_EQ(ProgressFile::Export(empty, "0.3.0").error, "there is no saved progress yet");
    EXPECT_EQ(ProgressFile::Export(empty, "0.3.0").said.key, ProgressFile::NONE_YET);
}

TEST(ProgressFile, ImportKeepsTheReplacedProgressAndImportingTheBackupBringsItBack) {
    PlomaTest::FaultyStore store;
    ASSERT_TRUE(store.SetString("GameSave", FRESH).ok());
    ASSERT_TRUE(store.SetString("FieldSave", FIELD).ok());

    // The file has no field: the old field must not stay beside the new record.
    ASSERT_TRUE(
        ProgressFile::Import(store, ProgressFile::Parse(FileOf({{"GameSave", LEVEL_2}})), "0.3.0").ok());
    EXPECT_EQ(store.GetString("GameSave").value, LEVEL_2);
    EXPECT_FALSE(store.HasKey("FieldSave"));

    // Read without checking for a value first, because the import above replaced progress and must
    // have written a backup.
    const ProgressFile::Read backup = ProgressFile::Parse(*store.GetString("ProgressBackup").value);
    ASSERT_TRUE(backup.ok()) << backup.error;
    ASSERT_TRUE(ProgressFile::Import(store, backup, "0.3.0").ok());
    EXPECT_EQ(store.GetString("GameSave").value, FRESH);
    EXPECT_EQ(store.GetString("FieldSave").value, FIELD);
    // There is one backup key, and each import that replaces something overwrites it: it held
    // FRESH and the field after the first import, and holds the level 2 record after the second.
    EXPECT_EQ(ProgressFile::Parse(*store.GetString("ProgressBackup").value).entries.front().text, LEVEL_2)
        << "undoing is itself undoable";
}

TEST(ProgressFile, RefusesADamagedFileAndSaysWhy) {
    // One byte over the limit. Blanks alone are no JSON either, so getting the size message shows
    // that the size is tested before the text is parsed.
    const std::string tooLarge(ProgressFile::MAX_FILE_SIZE + 1, ' ');
    // The error for the log, and the string table's key the player reads it by.
    const struct {
        std::string file;
        std::string error;
        std::string said;
    } cases[] = {
        {"", "it is no Ploma progress file", ProgressFile::NOT_OURS},
        {"{\"format\":\"ploma-progress\",\"formatVersion\":1,\"keys\":{\"GameSave\":",
         "it is no Ploma progress file", ProgressFile::NOT_OURS},
        {R"({"format":"other","formatVersion":1,"keys":{}})", "it is no Ploma progress file",
         ProgressFile::NOT_OURS},
        {R"({"format":"ploma-progress","keys":{}})", "it has no format version", ProgressFile::NO_VERSION},
        {R"({"format":"ploma-progress","formatVersion":9,"keys":{}})",
         "it was written by a newer version of Ploma (format 9); update the game first", ProgressFile::NEWER},
        {R"({"format":"ploma-progress","formatVersion":1})", "it holds no progress", ProgressFile::EMPTY},
        {FileOf({{"FieldSave", FIELD}}), "it holds no \"GameSave\" record", ProgressFile::EMPTY},
        {FileOf({{"GameSave", LEVEL_2}, {"Other", "{}"}}),
         "it holds \"Other\", which is no part of the progress", ProgressFile::FOREIGN},
        {FileOf({{"GameSave", 5}}), "its \"GameSave\" is not text", ProgressFile::DAMAGED},
        {FileOf({{"GameSave", R"({"gameData":{"currentMoney":"lots"}})"}}),
         "its \"GameSave\" is damaged: at /gameData/currentMoney: expected an integer, found string",
         ProgressFile::DAMAGED},
        {FileOf({{"GameSave", LEVEL_2}, {"FieldSave", R"({"x":"far"})"}}),
         "its \"FieldSave\" is damaged: at /x: expected a number, found string; using 0.0",
         ProgressFile::DAMAGED},
        {tooLarge, "it is far too large for a progress file (" + std::to_string(tooLarge.size()) + " bytes)",
         ProgressFile::TOO_LARGE},
    };
    // In the `x` case the message ends in "using 0.0", the reader's fallback for a bad number, yet
    // the file is refused and not imported with that default.
    for (const auto& c : cases) {
        PlomaTest::FaultyStore store;
        ASSERT_TRUE(store.SetString("GameSave", FRESH).ok());
        const ProgressFile::Read read = ProgressFile::Parse(c.file);
        // Prints only the start of the text, since one case is larger than the size limit.
        EXPECT_EQ(read.error, c.error) << c.file.substr(0, 80);
        EXPECT_EQ(read.said.key, c.said) << c.file.substr(0, 80);
        // Hands the failed read to Import on purpose: it has to refuse by itself and not count on
        // the caller having tested ok().
        EXPECT_FALSE(ProgressFile::Import(store, read, "0.3.0").ok());
        EXPECT_EQ(Contents(store), (nlohmann::json{{"GameSave", FRESH}})) << "a refused file changes nothing";
    }
}

TEST(ProgressFile, AFailedWriteLeavesTheProgressAsItWas) {
    PlomaTest::FaultyStore store;
    ASSERT_TRUE(store.SetString("GameSave", FRESH).ok());
    const ProgressFile::Read file =
        ProgressFile::Parse(FileOf({{"GameSave", LEVEL_2}, {"FieldSave", FIELD}}));

    // The backup is written before any progress key, so when that write fails nothing has been
    // replaced yet.
    store.failWriteOf = "ProgressBackup";
    EXPECT_EQ(ProgressFile::Import(store, file, "0.3.0").error,
              "the current progress could not be kept as a backup: no space left on device");
    EXPECT_EQ(Contents(store), (nlohmann::json{{"GameSave", FRESH}}));

    store.failWriteOf = "FieldSave";  // after GameSave went in
    EXPECT_EQ(ProgressFile::Import(store, file, "0.3.0").error,
              "writing \"FieldSave\" failed: no space left on device");
    // GameSave had already become the level 2 record and must be put back. FieldSave did not exist
    // before the import, so restoring means it is absent again.
    EXPECT_EQ(store.GetString("GameSave").value, FRESH);
    EXPECT_FALSE(store.HasKey("FieldSave"));

    store.failWriteOf.clear();
    // This store has no field, but a failed read must not pass for a missing key: progress that
    // cannot be read cannot be backed up, so the import stops before it replaces GameSave.
    store.failReadOf = "FieldSave";
    EXPECT_NE(ProgressFile::Import(store, file, "0.3.0").error.find("could not be kept as a backup"),
              std::string::npos);
    EXPECT_EQ(store.GetString("GameSave").value, FRESH);
}

}  // namespace
