/*
 * Drives the start-up and saving of the game through the static Singleton, against stores that
 * fail, block or write real files. The fixture points Singleton at its own store and assets, and
 * RunInit runs the Init routine on a host object by ticking the engine. Tests then look at three
 * things: the record in memory, the text in the store and the captured log. The rule behind most
 * of them is that a stored game is never replaced by a fresh record unless its old text was read
 * or kept elsewhere. Because the instance, store and asset pointers are static, they are set up
 * and cleared around each test.
 */
#include "framework/services/save/Singleton.hpp"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "framework/ecs/ECSDefinition.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/assets/AssetTypes.hpp"
#include "platform/assets/ResourcesData.hpp"
#include "platform/base/Application.hpp"
#include "platform/base/Log.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/storage/FilePreferencesStore.hpp"
#include "platform/storage/MemoryPreferencesStore.hpp"
#include "tests/framework/ecs/FrameworkTestTypes.hpp"
#include "tests/framework/services/save/FaultyStore.hpp"
#include "tests/platform/storage/TempDir.hpp"
#include "tests/support/AllocationCounter.hpp"

using Halden::Log;
using Orvane::SaveData;
using Orvane::Singleton;

namespace {

using PlomaTest::FaultyStore;

// The first line of the log message. The JSON text of the save follows directly after the line
// break, so tests append it to form the whole message.
constexpr const char* SAVED = "<color=#51ff47>Saved to: GameSave</color>\n";
constexpr const char* LOADED = "<color=#51ff47>Loaded from: GameSave</color>\n";

// Has no behaviour of its own. It exists because a routine has to be started on a component.
struct Host : Halden::ComponentBase<Host, Halden::Behaviour> {};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Types are registered before the scene, its object and the assets are used. The instance
        // is dropped as well, so that Init has to build a new one instead of keeping that of an
        // earlier test.
        PlomaTest::UseTestRegistry();
        Halden::RegisterAssetTypes();
        Singleton::instance.reset();
        Singleton::SetStore(&store);
        Singleton::SetAssetStore(&assets);
        engine.SetScene(std::make_unique<Halden::Scene>("Test"));
        host = engine.scene()->CreateObject("Host")->AddComponent<Host>();
    }
    void TearDown() override {
        // The scene goes first, and with it the host that may still have an unfinished start-up,
        // before the pointers such a routine would use are cleared. The pointers must be gone
        // before the fixture's members are destroyed, since Singleton doesn't own them.
        engine.SetScene(nullptr);
        Singleton::SetStore(nullptr);
        Singleton::SetAssetStore(nullptr);
        Singleton::instance.reset();
    }

    // Runs the start-up as a scene start does; false if it did not end.
    bool RunInit() {
        const Halden::RoutineHandle init = host->StartRoutine(Singleton::Init());
        // The bound of ten frames turns a start-up that never ends into a failed assertion instead
        // of a hanging test. Normally one tick is enough.
        for (int frame = 0; frame < 10 && init.IsRunning(); ++frame) {
            engine.Tick(1.0f / 60.0f);
        }
        return !init.IsRunning();
    }

    // Reads the inner store directly, so that a read failure set on the outer one doesn't hide
    // what is really stored. A missing key shows as "(none)" and can't be confused with an empty
    // value.
    std::string Stored(const char* key) const { return store.inner.GetString(key).value.value_or("(none)"); }

    // The store and the assets are declared before the engine and are therefore destroyed after
    // it.
    FaultyStore store;
    Halden::AssetStore assets{PLOMA_SOURCE_DIR "/assets"};
    Halden::Engine engine;
    Host* host = nullptr;
    Log::Capture log;
};

}  // namespace

TEST_F(SingletonTest, FirstStartUpSetsTheFrameRateAndWaitsAFrameForTheResourceAsset) {
    // A value other than 60, so that the check below can tell whether Init set the rate.
    Halden::Application::SetTargetFrameRate(-1);
    // Starting the routine already runs it up to its first wait, so the instance exists before any
    // tick. The resource asset arrives with the tick that follows.
    const Halden::RoutineHandle init = host->StartRoutine(Singleton::Init());
    ASSERT_NE(Singleton::instance, nullptr);
    EXPECT_EQ(Halden::Application::targetFrameRate(), 60);
    EXPECT_TRUE(Orvane::ECSDefinition::IsInitialized());
    EXPECT_TRUE(init.IsRunning()) << "the background load is awaited";
    EXPECT_EQ(Singleton::instance->resourceData, nullptr);

    engine.Tick(1.0f / 60.0f);
    EXPECT_FALSE(init.IsRunning());
    ASSERT_NE(Singleton::instance->resourceData, nullptr);
    EXPECT_EQ(Singleton::instance->resourceData->name(), "ResourcesData");

    // A later scene start keeps the instance and leaves the frame rate alone.
    Singleton* first = Singleton::instance.get();
    // Set back to -1 so that a second change by Init would be visible.
    Halden::Application::SetTargetFrameRate(-1);
    ASSERT_TRUE(RunInit());
    EXPECT_EQ(Singleton::instance.get(), first);
    EXPECT_EQ(Halden::Application::targetFrameRate(), -1);
}

TEST_F(SingletonTest, EmptyStoreGivesAFreshRecordSilentlyAndStaysEmpty) {
    ASSERT_TRUE(RunInit());
    EXPECT_EQ(Singleton::instance->saveData, SaveData());
    EXPECT_TRUE(log.entries().empty());
    // Starting the game isn't a reason to write. The key appears with the first save.
    EXPECT_FALSE(store.HasKey("GameSave"));
}

TEST_F(SingletonTest, SaveThenLoadLogsAndRestoresTheSameText) {
    ASSERT_TRUE(RunInit());
    Singleton& singleton = *Singleton::instance;
    singleton.saveData.gameData.currentMoney = 120;
    singleton.saveData.levels.emplace_back("Level_1");
    // Taken before saving, so that both the stored value and the logged text are compared with the
    // record as it was.
    const std::string text = singleton.saveData.ToJson();

    singleton.Save(false);
    EXPECT_TRUE(log.entries().empty()) << "the automatic save is silent";
    EXPECT_EQ(Stored("GameSave"), text);

    singleton.Save(true);
    EXPECT_EQ(log.Texts(Log::Level::Message), std::vector<std::string>{SAVED + text});

    log.Clear();
    // Wipes the record in memory, so what is found after the next start can only have come from
    // the store.
    singleton.saveData = SaveData();
    ASSERT_TRUE(RunInit());
    EXPECT_EQ(log.Texts(Log::Level::Message), std::vector<std::string>{LOADED + text});
    EXPECT_EQ(Singleton::instance->saveData.ToJson(), text);
    EXPECT_EQ(Singleton::instance->saveData.levels.at(0).levelName, "Level_1");
}

TEST_F(SingletonTest, DamagedSaveIsKeptAsideBeforeAFreshRecordCanReplaceIt) {
    const std::string truncated = R"({"gameData":{"currentLevelIndex":3,"currentMo)";
    // Three kinds of damage: JSON cut off inside a name, bytes that are no text at all, and valid
    // JSON that isn't an object.
    for (const std::string& damaged :
         {truncated, std::string("\x89PNG\r\n"), std::string(R"(["gameData",3])")}) {
        SCOPED_TRACE(damaged);
        ASSERT_TRUE(store.SetString("GameSave", damaged).ok());
        // The log and the instance live on through the loop, so old lines are cleared before the
        // errors of this round are counted.
        log.Clear();
        ASSERT_TRUE(RunInit());

        EXPECT_EQ(Singleton::instance->saveData, SaveData());
        EXPECT_EQ(Stored("GameSave.damaged"), damaged);
        EXPECT_EQ(Stored("GameSave"), damaged) << "nothing is written until the next save";
        const std::vector<std::string> errors = log.Texts(Log::Level::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("\"GameSave\" cannot be read"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("GameSave.damaged"), std::string::npos) << errors[0];
        EXPECT_TRUE(log.Texts(Log::Level::Message).empty()) << "no load line for a text that was not loaded";

        Singleton::instance->Save(false);
        EXPECT_EQ(Stored("GameSave"), SaveData().ToJson()) << "with the old text kept, play is saved again";
    }
}

TEST_F(SingletonTest, AHandEditedValueFallsBackAloneAndTheOriginalIsKeptAside) {
    const std::string edited =
        R"({"gameData":{"currentLevelIndex":2,"currentMoney":"lots"},)"
        R"("levels":[{"levelName":"Level_1","currentPlotsBoughtCount":4,"hasCompletedTutorial":"yes"}]})";
    ASSERT_TRUE(store.SetString("GameSave", edited).ok());
    ASSERT_TRUE(RunInit());

    // Refers to the live record, so the comparison after the save below uses exactly what was
    // saved.
    const SaveData& data = Singleton::instance->saveData;
    EXPECT_EQ(data.gameData.currentLevelIndex, 2);
    EXPECT_EQ(data.gameData.currentMoney, 0);
    ASSERT_EQ(data.levels.size(), 1u);
    EXPECT_EQ(data.levels[0].currentPlotsBoughtCount, 4);
    EXPECT_FALSE(data.levels[0].hasCompletedTutorial);
    EXPECT_TRUE(log.Texts(Log::Level::Error).empty());
    const std::vector<std::string> warnings = log.Texts(Log::Level::Warning);
    ASSERT_EQ(warnings.size(), 1u) << "one warning for the whole text";
    for (const char* part : {"/gameData/currentMoney: expected an integer, found string; using 0",
                             "/levels/0/hasCompletedTutorial", "kept as \"GameSave.damaged\""}) {
        EXPECT_NE(warnings[0].find(part), std::string::npos) << warnings[0];
    }
    EXPECT_EQ(Stored("GameSave.damaged"), edited);

    Singleton::instance->Save(false);
    EXPECT_EQ(Stored("GameSave"), data.ToJson()) << "play goes on from what could be read";
    // Saving replaces the edited text under its own key but leaves the copy alone, so the player's
    // original can still be recovered.
    EXPECT_EQ(Stored("GameSave.damaged"), edited);
}

TEST_F(SingletonTest, UnreadableSaveThatCannotBeKeptAsideIsNeverOverwritten) {
    ASSERT_TRUE(store.SetString("GameSave", "{\"gameData\":").ok());
    // The save can be read from the store but not parsed, and the copy of it fails. Writing is
    // then blocked, because the damaged text under GameSave is the last one there is.
    store.failWriteOf = "GameSave.damaged";
    ASSERT_TRUE(RunInit());
    EXPECT_EQ(Singleton::instance->saveData, SaveData());
    ASSERT_EQ(log.Texts(Log::Level::Error).size(), 1u);
    EXPECT_NE(log.Texts(Log::Level::Error)[0].find("no space left on device"), std::string::npos);

    // Asks for the logged save on purpose: it must report a warning instead of the usual message,
    // and leave the store as it was.
    Singleton::instance->Save(true);
    EXPECT_EQ(Stored("GameSave"), "{\"gameData\":");
    EXPECT_TRUE(log.Texts(Log::Level::Message).empty()) << "no save line for a save that did not happen";
    EXPECT_EQ(log.Texts(Log::Level::Warning).size(), 1u);
    EXPECT_NE(Singleton::instance->lastSaveError().find("could not be kept elsewhere"), std::string::npos);

    // Once the copy can be made, the next scene start recovers.
    store.failWriteOf.clear();
    // The start-up reads the store again and makes the copy this time, which lifts the block on
    // saving.
    ASSERT_TRUE(RunInit());
    Singleton::instance->Save(false);
    EXPECT_EQ(Stored("GameSave.damaged"), "{\"gameData\":");
    EXPECT_EQ(Stored("GameSave"), SaveData().ToJson());
}

TEST_F(SingletonTest, StoreThatCannotReadTheSaveLeavesItUntouched) {
    ASSERT_TRUE(store.SetString("GameSave", R"({"gameData":{"currentMoney":900}})").ok());
    // Unlike a damaged text, a failed read says nothing about the contents. The stored game may be
    // perfectly good, so a fresh record must not be saved over it.
    store.failReadOf = "GameSave";
    ASSERT_TRUE(RunInit());
    EXPECT_EQ(Singleton::instance->saveData, SaveData());
    ASSERT_EQ(log.Texts(Log::Level::Error).size(), 1u);
    EXPECT_NE(log.Texts(Log::Level::Error)[0].find("input/output error"), std::string::npos);

    Singleton::instance->Save(false);
    EXPECT_EQ(Stored("GameSave"), R"({"gameData":{"currentMoney":900}})");
}

TEST_F(SingletonTest, SaveBeforeTheStoredGameWasReadWritesNothing) {
    ASSERT_TRUE(store.SetString("GameSave", R"({"gameData":{"currentMoney":900}})").ok());
    // The scene went away while the start-up was still waiting for its frame.
    host->StartRoutine(Singleton::Init());
    // Init has created the instance, but without a tick it hasn't got as far as reading the store.
    // Saving now would replace the 900 money with an empty record.
    Singleton::instance->Save(true);
    EXPECT_EQ(Stored("GameSave"), R"({"gameData":{"currentMoney":900}})");
    EXPECT_TRUE(log.Texts(Log::Level::Message).empty());
    EXPECT_EQ(log.Texts(Log::Level::Warning).size(), 1u);
    EXPECT_TRUE(Singleton::instance->lastSaveError().empty()) << "nothing was played, so nothing was lost";
}

TEST_F(SingletonTest, EachDamagedCopyIsKeptUpToTheBound) {
    // Two rounds more than can be kept. If the bound were 3, the five texts 0 to 4 would end with
    // 4 under the plain name, 3 under .1 and 2 under .2, while 0 and 1 are gone and .3 doesn't
    // exist.
    const int rounds = Singleton::MAX_DAMAGED_COPIES + 2;
    for (int round = 0; round < rounds; ++round) {
        ASSERT_TRUE(store.SetString("GameSave", "damaged " + std::to_string(round)).ok());
        ASSERT_TRUE(RunInit());
    }
    // The newest under the old name, older ones numbered; the oldest two went.
    EXPECT_EQ(Stored("GameSave.damaged"), "damaged " + std::to_string(rounds - 1));
    // Starts at 1 and stops below the bound, because the copy without a number counts as one of
    // those kept.
    for (int number = 1; number < Singleton::MAX_DAMAGED_COPIES; ++number) {
        EXPECT_EQ(Stored(("GameSave.damaged." + std::to_string(number)).c_str()),
                  "damaged " + std::to_string(rounds - 1 - number));
    }
    EXPECT_FALSE(store.HasKey("GameSave.damaged." + std::to_string(Singleton::MAX_DAMAGED_COPIES)));
}

TEST_F(SingletonTest, ASaveTooLargeToReadIsMovedAsideWhole) {
    // One byte over the limit. SetString refuses such a value, so it is planted in the inner store
    // directly to stand for one that got there by other means.
    const std::string huge(Halden::PreferencesStore::MAX_VALUE_SIZE + 1, '{');
    EXPECT_FALSE(store.SetString("GameSave", huge).ok()) << "the game never writes what it cannot read back";
    store.inner.Plant("GameSave", huge);
    ASSERT_TRUE(store.SetString("GameSave.damaged", "older").ok());
    ASSERT_TRUE(RunInit());
    EXPECT_EQ(Singleton::instance->saveData, SaveData());
    // The value can't be read, so it can't be copied and is moved instead. That is why the key is
    // gone here, while a readable damaged text stays in place until the next save.
    EXPECT_FALSE(store.HasKey("GameSave"));
    // Reading the moved value gives nothing, so the size alone would also fit a missing key. The
    // HasKey check after it shows that the value is there.
    EXPECT_EQ(store.inner.GetString("GameSave.damaged").value.value_or("").size(), 0u)
        << "the moved value is too large to read back, as before";
    EXPECT_TRUE(store.HasKey("GameSave.damaged"));
    // The copy that held the plain name before was shifted to a number, not overwritten.
    EXPECT_EQ(Stored("GameSave.damaged.1"), "older");
    ASSERT_EQ(log.Texts(Log::Level::Error).size(), 1u);
    EXPECT_NE(log.Texts(Log::Level::Error)[0].find("larger than 1048576 bytes"), std::string::npos);

    Singleton::instance->Save(false);
    EXPECT_EQ(Stored("GameSave"), SaveData().ToJson());
}

TEST_F(SingletonTest, AVeryLongSaveIsLoggedShortened) {
    SaveData data;
    // An unknown member is the simplest way to a long but valid save. It also shows that
    // shortening affects the log line and not the loaded record.
    data.unknownMembers = "\"notes\":\"" + std::string(20000, 'n') + "\"";
    const std::string text = data.ToJson();
    ASSERT_TRUE(store.SetString("GameSave", text).ok());
    ASSERT_TRUE(RunInit());
    EXPECT_EQ(Singleton::instance->saveData, data);
    const std::vector<std::string> lines = log.Texts(Log::Level::Message);
    ASSERT_EQ(lines.size(), 1u);
    // Searching backwards from position 0 can match nowhere but at the start, so this tests for a
    // prefix: the heading and the first 1024 bytes of the save.
    EXPECT_EQ(lines[0].rfind(LOADED + text.substr(0, 1024), 0), 0u);
    EXPECT_NE(lines[0].find("... (" + std::to_string(text.size()) + " bytes in all)"), std::string::npos);
    // The heading takes 45 bytes, the excerpt 1024 and the note about the full size 24, about 1093
    // together. The bound leaves some room for rewording.
    EXPECT_LT(lines[0].size(), 1200u);
}

namespace {

// A store that waits for the disk: each write blocks until the test opens the gate.
class SlowStore final : public Halden::PreferencesStore {
public:
    Halden::MemoryPreferencesStore inner;
    // Empty lets a write through. Otherwise it is the error a write reports, and the inner store
    // stays unchanged.
    std::string failWith;

    Halden::StoreRead GetString(std::string_view key) const override { return inner.GetString(key); }
    Halden::StoreStatus SetString(std::string_view key, std::string_view value) override {
        std::unique_lock lock(mutex_);
        // Counted before the wait, so that WaitForWrites can notice a write that is still blocked
        // at the gate.
        ++started_;
        // Writers waiting for the gate and tests waiting for the count share one condition
        // variable, so all are woken and check their own condition.
        changed_.notify_all();
        // Waiting releases the mutex, without which Open could never get in to change open_.
        changed_.wait(lock, [this] { return open_; });
        if (!failWith.empty()) {
            return {failWith};
        }
        return inner.SetString(key, value);
    }
    bool HasKey(std::string_view key) const override { return inner.HasKey(key); }
    Halden::StoreStatus DeleteKey(std::string_view key) override { return inner.DeleteKey(key); }
    // Tells Singleton to hand the automatic save to a writer instead of doing it on the calling
    // thread. Without it the first Save(false) of the test would block at the gate forever.
    bool writesAreSlow() const override { return true; }

    void Open() {
        const std::lock_guard lock(mutex_);
        // The gate isn't closed again, so writes that come later pass straight through.
        open_ = true;
        changed_.notify_all();
    }
    void WaitForWrites(int count) {
        std::unique_lock lock(mutex_);
        // The count runs over the life of the store, so this returns at once if that many writes
        // have already begun.
        changed_.wait(lock, [&] { return started_ >= count; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    int started_ = 0;
};

}  // namespace

TEST_F(SingletonTest, TheAutomaticSaveLeavesTheDiskToAWriterAndTheLoggedSaveWaitsForIt) {
    SlowStore slow;
    Singleton::SetStore(&slow);
    ASSERT_TRUE(RunInit());
    Singleton& singleton = *Singleton::instance;
    singleton.saveData.gameData.currentMoney = 10;

    singleton.Save(false);  // returns while the disk is still busy
    // Makes sure the writer is inside SetString. Otherwise the missing key would merely show that
    // the write hadn't started yet.
    slow.WaitForWrites(1);
    EXPECT_FALSE(slow.HasKey("GameSave"));
    singleton.saveData.gameData.currentMoney = 20;
    singleton.Save(false);  // waits its turn behind the first

    // Save(true) doesn't return before the writes are done, so this thread couldn't open the gate
    // itself. Another one has to do it meanwhile.
    std::thread opener([&] {
        slow.WaitForWrites(1);
        slow.Open();
    });
    singleton.saveData.gameData.currentMoney = 30;
    singleton.Save(true);
    opener.join();
    // The value with 30 money must be the last to arrive. An older text finishing after it would
    // bring back 10 or 20.
    EXPECT_EQ(slow.inner.GetString("GameSave").value, singleton.saveData.ToJson());
    EXPECT_TRUE(singleton.lastSaveError().empty());
    EXPECT_EQ(log.Texts(Log::Level::Message).size(), 1u);

    // A failed write in the background is logged by the next save.
    slow.failWith = "no space left on device";
    singleton.Save(false);
    // Waits for the writer, so that the error has been reported by the time the log is examined.
    singleton.FinishWrites();
    ASSERT_EQ(log.Texts(Log::Level::Error).size(), 1u);
    EXPECT_NE(log.Texts(Log::Level::Error)[0].find("no space left on device"), std::string::npos);
    EXPECT_EQ(singleton.lastSaveError(), "no space left on device");
    // The slow store is a local of this test and is destroyed before TearDown runs, so Singleton
    // must stop pointing at it here.
    Singleton::SetStore(&store);
}

// Only the text is made on the frame, into a buffer kept from the last save.
TEST_F(SingletonTest, TheAutomaticSaveToFilesAllocatesNothingOnTheFrameOnceWarm) {
    PlomaTest::TempDir dir;
    // Declared after the directory and so destroyed before it, while its files still exist.
    Halden::FilePreferencesStore files(dir.path());
    Singleton::SetStore(&files);
    ASSERT_TRUE(RunInit());
    Singleton& singleton = *Singleton::instance;
    singleton.saveData.levels.emplace_back("Level_1");
    // The warm-up lets the text buffer and the writer reach their working size. Finishing each
    // write keeps the rounds from overlapping.
    for (int i = 0; i < 2; ++i) {
        singleton.Save(false);
        singleton.FinishWrites();
    }
    // Changes the record after the warm-up, so the measured save has a new text to write, one byte
    // longer than the last.
    singleton.saveData.gameData.currentMoney = 90;
    std::size_t allocations = 0;
    {
        // Covers the call to Save and nothing else. Waiting for the writer and the test macros
        // stay outside, since they may allocate themselves.
        const PlomaTest::AllocationScope scope;
        singleton.Save(false);
        allocations = scope.count();
    }
    singleton.FinishWrites();
    EXPECT_EQ(allocations, 0u);
    // Shows that the measured save really reached the file, as doing nothing would also allocate
    // nothing.
    EXPECT_EQ(files.GetString("GameSave").value, singleton.saveData.ToJson());
    EXPECT_TRUE(log.entries().empty());
    Singleton::SetStore(&store);
}
