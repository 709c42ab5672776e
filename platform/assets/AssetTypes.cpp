/*
 * Registers ResourcesData under its own name, with Asset as its base type.
 */
#include "platform/assets/AssetTypes.hpp"

#include "platform/assets/ResourcesData.hpp"
#include "platform/scene/SceneCodecs.hpp"

namespace Halden {

void RegisterAssetTypes() {
    TypeRegistry::Instance().Register<ResourcesData, Asset>("ResourcesData");
}

}  // namespace Halden
