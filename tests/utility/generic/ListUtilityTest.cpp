/*
 * Pins down how the list helpers treat edges: indexes out of range, empty lists, duplicates and
 * nulls. Accessors either throw, return an empty optional or use a fallback, depending on the
 * function and its argument types. The editing helpers work in place and keep the order of the
 * items they do not touch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "utility/generic/ListUtility.hpp"

using Kitrell::GenericUti::ListUtility;

namespace {
// The lists below hold pointers to these, so items are matched by address: two crates with the
// same id are still different items.
struct Crate {
    int id = 0;
};
}  // namespace

TEST(ListUtility, GetLastCountsFromTheEnd) {
    std::vector<int> list{10, 20, 30};
    EXPECT_EQ(ListUtility::GetLast(list), 30);
    EXPECT_EQ(ListUtility::GetLast(list, 0), 30);
    // The second argument counts back from the end, so 2 in a list of three is index 3 - 1 - 2 =
    // 0.
    EXPECT_EQ(ListUtility::GetLast(list, 2), 10);
    ListUtility::GetLast(list) = 31;  // a reference into the list
    EXPECT_EQ(list.back(), 31);

    for (int bad : {3, -1, 1000}) {
        EXPECT_THROW(ListUtility::GetLast(list, bad), std::out_of_range) << bad;
    }
    const std::vector<int> empty;
    EXPECT_THROW(ListUtility::GetLast(empty), std::out_of_range);
    EXPECT_FALSE(ListUtility::GetLastStruct(empty).has_value());
    EXPECT_EQ(ListUtility::GetLastStruct(list, 1), 20);
    EXPECT_FALSE(ListUtility::GetLastStruct(list, 3).has_value());
}

TEST(ListUtility, GetAtFallsBackOutsideTheList) {
    const std::vector<int> numbers{10, 20, 30};
    // In a list of ints the third argument is the fallback value itself, not a position.
    EXPECT_EQ(ListUtility::GetAt(numbers, 1, -1), 20);
    for (int outside : {3, -1, 99}) {
        EXPECT_EQ(ListUtility::GetAt(numbers, outside, -1), -1) << outside;
    }

    Crate a{1}, b{2};
    const std::vector<Crate*> crates{&a, &b};
    EXPECT_EQ(ListUtility::GetAt(crates, 1, nullptr), &b);
    EXPECT_EQ(ListUtility::GetAt(crates, 2, nullptr), nullptr);
    // With an int as third argument a list of objects falls back to that position.
    EXPECT_EQ(ListUtility::GetAt(crates, 5, 0), &a);
    EXPECT_EQ(ListUtility::GetAt(crates, -1, 1), &b);
    EXPECT_THROW(ListUtility::GetAt(crates, 5, 2), std::out_of_range);
    const std::vector<Crate*> none;
    EXPECT_EQ(ListUtility::GetAt(none, 0, nullptr), nullptr);
}

TEST(ListUtility, AddIfHasntAndHas) {
    Crate a, b, c;
    std::vector<Crate*> list{&a};
    ListUtility::AddIfHasnt(list, &a);
    ListUtility::AddIfHasnt(list, &b);
    EXPECT_EQ(list, (std::vector<Crate*>{&a, &b}));
    // The source repeats &c, so each item has to be checked against the list as it grows, not as
    // it was at the start.
    ListUtility::AddIfHasnt(list, std::vector<Crate*>{&b, &c, &c});
    EXPECT_EQ(list, (std::vector<Crate*>{&a, &b, &c}));
    // Source and target are the same vector here, so the call must neither duplicate items nor
    // loop over its own additions.
    ListUtility::AddIfHasnt(list, list);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_TRUE(ListUtility::Has(list, &c));
    EXPECT_FALSE(ListUtility::Has(list, static_cast<Crate*>(nullptr)));
    EXPECT_TRUE(ListUtility::HasIndex(list, 2));
    EXPECT_FALSE(ListUtility::HasIndex(list, 3));
    EXPECT_FALSE(ListUtility::HasIndex(list, -1));
    EXPECT_FALSE(ListUtility::IsEmpty(list));
}

TEST(ListUtility, MoveKeepsTheListWhole) {
    std::vector<char> list{'a', 'b', 'c', 'd'};
    // The target is the item's index in the finished list: taking out 'a' leaves b, c, d, and
    // inserting at 2 gives b, c, a, d.
    ListUtility::Move(list, 'a', 2);
    EXPECT_EQ(list, (std::vector<char>{'b', 'c', 'a', 'd'}));
    ListUtility::Move(list, 'd', 0);
    EXPECT_EQ(list, (std::vector<char>{'d', 'b', 'c', 'a'}));
    ListUtility::Move(list, 'x', 0);
    EXPECT_EQ(list, (std::vector<char>{'d', 'b', 'c', 'a'}));
    ListUtility::MoveToLast(list, 'b');
    EXPECT_EQ(list, (std::vector<char>{'d', 'c', 'a', 'b'}));
    // A bad target must not lose the item on the way.
    EXPECT_THROW(ListUtility::Move(list, 'c', 4), std::out_of_range);
    EXPECT_THROW(ListUtility::Move(list, 'c', -1), std::out_of_range);
    EXPECT_EQ(list, (std::vector<char>{'d', 'c', 'a', 'b'}));
}

TEST(ListUtility, Removing) {
    std::vector<int> numbers{1, 2, 3, 2};
    // Only the first match goes; the 2 at the end stays.
    EXPECT_TRUE(ListUtility::RemoveIfHas(numbers, 2));
    EXPECT_EQ(numbers, (std::vector<int>{1, 3, 2}));
    EXPECT_FALSE(ListUtility::RemoveIfHas(numbers, 7));
    ListUtility::RemoveLast(numbers);
    EXPECT_EQ(numbers, (std::vector<int>{1, 3}));
    std::vector<int> empty;
    EXPECT_THROW(ListUtility::RemoveLast(empty), std::out_of_range);

    Crate a, b;
    std::vector<Crate*> crates{nullptr, &a, nullptr, &b, nullptr};
    ListUtility::RemoveNulls(crates);
    EXPECT_EQ(crates, (std::vector<Crate*>{&a, &b}));
    // For strings, the exact text "null" counts as null. An empty string and "nullable" are kept.
    std::vector<std::string> texts{"null", "a", "", "nullable", "null"};
    ListUtility::RemoveNulls(texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "", "nullable"}));
    // Elements that can only be moved must work too, so the remaining items are shifted by moving
    // and not by copying.
    std::vector<std::unique_ptr<int>> owned;
    owned.push_back(nullptr);
    owned.push_back(std::make_unique<int>(4));
    ListUtility::RemoveNulls(owned);
    ASSERT_EQ(owned.size(), 1u);
    EXPECT_EQ(*owned[0], 4);
}

TEST(ListUtility, GetRandomPicksEveryEntryAndNoneFromAnEmptyList) {
    EXPECT_EQ(ListUtility::GetRandom(std::vector<Crate*>{}), nullptr);
    EXPECT_FALSE(ListUtility::GetRandomStruct(std::vector<int>{}).has_value());
    const std::vector<int> list{1, 2, 3};
    std::set<int> seen;
    // Both functions feed one set, 600 draws in all. If the picks are uniform, the chance of
    // missing one of three values is about 3 * (2/3)^600, which is practically zero.
    for (int i = 0; i < 300; ++i) {
        seen.insert(ListUtility::GetRandom(list));
        seen.insert(*ListUtility::GetRandomStruct(list));
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}
