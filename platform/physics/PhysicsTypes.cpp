#include "platform/physics/PhysicsTypes.hpp"

#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/scene/SceneCodecs.hpp"

namespace Halden {
namespace {

// The fields every collider shape shares; they are members of the base, so
// the member pointers are named with the shape's type explicitly.
template <class T>
TypeBuilder<T, Component> RegisterCollider(const char* name) {
    auto builder = TypeRegistry::Instance().Register<T, Component>(name);
    builder.template Field<bool>("isTrigger", &Collider::isTrigger);
    builder.template Field<glm::vec3>("center", &Collider::center);
    return builder;
}

}  // namespace

void RegisterPhysicsTypes() {
    TypeRegistry::Instance()
        .Register<Rigidbody, Component>("Rigidbody")
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("mass", &Rigidbody::mass);
    RegisterCollider<BoxCollider>("BoxCollider").Field("size", &BoxCollider::size);
    RegisterCollider<SphereCollider>("SphereCollider").Field("radius", &SphereCollider::radius);
}

}  // namespace Halden
