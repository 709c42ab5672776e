#include "platform/backends/web/WebConsole.hpp"

#include <string>

#include <emscripten/emscripten.h>

#include "platform/base/Log.hpp"

namespace Halden {
namespace {

// clang-format off
// One console call per line, so a page reads the lines as a terminal would.
EM_JS(void, ploma_log_console, (int level, const char* format, const char* styles), {
    var args = [UTF8ToString(format)];
    var joined = UTF8ToString(styles);
    if (joined.length > 0) args = args.concat(joined.split('\n'));
    (level === 2 ? console.error : level === 1 ? console.warn : console.log).apply(console, args);
});
// clang-format on

void WriteToConsole(Log::Level level, const std::string& line) {
    for (const Log::ConsoleLine& out : Log::ToConsoleLines(line)) {
        std::string styles;
        for (const std::string& style : out.styles) {
            if (!styles.empty()) {
                styles.push_back('\n');
            }
            styles += style;
        }
        ploma_log_console(static_cast<int>(level), out.format.c_str(), styles.c_str());
    }
}

}  // namespace

void InstallWebConsole() {
    Log::SetConsoleWriter(&WriteToConsole);
}

}  // namespace Halden
