/*
 * Checks that a proxy passes physics contacts on to subscribed callbacks. The fixture rolls a ball
 * against a solid wall and through a trigger zone, each with its own proxy, and gathers what the
 * callbacks report in a shared log. Some tests get their contacts from stepping the physics;
 * others call the proxy's notification methods directly, which makes the exact number of calls
 * predictable. Order of calls, registration tokens, changes to a list during a raise and copying
 * of the proxy's object are covered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/vehicles/ProxyCollider.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

using Halden::SceneObject;
using Ploma::ProxyCollider;

namespace {

using Log = std::vector<std::string>;

// A ball rolling at 5 units/s through a solid wall's proxy and a trigger's proxy.
struct Contacts : ::testing::Test {
    // Declaration order matters here: the scene supplies the physics and creates the objects, and
    // the proxies are added to objects made just before them.
    Halden::Scene scene;
    Halden::PhysicsWorld& physics = scene.Service<Halden::PhysicsWorld>();
    SceneObject* ball = Object("Ball", {0.0f, 0.5f, 0.0f});
    SceneObject* wall = Object("Wall", {0.0f, 0.5f, 3.0f});
    SceneObject* zone = Object("Zone", {3.0f, 0.5f, 0.0f});
    ProxyCollider* wallProxy = wall->AddComponent<ProxyCollider>();
    ProxyCollider* zoneProxy = zone->AddComponent<ProxyCollider>();
    Log log;

    // The proxies are already attached when the colliders arrive. The wall is 1 deep around z 3,
    // so its near face lies at z 2.5; the zone covers x 2.5 to 3.5 and z -2 to 2.
    void SetUp() override {
        ball->AddComponent<Halden::Rigidbody>();
        ball->AddComponent<Halden::SphereCollider>();
        wall->AddComponent<Halden::BoxCollider>()->size = {4.0f, 1.0f, 1.0f};
        auto* trigger = zone->AddComponent<Halden::BoxCollider>();
        trigger->size = {1.0f, 1.0f, 4.0f};
        trigger->isTrigger = true;
    }
    SceneObject* Object(const char* name, glm::vec3 at) {
        SceneObject* o = scene.CreateObject(name);
        o->transform().SetPosition(at);
        return o;
    }
    // The velocity is set once, before the first step, and not renewed. At 5 units/s a step of
    // 0.02 s covers 0.1 units, so 40 free steps would cover 4 units, enough to reach the wall's
    // face at 2.5.
    void Roll(glm::vec3 velocity, int steps) {
        ball->GetComponent<Halden::Rigidbody>()->velocity = velocity;
        for (int i = 0; i < steps; ++i) {
            physics.Step(0.02f);
        }
    }
    // Each entry starts with the listener's name, so two calls with different names show the order
    // in which callbacks ran. Collision stays are not subscribed, so resting on the wall adds
    // nothing to the log.
    void ListenToAll(const std::string& who) {
        wallProxy->OnEnterCollision.Subscribe([this, who](const Halden::Collision& c) {
            log.push_back(who + " enter " + c.sceneObject->name());
        });
        wallProxy->OnExitCollision.Subscribe([this, who](const Halden::Collision& c) {
            log.push_back(who + " exit " + c.sceneObject->name());
        });
        zoneProxy->OnEnterTrigger.Subscribe(
            [this, who](Halden::Collider& o) { log.push_back(who + " in " + o.sceneObject()->name()); });
        zoneProxy->OnStayTrigger.Subscribe(
            [this, who](Halden::Collider& o) { log.push_back(who + " stay " + o.sceneObject()->name()); });
        zoneProxy->OnExitTrigger.Subscribe(
            [this, who](Halden::Collider& o) { log.push_back(who + " out " + o.sceneObject()->name()); });
    }
};

TEST_F(Contacts, ForwardsEveryKindToEveryCallbackInRegistrationOrder) {
    ListenToAll("first");
    ListenToAll("second");
    Roll({0.0f, 0.0f, 5.0f}, 40);   // into the wall and resting on it
    Roll({0.0f, 0.0f, -5.0f}, 10);  // off it again
    EXPECT_EQ(log, (Log{"first enter Ball", "second enter Ball", "first exit Ball", "second exit Ball"}));

    log.clear();
    // 25 steps bring the ball's centre from x 0 to about 2.5, the zone's near face, so its front
    // is already inside. The next 40 steps carry it to about 6.5, past the far face at 3.5.
    Roll({5.0f, 0.0f, 0.0f}, 25);  // into the zone, staying in it
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0], "first in Ball");
    EXPECT_EQ(log[1], "second in Ball");
    EXPECT_EQ(log[2], "first stay Ball");
    EXPECT_EQ(log[3], "second stay Ball");
    log.clear();
    Roll({5.0f, 0.0f, 0.0f}, 40);  // and out the far side
    // The number of stay entries before the exit is left open; only the last two entries are
    // fixed.
    EXPECT_EQ(log.back(), "second out Ball");
    EXPECT_EQ(log[log.size() - 2], "first out Ball");
}

TEST_F(Contacts, TheCollisionReachesTheCallbackUntouched) {
    const Halden::Collision* seen = nullptr;
    Halden::Collision copy;
    wallProxy->OnEnterCollision.Subscribe([&](const Halden::Collision& c) {
        seen = &c;
        copy = c;
    });
    Halden::Collision sent;
    sent.sceneObject = zone;  // whatever the engine says, filtering is not the proxy's job
    wallProxy->OnCollisionEnter(sent);
    // Comparing addresses shows that the very object sent arrives, not a copy of it.
    EXPECT_EQ(seen, &sent);
    EXPECT_EQ(copy.sceneObject, zone);
}

TEST_F(Contacts, RegistrationsCountSeparatelyAndComeOffOneAtATime) {
    int calls = 0;
    auto count = [&](Halden::Collider&) { ++calls; };
    const auto once = zoneProxy->OnEnterTrigger.Subscribe(count);
    // Subscribing the same callable again gives a second registration with its own token, so one
    // notification counts twice.
    const auto twice = zoneProxy->OnEnterTrigger.Subscribe(count);
    auto* other = ball->GetComponent<Halden::SphereCollider>();
    zoneProxy->OnTriggerEnter(*other);
    EXPECT_EQ(calls, 2);

    EXPECT_TRUE(zoneProxy->OnEnterTrigger.Unsubscribe(once));
    // A token works once: the second removal reports false and leaves the other registration in
    // place, so the next raise adds one and makes 3.
    EXPECT_FALSE(zoneProxy->OnEnterTrigger.Unsubscribe(once));
    zoneProxy->OnTriggerEnter(*other);
    EXPECT_EQ(calls, 3);

    // Taking itself off in the middle of a raise leaves the others called.
    Ploma::ProxyCallbackList<Halden::Collider&>::Token self = 0;
    // The callback reads its token through a reference, so the token must be assigned before the
    // list is raised. The list now holds the older count, this callback and, from below, another
    // count. The first raise calls both counts, 3 to 5, while this callback swaps itself for a new
    // count; the second raise calls three counts, 5 to 8.
    self = zoneProxy->OnEnterTrigger.Subscribe([&](Halden::Collider&) {
        zoneProxy->OnEnterTrigger.Unsubscribe(self);
        zoneProxy->OnEnterTrigger.Subscribe(count);  // first called by the next raise
    });
    zoneProxy->OnEnterTrigger.Subscribe(count);
    zoneProxy->OnTriggerEnter(*other);
    EXPECT_EQ(calls, 5);
    zoneProxy->OnTriggerEnter(*other);
    EXPECT_EQ(calls, 8);

    EXPECT_TRUE(zoneProxy->OnEnterTrigger.Unsubscribe(twice));
    // Lists with nothing registered drop their notifications.
    zoneProxy->OnTriggerExit(*other);
    zoneProxy->OnTriggerStay(*other);
    wallProxy->OnCollisionExit(Halden::Collision{});
}

TEST_F(Contacts, ACopyStartsWithoutCallbacks) {
    ListenToAll("original");
    SceneObject* copy = scene.Instantiate(*wall);
    auto* proxy = copy->GetComponent<ProxyCollider>();
    ASSERT_NE(proxy, nullptr);
    EXPECT_TRUE(proxy->OnEnterCollision.empty());
    // The original's listeners would write to the log, so a log still empty after this call shows
    // that the copy did not reach them.
    proxy->OnCollisionEnter(Halden::Collision{});
    EXPECT_TRUE(log.empty());
}

}  // namespace
