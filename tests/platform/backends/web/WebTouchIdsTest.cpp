/*
 * Checks the mapping from browser touch identifiers to small pointer ids. Press assigns an id,
 * Find looks one up without assigning, and Release returns the id it frees, so a caller can still
 * report which pointer went up.
 */
#include "platform/backends/web/WebTouchIds.hpp"

#include <gtest/gtest.h>

namespace Halden {
namespace {

TEST(WebTouchIds, FingersGetTheLowestFreeIdAndKeepItWhileDown) {
    WebTouchIds ids;
    // Safari's identifiers are large and new for every touch.
    EXPECT_EQ(ids.Press(2147480001), 0);
    EXPECT_EQ(ids.Press(2147480002), 1);
    EXPECT_EQ(ids.Press(2147480003), 2);
    EXPECT_EQ(ids.Find(2147480002), 1);

    EXPECT_EQ(ids.Release(2147480001), 0);
    EXPECT_EQ(ids.Press(2147480009), 0) << "a freed id is given to the next finger";
    EXPECT_EQ(ids.Find(2147480003), 2) << "other fingers keep theirs";
    // Ids 0, 1 and 2 are taken again by now, so the next finger gets 3.
    EXPECT_EQ(ids.Press(2147480010), 3);
    EXPECT_EQ(ids.fingersDown(), 4);
}

TEST(WebTouchIds, AFingerDownTwiceKeepsItsIdAndUnknownFingersHaveNone) {
    WebTouchIds ids;
    EXPECT_EQ(ids.Press(7), 0);
    // A repeated press must not take a second id, or a single release would leave one occupied.
    EXPECT_EQ(ids.Press(7), 0);
    EXPECT_EQ(ids.fingersDown(), 1);

    EXPECT_EQ(ids.Find(8), std::nullopt);
    // An unknown finger gives an empty result and not an id, since 0 is a valid one.
    EXPECT_EQ(ids.Release(8), std::nullopt);
    EXPECT_EQ(ids.Release(7), 0);
    EXPECT_EQ(ids.Release(7), std::nullopt) << "a finger is released once";
    EXPECT_EQ(ids.Find(7), std::nullopt);
    EXPECT_EQ(ids.fingersDown(), 0);
}

}  // namespace
}  // namespace Halden
