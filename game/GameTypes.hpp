#pragma once

namespace Ploma {

// Makes every type the game authors or registers known: the engine's
// components and assets, the game's records, assets and behaviours in the
// type registry, and the game's component and group lists for the entity
// registry (in their fixed registration order). Idempotent; call once at
// start-up before the first scene loads (tests call it before building one).
void InstallGameTypes();

}  // namespace Ploma
