/*
 * Gives the AGameSystem destructor its single definition, outside the header.
 */
#include "framework/AGameSystem.hpp"

namespace Orvane {

AGameSystem::~AGameSystem() = default;

}  // namespace Orvane
