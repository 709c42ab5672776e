#include "platform/backends/web/WebVibrationPattern.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Halden {
namespace {

TEST(WebVibrationPattern, AWaitFirstPatternBecomesTheBrowsersBuzzFirstOne) {
    struct Case {
        std::vector<std::int64_t> pattern;
        std::vector<int> browser;
    };
    for (const Case& c : std::vector<Case>{
             {{0, 60, 50, 60}, {60, 50, 60}},              // the game's success pattern
             {{100, 20}, {0, 100, 20}},                    // a real first wait is kept
             {{0}, {}},                                    // only a wait: nothing to play
             {{}, {}},                                     //
             {{-5, 20, -1, 30}, {20, 0, 30}},              // negative times are none
             {{0, 25000, 10, 10001}, {10000, 10, 10000}},  // the browser's own limit
         }) {
        EXPECT_EQ(WebVibrationPattern::FromWaitFirst(c.pattern), c.browser)
            << "pattern of " << c.pattern.size() << " starting " << (c.pattern.empty() ? 0 : c.pattern[0]);
    }
}

}  // namespace
}  // namespace Halden
