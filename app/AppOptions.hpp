#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace PlomaApp {

// The command line, the same for every backend.
struct AppOptions {
    bool headless = false;
    bool autoplay = false;  // the autopilot plays until a real touch
    bool fast = false;      // headless: frames as fast as they run, not paced to real time
    bool debug = false;     // --debug: authored debugging aids come alive
    // --stop-at-level N: with --autoplay, quit once level N (counted from 1) has started.
    std::optional<int> stopAtLevel;      // as a level index, from 0
    std::optional<std::int64_t> frames;  // run this many, then quit as a player would
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> input;
    std::optional<std::filesystem::path> stateOut;
    std::optional<std::filesystem::path> soakLog;  // headless: a line of figures every game minute
    // --size WxH: the window's size in points, or the headless screen's in pixels.
    std::optional<std::pair<int, int>> size;
    // The device's languages, most wanted first; empty: the environment's
    // (SystemLanguages). The browser's page gives its own.
    std::vector<std::string> languages;
    // --language CODE: this run's language, over the player's choice; not kept.
    std::optional<std::string> language;
    std::string scene = "GameScene";  // --scene, left out of the usage: for tests and tools
    // Instead of playing: write the whole progress to a file, or replace it with one.
    std::optional<std::filesystem::path> exportSave;
    std::optional<std::filesystem::path> importSave;
};

struct ParsedOptions {
    AppOptions options;
    bool help = false;
    bool version = false;  // --version: print it and exit
    std::string error;     // empty when the command line is good
    // Said before the run starts: --frames given twice (the last holds).
    std::vector<std::string> warnings;
};

// `args` without the program name. Values come as "--frames 30" or
// "--frames=30"; a later repeat of an option wins.
ParsedOptions ParseAppOptions(std::span<const std::string_view> args);

std::string UsageText();

}  // namespace PlomaApp
