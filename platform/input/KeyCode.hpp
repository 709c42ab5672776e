#pragma once

namespace Halden {

// Keys the game reads. Backends put these numbers into RawInputEvent::key;
// keys they cannot map are not delivered.
enum class KeyCode : int {
    None = 0,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Space,
    Return,
    Escape,
    W,
    A,
    S,
    D,
    Count,  // not a key: the size of per-key tables
};

}  // namespace Halden
