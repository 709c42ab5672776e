/*
 * Registers CropData as an asset type, pairing a text key with each authored field; the file holds
 * no other behaviour.
 */
#include "game/records/CropData.hpp"

#include "framework/ecs/EntityComponent.hpp"
#include "platform/render/Texture.hpp"
#include "platform/scene/SceneCodecs.hpp"

namespace Ploma {

// Being a static member lets this take the addresses of private fields such as cropName, which a
// free function could not do.
void CropData::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<CropData, Halden::Asset>("CropData")
        .Field("cropName", &CropData::cropName)
        .Field("blueprint", &CropData::blueprint)
        .Field("price", &CropData::price)
        .Field("nearRadius", &CropData::nearRadius)
        .Field("growDuration", &CropData::growDuration)
        .Field("fillCountPerCrate", &CropData::fillCountPerCrate)
        .Field("harvestedCropModel", &CropData::harvestedCropModel)
        .Field("crateColor", &CropData::crateColor)
        .Field("harvestBurstVFX", &CropData::harvestBurstVFX)
        .Field("harvestConstantVFX", &CropData::harvestConstantVFX)
        .Field("meterColor", &CropData::meterColor)
        .Field("icon", &CropData::icon);
}

}  // namespace Ploma
