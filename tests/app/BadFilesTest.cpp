// The program against saves and assets that a hostile user or a careless
// level designer made: each run ends with a clear message naming the file,
// its own exit code, and the player's data kept.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/ExitCodes.hpp"
#include "tests/platform/storage/TempDir.hpp"

using namespace PlomaApp;
namespace fs = std::filesystem;

namespace {

// The repository's own assets, used just as the source of copies; the tests edit the copy in the
// temporary folder.
const fs::path GAME_ASSETS = PLOMA_SOURCE_DIR "/assets";

// Makes one shell word in which spaces and $ have no special meaning. Nothing inside is escaped,
// so the text must not hold a single quote.
std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

// A file that cannot be opened gives an empty string and no error; Run relies on that for its
// status file. Binary mode keeps NUL bytes and line ends as they are.
std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Creates the parent folders first, since ofstream makes files but not folders. An existing file
// is replaced whole, and the stream closes before the function returns.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Runs a command with its output through pipes (so that a file-size limit
// hits only the files the program itself writes), optionally with no room
// to write files at all, as on a full disk, and optionally sends it a signal
// once its first automatic save is on disk. The limit's signal is the
// program's to handle: nothing here shields it.
constexpr const char* RUNNER = R"(#!/bin/sh
out=$1 err=$2 status=$3 limit=$4 signal=$5 data=$6
shift 6
{ {
  ( if [ "$limit" = yes ]; then ulimit -f 0; fi; exec "$@" ) &
  pid=$!
  if [ "$signal" != none ]; then
    i=0
    while [ ! -e "$data/GameSave" ] && [ $i -lt 1200 ]; do sleep 0.1; i=$((i + 1)); done
    kill -s "$signal" $pid
  fi
  wait $pid
  echo $? > "$status"
} | cat > "$out"; } 2>&1 | cat > "$err"
)";

// An exitCode of -1 means that no exit status could be had.
struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The folder member comes first because data and assets are built from its path. Each test gets a
// fixture, and so a folder, of its own.
struct BadFilesTest : ::testing::Test {
    PlomaTest::TempDir dir;
    fs::path data = dir.path() / "data";
    fs::path assets = dir.path() / "assets";

    void SetUp() override {
        fs::create_directories(data);
        fs::copy(GAME_ASSETS, assets, fs::copy_options::recursive);
        // Started as "sh run.sh", so the script needs no execute permission.
        WriteFile(dir.path() / "run.sh", RUNNER);
    }

    // Made for designated initialisers: Run({}) plays 30 frames with no limit and no signal. The
    // word "none" is what the runner script compares against, so the two have to agree.
    struct Launch {
        std::string args = "--headless --frames 30";
        bool fullDisk = false;
        std::string signal = "none";
    };

    // The first six words match the runner's $1 to $6: out, err, status, limit, signal and data.
    // After its shift, what is left is the command it executes. LANGUAGE=en fixes the language of
    // the messages the tests look for. The launch's args go in unquoted so that the shell splits
    // them into separate options.
    Outcome Run(const Launch& launch) const {
        const std::string command =
            "sh " + Quoted((dir.path() / "run.sh").string()) + " " + Quoted((dir.path() / "out").string()) +
            " " + Quoted((dir.path() / "err").string()) + " " + Quoted((dir.path() / "status").string()) +
            " " + (launch.fullDisk ? "yes" : "no") + " " + launch.signal + " " + Quoted(data.string()) +
            " env LANGUAGE=en PLOMA_ASSETS=" + Quoted(assets.string()) + " " + Quoted(PLOMA_EXECUTABLE) +
            " --data-dir " + Quoted(data.string()) + " " + launch.args;
        // The result is not used: the runner ends in a pipeline, whose status is that of the last
        // cat. The game's own code comes through the status file.
        std::system(command.c_str());
        Outcome outcome;
        const std::string status = ReadFile(dir.path() / "status");
        // The file holds a number and a newline, such as "1\n"; atoi stops at the newline. A game
        // killed by a signal shows up as 128 plus the signal's number.
        outcome.exitCode = status.empty() ? -1 : std::atoi(status.c_str());
        outcome.out = ReadFile(dir.path() / "out");
        outcome.err = ReadFile(dir.path() / "err");
        return outcome;
    }

    // Replaces `from` by `to` in an authored file of the copied assets.
    void Edit(const std::string& file, const std::string& from, const std::string& to) const {
        const fs::path path = assets / file;
        std::string text = ReadFile(path);
        // Makes a case fail when the asset no longer holds the expected text, instead of running
        // the game on an unchanged file. The first match is the one replaced.
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from << " is not in " << file;
        text.replace(at, from.size(), to);
        WriteFile(path, text);
    }
};

// Written without spaces, just as the game writes it, because the linked-save case compares the
// file with it byte for byte after a run. The case that grows the save also searches it for
// "levels" and the first level record, so those spellings matter.
const std::string VALID_SAVE =
    R"({"gameData":{"currentLevelIndex":0,"currentMoney":640},"harvestStat":{"currentMaxHarvestIncrement":0,)"
    R"("currentWidthIncrement":0.0,"currentMaxHarvestUpgradeIndex":0,"currentWidthUpgradeIndex":0},)"
    R"("movementStat":{"currentMoveSpeedIncrement":0,"currentMoveSpeedUpgradeIndex":0},)"
    R"("levels":[{"levelName":"Sunny Meadow","currentPlotsBoughtCount":1,"hasCompletedTutorial":false}]})";

TEST_F(BadFilesTest, AuthoringFaultsAreReportedAtLoadNamingFileObjectAndField) {
    struct Case {
        const char* what;
        std::function<void()> edit;
        int exitCode;
        std::string file;     // relative to the assets
        std::string message;  // part of stderr after the file
    };
    // Each turn opens an object and an array. With the two levels opened at the start, 255 turns
    // reach 2 + 2 * 255 = 512, and the next one passes the limit; the rest make the text deep
    // enough to strain a recursive reader.
    const std::string deep = [] {
        std::string text = R"({"objects": [)";
        for (int i = 0; i < 50000; ++i) {
            text += R"({"name": "L", "children": [)";
        }
        return text;  // never closed: the depth is refused before the syntax
    }();
    // The lambdas run later, in the loop, on freshly copied assets. The paths in the messages
    // count objects and components by position, so putting an object or component before one of
    // these in an asset changes the expected text.
    const Case cases[] = {
        {"a scene nested 50,000 levels deep",
         [&] { WriteFile(assets / "scenes/GameScene.scene.json", deep); }, EXIT_FAILED,
         "scenes/GameScene.scene.json", ": at /: the JSON nests deeper than 512 arrays and objects"},
        {"a start-up holder left out",
         [&] {
             // Takes the whole member out, comma included, so the file is still valid JSON and the
             // fault is the unset holder.
             Edit("scenes/GameScene.scene.json", R"("playerTractor": "Game/Tractors/SowingTractor",)", "");
         },
         EXIT_FAILED, "scenes/GameScene.scene.json",
         ": at /objects/0/components/0/playerTractor: GameManager on \"Game\": the start-up holder "
         "\"playerTractor\" is not set"},
        {"a camera aimed at an object without a camera rig",
         [&] {
             // The tractor exists, so the path resolves and the refusal is about what kind of
             // object it leads to.
             Edit("scenes/GameScene.scene.json", R"("cameraComponent": "Game/Rig/CameraRig")",
                  R"("cameraComponent": "Game/Tractors/SowingTractor")");
         },
         EXIT_FAILED, "scenes/GameScene.scene.json",
         ": at /objects/0/components/0/cameraComponent: GameManager on \"Game\": \"cameraComponent\" names "
         "\"SowingTractor\", whose holder has no CameraComponent record"},
        {"an animator track aimed at a missing child",
         [&] {
             // Here the path itself leads nowhere. The message counts reactions and tracks from 0,
             // as it does components.
             Edit("prefabs/Tractor.prefab.json", R"("target": "Model/Lights")", R"("target": "Model/Lamps")");
         },
         EXIT_FAILED, "prefabs/Tractor.prefab.json",
         ": at /components/3/controller: Animator on \"Tractor\": reaction 1 (int_mode) track 1 targets "
         "\"Model/Lamps\", which is not a child of it"},
        // Each reference pointed at an object of another kind: a load error, never an abort in play.
        {"the tutorial holder aimed at the field",
         [&] {
             Edit("scenes/GameScene.scene.json", R"("tutorialComponent": "Game/Managers/Tutorial")",
                  R"("tutorialComponent": "Game/Managers/Field")");
         },
         EXIT_FAILED, "scenes/GameScene.scene.json",
         ": at /objects/0/components/0/tutorialComponent: GameManager on \"Game\": \"tutorialComponent\" "
         "names "
         "\"Field\", whose holder has no TutorialComponent record"},
        {"the UI holder aimed at the level manager",
         [&] {
             Edit("scenes/GameScene.scene.json", R"("uiComponent": "Canvas/SafeArea/MoneyCounter")",
                  R"("uiComponent": "Game/Managers/LevelManager")");
         },
         EXIT_FAILED, "scenes/GameScene.scene.json",
         ": at /objects/0/components/0/uiComponent: GameManager on \"Game\": \"uiComponent\" names "
         "\"LevelManager\", whose holder has no UpgradeUIComponent"},
        {"the level manager's field aimed at the tutorial",
         [&] {
             // This component sits in a list inside another component, hence
             // "components/0/components/0" in the path.
             Edit("scenes/GameScene.scene.json", R"("sowablePointsGenerator": "Game/Managers/Field")",
                  R"("sowablePointsGenerator": "Game/Managers/Tutorial")");
         },
         EXIT_FAILED, "scenes/GameScene.scene.json",
         ": at /objects/0/children/2/children/0/components/0/components/0/sowablePointsGenerator: "
         "LevelManagerComponent: \"sowablePointsGenerator\" names "
         "\"Tutorial\", whose holder has no SowablePointsGeneratorComponent record"},
        {"the plot panel's button aimed at the tutorial",
         [&] {
             Edit("scenes/GameScene.scene.json", R"("buttonEC": "Canvas/Panels/PlotBuy/Body/BuyButton")",
                  R"("buttonEC": "Game/Managers/Tutorial")");
         },
         EXIT_FAILED, "scenes/GameScene.scene.json",
         ": at /objects/3/children/0/children/0/components/4/components/1/buttonEC: PlotBuyerComponent: "
         "\"buttonEC\" names \"Tutorial\", whose holder has no "
         "PlotBuyerButtonComponent record"},
        {"the trailer aimed at the tractor itself",
         [&] {
             // The path "." is the object itself, so the message names HarvestingTractor.
             Edit("prefabs/HarvestingTractor.prefab.json", R"("trailerEntityComponent": "Trailer")",
                  R"("trailerEntityComponent": ".")");
         },
         EXIT_FAILED, "prefabs/HarvestingTractor.prefab.json",
         ": at /overrides/5/components/10/trailerEntityComponent: TrailerOwnerComponent: "
         "\"trailerEntityComponent\" names "
         "\"HarvestingTractor\", which has no TrailerContainerComponent record"},
        {"a sound track aimed at an object without a sound",
         [&] {
             // Model is a real child, but the track plays a sound and so needs a sound emitter on
             // its target.
             Edit("prefabs/SellingArea.prefab.json", R"("target": "Model/CoinSound")",
                  R"("target": "Model")");
         },
         EXIT_FAILED, "prefabs/SellingArea.prefab.json",
         ": at /children/3/components/1/controller: Animator on \"SellingArea/Truck\": reaction 0 (int_mode) "
         "track 1 plays a sound on "
         "\"SellingArea/Truck/Model\", which has no sound emitter"},
        {"a game without levels",
         [&] { WriteFile(assets / "data/GameData.asset.json", R"({"type": "GameData", "levels": []})"); },
         EXIT_FAILED, "data/GameData.asset.json",
         ": at /: GameData: \"levels\" lists no level; the game needs at least one"},
        {"a game whose levels are left out",
         [&] { WriteFile(assets / "data/GameData.asset.json", R"({"type": "GameData"})"); }, EXIT_FAILED,
         "data/GameData.asset.json", ": at /: GameData: \"levels\" lists no level"},
        {"a level list with a hole",
         [&] {
             // Entries count from 0: Level_1 is entry 0 and the null is entry 1.
             WriteFile(assets / "data/GameData.asset.json",
                       R"({"type": "GameData", "levels": ["Level_1", null]})");
         },
         EXIT_FAILED, "data/GameData.asset.json", ": at /: GameData: \"levels\" entry 1 names no level"},
        {"a number too large for any type",
         [&] {
             // A double ends near 1.8e308, so 1e400 overflows while it is parsed. This is the one
             // case in the table where the game still runs to the end with EXIT_OK, though the
             // fault must be reported all the same.
             WriteFile(assets / "data/ResourcesData.asset.json", R"({"type": "ResourcesData", "x": 1e400})");
         },
         EXIT_OK, "data/ResourcesData.asset.json", ": at /: invalid JSON: number overflow parsing '1e400'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from a full copy each time; otherwise one case's edit would still be there for
        // the next, and the first fault found might be the wrong one.
        fs::remove_all(assets);
        fs::copy(GAME_ASSETS, assets, fs::copy_options::recursive);
        c.edit();
        const Outcome run = Run({});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        // File and message are searched for as one string, so the right message about another file
        // does not count. Other text may stand before and after it.
        EXPECT_NE(run.err.find((assets / c.file).generic_string() + c.message), std::string::npos) << run.err;
        // In a build with AddressSanitizer a memory error prints that name to stderr; in other
        // builds there is nothing to find.
        EXPECT_EQ(run.err.find("AddressSanitizer"), std::string::npos) << run.err;
    }
}

TEST_F(BadFilesTest, BadSavesEndCleanlyAndKeepWhatThePlayerHad) {
    const fs::path save = data / "GameSave";
    struct Case {
        const char* what;
        std::function<void()> make;
        int exitCode;
        std::string message;  // part of the output
        std::function<void()> check;
    };
    // Each make prepares the data folder and each check looks at it after the run. Cases with
    // EXIT_OK may set the bad file aside as GameSave.damaged; those with EXIT_FAILED leave what
    // stood there in place.
    const Case cases[] = {
        {"a pipe in the save's place (it would block a read)",
         [&] { ASSERT_EQ(::mkfifo(save.c_str(), 0600), 0); }, EXIT_FAILED,
         "reading the preferences file '" + save.string() + "' failed: it is a pipe, not a regular file",
         [&] { EXPECT_TRUE(fs::is_fifo(save)); }},
        {"a link to /dev/zero (an endless read)", [&] { fs::create_symlink("/dev/zero", save); }, EXIT_FAILED,
         "'" + save.string() + "' failed: it is a device, not a regular file",
         [&] { EXPECT_TRUE(fs::is_symlink(save)); }},
        {"a 100 MB file",
         [&] {
             WriteFile(save, VALID_SAVE);
             // Grows the file with zero bytes to 104,857,600, a hundred times the 1,048,576 limit.
             // A valid save at the front shows that the size alone decides.
             fs::resize_file(save, 100u << 20);
         },
         EXIT_OK,
         "it is larger than 1048576 bytes, far more than any value of ours; it is kept as "
         "\"GameSave.damaged\"",
         [&] {
             // The whole file is kept under its new name, and the save written in its place is a
             // small one.
             EXPECT_EQ(fs::file_size(data / "GameSave.damaged"), 100u << 20);
             EXPECT_LT(fs::file_size(save), 1000u);
         }},
        {"a save with a NUL inside", [&] { WriteFile(save, VALID_SAVE + std::string(1, '\0') + "junk"); },
         EXIT_OK, "the text holds a NUL byte at byte " + std::to_string(VALID_SAVE.size()),
         [&] { EXPECT_EQ(ReadFile(data / "GameSave.damaged"), VALID_SAVE + std::string(1, '\0') + "junk"); }},
        {"a save from a newer version",
         [&] { WriteFile(save, R"({"gameData":{"currentMoney":640,"gems":7},"shop":{"open":true}})"); },
         EXIT_OK, "Saved to: GameSave",
         [&] {
             // The unknown members must come back where they were: gems as the last member of
             // gameData, and shop as the last of the whole save.
             const std::string text = ReadFile(save);
             EXPECT_NE(text.find(R"("currentMoney":640,"gems":7})"), std::string::npos) << text;
             EXPECT_NE(text.find(R"(,"shop":{"open":true}})"), std::string::npos) << text;
         }},
        {"a temporary file a killed save left, beside the player's own hidden copies",
         [&] {
             WriteFile(save, VALID_SAVE);
             // Three hidden files, of which one has the ".ploma-save" ending. The backup shares
             // the ".GameSave." start, so a clean-up that went by the start alone would delete it.
             WriteFile(data / ".GameSave.k1LLed.ploma-save", "{\"torn");
             WriteFile(data / ".GameSave.backup", VALID_SAVE);
             WriteFile(data / ".notes.second", "mine");
         },
         EXIT_OK, "Loaded from: GameSave",
         [&] {
             EXPECT_FALSE(fs::exists(data / ".GameSave.k1LLed.ploma-save"));
             EXPECT_EQ(ReadFile(data / ".GameSave.backup"), VALID_SAVE);
             EXPECT_EQ(ReadFile(data / ".notes.second"), "mine");
         }},
        {"a save that play would grow past what a read takes back",
         [&] {
             // A member of a newer version is kept, so the level record the game adds makes it too long.
             std::string text = VALID_SAVE;
             // Cuts from the opening bracket of the level list up to, but not including, the last
             // brace, and puts an empty list there.
             const std::size_t levels = text.find(R"([{"levelName")");
             text.replace(levels, text.size() - 1 - levels, "[]");
             // The filler is what is left of 1,048,570 after the text and the 11 characters of the
             // "extra" member around it.
             const std::string room(1048570 - text.size() - std::string(R"("extra":"",)").size(), 'x');
             text.insert(text.find(R"("levels")"), R"("extra":")" + room + R"(",)");
             // Six bytes under the limit of 1,048,576: small enough to be loaded, but with no room
             // for the level record that the game adds. A miscount here would test something else,
             // so the length is checked.
             ASSERT_EQ(text.size(), 1048570u);
             WriteFile(save, text);
         },
         EXIT_FAILED,
         "more than the 1048576 a read takes back; it is not written, so the previous value stays",
         [&] {
             // What is left on disk can still be read at the next start, and it was not set aside
             // as damaged.
             EXPECT_LE(fs::file_size(save), 1048576u);
             EXPECT_FALSE(fs::exists(data / "GameSave.damaged"));
         }},
        {"a link to a save kept elsewhere",
         [&] {
             // The leading space is a marker: if it is gone after the run, the game has written
             // the file and not merely read it.
             WriteFile(dir.path() / "synced/my-save.json", " " + VALID_SAVE);  // the game writes no space
             fs::create_symlink(dir.path() / "synced/my-save.json", save);
         },
         EXIT_OK, "Loaded from: GameSave",
         [&] {
             // Replacing the save by renaming a new file over it would turn the link into a plain
             // file and leave the real one behind.
             EXPECT_TRUE(fs::is_symlink(save));
             EXPECT_EQ(ReadFile(dir.path() / "synced/my-save.json"), ReadFile(save));
             EXPECT_EQ(ReadFile(save), VALID_SAVE) << "the game's save went through the link";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Does not follow links, so the link to /dev/zero goes and the device stays. The "synced"
        // folder lies outside data and is removed on its own.
        fs::remove_all(data);
        fs::remove_all(dir.path() / "synced");
        fs::create_directories(data);
        c.make();
        const Outcome run = Run({});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        // Faults go to stderr and "Loaded from" or "Saved to" lines to stdout, so both are
        // searched.
        EXPECT_NE((run.err + run.out).find(c.message), std::string::npos)
            << run.err << run.out.substr(0, 2000);
        // Every failing case in this table also fails at the save on exit, and that has to be said
        // as well as the cause.
        if (c.exitCode != EXIT_OK) {
            EXPECT_NE(run.err.find("ploma: the game could not be saved at the end: "), std::string::npos)
                << run.err;
        }
        c.check();
    }
}

TEST_F(BadFilesTest, AFolderThatCannotBeWrittenIsSaidAtTheStartAndTheRunFails) {
    // The limit of 0 stops bytes from being written, not files from being created, so empty
    // leftovers are possible and are looked for below.
    const Outcome run = Run({.fullDisk = true});
    EXPECT_EQ(run.exitCode, EXIT_FAILED) << run.err;
    // Finding the text at position 0 means that the warning is the first thing on stderr, ahead of
    // the failed save at the end.
    EXPECT_EQ(run.err.rfind("ploma: warning: the data folder '" + data.string() + "' cannot be written", 0),
              0u)
        << run.err;
    EXPECT_NE(
        run.err.find("ploma: the game could not be saved at the end: saving preferences key 'GameSave'"),
        std::string::npos)
        << run.err;
    // The system's wording for a write past the file-size limit, so the reason reaches the user
    // with the message.
    EXPECT_NE(run.err.find("File too large"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(data / "GameSave"));
    // The start tries the folder with a file that has "write-check" in its name; none may stay
    // behind.
    for (const fs::directory_entry& entry : fs::directory_iterator(data)) {
        EXPECT_EQ(entry.path().filename().string().find("write-check"), std::string::npos)
            << "the start's write check left " << entry.path();
    }
}

// A closed terminal or a service manager stopping the game: it saves first.
TEST_F(BadFilesTest, HangUpAndTerminateSaveLikeCtrlC) {
    for (const char* signal : {"HUP", "TERM", "INT"}) {
        SCOPED_TRACE(signal);
        // The runner sends the signal once GameSave exists. A save from the previous round would
        // let it fire at once, perhaps before the game handles signals.
        fs::remove_all(data);
        fs::create_directories(data);
        // Far more frames than a test could wait for, so the signal is what ends the run. The
        // runner waits for the first save for up to 1200 * 0.1 = 120 seconds.
        const Outcome run = Run({.args = "--headless --frames 100000000", .signal = signal});
        // A game killed outright by the signal would give 128 plus its number, 143 for TERM, so
        // EXIT_OK shows that it was handled.
        EXPECT_EQ(run.exitCode, EXIT_OK) << run.err;
        EXPECT_NE(run.out.find("Saved to: GameSave"), std::string::npos) << run.out.substr(0, 2000);
        EXPECT_EQ(run.out.find("stopped at frame 100000000"), std::string::npos);
    }
}

}  // namespace

namespace {

// Runs `script` (sh) with $PLOMA set to the program with its environment,
// the data folder in $DATA and the test's folder as the current one; its
// own exit status is the outcome's code.
Outcome Shell(const BadFilesTest& t, const std::string& script) {
    // The cd lets scripts use relative names. Since the script is in single quotes, $PLOMA and
    // $DATA are expanded by the inner sh, which gets them through its environment. Scripts leave
    // $PLOMA unquoted so that it splits into env, its settings and the program; the paths in it
    // must therefore hold no spaces.
    const std::string command =
        "cd " + Quoted(t.dir.path().string()) +
        " && PLOMA=" + Quoted("env LANGUAGE=en PLOMA_ASSETS=" + t.assets.string() + " " + PLOMA_EXECUTABLE) +
        " DATA=" + Quoted(t.data.string()) + " sh -c " + Quoted(script) + " >out 2>err";
    // Returns a wait status, not an exit code, so it is decoded below; a shell ended by a signal
    // gives -1. No status file is needed as in Run, because sh itself is the last command.
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(t.dir.path() / "out"),
            ReadFile(t.dir.path() / "err")};
}

}  // namespace

// What a run is told to write or read: nothing that stands there is replaced
// by a file of ours, and what cannot be used is refused with a message.
TEST_F(BadFilesTest, OutputsAndInputsAreWrittenIntoOrRefusedNeverReplaced) {
    // The word "old" is to be overwritten through a link, while "theirs" must survive.
    WriteFile(dir.path() / "elsewhere/kept.json", "old");
    WriteFile(dir.path() / "elsewhere/victim.json", "theirs");
    // 2,097,152 bytes, twice what an input script may hold.
    WriteFile(dir.path() / "big.txt", std::string(2u << 20, '#'));
    // Ends in a space so that each case can append its own option.
    const std::string run = "$PLOMA --headless --frames 10 --data-dir \"$DATA\" ";
    struct Case {
        const char* what;
        std::string script;
        int exitCode;
        std::string message;  // in stderr, or stdout for the runs that write there
        std::function<void()> check;
    };
    // The cases share one folder that is not emptied between them, so each pipe or link has a name
    // of its own; a new case needs a new one, or mkfifo and ln will fail.
    const Case cases[] = {
        {"the system's null device", run + "--state-out /dev/null", EXIT_OK, "",
         [] { EXPECT_TRUE(fs::is_character_file("/dev/null")); }},
        {"a pipe that is read",
         "mkfifo pipe && { cat pipe > got & } && " + run + "--state-out pipe; s=$?; wait; exit $s", EXIT_OK,
         "",
         [&] {
             // The script keeps the game's status in s, because wait would replace it, and waits
             // for cat so that "got" is complete here.
             EXPECT_TRUE(fs::is_fifo(dir.path() / "pipe"));
             EXPECT_NE(ReadFile(dir.path() / "got").find("\"frames\": 10"), std::string::npos);
         }},
        {"a pipe nobody reads", "mkfifo lonely && " + run + "--state-out lonely", EXIT_FAILED,
         "writing the state snapshot 'lonely' failed: it is a pipe that nothing reads",
         [&] { EXPECT_TRUE(fs::is_fifo(dir.path() / "lonely")); }},
        {"a folder", run + "--state-out elsewhere", EXIT_FAILED,
         "writing the state snapshot 'elsewhere' failed: it is a folder, which is left as it is",
         [&] { EXPECT_TRUE(fs::is_directory(dir.path() / "elsewhere")); }},
        {"a link to a file kept elsewhere", "ln -s elsewhere/kept.json link && " + run + "--state-out link",
         EXIT_OK, "",
         [&] {
             // The link is still a link, and the snapshot has landed in the file it points to.
             EXPECT_TRUE(fs::is_symlink(dir.path() / "link"));
             EXPECT_NE(ReadFile(dir.path() / "elsewhere/kept.json").find("\"frames\": 10"),
                       std::string::npos);
         }},
        {"a link planted at the old temporary name",
         "ln -s elsewhere/victim.json state.json.tmp && " + run + "--state-out state.json", EXIT_OK, "",
         [&] {
             // Output that first went to state.json.tmp would have followed the link there and
             // overwritten victim.json.
             EXPECT_NE(ReadFile(dir.path() / "state.json").find("\"frames\": 10"), std::string::npos);
             EXPECT_EQ(ReadFile(dir.path() / "elsewhere/victim.json"), "theirs");
         }},
        {"the standard output", run + "--state-out -", EXIT_OK, "\"frames\": 10", [] {}},
        {"a dangling link", "ln -s nowhere/x dangling && " + run + "--state-out dangling", EXIT_FAILED,
         "failed: it is a link to something that does not exist",
         [&] { EXPECT_TRUE(fs::is_symlink(dir.path() / "dangling")); }},
        {"an endless device as input", run + "--input /dev/zero", EXIT_FAILED,
         "reading the input script '/dev/zero' failed: it is not a regular file (give - to read the standard "
         "input)",
         [] {}},
        {"a pipe with no writer as input", "mkfifo silent && " + run + "--input silent", EXIT_FAILED,
         "reading the input script 'silent' failed: it is not a regular file", [] {}},
        {"an input far too large", run + "--input big.txt", EXIT_FAILED,
         "reading the input script 'big.txt' failed: it is larger than 1048576 bytes", [] {}},
        {"a script on the standard input", "printf '1 down 5 5\\n2 up\\n' | " + run + "--input -", EXIT_OK,
         "", [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = Shell(*this, c.script);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.err;
        // Looks through both streams, because the case that writes to the standard output has its
        // snapshot in out.
        EXPECT_NE((outcome.err + outcome.out).find(c.message), std::string::npos) << outcome.err;
        c.check();
    }
}

// Signals and a second game on the same folder: the progress is never lost
// or overwritten by the run that is behind.
TEST_F(BadFilesTest, AClosedOutputAndASecondGameKeepTheProgress) {
    // Shared by both parts below; it ends when its output closes or when a signal comes.
    const std::string endless = "$PLOMA --headless --frames 100000000 --data-dir \"$DATA\"";
    // The reader goes after two lines: the game stops as a player would and saves.
    Outcome outcome = Shell(*this, "{ " + endless + "; echo $? > status; } | head -2");
    // The pipeline's status is that of head, so the script writes the game's own code to a file.
    // Dying from the closed pipe would have left 141, that is 128 plus 13 for SIGPIPE.
    EXPECT_EQ(ReadFile(dir.path() / "status"), "0\n") << outcome.err;
    EXPECT_NE(outcome.err.find("ploma: the standard output was closed; the game stops here and saves"),
              std::string::npos)
        << outcome.err;
    // The run was cut short long before its last frame, so this save comes from play or from the
    // stop.
    EXPECT_TRUE(fs::exists(data / "GameSave"));

    // While one plays, a second start on its folder is turned away and writes nothing.
    fs::remove(data / "GameSave");
    // The save was removed just above, so its return shows that the first game is up; the loop
    // allows 600 * 0.1 = 60 seconds. The second game's status is held in s while the first is told
    // to stop and waited for. Because env replaces itself with the program, $first is the game's
    // own process and the signal reaches it.
    outcome = Shell(*this, endless +
                               " > first.txt 2>&1 & first=$!\n"
                               "i=0; while [ ! -e \"$DATA/GameSave\" ] && [ $i -lt 600 ]; do sleep 0.1; "
                               "i=$((i + 1)); done\n"
                               "$PLOMA --headless --frames 10 --data-dir \"$DATA\"; s=$?\n"
                               "kill -TERM $first; wait $first; exit $s");
    EXPECT_EQ(outcome.exitCode, EXIT_FAILED) << outcome.err;
    // The expected text stops before the process number, which differs from run to run.
    EXPECT_NE(outcome.err.find("ploma: cannot start: the game is already running on the data folder '" +
                               data.string() + "' (process "),
              std::string::npos)
        << outcome.err;
    // Its output went to a file of its own, so this line cannot have come from the second game.
    EXPECT_NE(ReadFile(dir.path() / "first.txt").find("Saved to: GameSave"), std::string::npos)
        << "the first game saved at its end";
    // Once it has ended, the folder is free again.
    outcome = Shell(*this, "$PLOMA --headless --frames 10 --data-dir \"$DATA\"");
    // The script above waited for the first game to exit, so a refusal here would mean that its
    // claim on the folder had outlived it.
    EXPECT_EQ(outcome.exitCode, EXIT_OK) << outcome.err;
}
