/*
 * Runs a Scene and its PhysicsWorld in fixed steps and checks where bodies end up and which
 * contact notifications arrive, in what order. World builds the objects and counts the steps; a
 * ContactLog on an object turns its notifications into text lines in one shared log, which Take
 * hands over for an exact comparison. Creation order matters: in the logs expected here, the side
 * whose collider was registered first is told first. Lines that are not taken turn up in the next
 * comparison. The closing tests check the world against a pair-by-pair search and count its
 * allocations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/ColliderShape.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/ContactListener.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "tests/support/AllocationCounter.hpp"

using namespace Halden;

namespace {

// A speed of 10 moves a body 10 * 0.02 = 0.2 per step, which is where the step numbers in the
// expected logs come from.
constexpr float STEP = 0.02f;

// Writes "<step> <listener's object> <event> <other party>" for every
// notification, and runs an optional action on it.
struct ContactLog : ComponentBase<ContactLog, Behaviour>, ContactListener {
    // Both pointers are borrowed and read at each notification, so they must outlive the last one.
    // A null l mutes the log, and s is then not read.
    ContactLog(std::vector<std::string>* l, const int* s) : log(l), step(s) {}
    std::vector<std::string>* log;
    const int* step;
    // Called for every kind of event, so an action meant for one kind has to test the event text
    // itself.
    std::function<void(const std::string& event, SceneObject& other)> action;

    // The line is written before the action runs, because the action may destroy the other object
    // and its name with it.
    void Record(const std::string& event, SceneObject& other) {
        if (log != nullptr) {
            log->push_back(std::to_string(*step) + " " + sceneObject()->name() + " " + event + " " +
                           other.name());
        }
        if (action) {
            action(event, other);
        }
    }
    // A collision names the object of the other side's body, while a trigger hands over the
    // collider and so names the object that collider sits on. For a collider on a child of a body
    // these differ.
    void OnCollisionEnter(const Collision& c) override { Record("CollisionEnter", *c.sceneObject); }
    void OnCollisionExit(const Collision& c) override { Record("CollisionExit", *c.sceneObject); }
    void OnTriggerEnter(Collider& other) override { Record("TriggerEnter", *other.sceneObject()); }
    void OnTriggerStay(Collider& other) override { Record("TriggerStay", *other.sceneObject()); }
    void OnTriggerExit(Collider& other) override { Record("TriggerExit", *other.sceneObject()); }
};

using Log = std::vector<std::string>;

// A scene with its physics world, a shared contact log and a step counter.
class World {
public:
    // Must stay declared before world, whose initialiser asks the scene for the service.
    Scene scene;
    PhysicsWorld& world = scene.Service<PhysicsWorld>();
    Log log;
    // Raised before the world runs, so the first step is logged as 1. Listeners keep the addresses
    // of log and step, so a World must stay where it is once it has any.
    int step = 0;
    bool quiet = false;  // listeners made while set do not write the log

    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            ++step;
            world.Step(STEP);
        }
    }
    SceneObject* Object(const std::string& name, glm::vec3 position, Transform* parent = nullptr) {
        SceneObject* o = scene.CreateObject(name, parent);
        o->transform().SetPosition(position);
        return o;
    }
    // A static box, listened to.
    SceneObject* Box(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger = false) {
        // The object gets no Rigidbody, and that is what makes the box static.
        SceneObject* o = Object(name, position);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        Listen(o);
        return o;
    }
    // A body with a sphere of radius 0.5, listened to.
    Rigidbody* Ball(const std::string& name, glm::vec3 position, glm::vec3 velocity = {},
                    bool kinematic = false) {
        SceneObject* o = Object(name, position);
        auto* body = o->AddComponent<Rigidbody>();
        body->velocity = velocity;
        // A kinematic ball is not pushed out of what it overlaps, so tests that need an overlap to
        // last over several steps use one.
        body->isKinematic = kinematic;
        o->AddComponent<SphereCollider>();
        Listen(o);
        return body;
    }
    ContactLog* Listen(SceneObject* o) { return o->AddComponent<ContactLog>(quiet ? nullptr : &log, &step); }
    // Empties the log as it returns it, so each check sees just the lines written since the one
    // before.
    Log Take() { return std::exchange(log, {}); }
};

float X(const Rigidbody* b) {
    return b->sceneObject()->transform().position().x;
}
glm::vec3 Position(const SceneObject* o) {
    return o->transform().position();
}

TEST(PhysicsSolidContact, BodyDrivenIntoAWallStopsAtItsFaceWithOneBeginAndEndsWhenItLeaves) {
    World w;
    w.Box("wall", {5, 0, 0}, {2, 2, 10});  // face at x = 4
    Rigidbody* car = w.Ball("car", {0, 0, 0});
    // Driven every step, as the game's movement does.
    for (int i = 0; i < 30; ++i) {
        // The contact removes the velocity into the face, so it is set again before each step. The
        // ball is at 3.4 after 17 steps and would be at 3.6 after step 18; there the contact
        // begins and it is put back to 4 - 0.5 = 3.5.
        car->velocity = {10, 0, 0};
        w.Step();
    }
    // Steps 19 to 30 press on against the wall and add no lines: a body resting at the face still
    // counts as touching.
    EXPECT_EQ(w.Take(), (Log{"18 wall CollisionEnter car", "18 car CollisionEnter wall"}));
    EXPECT_NEAR(X(car), 3.5f, 1e-4f);
    EXPECT_EQ(car->velocity.x, 0.0f);  // nothing left pushing into the face

    car->velocity = {-10, 0, 0};
    w.Step();
    EXPECT_EQ(w.Take(), (Log{"31 wall CollisionExit car", "31 car CollisionExit wall"}));
    w.Step(5);
    EXPECT_TRUE(w.Take().empty());
}

TEST(PhysicsSolidContact, FollowsTheBoxTurnAndScale) {
    // Each part of a unit vector halfway between X and Z, the way a face points once the box is
    // turned 45 degrees.
    const float d = std::sqrt(0.5f);
    struct Case {
        const char* name;
        float yaw;
        float scale;
        glm::vec3 ballStart;
        glm::vec3 ballPushedTo;
    };
    const Case cases[] = {
        // A 2x2 box turned 45 degrees reaches sqrt(2) along X with its corner.
        {"corner of a turned box", 45, 1, {1.6f, 0, 0}, {std::sqrt(2.0f) + 0.5f, 0, 0}},
        {"face of a turned box", 45, 1, {d * 1.3f, 0, d * 1.3f}, {d * 1.5f, 0, d * 1.5f}},
        {"face of a scaled box", 0, 2, {0, 0, 2.3f}, {0, 0, 2.5f}},
        {"turned half way round", 180, 1, {1.3f, 0, 0}, {1.5f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        SceneObject* box = w.Object("box", {0, 0, 0});
        box->transform().SetEulerAngles({0, c.yaw, 0});
        box->transform().SetLocalScale(glm::vec3(c.scale));
        box->AddComponent<BoxCollider>()->size = {2, 2, 2};
        Rigidbody* ball = w.Ball("ball", c.ballStart);
        // The ball has no velocity, so one step moves it by the push alone. In the scaled case the
        // face is at 1 * 2 = 2, the ball at 2.3 reaches in to 1.8, and the missing 0.2 takes it to
        // 2.5.
        w.Step();
        EXPECT_NEAR(Position(ball->sceneObject()).x, c.ballPushedTo.x, 1e-4f);
        EXPECT_NEAR(Position(ball->sceneObject()).z, c.ballPushedTo.z, 1e-4f);
    }
}

TEST(PhysicsSolidContact, AStaticMovedAfterStepsStopsBodiesWhereItStandsNow) {
    // The world keeps static footprints between steps: a move of the wall, or
    // of what it hangs under, must reach them.
    World w;
    SceneObject* fence = w.Object("fence", {0, 0, 0});
    SceneObject* post = w.Box("post", {-5, 0, 0}, {2, 2, 2});
    post->transform().SetParent(&fence->transform(), true);
    SceneObject* wall = w.Box("wall", {5, 0, 0}, {2, 2, 2});
    Rigidbody* ball = w.Ball("ball", {0, 0, 0});
    // These steps let the world take the footprints in before anything moves. Without them the
    // first footprints would already be the new ones, and the test would show nothing.
    w.Step(3);
    EXPECT_EQ(X(ball), 0.0f);

    wall->transform().SetPosition({1.3f, 0, 0});  // its face at 0.3, into the ball
    w.Step();
    // The ball's right side was at 0.5, which is 0.2 past the face at 0.3.
    EXPECT_NEAR(X(ball), -0.2f, 1e-4f);

    wall->transform().SetPosition({10, 0, 0});
    // Only the parent is moved, and the post goes with it from -5 to -1.4. The ball, now at -0.2,
    // has its left side at -0.7, 0.3 past the post's face, and so ends at 0.1. The wall had to go
    // first, or it would push back.
    fence->transform().SetPosition({3.6f, 0, 0});  // the post's face at -0.4, into the ball
    w.Step();
    EXPECT_NEAR(X(ball), 0.1f, 1e-4f);
}

TEST(PhysicsSolidContact, TurnedBoxBodyIsPushedOffAWallByItsCorner) {
    World w;
    w.Box("wall", {-1, 0, 0}, {2, 2, 10});  // face at x = 0
    // The centre is nearer to the wall than the corner's 0.707, so the corner starts about 0.107
    // inside. Not turned, the crate would reach just 0.5 and miss the wall, so the result depends
    // on the turn.
    SceneObject* crate = w.Object("crate", {0.6f, 0, 0});
    crate->transform().SetEulerAngles({0, 45, 0});
    crate->AddComponent<Rigidbody>();
    crate->AddComponent<BoxCollider>();  // corner sqrt(0.5) from the centre
    w.Step();
    EXPECT_NEAR(Position(crate).x, std::sqrt(0.5f), 1e-4f);
    // The crate has no listener, hence the single line.
    EXPECT_EQ(w.Take(), (Log{"1 wall CollisionEnter crate"}));
}

TEST(PhysicsSolidContact, HeightRangesMustOverlap) {
    World w;
    w.Box("floor", {0, -0.5f, 0}, {10, 1, 10});  // top at y = 0
    w.Box("beam", {0, 3, 0}, {10, 1, 10});
    // The ball's height range is 0 to 1: it rests exactly on the floor's top and stays below the
    // beam, which starts at 2.5. Ranges that merely meet are no contact, so the ball moves freely,
    // 3 * 0.02 = 0.06.
    Rigidbody* car = w.Ball("car", {0, 0.5f, 0}, {1, 0, 0});
    w.Step(3);
    EXPECT_TRUE(w.Take().empty());
    EXPECT_NEAR(X(car), 0.06f, 1e-5f);
}

TEST(PhysicsSolidContact, TwoDynamicBodiesShareThePushByMass) {
    struct Case {
        float massA;
        float massB;
        float aTo;
        float bTo;
    };
    // The balls overlap by 1 - 0.8 = 0.2, and each takes the share given by the other's mass. With
    // masses 1 and 3, a moves 0.2 * 3/4 = 0.15 and b moves 0.2 * 1/4 = 0.05, to 0.85.
    for (const Case& c : {Case{1, 1, -0.1f, 0.9f}, Case{1, 3, -0.15f, 0.85f}}) {
        SCOPED_TRACE(c.massB);
        World w;
        Rigidbody* a = w.Ball("a", {0, 0, 0});
        Rigidbody* b = w.Ball("b", {0.8f, 0, 0});
        a->mass = c.massA;
        b->mass = c.massB;
        w.Step();
        EXPECT_NEAR(X(a), c.aTo, 1e-5f);
        EXPECT_NEAR(X(b), c.bTo, 1e-5f);
        EXPECT_EQ(w.Take(), (Log{"1 a CollisionEnter b", "1 b CollisionEnter a"}));
    }
}

TEST(PhysicsSolidContact, CollisionNamesTheOtherBodyAndReachesTheBodyObjectOfAChildCollider) {
    // Copies the collision so that it can be looked at after the step. out is used without a check
    // and has to be set before the first contact.
    struct Grab : ComponentBase<Grab, Behaviour>, ContactListener {
        Collision* out = nullptr;
        void OnCollisionEnter(const Collision& c) override { *out = c; }
    };
    World w;
    SceneObject* wall = w.Box("wall", {3, 0, 0}, {2, 2, 10});  // face at x = 2
    Collision seen;
    wall->AddComponent<Grab>()->out = &seen;
    SceneObject* car = w.Object("car", {0, 0, 0});
    auto* body = car->AddComponent<Rigidbody>();
    body->velocity = {10, 0, 0};
    w.Listen(car);
    SceneObject* bumper = w.Object("bumper", {1, 0, 0}, &car->transform());
    auto* bumperCollider = bumper->AddComponent<BoxCollider>();
    w.Listen(bumper);

    // The bumper's front starts at 1.5 and gains 0.2 per step, so it would be at 2.1 in step 3.
    // The push of 0.1 goes to the body, which carries the child along.
    w.Step(10);
    EXPECT_NEAR(Position(car).x, 0.5f, 1e-4f);  // the bumper's front stops at the face
    // The wall hears once, with the body's object as the other party. On the moving side both the
    // collider's object and the body's object are told, the collider's first.
    EXPECT_EQ(w.Take(), (Log{"3 wall CollisionEnter car", "3 bumper CollisionEnter wall",
                             "3 car CollisionEnter wall"}));
    EXPECT_EQ(seen.sceneObject, car);
    EXPECT_EQ(seen.collider, bumperCollider);
    EXPECT_EQ(seen.rigidbody, body);
}

TEST(PhysicsTrigger, ReportsEnterThenStayEveryStepThenExit) {
    struct Case {
        const char* name;
        bool zoneIsTrigger;
        bool carIsTrigger;
    };
    for (const Case& c : {Case{"trigger zone", true, false}, Case{"trigger on the body", false, true}}) {
        SCOPED_TRACE(c.name);
        World w;
        w.Box("zone", {3, 0, 0}, {2, 2, 2}, c.zoneIsTrigger);  // x from 2 to 4
        Rigidbody* car = w.Ball("car", {0, 0, 0}, {10, 0, 0});
        // One flag on either side is enough to make the pair a trigger, so both cases expect the
        // same log.
        car->sceneObject()->GetComponent<Collider>()->isTrigger = c.carIsTrigger;
        w.Step(30);
        // Overlaps from x > 1.5 (step 8) until x >= 4.5 (step 23).
        Log expected{"8 zone TriggerEnter car", "8 car TriggerEnter zone"};
        // The step that enters reports no stay, and neither does the one that exits. Between them
        // the ball moves from 1.8 in step 9 to 4.4 in step 22.
        for (int s = 9; s <= 22; ++s) {
            expected.push_back(std::to_string(s) + " zone TriggerStay car");
            expected.push_back(std::to_string(s) + " car TriggerStay zone");
        }
        expected.push_back("23 zone TriggerExit car");
        expected.push_back("23 car TriggerExit zone");
        EXPECT_EQ(w.Take(), expected);
        EXPECT_NEAR(X(car), 6.0f, 1e-3f);  // a trigger stops nothing
    }
}

TEST(PhysicsTrigger, TurningASolidIntoATriggerEndsTheCollisionAndEntersTheTrigger) {
    World w;
    SceneObject* gate = w.Box("gate", {0, 0, 0}, {2, 2, 2});
    // The ball's near side is at 0.9, 0.1 inside the gate. Being kinematic it is not pushed out,
    // so the overlap is still there when the flag changes.
    w.Ball("car", {1.4f, 0, 0}, {}, true);
    w.Step();
    gate->GetComponent<Collider>()->isTrigger = true;
    w.Step();
    // Nothing moved, yet the pair changes kind: the old contact ends before the new one begins, in
    // the same step.
    EXPECT_EQ(w.Take(),
              (Log{"1 gate CollisionEnter car", "1 car CollisionEnter gate", "2 gate CollisionExit car",
                   "2 car CollisionExit gate", "2 gate TriggerEnter car", "2 car TriggerEnter gate"}));
}

// A collider that leaves while overlapping leaves silently; back inside, it
// enters anew, registered after the other side.
TEST(PhysicsParticipation, ColliderLeavingWhileOverlappingReportsNoExitAndEntersAgainWhenBack) {
    struct Case {
        const char* name;
        // Called with leave true to take one side out and with false to bring it back, through the
        // collider alone or through its whole object.
        std::function<void(SceneObject& zone, SceneObject& car, bool leave)> toggle;
        Log enteredAgain;
    };
    // The side that left is registered again behind the one that stayed, so the one that stayed is
    // now told first.
    const Log zoneBack{"4 car TriggerEnter zone", "4 zone TriggerEnter car"};
    const Log carBack{"4 zone TriggerEnter car", "4 car TriggerEnter zone"};
    const Case cases[] = {
        {"zone collider disabled",
         [](SceneObject& zone, SceneObject&, bool leave) {
             zone.GetComponent<Collider>()->SetEnabled(!leave);
         },
         zoneBack},
        {"zone object deactivated",
         [](SceneObject& zone, SceneObject&, bool leave) { zone.SetActive(!leave); }, zoneBack},
        {"car collider disabled",
         [](SceneObject&, SceneObject& car, bool leave) { car.GetComponent<Collider>()->SetEnabled(!leave); },
         carBack},
        {"car object deactivated", [](SceneObject&, SceneObject& car, bool leave) { car.SetActive(!leave); },
         carBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        SceneObject* zone = w.Box("zone", {0, 0, 0}, {1, 1, 1}, true);
        SceneObject* car = w.Ball("car", {0, 0, 0}, {}, true)->sceneObject();
        w.Step();
        EXPECT_EQ(w.Take(), (Log{"1 zone TriggerEnter car", "1 car TriggerEnter zone"}));
        c.toggle(*zone, *car, true);
        // Steps 2 and 3 pass without an exit or a stay, which makes the return step 4.
        w.Step(2);
        EXPECT_TRUE(w.Take().empty());
        c.toggle(*zone, *car, false);
        w.Step();
        EXPECT_EQ(w.Take(), c.enteredAgain);
    }
}

TEST(PhysicsParticipation, DestroyedCollidersLeaveSilently) {
    World w;
    SceneObject* wall = w.Box("wall", {0, 0, 0}, {1, 1, 1});
    w.Box("zone", {0, 0, 0}, {1, 1, 1}, true);
    // The ball's near side is at 0.4, inside the wall as well as the zone, so both pairs are live
    // when their colliders go.
    SceneObject* car = w.Ball("car", {0.9f, 0, 0}, {}, true)->sceneObject();
    w.Step();
    // Drops the enter lines; only what follows the removal is checked.
    w.Take();
    w.scene.DestroyImmediate(wall);
    car->RemoveComponent(car->GetComponent<SphereCollider>());  // no OnDisable on this path
    w.Step(2);
    EXPECT_TRUE(w.Take().empty());
}

TEST(PhysicsParticipation, KinematicBodyIgnoresItsVelocityButTriggersAndPushesDynamicOnes) {
    World w;
    w.Box("zone", {5, 0, 0}, {2, 2, 2}, true);
    w.Box("wall", {-5, 0, 0}, {2, 2, 2});
    Rigidbody* crane = w.Ball("crane", {0, 0, 0}, {10, 0, 0}, true);
    w.Step(5);
    EXPECT_EQ(X(crane), 0.0f);
    EXPECT_EQ(crane->velocity, glm::vec3(10, 0, 0));  // kept, just not applied
    EXPECT_TRUE(w.Take().empty());

    crane->sceneObject()->transform().SetPosition({4.8f, 0, 0});
    w.Step();
    // Setting the position is enough for a kinematic body to enter: at 4.8 it lies inside the
    // zone, which runs from 4 to 6.
    EXPECT_EQ(w.Take(), (Log{"6 zone TriggerEnter crane", "6 crane TriggerEnter zone"}));

    // Put into a static wall, it reports the contact but neither side moves.
    crane->sceneObject()->transform().SetPosition({-3.7f, 0, 0});
    w.Step();
    // The exit from the zone is reported ahead of the new contact. The crane's near side is at
    // -4.2, 0.2 inside the wall's face at -4.
    EXPECT_EQ(w.Take(), (Log{"7 zone TriggerExit crane", "7 crane TriggerExit zone",
                             "7 wall CollisionEnter crane", "7 crane CollisionEnter wall"}));
    EXPECT_EQ(X(crane), -3.7f);

    // A dynamic body overlapping it takes the whole push.
    Rigidbody* ball = w.Ball("ball", {-3.0f, 0, 0});
    w.Step();
    // The centres are 0.7 apart and the radii add up to 1, so the ball moves the full 0.3 and the
    // crane none of it.
    EXPECT_NEAR(X(ball), -2.7f, 1e-4f);
    EXPECT_EQ(X(crane), -3.7f);
}

// The body a collider moves with is looked up once and kept; every change on
// the way up must still show at once.
TEST(PhysicsParticipation, AColliderFollowsItsNearestBodyThroughEveryChangeAbove) {
    World w;
    SceneObject* cart = w.Object("cart", {0, 0, 0});
    SceneObject* truck = w.Object("truck", {5, 0, 0});
    Rigidbody* truckBody = truck->AddComponent<Rigidbody>();
    SceneObject* part = w.Object("part", {0, 0, 0}, &cart->transform());
    Collider* collider = part->AddComponent<BoxCollider>();
    // Null means that the collider counts as static.
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);

    Rigidbody* cartBody = cart->AddComponent<Rigidbody>();
    EXPECT_EQ(collider->attachedRigidbody(), cartBody) << "a body added above";
    Rigidbody* own = part->AddComponent<Rigidbody>();
    // The search upwards ends at the first body it meets, enabled or not. It does not go on to the
    // cart's body, which is still enabled here.
    own->SetEnabled(false);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr) << "the nearest body, switched off, makes it static";
    part->RemoveComponent(own);
    EXPECT_EQ(collider->attachedRigidbody(), cartBody) << "the nearer body taken off";
    cartBody->SetEnabled(false);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr) << "its body switched off";
    cartBody->SetEnabled(true);
    EXPECT_EQ(collider->attachedRigidbody(), cartBody);
    // The truck has a body too, but the cart's lies closer to the collider and keeps it.
    cart->transform().SetParent(&truck->transform());
    EXPECT_EQ(collider->attachedRigidbody(), cartBody) << "its body moved, still the nearest";
    part->transform().SetParent(&truck->transform());
    EXPECT_EQ(collider->attachedRigidbody(), truckBody) << "moved under another body";
    truck->RemoveComponent(truckBody);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr) << "that body taken off";
}

TEST(PhysicsParticipation, InactiveObjectsTakePartInNothing) {
    World w;
    SceneObject* wall = w.Box("wall", {3, 0, 0}, {2, 2, 10});
    SceneObject* group = w.Object("group", {0, 0, 0});
    SceneObject* zone = w.Object("zone", {-3, 0, 0}, &group->transform());
    zone->AddComponent<BoxCollider>()->isTrigger = true;
    w.Listen(zone);
    // The wall is switched off itself, the zone through its parent; both must count as inactive.
    wall->SetActive(false);
    group->SetActive(false);
    Rigidbody* car = w.Ball("car", {-3, 0, 0}, {10, 0, 0});
    // The car starts inside the zone and covers 50 * 0.2 = 10, from -3 to 7, straight through the
    // space of the wall from 2 to 4.
    w.Step(50);  // through the wall and past it
    EXPECT_NEAR(X(car), 7.0f, 1e-3f);
    EXPECT_TRUE(w.Take().empty());

    // Its velocity is still 10, so if it took part it would be at 8 after these five steps.
    car->sceneObject()->SetActive(false);
    w.Step(5);
    EXPECT_NEAR(X(car), 7.0f, 1e-3f);  // an inactive body does not move either
}

TEST(PhysicsParticipation, CopiesOfAColliderObjectTakePartOnTheirOwn) {
    World w;
    SceneObject* zone = w.Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    SceneObject* copy = w.scene.Instantiate(*zone);
    copy->SetName("copy");
    copy->transform().SetPosition({10, 0, 0});
    w.Ball("car", {10, 0, 0}, {}, true);
    // With the source gone, the copy can only report through a collider and a listener of its own.
    // Its ContactLog still writes to the shared log, since the copy holds the same pointers.
    w.scene.DestroyImmediate(zone);
    w.Step();
    EXPECT_EQ(w.Take(), (Log{"1 copy TriggerEnter car", "1 car TriggerEnter copy"}));
}

TEST(PhysicsCallbacks, MayDestroyDisableAndAddColliders) {
    World w;
    SceneObject* first = w.Box("first", {0, 0, 0}, {4, 2, 4}, true);
    w.Box("second", {0, 0, 0}, {4, 2, 4}, true);
    w.Ball("car", {0, 0, 0}, {}, true);
    // The first zone's enter destroys the car: nothing else of this step involving it arrives.
    first->GetComponent<ContactLog>()->action = [&](const std::string& event, SceneObject& other) {
        if (event == "TriggerEnter") {
            // This happens in the middle of the step's notifications, so the car's own line about
            // the first zone is dropped, as are both lines of its pair with the second.
            w.scene.DestroyImmediate(&other);
        }
    };
    w.Step();
    EXPECT_EQ(w.Take(), (Log{"1 first TriggerEnter car"}));

    // A zone whose enter disables itself, adds a zone and moves the body: the
    // rest of the step skips the disabled zone, the new one takes part from the next step.
    Rigidbody* bus = w.Ball("bus", {0, 0, 0}, {}, true);
    first->GetComponent<ContactLog>()->action = [&](const std::string& event, SceneObject& other) {
        if (event == "TriggerEnter" && other.name() == "bus") {
            first->GetComponent<Collider>()->SetEnabled(false);
            w.Box("late", {0, 0, 0}, {1, 1, 1}, true);
            bus->sceneObject()->transform().SetPosition({0, 0, 0.5f});
        }
    };
    w.Step();
    // The bus does not hear of the first zone, which was disabled before its turn came. The second
    // zone still reports, as the bus overlaps it at both positions.
    EXPECT_EQ(w.Take(),
              (Log{"2 first TriggerEnter bus", "2 second TriggerEnter bus", "2 bus TriggerEnter second"}));
    w.Step();
    // The first zone left without an exit line. The late zone was registered after the bus, so in
    // that pair the bus is told first.
    EXPECT_EQ(w.Take(), (Log{"3 second TriggerStay bus", "3 bus TriggerStay second",
                             "3 bus TriggerEnter late", "3 late TriggerEnter bus"}));
}

TEST(PhysicsCallbacks, BodyObjectListenersStopWhenTheBodyGoes) {
    World w;
    w.Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    SceneObject* car = w.Object("car", {0, 0, 0});
    car->AddComponent<Rigidbody>()->isKinematic = true;
    ContactLog* first = w.Listen(car);
    w.Listen(car);
    // The wheel has no listener; its contacts reach the car's two listeners only because the car
    // holds the body it moves with.
    w.Object("wheel", {0, 0, 0}, &car->transform())->AddComponent<SphereCollider>();
    first->action = [&](const std::string&, SceneObject&) {
        car->RemoveComponent(car->GetComponent<Rigidbody>());
    };
    w.Step();
    // The zone is handed the wheel's collider and so names the wheel, not the car. Once the first
    // listener has removed the body, the wheel no longer belongs to the car, and the step stops
    // calling listeners there.
    EXPECT_EQ(w.Take(), (Log{"1 zone TriggerEnter wheel",
                             "1 car TriggerEnter zone"}));  // the second listener is not called
}

TEST(PhysicsCallbacks, DisabledListenersHearNothing) {
    World w;
    // Only the listener is switched off. The zone's collider still takes part, so the car is told
    // about it.
    w.Box("zone", {0, 0, 0}, {2, 2, 2}, true)->GetComponent<ContactLog>()->SetEnabled(false);
    w.Ball("car", {0, 0, 0}, {}, true);
    w.Step();
    EXPECT_EQ(w.Take(), (Log{"1 car TriggerEnter zone"}));
}

// Bodies driving about a yard of many static colliders of every size, some
// moved by the game between steps: after every step the contacts reported so
// far are exactly the pairs whose footprints touch, found here pair by pair.
TEST(PhysicsStep, ManyStaticCollidersReportExactlyThePairsThatTouch) {
    struct Pairs : ComponentBase<Pairs, Behaviour>, ContactListener {
        std::set<std::pair<const Collider*, const Collider*>>* live = nullptr;
        const Collider* own = nullptr;
        // Ordering the two addresses gives a pair the same key whichever side reports it, so two
        // bodies that both listen add one entry. std::minmax returns references, one of them to
        // the temporary &other, so the result has to be used within this expression.
        void Begin(const Collider& other) { live->insert(std::minmax(own, &other)); }
        void End(const Collider& other) { live->erase(std::minmax(own, &other)); }
        void OnCollisionEnter(const Collision& c) override { Begin(*c.collider); }
        void OnCollisionExit(const Collision& c) override { End(*c.collider); }
        void OnTriggerEnter(Collider& other) override { Begin(other); }
        void OnTriggerExit(Collider& other) override { End(other); }
    };
    World w;
    std::set<std::pair<const Collider*, const Collider*>> live;
    // A fixed start value gives the same yard and drive on every run. Adding, removing or
    // reordering calls of random changes everything placed after them.
    std::uint32_t seed = 12345;
    auto random = [&](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        // Keeps the upper 24 bits, which a float holds exactly, and divides by 2^24, giving a
        // fraction from 0 up to but not including 1.
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<Collider*> statics;
    for (int i = 0; i < 300; ++i) {
        SceneObject* o = w.Object("static", {random(-30, 30), 0, random(-30, 30)});
        o->transform().SetEulerAngles({0, random(0, 360), 0});
        Collider* c = nullptr;
        if (i % 3 == 0) {
            auto* sphere = o->AddComponent<SphereCollider>();
            sphere->radius = random(0.2f, 1.5f);
            c = sphere;
        } else {
            auto* box = o->AddComponent<BoxCollider>();
            box->size = {random(0.2f, 4), 2, random(0.2f, 4)};
            c = box;
        }
        // The steps of 3 and 4 fall together at every twelfth collider, so spheres and boxes both
        // occur as triggers and as solids.
        c->isTrigger = i % 4 == 0;
        statics.push_back(c);
    }
    // One field-sized area covering the whole yard.
    auto* field = w.Object("field", {0, 0, 0})->AddComponent<BoxCollider>();
    field->size = {70, 2, 70};
    field->isTrigger = true;
    statics.push_back(field);

    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> bodyColliders;
    for (int i = 0; i < 4; ++i) {
        SceneObject* o = w.Object("body", {random(-10, 10), 0, random(-10, 10)});
        bodies.push_back(o->AddComponent<Rigidbody>());
        bodies.back()->isKinematic = i == 3;
        auto* box = o->AddComponent<BoxCollider>();
        box->size = {2, 2, 3};
        auto* pairs = o->AddComponent<Pairs>();
        pairs->live = &live;
        pairs->own = box;
        bodyColliders.push_back(box);
    }

    // The rule that the world must match, measured on the shapes as they stand after the step. A
    // trigger needs a real overlap, while solids also count as touching across a gap of up to
    // CONTACT_OFFSET, so a body just pushed out to a face keeps its contact.
    auto touching = [&](const Collider& a, const Collider& b) {
        const ColliderShape sa = a.WorldShape();
        const ColliderShape sb = b.WorldShape();
        if (!MayTouch(sa, sb, PhysicsWorld::CONTACT_OFFSET)) {
            return false;
        }
        const float separation = Separation(sa, sb).separation;
        return a.isTrigger || b.isTrigger ? separation < 0.0f : separation <= PhysicsWorld::CONTACT_OFFSET;
    };
    int checked = 0;
    for (int step = 0; step < 200; ++step) {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            // The heading turns 0.05 radians per step, so at 12 * 0.02 = 0.24 per step an
            // unhindered body drives circles of radius 0.24 / 0.05 = 4.8. The 1.7 per body sets
            // them off in different directions.
            const float a = 0.05f * static_cast<float>(step) + static_cast<float>(i) * 1.7f;
            bodies[i]->velocity = {12.0f * std::cos(a), 0, 12.0f * std::sin(a)};
        }
        // The kinematic one is placed by the game, and so now and then is a static one.
        bodies[3]->transform()->SetPosition({random(-25, 25), 0, random(-25, 25)});
        // Puts a static next to the first body, so the world has to notice the move in the very
        // next step. The index stays below 300 and so never picks the field, which is the last
        // entry.
        if (step % 7 == 0) {
            statics[static_cast<std::size_t>(step) % 300]->transform()->SetPosition(
                bodies[0]->transform()->position() + glm::vec3(1.5f, 0, 0));
        }
        w.Step();
        std::set<std::pair<const Collider*, const Collider*>> expected;
        for (std::size_t i = 0; i < bodyColliders.size(); ++i) {
            // Starting at i + 1 visits each pair of bodies once and never a body with itself.
            // Pairs of two statics are left out, as no listener here reports them.
            for (std::size_t j = i + 1; j < bodyColliders.size(); ++j) {
                if (touching(*bodyColliders[i], *bodyColliders[j])) {
                    expected.insert(std::minmax<const Collider*>(bodyColliders[i], bodyColliders[j]));
                }
            }
            for (const Collider* s : statics) {
                if (touching(*bodyColliders[i], *s)) {
                    expected.insert(std::minmax<const Collider*>(bodyColliders[i], s));
                }
            }
        }
        // Stops at the first step that differs, as live carries over and one missed begin or end
        // would spoil the steps after it.
        ASSERT_EQ(live, expected) << "after step " << step;
        checked += static_cast<int>(expected.size());
    }
    // Two empty sets would also be equal, so this makes sure there was something to compare. A
    // pair counts again in each step it lasts.
    EXPECT_GT(checked, 400) << "the drive should meet plenty of colliders";
}

TEST(PhysicsStep, SteadyStepsAllocateNothing) {
    World w;
    // Has to be set before the objects are made. The listeners are still called, but building log
    // lines would allocate and hide what the world itself does.
    w.quiet = true;
    w.Box("wall", {3, 0, 0}, {2, 2, 10});
    w.Box("zone", {0, 0, 0}, {8, 2, 8}, true);
    Rigidbody* car = w.Ball("car", {0, 0, 0});
    w.Ball("parked", {-2, 0, 0}, {}, true);
    auto drive = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            car->velocity = {10, 0, 0};
            w.Step();
        }
    };
    // The ball reaches the wall in step 8, so by the end of this run the contacts have begun and
    // only lasting ones remain. The counting starts after it, since beginning a contact may
    // allocate.
    drive(20);  // pressing on the wall, inside the zone
    PlomaTest::AllocationScope allocations;
    drive(20);
    EXPECT_EQ(allocations.count(), 0u);
}

}  // namespace
