#pragma once

#include <filesystem>

namespace Halden {

// The assets folder the player or a test named in $PLOMA_ASSETS, else
// `fallback`. An empty variable counts as unset.
std::filesystem::path AssetRootOr(std::filesystem::path fallback);

}  // namespace Halden
