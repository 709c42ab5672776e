/*
 * Chooses the assets folder afresh on each call, without checking that the chosen path exists.
 */
#include "platform/base/AssetRoot.hpp"

#include <cstdlib>

namespace Halden {

std::filesystem::path AssetRootOr(std::filesystem::path fallback) {
    const char* fromEnvironment = std::getenv("PLOMA_ASSETS");
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') {
        return fromEnvironment;
    }
    return fallback;
}

}  // namespace Halden
