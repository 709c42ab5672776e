/*
 * Keeps the systems' virtual destructor in one source file.
 */
#include "framework/systems/AGameSystem.hpp"

namespace Orvane {

AGameSystem::~AGameSystem() = default;

}  // namespace Orvane
