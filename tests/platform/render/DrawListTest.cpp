/*
 * Checks that a DrawList groups mesh instances by id, keeps overlay items in the order they were
 * added, and reuses its memory after Clear. Mesh supplies tiny meshes that differ just in id, and
 * Fill adds a mixed load that the allocation test repeats. Texts and names are read back through
 * Str.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/DrawList.hpp"
#include "tests/support/AllocationCounter.hpp"

using namespace Halden;

namespace {
const std::vector<glm::vec3> POINTS{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
const std::vector<std::uint32_t> TRIANGLE{0, 1, 2};
// The same triangle serves for each id, and the points double as normals.
MeshView Mesh(std::uint64_t id) {
    return {id, POINTS, POINTS, TRIANGLE};
}

void Fill(DrawList& list) {
    for (int i = 0; i < 50; ++i) {
        // Ids run 0, 1, 2 in turn, so 50 instances fall into three batches.
        list.AddMesh(Mesh(std::uint64_t(i % 3)), glm::mat4(1.0f), glm::vec4(1.0f));
    }
    list.AddShadow({});
    list.AddParticle({});
    list.AddSprite({}, "sprites/marker.png");
    list.AddRect({.rect = {0, 0, 10, 10}}, "ui/panel.png");
    list.AddText({}, "$ 120", "/fonts/bold.ttf");
}
}  // namespace

TEST(DrawList, InstancesGroupByMeshIdWhateverTheOrder) {
    DrawList list;
    list.AddMesh(Mesh(7), glm::mat4(1.0f), {1, 0, 0, 1});
    list.AddMesh(Mesh(9), glm::mat4(1.0f), {0, 1, 0, 1});
    list.AddMesh(Mesh(7), glm::mat4(2.0f), {0, 0, 1, 1});
    ASSERT_EQ(list.meshBatches.size(), 2u);
    EXPECT_EQ(list.meshBatches[0].mesh.id, 7u);
    EXPECT_EQ(list.meshBatches[0].instanceCount, 2u);
    EXPECT_EQ(list.meshBatches[1].instanceCount, 1u);
    // The third instance joins the batch opened by the first, since both have id 7, despite the
    // other mesh in between.
    EXPECT_EQ(list.meshInstances[2].batch, 0u);
    EXPECT_EQ(list.BatchFor(Mesh(9)), 1u);
}

TEST(DrawList, OverlayRemembersOrderAndText) {
    DrawList list;
    list.AddText({}, "first", "a.ttf");
    list.AddRect({}, "");
    list.AddText({}, "second", "b.ttf");
    ASSERT_EQ(list.overlay.size(), 3u);
    EXPECT_EQ(list.overlay[0].kind, OverlayItem::Kind::Text);
    EXPECT_EQ(list.overlay[1].kind, OverlayItem::Kind::Rect);
    // The index counts within the item's own kind: this is the third overlay item but the second
    // text.
    EXPECT_EQ(list.overlay[2].index, 1u);
    EXPECT_EQ(list.Str(list.texts[1].text), "second");
    EXPECT_EQ(list.Str(list.texts[0].font), "a.ttf");
    EXPECT_TRUE(list.rects[0].texture.Empty());
}

TEST(DrawList, RefillingAfterClearAllocatesNothing) {
    DrawList list;
    // The first fill grows the storage. It has to happen before the counting scope opens, or its
    // allocations would be counted.
    Fill(list);
    list.Clear();
    EXPECT_TRUE(list.meshBatches.empty());
    EXPECT_TRUE(list.overlay.empty());
    PlomaTest::AllocationScope scope;
    Fill(list);
    list.Clear();
    Fill(list);
    EXPECT_EQ(scope.count(), 0u);
    EXPECT_EQ(list.meshBatches.size(), 3u);
    EXPECT_EQ(list.Str(list.texts[0].text), "$ 120");
}
