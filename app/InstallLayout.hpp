#pragma once
#include <filesystem>
#include <optional>

namespace PlomaApp {

// Where an installed program keeps its files, relative to itself, so that
// it runs from any working folder and any install prefix:
//   <prefix>/bin/ploma
//   <prefix>/share/ploma/assets/...
//   <prefix>/share/ploma/fonts/Comfortaa-Bold.ttf
// A program run from its build folder has none of these and uses the
// checkout's assets and the build machine's font instead.
class InstallLayout {
public:
    // Relative to the running program's folder.
    static constexpr const char* ASSETS = "../share/ploma/assets";
    static constexpr const char* FONT = "../share/ploma/fonts/Comfortaa-Bold.ttf";

    // The installed assets folder or font, when the program has one beside it.
    static std::optional<std::filesystem::path> Assets();
    static std::optional<std::filesystem::path> Font();
};

}  // namespace PlomaApp
