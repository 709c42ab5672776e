#pragma once
#include <vector>

#include <glm/vec4.hpp>

#include "platform/scene/Component.hpp"

namespace Halden {
class MeshRenderer;
}  // namespace Halden

namespace Ploma {

// Tints each listed renderer's own material with an authored colour when an
// authored callback invokes it ("MaterialColorSetter.Invoke").
class MaterialColorSetter : public Halden::ComponentBase<MaterialColorSetter> {
public:
    std::vector<Halden::MeshRenderer*> mrs;
    glm::vec4 targetColor{1.0f, 1.0f, 1.0f, 1.0f};

    void Invoke();
};

}  // namespace Ploma
