/*
 * Checks that one mask contains another when the bits lie on both sides of a multiple of 64, and
 * that clearing a bit leaves its neighbour set.
 */
#include <gtest/gtest.h>

#include "framework/ecs/ComponentMask.hpp"

using Orvane::ComponentMask;

TEST(ComponentMask, ContainsAcrossWordBoundaries) {
    ComponentMask held(ComponentMask::CAPACITY);
    for (int id : {0, 63, 64, 200, 255}) {
        held.Set(id);
    }
    struct Case {
        std::vector<int> target;
        bool contained;
    };
    // {64, 199} shares 64 with the held ids but lacks 199, so overlapping is not containing.
    const Case cases[] = {
        {{}, true},    {{0}, true},   {{63, 64}, true},   {{0, 63, 64, 200, 255}, true}, {{1}, false},
        {{62}, false}, {{65}, false}, {{64, 199}, false}, {{254, 255}, false},
    };
    for (const Case& c : cases) {
        ComponentMask target(ComponentMask::CAPACITY);
        for (int id : c.target) {
            target.Set(id);
        }
        EXPECT_EQ(held.Contains(target), c.contained) << "target of " << c.target.size() << " ids";
    }
    held.Set(64, false);
    EXPECT_FALSE(held.Get(64));
    EXPECT_TRUE(held.Get(63));
    EXPECT_TRUE(ComponentMask(10).None());
}
