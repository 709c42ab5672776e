/*
 * Gives the IComponent destructor its single definition, outside the header.
 */
#include "framework/IComponent.hpp"

namespace Orvane {

IComponent::~IComponent() = default;

}  // namespace Orvane
