/*
 * Defines the defaulted constructor and destructor of GameEvent out of line.
 */
#include "framework/GameEvent.hpp"

namespace Orvane {

GameEvent::GameEvent() = default;
GameEvent::~GameEvent() = default;

}  // namespace Orvane
