#include "platform/storage/FilePreferencesStore.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/platform/storage/TempDir.hpp"

using namespace Halden;

namespace {

std::vector<std::string> Listing(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

struct FilePreferencesStoreTest : ::testing::Test {
    PlomaTest::TempDir dir;
    FilePreferencesStore store{dir.path()};
};

TEST_F(FilePreferencesStoreTest, KeepsEachKeyInAFileOfItsNameSurvivingARestart) {
    ASSERT_TRUE(store.SetString("GameSave", "{\"a\":1}").ok());
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"GameSave"});  // no temporaries left
    std::ifstream file(dir.path() / "GameSave", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "{\"a\":1}");

    const FilePreferencesStore restarted(dir.path());
    EXPECT_EQ(restarted.GetString("GameSave").value, "{\"a\":1}");
}

TEST_F(FilePreferencesStoreTest, AnInterruptedWriteLeavesTheOldValue) {
    ASSERT_TRUE(store.SetString("GameSave", "old").ok());
    // What a write cut short before its rename leaves behind: a half-written temporary.
    WriteFile(dir.path() / ".GameSave.Ab12Cd", "{\"torn");

    EXPECT_EQ(store.GetString("GameSave").value, "old");
    EXPECT_FALSE(store.HasKey(".GameSave.Ab12Cd"));

    // The next write still replaces the value whole.
    ASSERT_TRUE(store.SetString("GameSave", "new").ok());
    EXPECT_EQ(store.GetString("GameSave").value, "new");
}

TEST_F(FilePreferencesStoreTest, AFailedWriteIsReportedAndLeavesNoTemporary) {
    // Something that cannot be replaced by a file sits where the value would go.
    std::filesystem::create_directory(dir.path() / "GameSave");
    const StoreStatus status = store.SetString("GameSave", "new");
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error.find("GameSave"), std::string::npos) << status.error;
    EXPECT_NE(status.error.find("replacing"), std::string::npos) << status.error;
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"GameSave"});
}

TEST_F(FilePreferencesStoreTest, AnUnreadableValueIsAnErrorNotAMissingKey) {
    std::filesystem::create_directory(dir.path() / "GameSave");
    EXPECT_TRUE(store.HasKey("GameSave"));
    const StoreRead read = store.GetString("GameSave");
    EXPECT_FALSE(read.ok());
    EXPECT_FALSE(read.value.has_value());
    EXPECT_NE(read.error.find("GameSave"), std::string::npos) << read.error;
}

TEST_F(FilePreferencesStoreTest, AMissingFolderIsReportedOnWrite) {
    FilePreferencesStore lost(dir.path() / "gone");
    const StoreStatus status = lost.SetString("GameSave", "x");
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error.find("gone"), std::string::npos) << status.error;
    EXPECT_TRUE(lost.GetString("GameSave").ok());  // nothing there is simply no value
}

}  // namespace
