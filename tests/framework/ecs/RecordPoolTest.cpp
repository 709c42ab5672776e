/*
 * Checks where records live in memory when they are made with plain make_unique. Records of one
 * ordinary size come from a shared pool, lie one stride apart and leave blocks that the next
 * record of that size takes over. Records that are very large or need wide alignment bypass the
 * pool but must still work and be freed through their base type.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/ecs/IComponent.hpp"
#include "framework/ecs/RecordPool.hpp"

using namespace Orvane;

namespace {

// Sizes no other record in the tests has, so their slabs start fresh.
struct OddRecord : IComponent {
    std::array<char, 1000> payload{};
};
struct HugeRecord : IComponent {
    std::array<char, 4000> payload{};
};
// The alignment of 64 makes this type over-aligned, while its size stays small.
struct alignas(64) AlignedRecord : IComponent {
    float lane[16] = {};
};

TEST(RecordPool, RecordsOfOneSizeLieSideBySideAndFreedOnesAreReused) {
    RecordPool& pool = RecordPool::Instance();
    // The pool is shared by the whole process and may hold blocks already, so counts are compared
    // with this starting value.
    const std::size_t live = pool.liveBlocks();
    std::vector<std::unique_ptr<IComponent>> records;
    std::vector<std::unique_ptr<std::string>> between;  // what a holder allocates in between
    for (int i = 0; i < 4; ++i) {
        records.push_back(std::make_unique<OddRecord>());
        between.push_back(std::make_unique<std::string>(100, 'x'));
    }
    EXPECT_EQ(pool.liveBlocks(), live + 4);
    const auto at = [&](std::size_t i) { return reinterpret_cast<std::uintptr_t>(records[i].get()); };
    // Rounds the record size up to whole granules. With a granule of 16, a size of 1016 would give
    // (1016 + 15) / 16 * 16 = 1024.
    const std::size_t stride =
        (sizeof(OddRecord) + RecordPool::GRANULE - 1) / RecordPool::GRANULE * RecordPool::GRANULE;
    for (std::size_t i = 1; i < records.size(); ++i) {
        EXPECT_EQ(at(i) - at(i - 1), stride) << "record " << i;
    }

    const std::uintptr_t freed = at(1);
    // The old record is freed before the new one is made. Assigning directly would allocate first,
    // while the old block was still taken, and the address check would fail.
    records[1].reset();
    EXPECT_EQ(pool.liveBlocks(), live + 3);
    records[1] = std::make_unique<OddRecord>();
    EXPECT_EQ(at(1), freed);
    records.clear();
    EXPECT_EQ(pool.liveBlocks(), live);
}

TEST(RecordPool, LargeAndOverAlignedRecordsStillWork) {
    const std::size_t live = RecordPool::Instance().liveBlocks();
    auto huge = std::make_unique<HugeRecord>();
    huge->payload.back() = 'z';
    auto aligned = std::make_unique<AlignedRecord>();
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned.get()) % 64, 0u);
    aligned->lane[15] = 1.0f;
    // Both records are still alive here, so an unchanged count shows that they took no pool block.
    EXPECT_EQ(RecordPool::Instance().liveBlocks(), live) << "neither comes from the pool";
    std::unique_ptr<IComponent> asBase = std::move(huge);  // freed through the base, with its own size
}

}  // namespace
