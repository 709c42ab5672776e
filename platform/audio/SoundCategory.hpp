#pragma once

namespace Halden {

// Which of the player's switches a sound obeys: effects and ambience follow
// "sound", music follows "music".
enum class SoundCategory {
    Effect,
    Ambient,
    Music,
};

}  // namespace Halden
