/*
 * Moves the bodies of one scene by their velocity, separates solid shapes on the ground plane and
 * tells listeners which pairs began, kept or stopped touching. Step drives it all: Gather reads
 * footprints and starting offsets, PushApart corrects the offsets, ApplyMoves writes them to the
 * transforms, FindContacts lists touching pairs, CompareContacts turns the difference from the
 * last step into events, and Deliver calls the listeners. Shapes are read once per step, and later
 * stages add the body's offset through Moved. Callbacks may remove colliders and bodies midway, so
 * the Remove methods edit the same contact and event lists that delivery is using.
 */
#include "platform/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>

#include "platform/base/Check.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/ContactListener.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace Halden {
namespace {

// Orders pairs by first serial, then by second: (2, 9) comes before (3, 1), and (3, 1) before (3,
// 4). Sorting and comparing contacts must both use this same order.
bool Before(std::uint64_t a1, std::uint64_t b1, std::uint64_t a2, std::uint64_t b2) {
    return a1 < a2 || (a1 == a2 && b1 < b2);
}

// A box round everything the footprint can reach (a negative reach still
// reaches as far, for the cheap test that follows).
GroundBounds BoundsOf(const ColliderShape& shape, float margin) {
    const float r = std::abs(shape.reach) + margin;
    return {shape.center - glm::vec2(r), shape.center + glm::vec2(r)};
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene) {}

// Registered components are not owned here and may outlive the world, so their back pointers are
// cleared.
PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : colliders_) {
        c->world_ = nullptr;
    }
    for (Rigidbody* b : bodies_) {
        b->world_ = nullptr;
    }
}

void PhysicsWorld::Add(Collider& collider) {
    collider.world_ = this;
    // The counter only grows, so appending keeps colliders_ in serial order. Shape indexes, pair
    // order and the contact sort all rely on that.
    collider.serial_ = ++nextSerial_;
    colliders_.push_back(&collider);
    collider.shapeMoved_ = true;
    collider.transform()->AddWatch(&collider.shapeWatch_);
    ++collidersVersion_;
}

// Erasing the collider's pairs from contacts_ means the next comparison has nothing to end, hence
// no exit event. Events are flagged rather than erased because Deliver may be walking events_ by
// index at this moment.
void PhysicsWorld::Remove(Collider& collider) {
    collider.world_ = nullptr;
    if (Transform* watched = collider.shapeWatch_.watched()) {
        watched->RemoveWatch(&collider.shapeWatch_);
    }
    ++collidersVersion_;
    std::erase(colliders_, &collider);
    std::erase_if(contacts_, [&](const Contact& c) { return c.a == &collider || c.b == &collider; });
    for (Event& e : events_) {
        if (e.a == &collider || e.b == &collider) {
            e.dropped = true;
        }
    }
}

void PhysicsWorld::Add(Rigidbody& body) {
    body.world_ = this;
    bodies_.push_back(&body);
    ++bodyEpoch_;
}

// The new epoch makes colliders look up their body again instead of trusting a cached pointer to
// this one. Clearing notifyingBody_ stops a Notify loop that is running over this body's object.
void PhysicsWorld::Remove(Rigidbody& body) {
    body.world_ = nullptr;
    std::erase(bodies_, &body);
    ++bodyEpoch_;
    if (notifyingBody_ == &body) {
        notifyingBody_ = nullptr;
    }
}

void PhysicsWorld::Step(float deltaTime) {
    Check(!stepping_, "PhysicsWorld::Step: called again from inside a contact callback");
    stepping_ = true;
    Gather(deltaTime);
    PushApart();
    ApplyMoves();
    FindContacts();
    CompareContacts();
    // Must come before Deliver: a collider removed in a callback is then erased from the list that
    // the next step compares against.
    contacts_.swap(found_);
    Deliver();
    events_.clear();
    stepping_ = false;
}

void PhysicsWorld::Gather(float deltaTime) {
    bodyStates_.clear();
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody* body = bodies_[i];
        // Slots are renewed every step because removing a body shifts those after it. This has to
        // be done before any shape is read, since shapes find their BodyState through stepIndex_.
        body->stepIndex_ = static_cast<int>(i);
        const bool dynamic = !body->isKinematic;
        bodyStates_.push_back({body, dynamic ? body->velocity * deltaTime : glm::vec3(0.0f), dynamic});
    }
    // The version is tested first on purpose. After a collider has left, shapes_ may still hold
    // its pointer, and RefreshShapes would dereference it. If RefreshShapes gives up halfway, the
    // full pass below reads everything again, so its partial updates do no harm.
    if (gathered_ == collidersVersion_ && RefreshShapes()) {
        return;
    }
    gathered_ = collidersVersion_;
    shapes_.clear();
    bodied_.clear();
    statics_.clear();
    staticBounds_.clear();
    for (Collider* collider : colliders_) {
        const Rigidbody* body = collider->attachedRigidbody();
        const int slot = body != nullptr ? body->stepIndex_ : -1;
        // Kinematic bodies and triggers have a slot but are no movers: they take part in contacts,
        // yet are never pushed.
        const bool mover =
            slot >= 0 && bodyStates_[static_cast<std::size_t>(slot)].dynamic && !collider->isTrigger;
        const auto index = static_cast<std::int32_t>(shapes_.size());
        collider->shapeMoved_ = false;
        shapes_.push_back({collider, collider->WorldShape(), slot, mover});
        if (slot >= 0) {
            bodied_.push_back(index);
        } else {
            // The slot is the position in both statics_ and staticBounds_. With shapes 0 and 2
            // static and 1 on a body, statics_ is {0, 2} and shape 2 gets slot 1.
            shapes_.back().staticSlot = static_cast<std::int32_t>(statics_.size());
            statics_.push_back(index);
            staticBounds_.push_back(BoundsOf(shapes_.back().shape, 0.0f));
        }
    }
    UpdateGrid();
}

bool PhysicsWorld::RefreshShapes() {
    bool staticsMoved = false;
    for (ShapeState& s : shapes_) {
        Collider& collider = *s.collider;
        const Rigidbody* body = collider.attachedRigidbody();
        const int slot = body != nullptr ? body->stepIndex_ : -1;
        // Only a change between static and bodied matters here, as it would make bodied_ and
        // statics_ wrong. Moving from one body to another just updates the slot below.
        if ((slot >= 0) != (s.body >= 0)) {
            return false;  // it joined a body or left one
        }
        if (slot >= 0) {
            collider.shapeMoved_ = false;
            s.shape = collider.WorldShape();
            s.body = slot;
            // Read again each step, so switching isKinematic or isTrigger in play takes effect
            // without a full gather.
            s.mover = bodyStates_[static_cast<std::size_t>(slot)].dynamic && !collider.isTrigger;
        } else if (collider.shapeMoved_) {
            collider.shapeMoved_ = false;
            s.shape = collider.WorldShape();
            staticBounds_[static_cast<std::size_t>(s.staticSlot)] = BoundsOf(s.shape, 0.0f);
            staticsMoved = true;
        }
    }
    if (staticsMoved) {
        UpdateGrid();
    }
    return true;
}

void PhysicsWorld::UpdateGrid() {
    // Equal bounds also mean equal counts, which keeps gridColliders_[k] in range below. The grid
    // stores static slots, not shape indexes, so it stays valid when a collider on a body leaves
    // and the shape indexes shift.
    bool same = gridBounds_ == staticBounds_;
    for (std::size_t k = 0; same && k < statics_.size(); ++k) {
        same = gridColliders_[k] == shapes_[static_cast<std::size_t>(statics_[k])].collider;
    }
    if (same) {
        return;
    }
    gridColliders_.clear();
    for (std::int32_t index : statics_) {
        gridColliders_.push_back(shapes_[static_cast<std::size_t>(index)].collider);
    }
    gridBounds_ = staticBounds_;
    grid_.Build(gridBounds_);
}

// Fills the shared candidates_ list, so a caller must stop walking it before calling again.
// Example: statics_ is {0, 2}, bodied_ is {1} and the grid returns slot 1. That becomes shape 2,
// the sorted list is {1, 2}, and `from` = 2 leaves {2}.
void PhysicsWorld::Candidates(std::size_t i, std::size_t from, float margin) {
    candidates_.clear();
    // A hair of slack, so rounding never keeps out a pair the exact test would take.
    grid_.Query(BoundsOf(Moved(shapes_[i]), margin + 1e-3f), candidates_);
    // Grid items are slots in statics_; turn them into shape indexes.
    for (std::int32_t& c : candidates_) {
        c = statics_[static_cast<std::size_t>(c)];
    }
    // Shapes on bodies are added without a distance test, including shape i itself; callers skip i
    // and MayTouch rejects the far ones.
    candidates_.insert(candidates_.end(), bodied_.begin(), bodied_.end());
    // A handful each; sorting in place allocates nothing, unlike a merge.
    std::sort(candidates_.begin(), candidates_.end());
    const auto first =
        std::lower_bound(candidates_.begin(), candidates_.end(), static_cast<std::int32_t>(from));
    candidates_.erase(candidates_.begin(), first);
}

// The stored shape stays as gathered; adding the offset to a copy lets repeated pushes build up
// without drifting the original.
ColliderShape PhysicsWorld::Moved(const ShapeState& s) const {
    ColliderShape shape = s.shape;
    if (s.body >= 0) {
        shape.Translate(bodyStates_[static_cast<std::size_t>(s.body)].offset);
    }
    return shape;
}

void PhysicsWorld::PushApart() {
    // A few passes settle a body pushed from one solid into another.
    for (int pass = 0; pass < PUSH_ITERATIONS; ++pass) {
        bool pushed = false;
        for (std::int32_t mover : bodied_) {
            const auto i = static_cast<std::size_t>(mover);
            if (!shapes_[i].mover) {
                continue;
            }
            // Partners in ascending order; after a push the shape stands
            // elsewhere, so the partners from there on are looked up again.
            std::size_t from = 0;
            for (bool again = true; again;) {
                again = false;
                Candidates(i, from, 0.0f);
                for (std::int32_t other : candidates_) {
                    const auto j = static_cast<std::size_t>(other);
                    // A pair of two movers is handled once, from its first shape.
                    if (j == i || (j < i && shapes_[j].mover)) {
                        continue;
                    }
                    if (Push(std::min(i, j), std::max(i, j))) {
                        pushed = true;
                        // Moving past j guarantees that the inner loop ends. If a later push
                        // brings the two together again, the next pass handles it.
                        from = j + 1;
                        again = true;
                        break;
                    }
                }
            }
        }
        // A pass without a push changed no offset, so another one would find the same.
        if (!pushed) {
            break;
        }
    }
}

bool PhysicsWorld::Push(std::size_t i, std::size_t j) {
    const ShapeState& si = shapes_[i];
    const ShapeState& sj = shapes_[j];
    // Equal slots mean parts of one body, which must not push each other.
    if (si.body == sj.body || si.collider->isTrigger || sj.collider->isTrigger) {
        return false;
    }
    const ColliderShape shapeA = Moved(si);
    const ColliderShape shapeB = Moved(sj);
    if (!MayTouch(shapeA, shapeB, 0.0f)) {
        return false;
    }
    const ShapeContact contact = Separation(shapeA, shapeB);
    if (contact.separation >= 0.0f) {
        return false;
    }
    BodyState* a = si.mover ? &bodyStates_[static_cast<std::size_t>(si.body)] : nullptr;
    BodyState* b = sj.mover ? &bodyStates_[static_cast<std::size_t>(sj.body)] : nullptr;
    // A side that is no mover takes no share. Between two movers each gets the other's part of the
    // mass: with masses 1 and 3 and a depth of 0.2, a moves 0.15 and b moves 0.05. A total that is
    // not positive splits the push evenly.
    float shareA = a != nullptr ? 1.0f : 0.0f;
    if (a != nullptr && b != nullptr) {
        const float total = a->body->mass + b->body->mass;
        shareA = total > 0.0f ? b->body->mass / total : 0.5f;
    }
    const float depth = -contact.separation;
    // The second ground coordinate is world z; with y at 0, neither the push nor the velocity
    // change touches vertical motion.
    const glm::vec3 n(contact.normal.x, 0.0f, contact.normal.y);
    if (a != nullptr) {
        a->offset += n * (depth * shareA);
        glm::vec3& v = a->body->velocity;
        // The normal points from b to a, so a negative dot product is motion into b, and only that
        // part is removed. With n = (1, 0, 0), v = (-2, 0, 1) becomes (0, 0, 1), so the body
        // slides along the face. For b the sign is reversed.
        v -= n * std::min(glm::dot(v, n), 0.0f);
    }
    if (b != nullptr) {
        b->offset -= n * (depth * (1.0f - shareA));
        glm::vec3& v = b->body->velocity;
        v -= n * std::max(glm::dot(v, n), 0.0f);
    }
    return true;
}

void PhysicsWorld::ApplyMoves() {
    for (const BodyState& s : bodyStates_) {
        // Bodies that did not move keep their transform untouched.
        if (s.offset != glm::vec3(0.0f)) {
            Transform& t = s.body->sceneObject()->transform();
            t.SetPosition(t.position() + s.offset);
        }
    }
}

void PhysicsWorld::FindContacts() {
    found_.clear();
    // Every pair with a body on at least one side, once: body against body
    // from the first of the two, body against static from the body.
    for (std::int32_t index : bodied_) {
        const auto i = static_cast<std::size_t>(index);
        Candidates(i, 0, CONTACT_OFFSET);
        for (std::int32_t other : candidates_) {
            const auto j = static_cast<std::size_t>(other);
            if (j > i || shapes_[j].body < 0) {
                // Passing the lower index first makes `a` the collider registered first, so a pair
                // has the same serials in every step and can be matched.
                TestPair(std::min(i, j), std::max(i, j));
            }
        }
    }
    // Shape order is serial order, so sorting the pairs by index sorts them by serials.
    std::sort(found_.begin(), found_.end(), [](const Contact& x, const Contact& y) {
        return Before(x.serialA, x.serialB, y.serialA, y.serialB);
    });
}

void PhysicsWorld::TestPair(std::size_t i, std::size_t j) {
    const ShapeState& si = shapes_[i];
    const ShapeState& sj = shapes_[j];
    if (si.body == sj.body) {
        return;  // parts of one body
    }
    const ColliderShape shapeA = Moved(si);
    const ColliderShape shapeB = Moved(sj);
    if (!MayTouch(shapeA, shapeB, CONTACT_OFFSET)) {
        return;
    }
    const bool trigger = si.collider->isTrigger || sj.collider->isTrigger;
    const float separation = Separation(shapeA, shapeB).separation;
    // A pushed-out body rests at a separation near 0, where rounding could flip the sign each
    // step; the offset keeps a solid contact steady. At 0.005 apart a solid pair touches, but a
    // trigger pair does not.
    if (trigger ? separation < 0.0f : separation <= CONTACT_OFFSET) {
        found_.push_back({si.collider, sj.collider, si.collider->serial_, sj.collider->serial_,
                          trigger ? PairKind::Trigger : PairKind::Solid});
    }
}

void PhysicsWorld::CompareContacts() {
    events_.clear();
    auto begin = [&](const Contact& c) {
        events_.push_back({c.a, c.b,
                           c.kind == PairKind::Trigger ? EventType::TriggerEnter : EventType::CollisionEnter,
                           false});
    };
    auto end = [&](const Contact& c) {
        events_.push_back({c.a, c.b,
                           c.kind == PairKind::Trigger ? EventType::TriggerExit : EventType::CollisionExit,
                           false});
    };
    // Both lists are sorted by the serials of their pair, so one walk pairs them up.
    std::size_t p = 0;
    std::size_t f = 0;
    // Example: with old pairs (1,2), (1,4) and new pairs (1,2), (2,3), the walk matches (1,2),
    // ends (1,4) and begins (2,3). A solid pair present in both lists produces no event.
    while (p < contacts_.size() || f < found_.size()) {
        if (f == found_.size() || (p < contacts_.size() && Before(contacts_[p].serialA, contacts_[p].serialB,
                                                                  found_[f].serialA, found_[f].serialB))) {
            end(contacts_[p++]);
        } else if (p == contacts_.size() ||
                   Before(found_[f].serialA, found_[f].serialB, contacts_[p].serialA, contacts_[p].serialB)) {
            begin(found_[f++]);
        } else {
            const Contact& was = contacts_[p++];
            const Contact& is = found_[f++];
            if (was.kind != is.kind) {
                // A collider turned into a trigger or back: the old contact ends, a new one begins.
                end(was);
                begin(is);
            } else if (is.kind == PairKind::Trigger) {
                events_.push_back({is.a, is.b, EventType::TriggerStay, false});
            }
        }
    }
}

void PhysicsWorld::Deliver() {
    // Index loop: callbacks may drop events but never add any.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        if (!events_[i].dropped) {
            DeliverSide(i, *events_[i].a, *events_[i].b);
        }
        // Checked again because a callback on the first side may have removed either collider.
        if (!events_[i].dropped) {
            DeliverSide(i, *events_[i].b, *events_[i].a);
        }
    }
}

void PhysicsWorld::DeliverSide(std::size_t event, Collider& self, Collider& other) {
    SceneObject* own = self.sceneObject();
    Notify(event, *own, other, false);
    if (events_[event].dropped) {
        return;
    }
    // Read again: a callback may have changed the body.
    Rigidbody* body = self.attachedRigidbody();
    // When the collider sits on the body's own object, its listeners were already called above and
    // must not be called twice.
    if (body != nullptr && body->sceneObject() != own) {
        // Remove(Rigidbody&) resets this if the body leaves during the calls, which Notify takes
        // as the sign to stop.
        notifyingBody_ = body;
        Notify(event, *body->sceneObject(), other, true);
        notifyingBody_ = nullptr;
    }
}

void PhysicsWorld::Notify(std::size_t event, SceneObject& object, Collider& other, bool throughBody) {
    // The object lives as long as the event stands: destroying it destroys the
    // collider (or the body) and so drops the event. Re-check after every call.
    for (std::size_t i = 0;; ++i) {
        // The drop test comes before `object` is touched, since the object may be gone by then.
        // The component count is read anew each round because a callback can change the list.
        if (events_[event].dropped || (throughBody && notifyingBody_ == nullptr) ||
            i >= object.components().size()) {
            return;
        }
        Component* component = object.components()[i].get();
        auto* behaviour = component->AsBehaviour();
        // Tested right before the call, so a listener disabled by an earlier callback of this
        // event is skipped.
        if (behaviour == nullptr || !behaviour->isActiveAndEnabled()) {
            continue;
        }
        auto* listener = dynamic_cast<ContactListener*>(component);
        if (listener == nullptr) {
            continue;
        }
        switch (events_[event].type) {
            case EventType::CollisionEnter:
            case EventType::CollisionExit: {
                Collision collision;
                collision.collider = &other;
                // Looked up for each listener, so a body change made by the previous callback
                // shows in what the next one receives.
                collision.rigidbody = other.attachedRigidbody();
                collision.sceneObject =
                    collision.rigidbody != nullptr ? collision.rigidbody->sceneObject() : other.sceneObject();
                if (events_[event].type == EventType::CollisionEnter) {
                    listener->OnCollisionEnter(collision);
                } else {
                    listener->OnCollisionExit(collision);
                }
                break;
            }
            case EventType::TriggerEnter:
                listener->OnTriggerEnter(other);
                break;
            case EventType::TriggerStay:
                listener->OnTriggerStay(other);
                break;
            case EventType::TriggerExit:
                listener->OnTriggerExit(other);
                break;
        }
    }
}

}  // namespace Halden
