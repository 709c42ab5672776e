#include <gtest/gtest.h>

#include <array>
#include <cstddef>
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
struct alignas(64) AlignedRecord : IComponent {
    float lane[16] = {};
};
// Aligned to 16, the most a pooled record may ask for.
struct alignas(16) QuadRecord : IComponent {
    float lane[4] = {};
};
// The shape of a small record: three floats after the header.
struct PointRecord : IComponent {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

TEST(RecordPool, RecordsOfOneSizeLieSideBySideAndFreedOnesAreReused) {
    RecordPool& pool = RecordPool::Instance();
    const std::size_t live = pool.liveBlocks();
    std::vector<std::unique_ptr<IComponent>> records;
    std::vector<std::unique_ptr<std::string>> between;  // what a holder allocates in between
    for (int i = 0; i < 4; ++i) {
        records.push_back(std::make_unique<OddRecord>());
        between.push_back(std::make_unique<std::string>(100, 'x'));
    }
    EXPECT_EQ(pool.liveBlocks(), live + 4);
    const auto at = [&](std::size_t i) { return reinterpret_cast<std::uintptr_t>(records[i].get()); };
    const std::size_t stride =
        (sizeof(OddRecord) + RecordPool::GRANULE - 1) / RecordPool::GRANULE * RecordPool::GRANULE;
    EXPECT_EQ(stride, sizeof(OddRecord)) << "a record takes its own size, rounded to 8 bytes only";
    for (std::size_t i = 1; i < records.size(); ++i) {
        EXPECT_EQ(at(i) - at(i - 1), stride) << "record " << i;
    }

    const std::uintptr_t freed = at(1);
    records[1].reset();
    EXPECT_EQ(pool.liveBlocks(), live + 3);
    records[1] = std::make_unique<OddRecord>();
    EXPECT_EQ(at(1), freed);
    records.clear();
    EXPECT_EQ(pool.liveBlocks(), live);
}

TEST(RecordPool, SmallFieldsFillTheHeaderAndSixteenAlignedRecordsStayAligned) {
    // The header is the virtual table and the owner's 4-byte number; the
    // first float follows at once instead of at the next 8 bytes.
    PointRecord point;
    EXPECT_EQ(reinterpret_cast<std::byte*>(&point.x) - reinterpret_cast<std::byte*>(&point),
              static_cast<std::ptrdiff_t>(sizeof(void*) + sizeof(std::uint32_t)));
    EXPECT_EQ(sizeof(PointRecord), sizeof(void*) + sizeof(std::uint32_t) + 3 * sizeof(float));

    // Blocks of 8-byte steps must still give a 16-aligned type 16-aligned
    // storage, whatever was handed out before it.
    std::vector<std::unique_ptr<IComponent>> records;
    for (int i = 0; i < 5; ++i) {
        records.push_back(std::make_unique<PointRecord>());
        auto quad = std::make_unique<QuadRecord>();
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(quad.get()) % 16, 0u) << "record " << i;
        records.push_back(std::move(quad));
    }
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
