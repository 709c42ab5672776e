/*
 * Writes one colour property across a list of renderers; null entries are skipped, so an empty
 * slot doesn't stop the rest.
 */
#include "game/guidance/MaterialColorSetter.hpp"

#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace Ploma {

void MaterialColorSetter::Invoke() {
    static const int COLOR = Halden::Material::PropertyToID("_Color");
    for (Halden::MeshRenderer* renderer : mrs) {
        if (renderer != nullptr) {
            renderer->SetColor(COLOR, targetColor);
        }
    }
}

}  // namespace Ploma
