/*
 * Finds files installed beside the program by following the link to the running executable, so the
 * working folder plays no part; both lookups share one helper and return nothing when the file or
 * folder is absent.
 */
#include "app/InstallLayout.hpp"

#include <system_error>

namespace PlomaApp {
namespace {

std::optional<std::filesystem::path> BesideProgram(const char* relative, bool folder) {
    std::error_code ec;
    // Linux names the running program here, however it was started.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || program.empty()) {
        return std::nullopt;
    }
    // Purely textual: a program in /opt/x/bin and "../share/ploma/assets" give
    // /opt/x/share/ploma/assets.
    const std::filesystem::path path = (program.parent_path() / relative).lexically_normal();
    const bool found =
        folder ? std::filesystem::is_directory(path, ec) : std::filesystem::is_regular_file(path, ec);
    if (!found) {
        return std::nullopt;
    }
    return path;
}

}  // namespace

std::optional<std::filesystem::path> InstallLayout::Assets() {
    return BesideProgram(ASSETS, true);
}

std::optional<std::filesystem::path> InstallLayout::Font() {
    return BesideProgram(FONT, false);
}

}  // namespace PlomaApp
