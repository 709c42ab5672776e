#include "framework/ecs/IComponent.hpp"

namespace Orvane {

IComponent::~IComponent() = default;

}  // namespace Orvane
