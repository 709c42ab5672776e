// The save reader: any text at all. What it accepts must write back to a text
// it reads as the same record, and that text must not change again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/services/save/SaveData.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Orvane::SaveData::ParseResult read = Orvane::SaveData::Parse(text);
    if (!read.ok()) {
        return 0;
    }
    const std::string written = read.data.ToJson();
    const Orvane::SaveData::ParseResult again = Orvane::SaveData::Parse(written);
    if (!again.ok()) {
        std::fprintf(stderr, "a text the reader took was written as one it refuses: %s\n%s\n",
                     again.error.c_str(), written.c_str());
        std::abort();
    }
    if (!(again.data == read.data) || again.data.ToJson() != written) {
        std::fprintf(stderr, "the record changed on its way through a save:\n%s\n%s\n", written.c_str(),
                     again.data.ToJson().c_str());
        std::abort();
    }
    return 0;
}
