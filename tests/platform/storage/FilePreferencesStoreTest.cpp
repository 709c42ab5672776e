/*
 * Runs the file-backed store against a real temporary directory, where a key's value is the file
 * carrying the key's name. Tests plant files, folders, links or pipes directly beside the store,
 * call it, then check both the returned status and the directory listing, since a leftover
 * temporary would show up only in the listing. A second store opened on the same directory stands
 * for a restart. Failures come back as status objects whose error text is matched by fragments, so
 * rewording a message in the store can break these tests.
 */
#include "platform/storage/FilePreferencesStore.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "tests/platform/storage/TempDir.hpp"

using namespace Halden;

namespace {

// Includes dot files, so a stray temporary makes an exact comparison fail. Sorting is needed
// because directory_iterator gives entries in no specified order.
std::vector<std::string> Listing(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
// before the store looks at it.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

struct FilePreferencesStoreTest : ::testing::Test {
    // Must stay declared before the store: members are initialised in declaration order and the
    // store's initialiser calls dir.path(). Destruction runs in reverse, so the store goes first.
    PlomaTest::TempDir dir;
    FilePreferencesStore store{dir.path()};
};

TEST_F(FilePreferencesStoreTest, KeepsEachKeyInAFileOfItsNameSurvivingARestart) {
    ASSERT_TRUE(store.SetString("GameSave", "{\"a\":1}").ok());
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"GameSave"});  // no temporaries left
    std::ifstream file(dir.path() / "GameSave", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "{\"a\":1}");

    // Shares nothing with the first store but the directory, so the value can only come from the
    // file.
    const FilePreferencesStore restarted(dir.path());
    EXPECT_EQ(restarted.GetString("GameSave").value, "{\"a\":1}");
}

TEST_F(FilePreferencesStoreTest, AnInterruptedWriteLeavesTheOldValue) {
    ASSERT_TRUE(store.SetString("GameSave", "old").ok());
    // What a write cut short before its rename leaves behind: a half-written temporary.
    WriteFile(dir.path() / ".GameSave.Ab12Cd", "{\"torn");

    EXPECT_EQ(store.GetString("GameSave").value, "old");
    // The file does exist under that very name, yet a leftover of this shape must not pass for a
    // key.
    EXPECT_FALSE(store.HasKey(".GameSave.Ab12Cd"));

    // The next write still replaces the value whole.
    ASSERT_TRUE(store.SetString("GameSave", "new").ok());
    EXPECT_EQ(store.GetString("GameSave").value, "new");
}

TEST_F(FilePreferencesStoreTest, AFailedWriteIsReportedAndLeavesNoTemporary) {
    // Something that cannot be replaced by a file sits where the value would go.
    std::filesystem::create_directory(dir.path() / "GameSave");
    // A rename cannot put a regular file over a directory, so the write gets as far as its last
    // step and fails there. The error has to name both the key and that step, and the listing
    // shows the temporary was cleaned up.
    const StoreStatus status = store.SetString("GameSave", "new");
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error.find("GameSave"), std::string::npos) << status.error;
    EXPECT_NE(status.error.find("replacing"), std::string::npos) << status.error;
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"GameSave"});
}

TEST_F(FilePreferencesStoreTest, AnUnreadableValueIsAnErrorNotAMissingKey) {
    std::filesystem::create_directory(dir.path() / "GameSave");
    // The key counts as present although it cannot be read. A caller tells the two cases apart by
    // ok(): an unreadable value gives false with an error, while a missing key gives true with no
    // value.
    EXPECT_TRUE(store.HasKey("GameSave"));
    const StoreRead read = store.GetString("GameSave");
    EXPECT_FALSE(read.ok());
    EXPECT_FALSE(read.value.has_value());
    EXPECT_NE(read.error.find("GameSave"), std::string::npos) << read.error;
}

TEST_F(FilePreferencesStoreTest, AMissingFolderIsReportedOnWrite) {
    // Opening a store on a missing folder raises nothing by itself; the failure surfaces at the
    // first write.
    FilePreferencesStore lost(dir.path() / "gone");
    const StoreStatus status = lost.SetString("GameSave", "x");
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error.find("gone"), std::string::npos) << status.error;
    EXPECT_TRUE(lost.GetString("GameSave").ok());  // nothing there is simply no value
}

// What a hostile or careless hand can put under a key's name: each is an
// error naming the file and what sits there, at once (a pipe never blocks).
TEST_F(FilePreferencesStoreTest, OnlyRegularFilesAreReadAndOnlyUpToTheLimit) {
    const std::filesystem::path save = dir.path() / "GameSave";
    struct Case {
        const char* what;
        // Returns void because ASSERT_EQ, used in the pipe case, can only leave a void function.
        // It ends the lambda, not the test.
        std::function<void()> make;
        const char* error;
        // Set only for the oversized regular file, so callers can tell it from entries of the
        // wrong kind.
        bool tooLarge;
    };
    const Case cases[] = {
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(save.c_str(), 0600), 0); }, "it is a pipe, not a regular file",
         false},
        {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", save); },
         "it is a device, not a regular file", false},
        {"a folder", [&] { std::filesystem::create_directory(save); }, "it is a folder", false},
        {"a dangling link", [&] { std::filesystem::create_symlink(dir.path() / "gone", save); },
         "a link to something that does not exist", false},
        {"a 100 MB file",
         [&] {
             WriteFile(save, "{");
             // Grows the one-byte file to 100 * 1048576 = 104857600 bytes without writing them,
             // far past the limit named in the error.
             std::filesystem::resize_file(save, 100u << 20);
         },
         "larger than 1048576 bytes", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous case's entry. On a symbolic link this removes the link itself, so
        // /dev/zero is not touched.
        std::filesystem::remove_all(save);
        c.make();
        const StoreRead read = store.GetString("GameSave");
        EXPECT_FALSE(read.ok());
        EXPECT_FALSE(read.value.has_value());
        EXPECT_EQ(read.tooLarge, c.tooLarge);
        EXPECT_NE(read.error.find(save.string()), std::string::npos) << read.error;
        EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
        // Holds even for the dangling link, so presence is judged by the entry itself and not by
        // what it points to.
        EXPECT_TRUE(store.HasKey("GameSave"));
    }
    // Exactly the limit is still a value.
    std::filesystem::remove_all(save);
    // The limit is inclusive: a value of this size must come back whole, not as tooLarge.
    WriteFile(save, std::string(PreferencesStore::MAX_VALUE_SIZE, 'x'));
    EXPECT_EQ(store.GetString("GameSave").value->size(), PreferencesStore::MAX_VALUE_SIZE);
}

TEST_F(FilePreferencesStoreTest, StaleTemporariesOfOursAreRemovedWhenTheStoreOpens) {
    ASSERT_TRUE(store.SetString("GameSave", "kept").ok());
    // The shape that is removed ends in a dot, six letters or digits, then ".ploma-save"; the part
    // before may itself contain dots, as in "GameSave.damaged". Below, "toolong1" has eight
    // characters and "a-b-c!" has six but with punctuation, so both stay.
    for (const char* name : {".GameSave.Ab12Cd.ploma-save", ".GameSave.damaged.x9Y8z7.ploma-save",
                             ".write-check.000000.ploma-save"}) {
        WriteFile(dir.path() / name, "{\"torn");
    }
    // Not ours: the player's own hidden files, even those shaped like a
    // temporary of another program, and names mkostemps never makes.
    for (const char* name : {".hidden", ".GameSave.backup", ".notes.second", ".GameSave.toolong1.ploma-save",
                             ".GameSave.a-b-c!.ploma-save"}) {
        WriteFile(dir.path() / name, "theirs");
    }
    // Opening does the removal. The fixture's own store was opened before these files existed, so
    // a second one is needed.
    const FilePreferencesStore reopened(dir.path());
    EXPECT_EQ(
        Listing(dir.path()),
        (std::vector<std::string>{".GameSave.a-b-c!.ploma-save", ".GameSave.backup",
                                  ".GameSave.toolong1.ploma-save", ".hidden", ".notes.second", "GameSave"}));
    EXPECT_EQ(reopened.GetString("GameSave").value, "kept");
}

// A player who links the save elsewhere (a synced folder) keeps the link:
// the write goes to the link's target, atomically beside it.
TEST_F(FilePreferencesStoreTest, AKeyThatIsALinkIsWrittenThroughToItsTarget) {
    // A directory apart from the store's, so that a temporary left beside the target would show in
    // its own listing.
    PlomaTest::TempDir elsewhere;
    const std::filesystem::path target = elsewhere.path() / "my-save.json";
    WriteFile(target, "old");
    std::filesystem::create_symlink(target, dir.path() / "GameSave");

    const StoreStatus status = store.SetString("GameSave", "new");
    ASSERT_TRUE(status.ok()) << status.error;
    EXPECT_TRUE(status.warning.empty()) << status.warning;
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "GameSave"));
    EXPECT_EQ(store.GetString("GameSave").value, "new");
    std::ifstream file(target, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "new");
    EXPECT_EQ(Listing(elsewhere.path()), std::vector<std::string>{"my-save.json"});
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"GameSave"});

    // A link to something that is no file is refused and left alone.
    std::filesystem::remove(dir.path() / "GameSave");
    // Writing to /dev/null would succeed and lose the value, so the store has to check what the
    // link leads to before it writes.
    std::filesystem::create_symlink("/dev/null", dir.path() / "GameSave");
    const StoreStatus refused = store.SetString("GameSave", "x");
    EXPECT_FALSE(refused.ok());
    EXPECT_NE(refused.error.find("is a link to '/dev/null', which is a device"), std::string::npos)
        << refused.error;
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "GameSave"));
}

TEST_F(FilePreferencesStoreTest, RenameMovesTheFileItselfAndAMissingOneIsAnError) {
    // A link to an endless device shows that renaming neither reads nor follows the entry: only
    // the link moves, and it is still a link under the new name.
    std::filesystem::create_symlink("/dev/zero", dir.path() / "GameSave");
    ASSERT_TRUE(store.RenameKey("GameSave", "GameSave.damaged").ok());
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "GameSave.damaged"));
    EXPECT_FALSE(store.HasKey("GameSave"));
    const StoreStatus missing = store.RenameKey("GameSave", "Other");
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error.find("holds no value"), std::string::npos) << missing.error;
}

TEST_F(FilePreferencesStoreTest, AWritableFolderPassesTheCheckAndAMissingOneFails) {
    EXPECT_TRUE(store.CheckWritable().ok());
    // Whatever the check creates to try the folder must be gone again afterwards.
    EXPECT_TRUE(Listing(dir.path()).empty());
    const StoreStatus gone = FilePreferencesStore(dir.path() / "gone").CheckWritable();
    EXPECT_FALSE(gone.ok());
    EXPECT_NE(gone.error.find("gone"), std::string::npos) << gone.error;
}

}  // namespace
