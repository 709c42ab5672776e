/*
 * Checks what a freshly made GameFunction does when asked to spawn: it copies the given object and
 * leaves the original as it was. One test spawns an entity from a holder and looks at its records,
 * owner and place in the scene. The other copies a plain scene object, once under a parent and
 * once at the root. The fixture makes its own scene the current one around each test.
 */
#include <gtest/gtest.h>

#include "framework/bus/GameFunction.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "tests/framework/ecs/FrameworkTestTypes.hpp"

using namespace Orvane;
using namespace PlomaTest;

namespace {

class GameFunctionTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestRegistry();
        Halden::Scene::SetCurrent(&scene);
    }
    // The scene is a member and dies with the fixture, so it must stop being the current one
    // before that.
    void TearDown() override { Halden::Scene::SetCurrent(nullptr); }

    Halden::Scene scene;
};

}  // namespace

TEST_F(GameFunctionTest, DefaultSpawnEntityConvertsTheCopyOfTheTemplatesHolder) {
    Halden::SceneObject* prefab = scene.CreateObject("Crop");
    prefab->transform().SetLocalPosition({1, 0, 2});
    auto* holder = prefab->AddComponent<EntityComponent>();
    holder->components = Records(Record<Alpha>(5));
    Halden::SceneObject* child = scene.CreateObject("Inner", &prefab->transform());
    // A second holder with a different record type, so that the checks can tell which holder the
    // spawned entity was made from.
    child->AddComponent<EntityComponent>()->components = Records(Record<Beta>(6));

    GameFunction functions;
    Entity* entity = functions.onSpawnEntityFromPool(holder);
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(holder->owner(), nullptr) << "the template stays unconverted";
    ASSERT_NE(entity->sceneObject, prefab);
    EXPECT_EQ(entity->sceneObject->scene(), &scene);
    EXPECT_EQ(entity->sceneObject->transform().parent(), nullptr);
    EXPECT_EQ(entity->transform->localPosition(), glm::vec3(1, 0, 2));
    EXPECT_EQ(entity->GetComponent<Alpha>()->value, 5);
    // Equal value but a different address: the entity has its own record, and changing it leaves
    // the template alone.
    EXPECT_NE(entity->GetComponent<Alpha>(), holder->components[0].get());
    EXPECT_EQ(entity->GetComponent<Beta>(), nullptr)
        << "the entity is the template holder's copy, not the child's";
    // The link runs both ways on the copy: its holder names the new entity, while the template's
    // holder still has no owner.
    EXPECT_EQ(entity->sceneObject->GetComponent<EntityComponent>()->owner(), entity);
}

TEST_F(GameFunctionTest, DefaultSpawnSceneObjectCopiesUnderTheParent) {
    Halden::SceneObject* parent = scene.CreateObject("VFX_Parent");
    parent->transform().SetPosition({10, 0, 0});
    Halden::SceneObject* original = scene.CreateObject("Puff");
    original->transform().SetLocalPosition({0, 1, 0});

    GameFunction functions;
    Halden::SceneObject* copy = functions.onSpawnSceneObjectFromPool(original, &parent->transform());
    ASSERT_NE(copy, original);
    EXPECT_EQ(copy->name(), "Puff");
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    // The copy keeps its local position and not its place in the world: (0, 1, 0) under a parent
    // at (10, 0, 0) gives (10, 1, 0).
    EXPECT_EQ(copy->transform().position(), glm::vec3(10, 1, 0));

    // Without a parent the copy becomes a root object in the original's scene.
    Halden::SceneObject* root = GameFunction::DefaultSpawnSceneObject(original, nullptr);
    EXPECT_EQ(root->transform().parent(), nullptr);
    EXPECT_EQ(root->scene(), &scene);
}
