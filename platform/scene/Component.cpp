/*
 * Reaches the transform through the owning object, giving null while detached, and leaves
 * reference rewiring to the type registry.
 */
#include "platform/scene/Component.hpp"

#include "platform/reflect/TypeRegistry.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Halden {

Transform* Component::transform() const {
    return sceneObject_ != nullptr ? &sceneObject_->transform() : nullptr;
}

void Component::RemapReferences(const CloneMap& map) {
    TypeRegistry::Instance().RemapReferences<Component>(*this, map);
}

}  // namespace Halden
