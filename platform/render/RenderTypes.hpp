#pragma once

namespace Halden {

// Registers the authored fields of MeshRenderer, Material, SpriteDisplay,
// ParticleSystem and Camera; calling it again does nothing.
void RegisterRenderTypes();

}  // namespace Halden
