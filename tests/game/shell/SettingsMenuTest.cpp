// The HUD's settings panel in the real game scene, opened and closed by a
// finger on the touch screen.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "game/GameSlots.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/assets/SceneLoader.hpp"
#include "platform/backends/headless/HeadlessBackend.hpp"
#include "platform/base/Log.hpp"
#include "platform/base/SessionScope.hpp"
#include "platform/base/StateProviders.hpp"
#include "platform/device/FileExchange.hpp"
#include "platform/input/Input.hpp"
#include "platform/runtime/Backend.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/RectTransform.hpp"
#include "tests/framework/services/save/FaultyStore.hpp"
#include "tests/platform/storage/TempDir.hpp"

using Halden::RawInputEvent;

namespace {

// Scene paths shared by the helpers and tests: the panel whose active flag means open, and the
// button that toggles it.
constexpr const char* PANEL = "Canvas/SafeArea/Settings/Panel";
constexpr const char* OPEN = "Canvas/SafeArea/Settings/SettingsButton";

// Builds the game from its parts instead of using the shared scene fixture, because the tests need
// a store that can refuse a write. Input goes in through the headless backend, and results are
// read from the scene, the store and the reported state.
class SettingsMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The slots and the scene factory are in place before LoadScene, which needs both to build
        // the game scene. They refer to the store and assets members, which outlive the engine.
        Ploma::InstallGameSlots(scope, {.store = &store, .assets = &assets});
        engine->SetSceneFactory(
            [this](const std::string& name) { return Halden::SceneLoader(assets).Load(name); });
        ASSERT_TRUE(engine->LoadScene("GameScene")) << engine->lastLoadError();
        backend.RunFrames(*engine, 60);  // past the fade-in
    }
    void TearDown() override {
        engine.reset();  // before the backend that hosts it
        backendOwner.reset();
        // Comes last, so the game's slots remain installed while the engine shuts down.
        scope.Clear();
    }

    // Only queues the event; nothing reacts until frames are run. One pointer id is used
    // throughout, so the tests act with a single finger.
    void Touch(RawInputEvent::Kind kind, glm::vec2 at) {
        backend.QueueInput(RawInputEvent{.kind = kind, .pointerId = 0, .position = at});
    }
    // In screen pixels, as the queued touches are. The object must exist and have a RectTransform.
    glm::vec2 CenterOf(const std::string& object) const {
        return engine->scene()
            ->FindByPath(object)
            ->GetComponent<Halden::RectTransform>()
            ->screenRect()
            .center();
    }
    // A finger that comes down at `at`, slides up the screen as a thumb on the
    // stick would, and lifts.
    void Swipe(glm::vec2 at) {
        Touch(RawInputEvent::Kind::PointerDown, at);
        backend.RunFrames(*engine, 1);
        Touch(RawInputEvent::Kind::PointerMove, at + glm::vec2(0.0f, 80.0f));
        backend.RunFrames(*engine, 30);
        // Sampled while the finger is still down, since lifting it hides the pad and would hide
        // the answer too. The 30 frames before it give the tractor time to move if the swipe
        // drives.
        padShownDuringSwipe = State()["pad"]["shown"].get<bool>();
        Touch(RawInputEvent::Kind::PointerUp, at + glm::vec2(0.0f, 80.0f));
        backend.RunFrames(*engine, 30);
    }
    void Tap(glm::vec2 at) {
        Touch(RawInputEvent::Kind::PointerDown, at);
        backend.RunFrames(*engine, 2);
        Touch(RawInputEvent::Kind::PointerUp, at);
        backend.RunFrames(*engine, 2);
    }
    bool IsOpen() const { return engine->scene()->FindByPath(PANEL)->activeSelf(); }
    // Only the first two numbers of the reported position are used, which is enough to measure how
    // far the tractor has moved.
    glm::vec2 TractorAt() const {
        const nlohmann::json at = State()["tractor"]["position"];
        return {at[0].get<float>(), at[1].get<float>()};
    }
    // Static, so the tests' lambdas can call it without capturing the fixture. Each call fills a
    // fresh object, so nothing is left over from an earlier reading.
    static nlohmann::json State() {
        nlohmann::json state = nlohmann::json::object();
        Halden::StateProviders::Fill(state);
        return state;
    }

    PlomaTest::FaultyStore store;  // a memory store whose writes of one key can fail
    Halden::AssetStore assets{PLOMA_SOURCE_DIR "/assets"};
    Halden::SessionScope scope;
    Halden::Log::Capture log;
    // The order of these members matters: the reference binds to the owned backend, and the engine
    // is then built on that reference. TearDown releases them the other way round, after which
    // `backend` must not be used.
    std::unique_ptr<Halden::HeadlessBackend> backendOwner = std::make_unique<Halden::HeadlessBackend>(
        Halden::HeadlessBackend::Settings{.screenSize = {540, 960}, .touchScreen = true});
    Halden::HeadlessBackend& backend = *backendOwner;
    std::unique_ptr<Halden::Engine> engine = std::make_unique<Halden::Engine>(backend, &assets);
    // Written by Swipe and not by Tap, so a test that mixes the two has to clear it itself.
    bool padShownDuringSwipe = false;
};

TEST_F(SettingsMenuTest, AFingerOutsideTheOpenPanelClosesItWithoutDriving) {
    struct Case {
        const char* where;
        glm::vec2 at;
        bool swipe;  // else a tap
    };
    // The positions are worked out while the panel is still closed. The last row taps the button
    // that opened the panel, which must close it and not open it again.
    const Case cases[] = {
        {"the field", {270.0f, 300.0f}, true},
        {"the level indicator", CenterOf("Canvas/SafeArea/LevelIndicator"), true},
        {"the settings button", CenterOf(OPEN), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Tap(CenterOf(OPEN));
        ASSERT_TRUE(IsOpen());
        const glm::vec2 before = TractorAt();
        // Without this a tapping case would be judged by the swipe of the case before it.
        padShownDuringSwipe = false;
        if (c.swipe) {
            Swipe(c.at);
        } else {
            Tap(c.at);
        }
        EXPECT_FALSE(IsOpen());
        EXPECT_FALSE(padShownDuringSwipe) << "the closing touch is not a stick";
        // The two limits lie far apart on purpose: under 0.05 counts as standing still, allowing
        // for small settling, and the swipe that drives further down must cover more than 0.5.
        EXPECT_LT(glm::distance(TractorAt(), before), 0.05f) << "the tractor stayed where it was";
    }
    // With the panel gone the same swipe drives.
    const glm::vec2 before = TractorAt();
    // The counterpart to the first case: the same swipe from the same point, so only the closed
    // panel can explain the different result.
    Swipe({270.0f, 300.0f});
    EXPECT_TRUE(padShownDuringSwipe);
    EXPECT_GT(glm::distance(TractorAt(), before), 0.5f);
}

TEST_F(SettingsMenuTest, TouchesOnThePanelsCardLeaveItOpen) {
    Tap(CenterOf(OPEN));
    ASSERT_TRUE(IsOpen());
    const Halden::Rect card = engine->scene()
                                  ->FindByPath("Canvas/SafeArea/Settings/Panel/Card")
                                  ->GetComponent<Halden::RectTransform>()
                                  ->screenRect();
    // Besides the title, two bare spots close to the card's edges are tried, 8 pixels above its
    // bottom and 6 pixels in from its left, where a touch meets no button but is still on the
    // card.
    const glm::vec2 inside[] = {
        CenterOf("Canvas/SafeArea/Settings/Panel/Card/Title"),
        {card.center().x, card.min().y + 8.0f},  // the margin below the last switch
        {card.min().x + 6.0f, card.center().y},  // beside the switches
    };
    for (const glm::vec2 at : inside) {
        Tap(at);
        EXPECT_TRUE(IsOpen()) << at.x << ", " << at.y;
    }
    Tap(CenterOf("Canvas/SafeArea/Settings/Panel/Card/MusicButton"));
    EXPECT_TRUE(IsOpen()) << "switching the music keeps the panel up";
}

// The progress file, through the panel as a finger works it: export, an
// import that asks first and then plays from the file, the undo, and a
// damaged file that changes nothing.
TEST_F(SettingsMenuTest, ImportAsksFirstThenPlaysFromTheFileAndUndoBringsTheOldProgressBack) {
    // The locals are destroyed in reverse order: the guard clears the current exchange first, then
    // the exchange goes, then its folder. This holds as well when an ASSERT ends the test early.
    PlomaTest::TempDir dir;
    Halden::FolderFileExchange files(dir.path());
    Halden::FileExchange::SetCurrent(&files);
    struct Uninstall {
        ~Uninstall() { Halden::FileExchange::SetCurrent(nullptr); }
    } uninstall;
    const std::string card = "Canvas/SafeArea/Settings/Panel/Card/";
    const std::filesystem::path file = dir.path() / "ploma-progress.json";
    // Both read the state afresh on each call, so they can be used before and after the game is
    // replaced.
    const auto levelIndex = [] { return State()["level"]["index"].get<int>(); };
    const auto settings = [] { return State()["settings"]; };

    Tap(CenterOf(OPEN));
    Tap(CenterOf(card + "ExportButton"));
    EXPECT_EQ(settings()["message"], "Progress exported: " + file.string());
    nlohmann::json exported = nlohmann::json::parse(std::ifstream(file));
    // The save is kept in the export as a string that itself holds JSON, so it is parsed a second
    // time, and dumped back to a string when it is changed below.
    nlohmann::json record = nlohmann::json::parse(exported["keys"]["GameSave"].get<std::string>());
    EXPECT_EQ(record["gameData"]["currentLevelIndex"], 0);
    // The stored text as it stands before any import, to be compared once the question has been
    // asked.
    const std::string before = *store.GetString("GameSave").value;

    // An object that is never closed: the format name is right, but the text does not parse. The
    // temporary stream closes at the end of the statement, so the file is complete before the tap.
    std::ofstream(file) << "{\"format\":\"ploma-progress\"";
    Tap(CenterOf(card + "ImportButton"));
    EXPECT_EQ(settings()["message"],
              "This file cannot be imported: it is not a Ploma progress file. Nothing changed.");
    EXPECT_FALSE(settings()["confirming"]);
    // The reason is the player's language too, and follows a change of it (English, then German).
    Tap(CenterOf(card + "LanguageButton"));
    EXPECT_EQ(settings()["message"],
              "Diese Datei lässt sich nicht importieren: sie ist keine Ploma-Fortschrittsdatei. Nichts wurde "
              "geändert.");
    // One press went to German, and four more complete the circle of five back to English, in
    // which the messages below are expected.
    for (int back = 0; back < 4; ++back) {
        Tap(CenterOf(card + "LanguageButton"));
    }
    EXPECT_EQ(State()["language"], "en");

    // Replaces the whole gameData object and leaves the rest of the record as exported. Index 1 is
    // shown to the player as level 2, and 777 as $777.
    record["gameData"] = {{"currentLevelIndex", 1}, {"currentMoney", 777}};
    exported["keys"]["GameSave"] = record.dump();
    std::ofstream(file) << exported.dump();
    Tap(CenterOf(card + "ImportButton"));
    EXPECT_EQ(settings()["message"], "Replace this progress with level 2, $777? It is kept as a backup.");
    ASSERT_TRUE(settings()["confirming"]);
    EXPECT_EQ(store.GetString("GameSave").value, before) << "nothing changes before the yes";

    Tap(CenterOf(card + "ConfirmRow/ConfirmButton"));
    // The confirmed import restarts play from the file, so the state is read only after 90 frames
    // have let that finish.
    backend.RunFrames(*engine, 90);
    EXPECT_EQ(levelIndex(), 1);
    EXPECT_EQ(State()["money"], 777);

    // The panel is opened again for the undo, which asks first just as an import does. It offers
    // the progress from before the import: index 0, shown as level 1, with $0.
    Tap(CenterOf(OPEN));
    Tap(CenterOf(card + "UndoButton"));
    EXPECT_EQ(settings()["message"], "Replace this progress with level 1, $0? It is kept as a backup.");
    Tap(CenterOf(card + "ConfirmRow/ConfirmButton"));
    backend.RunFrames(*engine, 90);
    EXPECT_EQ(levelIndex(), 0);
}

// An import the player said yes to that the store would not take: the game
// plays on from the progress there was, and the panel says so.
TEST_F(SettingsMenuTest, AnImportTheStoreRefusesOpensThePanelOnWhy) {
    PlomaTest::TempDir dir;
    Halden::FolderFileExchange files(dir.path());
    Halden::FileExchange::SetCurrent(&files);
    // Declared after the exchange so that it is destroyed before it; the current pointer never
    // outlives what it points to.
    struct Uninstall {
        ~Uninstall() { Halden::FileExchange::SetCurrent(nullptr); }
    } uninstall;
    const std::string card = "Canvas/SafeArea/Settings/Panel/Card/";
    Tap(CenterOf(OPEN));
    Tap(CenterOf(card + "ExportButton"));
    nlohmann::json exported = nlohmann::json::parse(std::ifstream(dir.path() / "ploma-progress.json"));
    nlohmann::json record = nlohmann::json::parse(exported["keys"]["GameSave"].get<std::string>());
    // The file itself is valid and reaches the question, so the only thing left to fail is the
    // write after the yes.
    record["gameData"] = {{"currentLevelIndex", 1}, {"currentMoney", 777}};
    exported["keys"]["GameSave"] = record.dump();
    std::ofstream(dir.path() / "ploma-progress.json") << exported.dump();
    Tap(CenterOf(card + "ImportButton"));
    ASSERT_TRUE(State()["settings"]["confirming"]);

    // Set only now, so the earlier writes of the save succeed and the refusal falls on the
    // confirmed import.
    store.failWriteOf = "GameSave";
    Tap(CenterOf(card + "ConfirmRow/ConfirmButton"));
    backend.RunFrames(*engine, 90);
    EXPECT_EQ(State()["level"]["index"], 0);
    // No tap has opened the panel since the yes; it has to be up by itself to show the reason.
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(State()["settings"]["message"],
              "This file cannot be imported: the progress could not be written to this device's storage. "
              "Nothing changed.");
    backend.RunFrames(*engine, 30);
    // The button toggles, so a single tap closes the open panel. If the message were raised again,
    // the panel would be found open.
    Tap(CenterOf(OPEN));
    EXPECT_FALSE(IsOpen()) << "said once";
}

}  // namespace
