/*
 * Runs one set of tests against both PreferencesStore implementations, so that code written for
 * the interface can use either. StoreKind pairs a name with a factory, and the fixture calls that
 * factory afresh for each test. The tests fix the shared contract: byte-exact values, a missing
 * key that is no error, and one rule for which key names are refused. The file store turns keys
 * into file names, and the memory store has to refuse the same ones.
 */
#include "platform/storage/PreferencesStore.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/storage/FilePreferencesStore.hpp"
#include "platform/storage/MemoryPreferencesStore.hpp"
#include "tests/platform/storage/TempDir.hpp"

using namespace Halden;

namespace {

// Both stores must behave alike, so every case here runs on each.
struct StoreKind {
    // Becomes the last part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    // Receives the test's temporary folder; the memory store's factory ignores it.
    std::function<std::unique_ptr<PreferencesStore>(const std::filesystem::path&)> make;
};

class PreferencesStoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    PlomaTest::TempDir dir;
    // Initialised after dir, whose path the factory needs.
    std::unique_ptr<PreferencesStore> store = GetParam().make(dir.path());
};

TEST_P(PreferencesStoreTest, KeepsOneTextPerKey) {
    const std::string json = "{\"gameData\":{\"currentLevelIndex\":0,\"currentMoney\":120},\"levels\":[]}";
    EXPECT_FALSE(store->HasKey("GameSave"));
    const StoreRead missing = store->GetString("GameSave");
    // A missing key is a successful read without a value, which differs from both an error and an
    // empty text.
    EXPECT_TRUE(missing.ok());
    EXPECT_FALSE(missing.value.has_value());

    ASSERT_TRUE(store->SetString("GameSave", json).ok());
    EXPECT_TRUE(store->HasKey("GameSave"));
    EXPECT_EQ(store->GetString("GameSave").value, json);

    // Overwrites are whole; any bytes survive, empty text is a value.
    const std::string odd = std::string("line 1\nレベル\0tail", 21);
    // The explicit length 21 keeps the zero byte and what follows: 6 characters and a newline,
    // three kana of 3 bytes each in UTF-8, the zero and "tail" give 7 + 9 + 1 + 4. Without it the
    // string would end at the zero.
    ASSERT_TRUE(store->SetString("GameSave", odd).ok());
    EXPECT_EQ(store->GetString("GameSave").value, odd);
    ASSERT_TRUE(store->SetString("Other", "").ok());
    EXPECT_EQ(store->GetString("Other").value, "");
    EXPECT_EQ(store->GetString("GameSave").value, odd);

    ASSERT_TRUE(store->DeleteKey("GameSave").ok());
    EXPECT_FALSE(store->HasKey("GameSave"));
    EXPECT_FALSE(store->GetString("GameSave").value.has_value());
    // Deleting a key that is already gone succeeds, so callers need not ask first.
    EXPECT_TRUE(store->DeleteKey("GameSave").ok());
    EXPECT_TRUE(store->HasKey("Other"));
}

TEST_P(PreferencesStoreTest, RefusesKeysThatAreNotPlainNames) {
    // Refused are empty names, a leading dot, either kind of slash and control characters,
    // including the zero byte and 0x7f. The zero needs the explicit length 3, or the key would be
    // just "a".
    const std::string keys[] = {"",
                                ".",
                                "..",
                                ".hidden",
                                "a/b",
                                "/etc/passwd",
                                "../escape",
                                "a\\b",
                                std::string("a\0b", 3),
                                "line\nbreak",
                                "tab\t",
                                "del\x7f"};
    for (const std::string& key : keys) {
        // PrintToString escapes control characters, so that a failing key can be read in the
        // output.
        SCOPED_TRACE(testing::PrintToString(key));
        EXPECT_FALSE(store->SetString(key, "x").ok());
        const StoreRead read = store->GetString(key);
        EXPECT_FALSE(read.ok());
        EXPECT_FALSE(read.value.has_value());
        // HasKey has no way to report an error, so a refused key simply counts as absent.
        EXPECT_FALSE(store->HasKey(key));
        EXPECT_FALSE(store->DeleteKey(key).ok());
    }
    // No refused key may have left a file behind in the folder.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    // Names that only look unusual are fine.
    for (const char* key : {"GameSave", "a.b", "with space", "ゲーム", "x..y"}) {
        // Dots inside a name, spaces and characters beyond ASCII are accepted; "x..y" shows that
        // two dots are refused only as a whole name or at the start.
        EXPECT_TRUE(store->SetString(key, "v").ok()) << key;
        EXPECT_EQ(store->GetString(key).value, "v") << key;
    }
}

// Each TEST_P above runs once per kind, with "File" or "Memory" at the end of its name.
INSTANTIATE_TEST_SUITE_P(Stores, PreferencesStoreTest,
                         ::testing::Values(StoreKind{"File",
                                                     [](const std::filesystem::path& p) {
                                                         return std::make_unique<FilePreferencesStore>(p);
                                                     }},
                                           StoreKind{"Memory",
                                                     [](const std::filesystem::path&) {
                                                         return std::make_unique<MemoryPreferencesStore>();
                                                     }}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
