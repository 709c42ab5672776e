/*
 * Checks lookup with a fallback and insertion without overwriting, on both a hashed and an ordered
 * map.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <unordered_map>

#include "utility/generic/DictionaryUtility.hpp"

using Kitrell::GenericUti::DictionaryUtility;

TEST(DictionaryUtility, GetFallsBackAndAddNeverOverwrites) {
    std::unordered_map<std::string, int> prices{{"corn", 5}};
    EXPECT_EQ(DictionaryUtility::Get(prices, "corn", -1), 5);
    EXPECT_EQ(DictionaryUtility::Get(prices, "wheat", -1), -1);
    EXPECT_FALSE(DictionaryUtility::AddIfHasnt(prices, "corn", 9));
    EXPECT_EQ(prices.at("corn"), 5);
    // This also shows that the earlier failed Get did not insert "wheat": had it done so, the add
    // would find the key and return false.
    EXPECT_TRUE(DictionaryUtility::AddIfHasnt(prices, "wheat", 3));
    EXPECT_EQ(prices.at("wheat"), 3);

    std::map<int, std::string> names;
    EXPECT_TRUE(DictionaryUtility::AddIfHasnt(names, 1, std::string("one")));
    EXPECT_EQ(DictionaryUtility::Get(names, 1, std::string("?")), "one");
    EXPECT_EQ(DictionaryUtility::Get(names, 2, std::string("?")), "?");
}
