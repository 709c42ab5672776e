#pragma once
#include <vector>

#include "platform/scene/Component.hpp"

namespace Halden {
class MeshRenderer;
}  // namespace Halden

namespace Ploma {

// Writes an authored ambient level into each listed renderer's own material
// when an authored callback invokes it ("MaterialAmbientSetter.Invoke").
class MaterialAmbientSetter : public Halden::ComponentBase<MaterialAmbientSetter> {
public:
    std::vector<Halden::MeshRenderer*> mrs;
    float targetAmbient = 0.0f;

    void Invoke();
};

}  // namespace Ploma
