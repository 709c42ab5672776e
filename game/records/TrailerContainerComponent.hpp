#pragma once
#include <functional>
#include <vector>

#include "framework/ecs/IComponent.hpp"
#include "platform/scene/Fwd.hpp"

namespace Ploma {

class TrailerCrateComponent;

// The trailer's stack of crates, and the hand-overs of earlier stacks to
// the truck that are still running.
class TrailerContainerComponent : public Orvane::IComponent {
public:
    // One hand-over of a stack: crates jump off one by one, are attached to
    // the pile on the truck, land there; then the truck is sent out and the
    // crates are put away.
    class JumpAnimationProperties {
    public:
        static constexpr float DELAY_NEXT_JUMP = 0.2f;
        static constexpr float DELAY_JUMP_TO_REPARENT = 0.4f;
        static constexpr float DELAY_REPARENT_TO_LAND = 0.05f;
        static constexpr float DELAY_START_TO_MOVE_OUT = 0.8f;
        static constexpr float DELAY_START_TO_DESTROY = 1.25f;

        using CrateAction = std::function<void(TrailerCrateComponent*)>;

        struct JumpingStageProperties {
            std::vector<TrailerCrateComponent*> crates;  // taken from the end
            float time = 0.0f;
            std::vector<CrateAction> OnJump;  // then the crate joins the reparenting queue
        };
        // The queues are vectors taken from the front: a hand-over is a few
        // dozen crates, and a vector keeps its room when the hand-over is reused.
        struct ReparentingStageProperties {
            std::vector<TrailerCrateComponent*> crates;
            float time = 0.0f;
            Halden::Transform* newParent = nullptr;
            CrateAction OnReparented;  // then the crate joins the landing queue
            bool canUpdate = false;
        };
        struct LandingStageProperties {
            std::vector<TrailerCrateComponent*> crates;
            float time = 0.0f;
            CrateAction OnLand;
            bool canUpdate = false;
        };
        struct MovingOutProperties {
            float time = 0.0f;
            float delayUntilMovingOut = 0.0f;
            std::function<void()> OnStartMovingOut;
        };
        struct DestroyingProperties {
            float time = 0.0f;
            float delayUntilDestroying = 0.0f;
            std::function<void()> OnDestroy;
        };

        JumpingStageProperties jumpingStage;
        ReparentingStageProperties reparentingStage;
        LandingStageProperties landingStage;
        MovingOutProperties movingOutStage;
        DestroyingProperties destroyingStage;
        std::vector<TrailerCrateComponent*> crates;  // every crate, for the final removal
        // Set once the crates are put away; the system then drops the hand-over.
        bool isFinished = false;

        // n x DELAY_REPARENT_TO_LAND + the first jump, attach and land + the
        // wait before moving out: 0.05 n + 1.45 s.
        static float CalculateDelayUntilMovingOut(int crateCount);

        // Runs the five stages for one frame, in order.
        void Update(float deltaTime);
        // Back to a fresh hand-over, keeping the room of its lists.
        void Restart();
        // Room for a stack of `crates`.
        void Reserve(std::size_t crates);
    };

    // External Components
    Halden::Transform* modelPivot = nullptr;  // where the lowest crate sits

    // Runtime Data
    std::vector<TrailerCrateComponent*> crates;  // lowest first
    std::vector<JumpAnimationProperties> jumpAnimations;
    std::vector<JumpAnimationProperties> spareJumps;  // finished hand-overs, for reuse

    // Crops on the trailer: the crates' fill counts added up.
    int CropCount() const;

    // Empties the stack (the running hand-overs are kept), and makes room for
    // a full stack and two hand-overs, so that play allocates nothing.
    void ResetRuntimeData();

    static void RegisterType();
};

}  // namespace Ploma
