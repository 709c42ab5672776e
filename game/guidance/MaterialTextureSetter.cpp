/*
 * Sets the base texture on a single renderer, and does nothing when no renderer is assigned.
 */
#include "game/guidance/MaterialTextureSetter.hpp"

#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace Ploma {

void MaterialTextureSetter::Invoke() {
    static const int BASE_TEXTURE = Halden::Material::PropertyToID("_BaseTexture");
    if (mr != nullptr) {
        mr->SetTexture(BASE_TEXTURE, targetTexture2D);
    }
}

}  // namespace Ploma
