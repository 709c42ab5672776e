// The program against saves and assets that a hostile user or a careless
// level designer made: each run ends with a clear message naming the file,
// its own exit code, and the player's data kept.
#include <gtest/gtest.h>

#include <sys/stat.h>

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

// The source path is a macro that must expand to a string literal, as it is joined to "/assets" at
// compile time. Tests only copy from this folder.
const fs::path GAME_ASSETS = PLOMA_SOURCE_DIR "/assets";

// Makes one shell word of a path, spaces included. The text must hold no single quote, which would
// end the word early.
std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

// Gives an empty string when the file cannot be opened, which Run relies on to notice a missing
// status. Binary mode keeps the bytes exact, for the comparisons of damaged saves.
std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Replaces the whole file. The stream is a temporary that closes at the end of the statement, so
// the text is written out before the caller goes on.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Runs a command with its output through pipes (so that a file-size limit
// hits only the files the program itself writes), optionally with no room
// to write files at all, as on a full disk, and optionally sends it a signal
// once its first automatic save is on disk.
constexpr const char* RUNNER = R"(#!/bin/sh
out=$1 err=$2 status=$3 limit=$4 signal=$5 data=$6
shift 6
trap '' XFSZ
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

// exitCode stays -1 when the script recorded no status. A program killed by a signal shows up as
// the shell reports it, above 128: 143 for TERM, for example.
struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// `dir` must stay the first member, because the two paths below are initialised from it.
struct BadFilesTest : ::testing::Test {
    PlomaTest::TempDir dir;
    fs::path data = dir.path() / "data";
    fs::path assets = dir.path() / "assets";

    void SetUp() override {
        fs::create_directories(data);
        fs::copy(GAME_ASSETS, assets, fs::copy_options::recursive);
        // The script ignores XFSZ and the program inherits that, so under the zero file-size limit
        // a write fails with an error instead of killing the process. The limit is set in a
        // subshell, which leaves the script free to write the status and output files.
        WriteFile(dir.path() / "run.sh", RUNNER);
    }

    // The defaults let `Run({})` mean a plain run of 30 frames. `args` goes into the command
    // unquoted, so the shell splits it into words.
    struct Launch {
        std::string args = "--headless --frames 30";
        bool fullDisk = false;
        std::string signal = "none";
    };

    // The first six arguments must keep the order in which the script reads them: out, err,
    // status, limit, signal, data. The script shifts them away and runs the rest, where `env`
    // points the program at the copied assets. Leak detection is off so that a leak report cannot
    // replace the program's own exit code.
    Outcome Run(const Launch& launch) const {
        const std::string command =
            "sh " + Quoted((dir.path() / "run.sh").string()) + " " + Quoted((dir.path() / "out").string()) +
            " " + Quoted((dir.path() / "err").string()) + " " + Quoted((dir.path() / "status").string()) +
            " " + (launch.fullDisk ? "yes" : "no") + " " + launch.signal + " " + Quoted(data.string()) +
            " env ASAN_OPTIONS=detect_leaks=0 PLOMA_ASSETS=" + Quoted(assets.string()) + " " +
            Quoted(PLOMA_EXECUTABLE) + " --data-dir " + Quoted(data.string()) + " " + launch.args;
        // The result is not used: the script ends in a pipeline, so its status is that of the last
        // `cat`. The program's own code comes from the status file.
        std::system(command.c_str());
        Outcome outcome;
        const std::string status = ReadFile(dir.path() / "status");
        outcome.exitCode = status.empty() ? -1 : std::atoi(status.c_str());
        outcome.out = ReadFile(dir.path() / "out");
        outcome.err = ReadFile(dir.path() / "err");
        return outcome;
    }

    // Replaces `from` by `to` in an authored file of the copied assets.
    void Edit(const std::string& file, const std::string& from, const std::string& to) const {
        const fs::path path = assets / file;
        std::string text = ReadFile(path);
        const std::size_t at = text.find(from);
        // The edit relies on the exact wording of the shipped asset, so a reworded asset fails
        // here by name. Only the first match is replaced.
        ASSERT_NE(at, std::string::npos) << from << " is not in " << file;
        text.replace(at, from.size(), to);
        WriteFile(path, text);
    }
};

// Byte for byte what the game writes, key order and lack of spaces included, because the test of
// the linked save compares the whole file with it. A change to the save format has to be made here
// too.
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
    // Each round opens an object and an array, so the text nests 2 + 2 × 50,000 = 100,002 levels
    // deep against a limit of 512.
    const std::string deep = [] {
        std::string text = R"({"objects": [)";
        for (int i = 0; i < 50000; ++i) {
            text += R"({"name": "L", "children": [)";
        }
        return text;  // never closed: the depth is refused before the syntax
    }();
    // The first four cases stop the program. The last expects EXIT_OK: the unreadable data asset
    // is reported and the run still completes.
    const Case cases[] = {
        {"a scene nested 50,000 levels deep",
         [&] { WriteFile(assets / "scenes/GameScene.scene.json", deep); }, EXIT_FAILED,
         "scenes/GameScene.scene.json", ": at /: the JSON nests deeper than 512 arrays and objects"},
        {"a start-up holder left out",
         [&] {
             Edit("scenes/GameScene.scene.json", R"("playerTractor": "Game/Tractors/SowingTractor",)", "");
         },
         EXIT_FAILED, "scenes/GameScene.scene.json",
         ": at /objects/0/components/0/playerTractor: GameManager on \"Game\": the start-up holder "
         "\"playerTractor\" is not set"},
        {"a camera aimed at an object without a camera rig",
         [&] {
             Edit("scenes/GameScene.scene.json", R"("cameraComponent": "Game/Rig/CameraRig")",
                  R"("cameraComponent": "Game/Tractors/SowingTractor")");
         },
         EXIT_FAILED, "scenes/GameScene.scene.json",
         ": at /objects/0/components/0/cameraComponent: GameManager on \"Game\": \"cameraComponent\" names "
         "\"SowingTractor\", whose holder has no CameraComponent record"},
        {"an animator track aimed at a missing child",
         [&] {
             Edit("prefabs/Tractor.prefab.json", R"("target": "Model/Lights")", R"("target": "Model/Lamps")");
         },
         EXIT_FAILED, "prefabs/Tractor.prefab.json",
         ": at /components/3/controller: Animator on \"Tractor\": reaction 1 (int_mode) track 1 targets "
         "\"Model/Lamps\", which is not a child of it"},
        {"a number too large for any type",
         [&] {
             WriteFile(assets / "data/ResourcesData.asset.json", R"({"type": "ResourcesData", "x": 1e400})");
         },
         EXIT_OK, "data/ResourcesData.asset.json", ": at /: invalid JSON: number overflow parsing '1e400'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh copy, so one edit cannot hide or cause the error of the
        // next.
        fs::remove_all(assets);
        fs::copy(GAME_ASSETS, assets, fs::copy_options::recursive);
        c.edit();
        const Outcome run = Run({});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        // Path and message are searched for as one string, so the message must directly follow the
        // name of the right file.
        EXPECT_NE(run.err.find((assets / c.file).generic_string() + c.message), std::string::npos) << run.err;
        // Looked for separately, so a memory error is caught even if the exit code and message
        // happen to match.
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
             // Growing the file pads the valid save with zero bytes to 104,857,600, so it still
             // begins as a good save and its size is what gets it refused.
             WriteFile(save, VALID_SAVE);
             fs::resize_file(save, 100u << 20);
         },
         EXIT_OK,
         "it is larger than 1048576 bytes, far more than any value of ours; it is kept as "
         "\"GameSave.damaged\"",
         [&] {
             EXPECT_EQ(fs::file_size(data / "GameSave.damaged"), 100u << 20);
             // A small file under the old name shows that the run went on and saved afresh after
             // setting the big one aside.
             EXPECT_LT(fs::file_size(save), 1000u);
         }},
        {"a save with a NUL inside", [&] { WriteFile(save, VALID_SAVE + std::string(1, '\0') + "junk"); },
         EXIT_OK, "the text holds a NUL byte at byte " + std::to_string(VALID_SAVE.size()),
         [&] { EXPECT_EQ(ReadFile(data / "GameSave.damaged"), VALID_SAVE + std::string(1, '\0') + "junk"); }},
        {"a save from a newer version",
         [&] { WriteFile(save, R"({"gameData":{"currentMoney":640,"gems":7},"shop":{"open":true}})"); },
         EXIT_OK, "Saved to: GameSave",
         [&] {
             // The unknown "gems" and "shop" must survive the game's rewrite of the file, each
             // still in its place in the JSON.
             const std::string text = ReadFile(save);
             EXPECT_NE(text.find(R"("currentMoney":640,"gems":7})"), std::string::npos) << text;
             EXPECT_NE(text.find(R"(,"shop":{"open":true}})"), std::string::npos) << text;
         }},
        {"a temporary file a killed save left",
         [&] {
             WriteFile(save, VALID_SAVE);
             // The good save must load as usual, and the leftover beside it must be gone after the
             // run.
             WriteFile(data / ".GameSave.k1LLed", "{\"torn");
         },
         EXIT_OK, "Loaded from: GameSave", [&] { EXPECT_FALSE(fs::exists(data / ".GameSave.k1LLed")); }},
        {"a link to a save kept elsewhere",
         [&] {
             // The leading space makes this file differ from VALID_SAVE, so the equality checked
             // below can only come from a rewrite, not from a file left untouched.
             WriteFile(dir.path() / "synced/my-save.json", " " + VALID_SAVE);  // the game writes no space
             fs::create_symlink(dir.path() / "synced/my-save.json", save);
         },
         EXIT_OK, "Loaded from: GameSave",
         [&] {
             // Fails if saving put a regular file in place of the link, which would leave the
             // player's real file out of date.
             EXPECT_TRUE(fs::is_symlink(save));
             EXPECT_EQ(ReadFile(dir.path() / "synced/my-save.json"), ReadFile(save));
             EXPECT_EQ(ReadFile(save), VALID_SAVE) << "the game's save went through the link";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes links themselves and not what they point to, so /dev/zero is unharmed and the
        // linked save's folder needs the removal below.
        fs::remove_all(data);
        fs::remove_all(dir.path() / "synced");
        fs::create_directories(data);
        c.make();
        const Outcome run = Run({});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_NE((run.err + run.out).find(c.message), std::string::npos)
            << run.err << run.out.substr(0, 2000);
        // Where the save cannot be read, the final save must fail too, and say so, instead of
        // replacing what is there.
        if (c.exitCode != EXIT_OK) {
            EXPECT_NE(run.err.find("ploma: the game could not be saved at the end: "), std::string::npos)
                << run.err;
        }
        c.check();
    }
}

TEST_F(BadFilesTest, AFolderThatCannotBeWrittenIsSaidAtTheStartAndTheRunFails) {
    // The limit of zero lets the program create files but not put a byte in them.
    const Outcome run = Run({.fullDisk = true});
    EXPECT_EQ(run.exitCode, EXIT_FAILED) << run.err;
    // Searching backwards from position 0 can match only there, so this checks that stderr begins
    // with the warning.
    EXPECT_EQ(run.err.rfind("ploma: warning: the data folder '" + data.string() + "' cannot be written", 0),
              0u)
        << run.err;
    EXPECT_NE(
        run.err.find("ploma: the game could not be saved at the end: saving preferences key 'GameSave'"),
        std::string::npos)
        << run.err;
    // The failed save must not leave an empty or partial file under the real name.
    EXPECT_FALSE(fs::exists(data / "GameSave"));
}

// A closed terminal or a service manager stopping the game: it saves first.
TEST_F(BadFilesTest, HangUpAndTerminateSaveLikeCtrlC) {
    for (const char* signal : {"HUP", "TERM", "INT"}) {
        SCOPED_TRACE(signal);
        // The script sends the signal once a save exists, so the save from the previous round must
        // go first or the signal would come too early.
        fs::remove_all(data);
        fs::create_directories(data);
        // Far more frames than can pass before the signal, so the signal is what ends the run; the
        // last check confirms it. The script starts the program in the background, where the shell
        // has INT ignored, so that round passes only if the program installs its own handler.
        const Outcome run = Run({.args = "--headless --frames 100000000", .signal = signal});
        EXPECT_EQ(run.exitCode, EXIT_OK) << run.err;
        EXPECT_NE(run.out.find("Saved to: GameSave"), std::string::npos) << run.out.substr(0, 2000);
        EXPECT_EQ(run.out.find("stopped at frame 100000000"), std::string::npos);
    }
}

}  // namespace
