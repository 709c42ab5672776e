// The input-script parser: any bytes. It either plays the script or reports
// faults, and what it reports is short and free of raw control bytes, since
// it goes to a terminal.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/InputScript.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    const PlomaApp::InputScript script = PlomaApp::InputScript::Parse(text, "touches.txt", errors);
    if (!errors.empty() && !script.empty()) {
        std::fprintf(stderr, "a script with faults still has events\n");
        std::abort();
    }
    if (errors.size() > PlomaApp::InputScript::MAX_REPORTED_ERRORS + 1) {
        std::fprintf(stderr, "%zu messages for one script\n", errors.size());
        std::abort();
    }
    for (const std::string& error : errors) {
        if (error.size() > 400) {
            std::fprintf(stderr, "a message of %zu bytes\n", error.size());
            std::abort();
        }
        for (const char c : error) {
            const auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || u == 0x7f) {
                std::fprintf(stderr, "a raw control byte 0x%02x in: %s\n", u, error.c_str());
                std::abort();
            }
        }
    }
    std::int64_t previous = 0;
    for (const PlomaApp::ScriptedInput& input : script.events()) {
        if (input.frame < previous || input.frame < 1) {
            std::fprintf(stderr, "events out of frame order\n");
            std::abort();
        }
        previous = input.frame;
    }
    return 0;
}
