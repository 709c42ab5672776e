/*
 * Builds and destroys the bus's many fields here, not in includers.
 */
#include "framework/bus/GameEvent.hpp"

namespace Orvane {

GameEvent::GameEvent() = default;
GameEvent::~GameEvent() = default;

}  // namespace Orvane
