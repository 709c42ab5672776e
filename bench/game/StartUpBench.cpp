// The game's start-up as a player meets it: the real program, from process
// start to exit, headless for one frame (options read, assets and the
// GameScene loaded, one frame, teardown and its save) against a bare
// `--help` of the same binary, which is the floor of starting any process.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the game's program with `args`, its output to /dev/null; false when it
// could not run or failed.
bool RunProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(PLOMA_GAME_PROGRAM));
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, PLOMA_GAME_PROGRAM, &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        return false;
    }
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void TimeProgram(benchmark::State& state, const std::vector<std::string>& args) {
    setenv("PLOMA_ASSETS", PLOMA_SOURCE_DIR "/assets", 0);
    for (auto _ : state) {
        if (!RunProgram(args)) {
            state.SkipWithError("the game's program failed; run it by hand with these options");
            return;
        }
    }
}

void BM_StartUpHelp(benchmark::State& state) {
    TimeProgram(state, {"--help"});
}
BENCHMARK(BM_StartUpHelp)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartUpOneFrame(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "ploma-bench-start-up";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    TimeProgram(state, {"--headless", "--frames", "1", "--data-dir", data.string()});
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_StartUpOneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
