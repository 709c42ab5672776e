/*
 * Creates physics components by their type name, fills them from JSON through the type registry
 * and checks the values that arrive. Registration has to come first, since both the lookup by name
 * and the field list come from the registry.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsTypes.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/reflect/TypeBuilder.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/scene/SceneLoadContext.hpp"

using namespace Halden;

namespace {

// The JSON used here holds plain values and no references to objects or assets, so a context that
// resolves everything to null is enough.
struct NoReferences : SceneLoadContext {
    NoReferences() : SceneLoadContext("test.scene.json") {}
    SceneObject* ResolveObject(std::string_view) override { return nullptr; }
    Asset* ResolveAsset(std::type_index, std::string_view) override { return nullptr; }
};

// The name picks what is created, while T picks the field list and the final cast, so the two must
// denote the same type.
template <class T>
std::unique_ptr<T> Read(const char* type, const char* json) {
    auto component = TypeRegistry::Instance().Create<Component>(type);
    EXPECT_NE(component, nullptr) << type;
    NoReferences ctx;
    TypeRegistry::Instance().ReadFields(TypeRegistry::Instance().Get<T>(), component.get(),
                                        nlohmann::json::parse(json), ctx);
    return std::unique_ptr<T>(dynamic_cast<T*>(component.release()));
}

}  // namespace

TEST(PhysicsTypes, AuthoredFieldsReadIntoTheComponents) {
    RegisterPhysicsTypes();
    RegisterPhysicsTypes();  // a second call changes nothing

    auto box =
        Read<BoxCollider>("BoxCollider", R"({"isTrigger": true, "center": [0, 1, 0], "size": [2, 3, 4]})");
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(box->center, glm::vec3(0, 1, 0));
    EXPECT_EQ(box->size, glm::vec3(2, 3, 4));

    auto sphere =
        Read<SphereCollider>("SphereCollider", R"({"isTrigger": false, "center": [1, 0, 0], "radius": 2})");
    EXPECT_FALSE(sphere->isTrigger);
    EXPECT_EQ(sphere->center, glm::vec3(1, 0, 0));
    EXPECT_EQ(sphere->radius, 2.0f);

    auto body = Read<Rigidbody>("Rigidbody", R"({"isKinematic": true, "mass": 50})");
    EXPECT_TRUE(body->isKinematic);
    EXPECT_EQ(body->mass, 50.0f);

    // Matches the three keys in the box's JSON above; fields appended by the second registration
    // would raise the count.
    EXPECT_EQ(TypeRegistry::Instance().Get<BoxCollider>().fields.size(), 3u);
}
