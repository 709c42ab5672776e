#pragma once

namespace Halden {

// Registers clips, the sound emitter and the "PlaySound" and "StopSound"
// callback operations (on the target's SoundEmitter).
void RegisterAudioTypes();

}  // namespace Halden
