#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace Halden {
class Backend;
class Engine;
}  // namespace Halden

namespace PlomaApp {

// What the game is doing, as JSON: the parts the game registers through
// Halden::StateProviders, then the run's own facts, which providers cannot
// override:
//   {"frames": 30, "gameTime": 0.5, "backend": "headless", "scene": "GameScene",
//    "screen": {"width": 540, "height": 960}, "version": "0.3.0+3f2a9c1b7e", ...the game's parts}
// "scene" is null while no scene is loaded.
class StateSnapshot {
public:
    static nlohmann::json Capture(const Halden::Engine& engine, const Halden::Backend& backend);

    // One line for a terminal: frame, game time and the game's top-level
    // numbers, texts and flags ("frame 60, game time 1.00 s, level 2, money 150").
    static std::string StatusLine(const nlohmann::json& snapshot);

    // Through Halden::OutputFile: a file is replaced whole, a pipe or device
    // written into, "-" is the standard output, anything else refused.
    static bool Write(const nlohmann::json& snapshot, const std::filesystem::path& path, std::string& error);
};

}  // namespace PlomaApp
