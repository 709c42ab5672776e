#include "platform/base/Random.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>
#include <vector>

using namespace Halden;

namespace {

std::vector<int> Draw(int count, int min, int max) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(Random::Range(min, max));
    }
    return values;
}

TEST(Random, ASeedRepeatsTheSequence) {
    Random::Seed(1234);
    const std::vector<int> first = Draw(50, 0, 1000);
    Random::Seed(1234);
    EXPECT_EQ(Draw(50, 0, 1000), first);
}

TEST(Random, RangeIsUniformOverMinToMaxExclusive) {
    Random::Seed(7);
    int counts[6] = {};
    for (const int v : Draw(6000, -3, 3)) {
        // These must stop the test on failure, because the value is used as an array index just
        // below.
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);
        ++counts[v + 3];
    }
    for (const int c : counts) {
        // 6000 draws over six values give 1000 each on average, with a standard deviation of about
        // 29, so 150 leaves ample room.
        EXPECT_NEAR(c, 1000, 150);
    }
}

TEST(Random, EdgeRanges) {
    Random::Seed(99);
    EXPECT_EQ(Random::Range(5, 5), 5);  // empty: the minimum
    EXPECT_EQ(Random::Range(5, 2), 5);
    // One value wide, also at both ends of int: never the exclusive maximum.
    for (const auto& [min, max] :
         {std::pair{5, 6}, std::pair{INT_MIN, INT_MIN + 1}, std::pair{INT_MAX - 1, INT_MAX}}) {
        for (const int v : Draw(100, min, max)) {
            ASSERT_EQ(v, min) << "in [" << min << ", " << max << ")";
        }
    }
    // Two values wide: both come, the maximum never.
    const std::vector<int> two = Draw(100, -1, 1);
    EXPECT_EQ(std::set<int>(two.begin(), two.end()), (std::set<int>{-1, 0}));
    // The whole of int, without overflowing at its ends.
    for (const int v : Draw(100, INT_MIN, INT_MAX)) {
        EXPECT_LT(v, INT_MAX);
    }
}

}  // namespace
