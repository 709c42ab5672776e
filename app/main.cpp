/*
 * Turns the command line into one run and its exit code. Options are parsed first, and a parse
 * error, help or version request ends the process before a session exists. Otherwise progress is
 * exported or imported without a session, or a GameSession is prepared and passed to the headless
 * or desktop runner.
 */
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppOptions.hpp"
#include "app/ExitCodes.hpp"
#include "app/GameSession.hpp"
#include "app/HeadlessRun.hpp"
#include "app/InstallLayout.hpp"
#include "app/Interrupt.hpp"
#include "app/ProgressCommands.hpp"
#include "platform/base/BuildInfo.hpp"
#include "platform/ui/Font.hpp"

#if PLOMA_WITH_DESKTOP
#include "app/DesktopRun.hpp"
#endif

using namespace PlomaApp;

int main(int argc, char** argv) {
    InstallOutputSignalHandlers();
    // Skips the program name; the views point into argv, so nothing is copied.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const ParsedOptions parsed = ParseAppOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "ploma: %s\n%s", parsed.error.c_str(), UsageText().c_str());
        return EXIT_USAGE;
    }
    // Warnings don't stop the run, and stderr keeps them out of the help and version text on
    // stdout.
    for (const std::string& warning : parsed.warnings) {
        std::fprintf(stderr, "ploma: warning: %s\n", warning.c_str());
    }
    if (parsed.help) {
        std::fputs(UsageText().c_str(), stdout);
        return EXIT_OK;
    }
    if (parsed.version) {
        std::printf("ploma %s\n", Halden::BuildInfo::Text().c_str());
        return EXIT_OK;
    }
    // An installed program draws with the font it ships.
    if (const auto font = InstallLayout::Font()) {
        Halden::Font::SetDefaultPath(font->string());
    }
    try {
        if (parsed.options.exportSave) {
            return ExportProgress(parsed.options);
        }
        if (parsed.options.importSave) {
            return ImportProgress(parsed.options);
        }
        GameSession session(parsed.options);
        // A code other than EXIT_OK ends the process before either runner sees the session.
        if (const int code = session.Prepare(); code != EXIT_OK) {
            return code;
        }
        if (parsed.options.headless) {
            return RunHeadless(session);
        }
#if PLOMA_WITH_DESKTOP
        return RunDesktop(session);
#else
        std::fprintf(stderr, "ploma: this build has no desktop window; run it with --headless\n");
        return EXIT_NO_DISPLAY;
#endif
    } catch (const std::exception& e) {
        // Unwinding has already destroyed the session when this prints.
        std::fprintf(stderr, "ploma: stopped by an unexpected error: %s\n", e.what());
        return EXIT_FAILED;
    }
}
