/*
 * Writes one float shader property on a list of renderers, looking its id up once per run and
 * skipping null entries.
 */
#include "game/guidance/MaterialAmbientSetter.hpp"

#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace Ploma {

void MaterialAmbientSetter::Invoke() {
    static const int TRANS_AMBIENT = Halden::Material::PropertyToID("_TransAmbient");
    for (Halden::MeshRenderer* renderer : mrs) {
        if (renderer != nullptr) {
            renderer->SetFloat(TRANS_AMBIENT, targetAmbient);
        }
    }
}

}  // namespace Ploma
