#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/ColliderShape.hpp"
#include "platform/physics/Fwd.hpp"
#include "platform/physics/StaticGrid.hpp"
#include "platform/scene/Scene.hpp"

namespace Halden {

// The scene's physics on the ground plane. Each step:
//  1. dynamic bodies move by velocity × step (in 3D);
//  2. solid contacts that involve a dynamic body are pushed apart in the X/Z
//     plane (a static or kinematic side does not move; two dynamic bodies
//     share the push by mass), and the velocity into the contact is removed;
//  3. contacts are compared with the previous step and reported to the
//     ContactListener behaviours of both sides, pair by pair in registration
//     order (a collider enabled again counts as registered last). A trigger
//     reports stay in every step after the one it entered in.
// A pair counts only when at least one side has a simulated rigid body and the
// sides belong to different bodies. Solid colliders count as touching up to
// CONTACT_OFFSET apart, so a body resting against a face stays in contact;
// a trigger overlaps only while the footprints really overlap.
//
// Pairs of two static colliders are never looked at: static footprints sit in
// a grid that is rebuilt only when one of them moves or the set changes, and
// each collider on a body meets only the static ones near it.
//
// A collider that is disabled, deactivated or destroyed leaves every pair at
// once and silently: no exit is reported to either side. Enabled again while
// overlapping, it reports a new enter in the next step. Callbacks may enable,
// disable or destroy colliders and move bodies; notifications of this step
// that involve a collider which left are dropped.
class PhysicsWorld : public SceneService {
public:
    static constexpr float CONTACT_OFFSET = 0.01f;
    static constexpr int PUSH_ITERATIONS = 4;

    explicit PhysicsWorld(Scene& scene);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    // The engine runs it for its scene after the FixedUpdate callbacks of
    // each fixed step.
    void Step(float deltaTime);

    Scene& scene() const { return scene_; }

private:
    friend class Collider;
    friend class Rigidbody;

    enum class PairKind : std::uint8_t { Solid, Trigger };
    enum class EventType : std::uint8_t {
        CollisionEnter,
        CollisionExit,
        TriggerEnter,
        TriggerStay,
        TriggerExit
    };
    struct Contact {
        Collider* a;  // registered first
        Collider* b;
        std::uint64_t serialA;
        std::uint64_t serialB;
        PairKind kind;
    };
    struct Event {
        Collider* a;
        Collider* b;
        EventType type;
        bool dropped;
    };
    struct BodyState {
        Rigidbody* body;
        glm::vec3 offset;  // movement in this step so far
        bool dynamic;
    };
    struct ShapeState {
        Collider* collider;
        ColliderShape shape;           // where it stood before this step
        int body;                      // slot in bodies_, -1 when static
        bool mover;                    // solid, on a dynamic body: can be pushed
        std::int32_t staticSlot = -1;  // in statics_ and staticBounds_, when static
    };

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

    void Gather(float deltaTime);
    // Brings the last step's shapes up to date when the same colliders stand
    // on the same sides: bodies' shapes read again, static ones only where
    // their object moved. False when it cannot, and then all are gathered anew.
    bool RefreshShapes();
    void UpdateGrid();
    ColliderShape Moved(const ShapeState& s) const;
    // Shapes that may meet shape i (moved so far): colliders on bodies and the
    // static ones near it, ascending, none below `from`.
    void Candidates(std::size_t i, std::size_t from, float margin);
    void PushApart();
    bool Push(std::size_t i, std::size_t j);
    void ApplyMoves();
    void FindContacts();
    void TestPair(std::size_t i, std::size_t j);
    void CompareContacts();
    void Deliver();
    void DeliverSide(std::size_t event, Collider& self, Collider& other);
    void Notify(std::size_t event, SceneObject& object, Collider& other, bool throughBody);

    Scene& scene_;
    std::vector<Rigidbody*> bodies_;    // registration order
    std::vector<Collider*> colliders_;  // registration order, which is serial order
    std::uint64_t nextSerial_ = 0;
    // Starts at 1, so a collider's cache (epoch 0) never matches before its first look-up.
    std::uint64_t bodyEpoch_ = 1;  // goes up when a body joins or leaves
    // Goes up when a collider joins or leaves; the shapes are of `gathered_`.
    std::uint64_t collidersVersion_ = 1;
    std::uint64_t gathered_ = 0;
    bool stepping_ = false;

    // Reused every step, so a steady step allocates nothing.
    std::vector<BodyState> bodyStates_;
    std::vector<ShapeState> shapes_;
    std::vector<Contact> contacts_;  // touching after the last step, sorted by serials
    std::vector<Contact> found_;
    std::vector<Event> events_;
    std::vector<std::int32_t> bodied_;   // shapes on a body, ascending
    std::vector<std::int32_t> statics_;  // shapes on no body, ascending
    std::vector<GroundBounds> staticBounds_;
    std::vector<std::int32_t> candidates_;
    // What the grid was built from: the static colliders in order and their bounds.
    StaticGrid grid_;
    std::vector<Collider*> gridColliders_;
    std::vector<GroundBounds> gridBounds_;
    Rigidbody* notifyingBody_ = nullptr;  // whose object is being notified, until it leaves
};

}  // namespace Halden
