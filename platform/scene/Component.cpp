#include "platform/scene/Component.hpp"

#include "platform/scene/SceneObject.hpp"

namespace Halden {

Transform* Component::transform() const {
    return sceneObject_ != nullptr ? &sceneObject_->transform() : nullptr;
}

}  // namespace Halden
