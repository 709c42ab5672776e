// Runs the ploma program as a player or a script would start it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ExitCodes.hpp"
#include "tests/platform/storage/TempDir.hpp"

#if PLOMA_WITH_DESKTOP
#include "platform/gl/Image.hpp"
#endif

using namespace PlomaApp;

namespace {

// The source folder is a string literal set by the build, joined to the path at compile time. Run
// uses these assets unless a launch assigns others.
const std::string TEST_ASSETS = PLOMA_SOURCE_DIR "/tests/app/assets";

// Keeps the shell from splitting or expanding the text. The text must not hold a single quote
// itself, as that would end the quoting.
std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

// A file that cannot be opened gives an empty string. Parsing that as JSON throws, so a state file
// that was never written fails the test.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The -1 lies outside the 0 to 255 a process can exit with, so it cannot be mistaken for an
// expected code.
struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

struct PlomaProgramTest : ::testing::Test {
    PlomaTest::TempDir dir;

    // The three fields are pasted into the shell command as they are, so whoever fills them in
    // must do the quoting. An empty field changes nothing.
    struct Launch {
        std::string unset;    // env options: "-u DISPLAY"
        std::string assign;   // "NAME=value", after the defaults so they win
        std::string wrapper;  // a program to start ploma through
    };

    // Mesa's driver leaks a little at exit, past any suppression.
    Outcome Run(const Launch& launch, const std::string& args) const {
        // Each run overwrites these two files, so their text is copied into the Outcome before
        // returning; a test can then run the program twice and keep both results.
        const std::filesystem::path out = dir.path() / "stdout.txt";
        const std::filesystem::path err = dir.path() / "stderr.txt";
        // The order counts: env takes its -u options first, then the assignments, where a later
        // one replaces an earlier one of the same name. The wrapper comes after them and passes
        // that environment on. The test's own arguments follow --data-dir, which lets a test give
        // a second --data-dir to replace the first.
        const std::string command =
            "env " + launch.unset +
            " ASAN_OPTIONS=detect_leaks=0 LANGUAGE=en PLOMA_ASSETS=" + Quoted(TEST_ASSETS) + " " +
            launch.assign + " " + launch.wrapper + " " + Quoted(PLOMA_EXECUTABLE) + " --data-dir " +
            Quoted((dir.path() / "data").string()) + " " + args + " >" + Quoted(out.string()) + " 2>" +
            Quoted(err.string());
        // system() returns a wait status and not the exit code: on Linux an exit with 1 arrives as
        // 256. The macros unpack it.
        const int status = std::system(command.c_str());
        Outcome outcome;
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.out = ReadFile(out);
        outcome.err = ReadFile(err);
        return outcome;
    }

    // Already quoted for the command line. To open the same file from C++, use dir.path() / name,
    // since the quotes would become part of the name.
    std::string Path(const char* name) const { return Quoted((dir.path() / name).string()); }

    // A scene with grass and something red on it (the smoke scene's box, the
    // game's sowing tractor): not a pixel comparison, just what must show.
    void ExpectShot(const char* backend, const char* scene, int frames, int minRed) const {
        // The run before this must have written its snapshot to state.json and its picture to
        // shot.png, as the names are fixed here.
        const nlohmann::json state = nlohmann::json::parse(ReadFile(dir.path() / "state.json"));
        EXPECT_EQ(state["frames"], frames);
        EXPECT_EQ(state["backend"], backend);
        EXPECT_EQ(state["scene"], scene);
#if PLOMA_WITH_DESKTOP
        Halden::Image image;
        std::string error;
        ASSERT_TRUE(Halden::Image::Load((dir.path() / "shot.png").string(), image, error)) << error;
        EXPECT_EQ(image.width, 540);
        EXPECT_EQ(image.height, 960);
        std::set<std::uint32_t> colours;
        int red = 0;
        int green = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const glm::u8vec4 c = image.At(x, y);
                // Drops the low three bits of each channel and packs the rest into 15 bits, so
                // nearly equal shades count once: 200 and 207 both become 25. Slight noise on a
                // blank picture thus cannot pass for many colours.
                colours.insert(std::uint32_t(c.x >> 3) << 10 | std::uint32_t(c.y >> 3) << 5 |
                               std::uint32_t(c.z >> 3));
                // Each comparison adds 0 or 1. A pixel of (200, 40, 30) counts as red and (90,
                // 160, 60) as green, while a grey such as (160, 160, 160) counts as neither.
                red += c.x > 150 && c.y < 90 && c.z < 90;
                green += c.y > 120 && c.y > c.x + 30 && c.y > c.z + 40;
            }
        }
        EXPECT_GT(colours.size(), 20u) << "the picture looks blank";
        EXPECT_GT(red, minRed) << "the red box or tractor is missing";
        // A third of 540 x 960 is 172800 pixels.
        EXPECT_GT(green, image.width * image.height / 3) << "the grass is missing";
#endif
    }
    // The 30 frames must agree with SMOKE_ARGS. The 5000 red pixels asked for are about 1% of the
    // picture.
    void ExpectSmokeSceneShot(const char* backend) const {
        ExpectShot(backend, "SmokeScene", 30, 5000);
    }
};

constexpr const char* SMOKE_ARGS = "--frames 30 --scene SmokeScene";

TEST_F(PlomaProgramTest, HeadlessRunDrawsAScreenshotWithoutADisplay) {
    std::ofstream(dir.path() / "touches.txt") << "3 down 270 480\n10 move 300 500\n20 up\n";
    const Outcome run = Run({.unset = "-u DISPLAY -u WAYLAND_DISPLAY"},
                            std::string("--headless ") + SMOKE_ARGS + " --screenshot " + Path("shot.png") +
                                " --state-out " + Path("state.json") + " --input " + Path("touches.txt"));
    // Comes before the check for success: a machine that cannot draw is a reason to skip, not a
    // failure of the program.
    if (run.exitCode == EXIT_NO_DISPLAY) {
        GTEST_SKIP() << "no OpenGL ES here: " << run.err;
    }
    ASSERT_EQ(run.exitCode, EXIT_OK) << run.err;
    // 30 frames making 0.50 s shows that a headless run advances by a fixed 1/60 s, however fast
    // the machine is.
    EXPECT_NE(run.out.find("ploma: stopped at frame 30, game time 0.50 s"), std::string::npos) << run.out;
    ExpectSmokeSceneShot("headless");
}

// Started from a folder of its own, with no $PLOMA_ASSETS: the program still
// finds every image beside its data (the plots' crop icons among them).
TEST_F(PlomaProgramTest, StartedFromAnyFolderItFindsItsImages) {
    // The first word after the sh script, the folder, becomes $0, and the program with its
    // arguments becomes "$@". The exec replaces the shell, so the exit code read back is the
    // program's own. The working folder changes before the program starts, so the paths passed
    // along must not depend on it.
    const Outcome run = Run({.unset = "-u DISPLAY -u WAYLAND_DISPLAY",
                             .assign = "PLOMA_ASSETS=",
                             .wrapper = "sh -c 'cd \"$0\" && exec \"$@\"' " + Quoted(dir.path().string())},
                            "--headless --frames 60 --screenshot " + Path("shot.png"));
    if (run.exitCode == EXIT_NO_DISPLAY) {
        GTEST_SKIP() << "no OpenGL ES here: " << run.err;
    }
    ASSERT_EQ(run.exitCode, EXIT_OK) << run.err;
    // A missing image is looked for by its message, in addition to the exit code checked above.
    EXPECT_EQ(run.err.find("loading the image"), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "shot.png"));
}

TEST_F(PlomaProgramTest, DesktopWindowRunsUnderAVirtualDisplay) {
    const std::string xvfbRun = PLOMA_XVFB_RUN;
    if (xvfbRun.empty()) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    // xvfb-run sets DISPLAY for its child, so only the Wayland variable has to go, which keeps the
    // window off a real desktop. The -a picks a free display number, so runs side by side do not
    // collide, and the 1280x1024 screen has room for the 540x960 picture.
    const Outcome run = Run(
        {.unset = "-u WAYLAND_DISPLAY", .wrapper = Quoted(xvfbRun) + " -a -s '-screen 0 1280x1024x24'"},
        std::string(SMOKE_ARGS) + " --screenshot " + Path("shot.png") + " --state-out " + Path("state.json"));
    if (run.exitCode == EXIT_NO_DISPLAY) {
        GTEST_SKIP() << "no window with OpenGL ES here: " << run.err;
    }
    ASSERT_EQ(run.exitCode, EXIT_OK) << run.err;
    ExpectSmokeSceneShot("desktop");
}

TEST_F(PlomaProgramTest, TheGameSceneShowsTheFieldAndTheSowingTractorInAWindow) {
    const std::string xvfbRun = PLOMA_XVFB_RUN;
    if (xvfbRun.empty()) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    // The assignment replaces the small test assets with the game's own. No --scene is given, so
    // this also checks that the program starts in GameScene by default.
    const Outcome run =
        Run({.unset = "-u WAYLAND_DISPLAY",
             .assign = "PLOMA_ASSETS=" + Quoted(PLOMA_SOURCE_DIR "/assets"),
             .wrapper = Quoted(xvfbRun) + " -a -s '-screen 0 1280x1024x24'"},
            "--frames 60 --screenshot " + Path("shot.png") + " --state-out " + Path("state.json"));
    if (run.exitCode == EXIT_NO_DISPLAY) {
        GTEST_SKIP() << "no window with OpenGL ES here: " << run.err;
    }
    ASSERT_EQ(run.exitCode, EXIT_OK) << run.err;
    ExpectShot("desktop", "GameScene", 60, 1500);
}

// A window session under a virtual display, driven by a drag through the
// window's own input path at whatever frame times the window gets, is
// recorded and replayed headless to the same game: snapshot and save equal.
TEST_F(PlomaProgramTest, AWindowSessionRecordedReplaysHeadlessToTheSameGame) {
    const std::string xvfbRun = PLOMA_XVFB_RUN;
    if (xvfbRun.empty()) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    const std::string assets = "PLOMA_ASSETS=" + Quoted(PLOMA_SOURCE_DIR "/assets");
    // Each run gets an empty data folder of its own; sharing one would let the replay start from
    // the save the window session left.
    std::filesystem::create_directories(dir.path() / "window");
    std::filesystem::create_directories(dir.path() / "replay");
    const Outcome window =
        Run({.unset = "-u WAYLAND_DISPLAY",
             .assign = assets,
             .wrapper = Quoted(xvfbRun) + " -a -s '-screen 0 1280x1024x24'"},
            "--frames 300 --input " + Quoted(PLOMA_SOURCE_DIR "/tests/app/drive.txt") + " --data-dir " +
                Path("window") + " --record " + Path("session.txt") + " --state-out " + Path("window.json"));
    if (window.exitCode == EXIT_NO_DISPLAY) {
        GTEST_SKIP() << "no window with OpenGL ES here: " << window.err;
    }
    ASSERT_EQ(window.exitCode, EXIT_OK) << window.err;
    const std::string recording = ReadFile(dir.path() / "session.txt");
    // The recording notes the save the session started from as well as the touches, because a
    // replay from another save would be another game.
    EXPECT_NE(recording.find("save GameSave none"), std::string::npos) << "a first start";
    EXPECT_NE(recording.find(" down "), std::string::npos) << recording.substr(0, 400);

    // The recording goes in through --input like a written script, and the frame count must equal
    // that of the window run for the two end states to match.
    const Outcome replay =
        Run({.assign = assets}, "--headless --frames 300 --input " + Path("session.txt") + " --data-dir " +
                                    Path("replay") + " --state-out " + Path("replay.json"));
    ASSERT_EQ(replay.exitCode, EXIT_OK) << replay.err;
    nlohmann::json played = nlohmann::json::parse(ReadFile(dir.path() / "window.json"));
    nlohmann::json replayed = nlohmann::json::parse(ReadFile(dir.path() / "replay.json"));
    // What only the platform says: its name and its sound device.
    for (nlohmann::json* state : {&played, &replayed}) {
        state->erase("backend");
        state->erase("audio");
    }
    // Compares every remaining value exactly, floats included, so the replay has to step through
    // the recorded frame times and not its own.
    EXPECT_EQ(played, replayed);
    // Two runs in which nothing moved would be equal too. The tractor starts at -3, so a value
    // above 0 proves that the input had an effect.
    EXPECT_GT(played["tractor"]["position"][1].get<float>(), 0.0f) << "the drag drove the tractor";
    EXPECT_EQ(ReadFile(dir.path() / "window" / "GameSave"), ReadFile(dir.path() / "replay" / "GameSave"));
}

// Held for 90 frames (1.5 s) at full deflection: the ramp fills over the first
// second (6 to 12 units/s, 9 units), then 0.5 s at 12 units/s: 15 units ahead,
// from the start at z = -3 to the second row of plots.
TEST_F(PlomaProgramTest, AScriptedDragDrivesTheSowingTractorAlongItsHeading) {
    const Outcome run =
        Run({.assign = "PLOMA_ASSETS=" + Quoted(PLOMA_SOURCE_DIR "/assets")},
            "--headless --frames 600 --input " + Quoted(PLOMA_SOURCE_DIR "/tests/app/drive.txt") +
                " --state-out " + Path("state.json"));
    ASSERT_EQ(run.exitCode, EXIT_OK) << run.err;
    const nlohmann::json state = nlohmann::json::parse(ReadFile(dir.path() / "state.json"));
    const nlohmann::json& tractor = state["tractor"];
    EXPECT_EQ(tractor["name"], "SowingTractor");
    EXPECT_NEAR(tractor["position"][0].get<float>(), 0.0f, 0.01f);
    // At 12 units/s a frame covers 0.2 units, so the tolerance of 0.5 allows for about two frames
    // more or less of driving.
    EXPECT_NEAR(tractor["position"][1].get<float>(), -3.0f + 15.0f, 0.5f);
    EXPECT_NEAR(tractor["heading"].get<float>(), 0.0f, 0.01f);
    // Headless, what would be heard is recorded: the farm and the working engine.
    const nlohmann::json& audio = state["audio"];
    // Compares the whole list of loops, so a sound that is missing, extra or in another order
    // fails.
    EXPECT_EQ(audio["device"], "recording");
    EXPECT_EQ(audio["loops"], nlohmann::json::array({"SoundAmbientFarm", "SoundMusic", "SoundEngineHum"}));
}

// A first start on an empty data folder: the first level's record is saved
// with one plot bought, and the snapshot shows that plot owned and the next on sale.
TEST_F(PlomaProgramTest, AFirstStartSavesTheFirstLevelAndReportsItsField) {
    const Outcome run = Run({.assign = "PLOMA_ASSETS=" + Quoted(PLOMA_SOURCE_DIR "/assets")},
                            "--headless --frames 300 --state-out " + Path("state.json"));
    ASSERT_EQ(run.exitCode, EXIT_OK) << run.err;
    const nlohmann::json save = nlohmann::json::parse(ReadFile(dir.path() / "data" / "GameSave"));
    EXPECT_EQ(save["gameData"]["currentLevelIndex"], 0);
    // The array is compared as a whole: a second level's record or an additional field would fail
    // as well.
    EXPECT_EQ(
        save["levels"],
        nlohmann::json::parse(
            R"([{"levelName":"Sunny Meadow","currentPlotsBoughtCount":1,"hasCompletedTutorial":false}])"));

    const nlohmann::json state = nlohmann::json::parse(ReadFile(dir.path() / "state.json"));
    EXPECT_EQ(state["level"]["index"], 0);
    EXPECT_EQ(state["level"]["name"], "Sunny Meadow");
    EXPECT_EQ(state["money"], 0);
    const nlohmann::json& plots = state["plots"];
    ASSERT_EQ(plots.size(), 9u) << "three rows of three";
    EXPECT_EQ(plots[0]["owned"], true);
    // With nobody driving, nothing has been sown in these 300 frames: all 25 points are free and
    // none is planted.
    EXPECT_EQ(plots[0]["freePoints"], 25);
    EXPECT_EQ(plots[0]["plantedPoints"], 0);
    EXPECT_EQ(plots[1]["owned"], false);
    EXPECT_EQ(plots[1]["forSale"], true);
    EXPECT_EQ(plots[1]["price"], 250);
    EXPECT_EQ(plots[1]["crop"], "Corn");
    // These numbers are exact in binary, so they can be compared without a tolerance.
    EXPECT_EQ(plots[1]["center"], nlohmann::json::parse("[-8.0, 4.5]"));
    EXPECT_EQ(plots[1]["size"], nlohmann::json::parse("[7.0, 7.0]"));
    // Only the plot next in line is offered; the one after it stays off sale until its turn.
    EXPECT_EQ(plots[2]["forSale"], false);
    // The index of each plot equals its place in the list, so a script may use either.
    for (std::size_t i = 0; i < plots.size(); ++i) {
        EXPECT_EQ(plots[i]["index"], i);
    }
}

TEST_F(PlomaProgramTest, BadStartsFailWithTheirOwnCodeAndSayWhy) {
    std::ofstream(dir.path() / "bad.txt") << "1 down 1 1\n2 jump\n";
    // A real folder with nothing in it, so the start fails on the missing scene and not on the
    // folder.
    PlomaTest::TempDir emptyAssets;
    struct Case {
        Launch launch;
        std::string args;
        int exitCode;
        std::string message;
    };
    // The message is searched for anywhere in the error output, so other lines may surround it.
    // The last case leaves out --headless and also clears SDL_VIDEODRIVER, since that variable
    // could make SDL choose a driver that needs no display.
    const Case cases[] = {
        {{}, "--headless --turbo", EXIT_USAGE, "ploma: unknown option '--turbo'\nusage: ploma [options]"},
        {{}, "--headless --frames many", EXIT_USAGE, "--frames wants a whole number of frames from 1"},
        {{},
         "--headless --frames 3 --input " + Path("bad.txt"),
         EXIT_FAILED,
         (dir.path() / "bad.txt").string() + ":2: unknown action \"jump\""},
        {{.assign = "PLOMA_ASSETS=" + Quoted(emptyAssets.path().string())},
         "--headless --frames 3",
         EXIT_FAILED,
         "ploma: cannot start: there is no scene 'GameScene' to load"},
        {{.unset = "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"},
         "--frames 3 --scene SmokeScene",
         EXIT_NO_DISPLAY,
         "there is no display to show it on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome run = Run(c.launch, c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

// An outside script taps a button where the snapshot says it is: with every
// plot owned and the goal reached, the next-level button is listed as
// pressable, and a tap at its point moves the game to the second level.
TEST_F(PlomaProgramTest, TheSnapshotsButtonsCanBeTappedFromOutside) {
    // The program has not run yet, and an ofstream does not create folders, so the data folder is
    // made here. The inner block closes the save before the program reads it.
    std::filesystem::create_directories(dir.path() / "data");
    {
        std::ofstream save(dir.path() / "data" / "GameSave");
        // Only the parts that matter are given: all 9 plots bought, the tutorial done and 1500
        // money.
        save
            << R"({"gameData":{"currentLevelIndex":0,"currentMoney":1500},)"
               R"("levels":[{"levelName":"Sunny Meadow","currentPlotsBoughtCount":9,"hasCompletedTutorial":true}]})";
    }
    const std::string assets = "PLOMA_ASSETS=" + Quoted(PLOMA_SOURCE_DIR "/assets");
    // The first run touches nothing and only reports where the buttons are. The second starts
    // again from the same data folder.
    Outcome run = Run({.assign = assets}, "--headless --frames 60 --state-out " + Path("before.json"));
    ASSERT_EQ(run.exitCode, EXIT_OK) << run.err;
    const nlohmann::json before = nlohmann::json::parse(ReadFile(dir.path() / "before.json"));
    nlohmann::json next;
    for (const nlohmann::json& button : before["buttons"]) {
        if (button["path"] == "Canvas/SafeArea/NextLevel/Body") {
            next = button;
        }
    }
    // Stays null if no button has that path. The test must stop then, as there would be no tap
    // point to read.
    ASSERT_FALSE(next.is_null()) << before["buttons"].dump();
    EXPECT_EQ(next["pressable"], true);
    const float x = next["tap"][0].get<float>();
    const float y = next["tap"][1].get<float>();
    EXPECT_GT(x, 0.0f);
    EXPECT_LT(y, before["screen"]["height"].get<float>());
    {
        std::ofstream script(dir.path() / "tap.txt");
        // The point is written as the snapshot gave it, so snapshot and script must share one
        // coordinate system. The press waits until frame 60, the length of the first run, by which
        // time the button was listed, and the lift needs no place of its own.
        script << "60 down " << x << " " << y << "\n62 up\n";
    }
    run = Run({.assign = assets},
              "--headless --frames 150 --input " + Path("tap.txt") + " --state-out " + Path("after.json"));
    ASSERT_EQ(run.exitCode, EXIT_OK) << run.err;
    const nlohmann::json after = nlohmann::json::parse(ReadFile(dir.path() / "after.json"));
    EXPECT_EQ(after["level"]["index"], 1);
    // Moving on has taken 1000 of the 1500, which also shows that the tap counted only once.
    EXPECT_EQ(after["money"], 500);
}

}  // namespace
