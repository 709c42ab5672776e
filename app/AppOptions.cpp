/*
 * Turns the command line into a ParsedOptions. ParseAppOptions walks the arguments once, looks
 * each name up in OPTIONS, works out where its value comes from and hands both to Apply, which
 * checks the value and writes it into the options. The first fault ends the walk with a message in
 * error, and whatever was applied before it stays in options, so a caller has to look at error
 * before using them. Nothing here touches the disk or starts the game.
 */
#include "app/AppOptions.hpp"

#include <algorithm>
#include <charconv>

#include "platform/assets/AssetStore.hpp"

namespace PlomaApp {
namespace {

// A new option needs an entry here, a row in OPTIONS, a case in Apply and a line in UsageText. Two
// spellings can share one entry, as --help and -h do.
enum class Option {
    Headless,
    Autoplay,
    Fast,
    Debug,
    Help,
    Frames,
    DataDir,
    Screenshot,
    Input,
    StateOut,
    Scene,
    Size,
    StopAtLevel,
    SoakLog,
    Language,
    Version,
    ExportSave,
    ImportSave
};

struct OptionName {
    std::string_view name;
    Option option;
    bool takesValue;
};

// takesValue decides how the parser reads what follows the name: with false, "--fast=1" is
// refused; with true, a missing or empty value is refused before Apply is called. Names are stored
// with their dashes because Find compares them whole.
constexpr OptionName OPTIONS[] = {
    {"--headless", Option::Headless, false},
    {"--autoplay", Option::Autoplay, false},
    {"--fast", Option::Fast, false},
    {"--debug", Option::Debug, false},
    {"--help", Option::Help, false},
    {"-h", Option::Help, false},
    {"--frames", Option::Frames, true},
    {"--data-dir", Option::DataDir, true},
    {"--screenshot", Option::Screenshot, true},
    {"--input", Option::Input, true},
    {"--state-out", Option::StateOut, true},
    {"--scene", Option::Scene, true},
    {"--size", Option::Size, true},
    {"--stop-at-level", Option::StopAtLevel, true},
    {"--soak-log", Option::SoakLog, true},
    {"--language", Option::Language, true},
    {"--version", Option::Version, false},
    {"--export-save", Option::ExportSave, true},
    {"--import-save", Option::ImportSave, true},
};

// "390x844": two whole numbers from 1 to 16384.
bool ParseSize(std::string_view value, std::pair<int, int>& out) {
    // The split is at the first x, so "390x844" gives "390" and "844", while "390x844x2" leaves
    // "844x2" as the second part and fails there. A bad second number can leave out.first already
    // written, so callers pass a local pair and copy it on success.
    const std::size_t x = value.find('x');
    if (x == std::string_view::npos) {
        return false;
    }
    // from_chars stops at the first character that is no digit and still reports success, hence
    // the test that it reached the end: "844px" would otherwise pass as 844. An empty part, as in
    // "x844", fails through ec.
    const auto number = [](std::string_view text, int& n) {
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
        return ec == std::errc() && end == text.data() + text.size() && n >= 1 && n <= 16384;
    };
    return number(value.substr(0, x), out.first) && number(value.substr(x + 1), out.second);
}

const OptionName* Find(std::string_view name) {
    // Exact match, so a shortened name such as "--head" is unknown. The pointer is into the static
    // table and stays valid; null means no such option.
    for (const OptionName& o : OPTIONS) {
        if (o.name == name) {
            return &o;
        }
    }
    return nullptr;
}

// Empty when `value` suits `option`, else what is wrong with it.
std::string Apply(Option option, std::string_view name, std::string_view value, AppOptions& out) {
    const std::string quoted = "'" + std::string(value) + "'";
    switch (option) {
        case Option::Headless:
            out.headless = true;
            return {};
        case Option::Autoplay:
            out.autoplay = true;
            return {};
        case Option::Fast:
            out.fast = true;
            return {};
        case Option::Debug:
            out.debug = true;
            return {};
        // Both are accepted without a change to AppOptions: ParseAppOptions has set help or
        // version in its own result by the time it calls here.
        case Option::Help:
        case Option::Version:
            return {};
        case Option::ExportSave:
            out.exportSave = std::filesystem::path(value);
            return {};
        case Option::ImportSave:
            out.importSave = std::filesystem::path(value);
            return {};
        case Option::Frames: {
            std::int64_t frames = 0;
            // The whole text has to be the number: "30" gives 30, while "30s" stops early, "0" and
            // "-5" fall below 1, and a number too large for 64 bits comes back with an error in
            // ec. out.frames is set after these tests, so a refused value leaves it as it was.
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), frames);
            if (ec != std::errc() || end != value.data() + value.size() || frames < 1) {
                return std::string(name) + " wants a whole number of frames from 1, got " + quoted;
            }
            out.frames = frames;
            return {};
        }
        case Option::Scene:
            // The session later builds the scene's file path from this name, so it is checked here
            // as a name and not taken as a path.
            if (!Halden::AssetStore::IsPlainName(value)) {
                return std::string(name) + " wants a scene name (a plain file name), got " + quoted;
            }
            out.scene = std::string(value);
            return {};
        case Option::DataDir:
            out.dataDir = std::filesystem::path(value);
            return {};
        case Option::Screenshot:
            out.screenshot = std::filesystem::path(value);
            return {};
        case Option::Input:
            out.input = std::filesystem::path(value);
            return {};
        case Option::StateOut:
            out.stateOut = std::filesystem::path(value);
            return {};
        case Option::Language:
            if (value.empty()) {
                return std::string(name) + " wants a language code such as es or pt-BR, got " + quoted;
            }
            out.language = std::string(value);
            return {};
        case Option::SoakLog:
            out.soakLog = std::filesystem::path(value);
            return {};
        case Option::StopAtLevel: {
            int level = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), level);
            if (ec != std::errc() || end != value.data() + value.size() || level < 1) {
                return std::string(name) + " wants a level number from 1, got " + quoted;
            }
            // Players count levels from 1 and the game's state from 0, so "--stop-at-level 3" is
            // kept as 2. The test for at least 1 above keeps the index from going negative;
            // GameSession adds the 1 back when it prints the level.
            out.stopAtLevel = level - 1;
            return {};
        }
        case Option::Size: {
            std::pair<int, int> size;
            if (!ParseSize(value, size)) {
                return std::string(name) + " wants a size as WIDTHxHEIGHT (1 to 16384 each), got " + quoted;
            }
            out.size = size;
            return {};
        }
    }
    // Every enumerator returns inside the switch; this gives the function a result on the path
    // after it.
    return {};
}

}  // namespace

ParsedOptions ParseAppOptions(std::span<const std::string_view> args) {
    ParsedOptions parsed;
    std::vector<std::pair<Option, std::string_view>> given;  // repeats to say, with their values
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Just the long form splits at '=': "--frames=30" gives the name "--frames" and the value
        // "30", while "-h=1" is looked up whole and is unknown. The first '=' counts, so
        // "--data-dir=a=b" keeps "a=b" as its value. Without one, equals is npos and substr below
        // yields the whole argument.
        const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string_view::npos;
        const std::string_view name = arg.substr(0, equals);
        const OptionName* option = Find(name);
        if (option == nullptr) {
            parsed.error = arg.starts_with("-") ? "unknown option '" + std::string(name) + "'"
                                                : "unexpected argument '" + std::string(arg) + "'";
            return parsed;
        }
        std::string_view value;
        if (!option->takesValue) {
            if (equals != std::string_view::npos) {
                parsed.error = std::string(name) + " takes no value";
                return parsed;
            }
        } else if (equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
            value = args[++i];
        } else {
            parsed.error = std::string(name) + " needs a value";
            return parsed;
        }
        if (option->takesValue && value.empty()) {
            parsed.error = std::string(name) + " needs a value, got an empty one";
            return parsed;
        }
        // The run's length is the one repeat said aloud: a script that layers
        // options (a later --data-dir) relies on the last one winning quietly.
        if (option->option == Option::Frames) {
            // The texts are compared, not the numbers: "--frames 30 --frames 30" stays quiet,
            // "--frames 30 --frames 60" warns. A warning does not stop the parse, and Apply below
            // overwrites the earlier count.
            const auto earlier = std::find_if(given.begin(), given.end(),
                                              [&](const auto& seen) { return seen.first == option->option; });
            if (earlier != given.end() && earlier->second != value) {
                parsed.warnings.push_back(std::string(name) + " is given more than once ('" +
                                          std::string(earlier->second) + "', then '" + std::string(value) +
                                          "'); the last one holds");
            }
            given.emplace_back(option->option, value);
        }
        if (option->option == Option::Help) {
            parsed.help = true;
        }
        if (option->option == Option::Version) {
            parsed.version = true;
        }
        // Apply overwrites what an earlier repeat set, which is how the last one wins. The first
        // refused value ends the parse here, and later arguments are not looked at.
        if (std::string why = Apply(option->option, name, value, parsed.options); !why.empty()) {
            parsed.error = std::move(why);
            return parsed;
        }
    }
    // Checked after the loop because the two may come in either order. Each replaces playing with
    // one transfer of the progress, in opposite directions.
    if (parsed.options.exportSave && parsed.options.importSave) {
        parsed.error = "--export-save and --import-save cannot go together";
    }
    return parsed;
}

// One literal joined from adjacent pieces. Nothing ties it to OPTIONS or ExitCodes.hpp, so names,
// defaults and exit codes have to be kept in step by hand.
std::string UsageText() {
    return "usage: ploma [options]\n"
           "  --headless          run without a window: fixed 1/60 s frames on a 540x960 screen,\n"
           "                      a progress line every second\n"
           "  --frames N          run N frames, then quit as a player would (the game saves)\n"
           "  --data-dir DIR      keep the player's data in DIR\n"
           "                      (default: $XDG_DATA_HOME/ploma, else ~/.local/share/ploma)\n"
           "  --screenshot FILE   after the last frame, write what the screen shows as a PNG\n"
           "  --input FILE        replay the touches scripted in FILE (see README.md)\n"
           "  --state-out FILE    at exit, write a JSON snapshot of the game's state to FILE\n"
           "  --debug             a debug run: the money counter's icon adds 10000 when tapped\n"
           "  --size WxH          window size in points (default 540x960; headless: pixels)\n"
           "  --autoplay          the game plays itself through the touch screen; a touch or\n"
           "                      click of yours takes over\n"
           "  --fast              headless: run frames as fast as it can, not in real time\n"
           "  --stop-at-level N   with --autoplay: quit as a player would once level N has started\n"
           "  --soak-log FILE     headless: every game minute, memory, object counts and frame times\n"
           "  --language CODE     this run in language CODE (en, es, de, fr, pt-BR; pseudo for\n"
           "                      the test language), whatever the settings chose\n"
           "  --export-save FILE  write the whole progress to FILE and exit\n"
           "  --import-save FILE  replace the progress with FILE's and exit; the replaced one\n"
           "                      is kept as ProgressBackup in the data folder\n"
           "  --version           show the version and exit\n"
           "  --help              show this and exit\n"
           "exit codes: 0 done, 1 failed, 2 bad command line, 3 no display or OpenGL ES for what was asked\n";
}

}  // namespace PlomaApp
