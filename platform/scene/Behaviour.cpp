#include "platform/scene/Behaviour.hpp"

#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Halden {

Behaviour::Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

Behaviour& Behaviour::operator=(const Behaviour& other) {
    Component::operator=(other);
    enabled_ = other.enabled_;
    return *this;
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (sceneObject() != nullptr && sceneObject()->scene() != nullptr) {
        sceneObject()->scene()->OnActiveChanged(sceneObject());
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && sceneObject() != nullptr && sceneObject()->activeInHierarchy();
}

}  // namespace Halden
