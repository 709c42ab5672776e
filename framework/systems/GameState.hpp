#pragma once

namespace Orvane {

// Scene-wide state handed to every system; empty so far.
class GameState {};

}  // namespace Orvane
