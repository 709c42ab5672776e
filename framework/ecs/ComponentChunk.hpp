#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include <glm/vec3.hpp>

#include "framework/ecs/ComponentGroup.hpp"
#include "framework/ecs/ComponentMask.hpp"
#include "framework/ecs/Fwd.hpp"
#include "framework/ecs/GroupModel.hpp"
#include "platform/base/Check.hpp"

namespace Orvane {

// The instances of one group type, live and deactivated, in creation order.
// A removed entity's instance stays in place and its index is reused by the
// next matching entity (the most recently freed first), so the list only
// grows and a pass over it allocates nothing.
//
// Instances are kept by value, side by side in blocks, so a pass walks memory
// in order instead of chasing a pointer per entity. The first block holds
// FIRST_BLOCK_SIZE instances and each next one twice as many as the one
// before: a group of a few entities stays small, and a field of crops is
// walked in long runs (every jump to another block costs the pass a restart
// of the processor's prefetching). A block never moves: an instance keeps its
// address while the chunk grows, even in the middle of a pass.
class ComponentChunk {
public:
    static constexpr std::size_t FIRST_BLOCK_SIZE = 256;

    ComponentChunk(const GroupModel& groupModel, std::int32_t slotID);
    ComponentChunk(ComponentChunk&& other) noexcept;
    ComponentChunk(const ComponentChunk&) = delete;
    ComponentChunk& operator=(const ComponentChunk&) = delete;
    ComponentChunk& operator=(ComponentChunk&&) = delete;
    ~ComponentChunk();

    void AddEntity(Entity* entity);
    // Deactivates the entity's instance. An entity that has no live instance
    // here (never added, or removed already) is ignored: freeing its recorded
    // index would hand out an index that another entity still uses, or the
    // same index twice.
    void RemoveEntity(Entity* entity);
    bool IsTarget(const Entity* entity) const;
    std::int32_t GetEntityNumbers() const;

    // Every live instance in index order. The number of positions is fixed
    // when the pass starts: instances appended during the pass are not seen.
    template <class G, class F>
    void Iterate(F&& callback) {
        const std::size_t count = groups_.size();
        Walk<G>(
            [&](G& group) {
                if (group.isActivated) {
                    callback(group);
                }
                return true;
            },
            count);
    }

    // As above with the frame time, but the length is read at every step, so
    // instances appended during the pass are seen in the same pass.
    template <class G, class F>
    void Iterate(F&& callback, float deltaTime) {
        Walk<G>([&](G& group) {
            if (group.isActivated) {
                callback(group, deltaTime);
            }
            return true;
        });
    }

    // Live instances until the callback answers false; the length is read at every step.
    template <class G, class F>
    void IterateIf(F&& callback) {
        Walk<G>([&](G& group) { return !group.isActivated || callback(group); });
    }

    // Straight-line distances between world positions; the boundary counts as inside.
    std::vector<Entity*> GetEntityCloseToPoint(const glm::vec3& position, float distance) const;
    // Ties keep the lower index; nullptr when nothing is live.
    Entity* GetClosestEntityToPoint(const glm::vec3& position) const;
    Entity* GetFirstEntity() const;

    // Teardown: drops every instance. The chunk is not used afterwards.
    void OnDestroy();

    std::int32_t groupSlotID() const { return groupSlotID_; }
    const ComponentMask& bits() const { return bits_; }
    const GroupModel& model() const { return model_; }
    // Every instance in index order (they live in the chunk's blocks).
    const std::vector<ComponentGroup*>& groups() const { return groups_; }
    const std::vector<std::int32_t>& bannedIndex() const { return bannedIndex_; }

private:
    struct BlockDeleter {
        std::size_t alignment;
        void operator()(std::byte* block) const { ::operator delete(block, std::align_val_t(alignment)); }
    };
    using Block = std::unique_ptr<std::byte, BlockDeleter>;

    // Visits instances in index order while `visit` answers true, up to
    // `limit` and the current length, both checked before every step (the
    // length never shrinks while in play; the test only guards a teardown
    // in the middle of a pass).
    template <class G, class V>
    void Walk(V&& visit, std::size_t limit = SIZE_MAX) {
        // Every instance here is a G (the chunk of G's slot was made from a G
        // model), so the blocks are arrays of G.
        Halden::Check(sizeof(G) == model_.size, "ComponentChunk: a pass over a chunk of another group type");
        std::size_t i = 0;
        for (std::size_t b = 0; i < limit && i < groups_.size(); ++b) {
            G* block = std::launder(reinterpret_cast<G*>(blocks_[b].get()));
            const std::size_t end = i + (FIRST_BLOCK_SIZE << b);
            for (std::size_t j = 0; i < end && i < limit && i < groups_.size(); ++j, ++i) {
                if (!visit(block[j])) {
                    return;
                }
            }
        }
    }

    ComponentGroup* MakeInstance();
    void DestroyInstances();

    std::int32_t groupSlotID_;
    ComponentMask bits_;
    GroupModel model_;
    std::vector<Block> blocks_;
    // Instances the blocks have room for, and where the newest block starts.
    std::size_t capacity_ = 0;
    std::size_t lastBlockStart_ = 0;
    std::vector<ComponentGroup*> groups_;
    // Free indexes in the order they were freed; reuse takes the last.
    std::vector<std::int32_t> bannedIndex_;
};

}  // namespace Orvane
