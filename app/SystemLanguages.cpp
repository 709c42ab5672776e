/*
 * Collects raw locale strings from four environment variables, in reading order. Values are kept
 * as they stand: nothing is normalised or deduplicated.
 */
#include "app/SystemLanguages.hpp"

#include <cstdlib>
#include <string_view>

namespace PlomaApp {

std::vector<std::string> SystemLanguages() {
    std::vector<std::string> languages;
    const auto add = [&](std::string_view value) {
        if (!value.empty()) {
            languages.emplace_back(value);
        }
    };
    if (const char* list = std::getenv("LANGUAGE")) {
        std::string_view rest(list);
        for (std::size_t colon; (colon = rest.find(':')) != std::string_view::npos;
             rest.remove_prefix(colon + 1)) {
            add(rest.substr(0, colon));
        }
        // The last entry has no colon after it: "de:en" adds "de" in the loop and "en" here.
        add(rest);
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(name)) {
            add(value);
        }
    }
    return languages;
}

}  // namespace PlomaApp
