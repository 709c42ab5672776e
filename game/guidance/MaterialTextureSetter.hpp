#pragma once
#include "platform/scene/Component.hpp"

namespace Halden {
class MeshRenderer;
class Texture;
}  // namespace Halden

namespace Ploma {

// Gives one renderer's own material an authored base texture when an
// authored callback invokes it ("MaterialTextureSetter.Invoke").
class MaterialTextureSetter : public Halden::ComponentBase<MaterialTextureSetter> {
public:
    Halden::MeshRenderer* mr = nullptr;
    const Halden::Texture* targetTexture2D = nullptr;

    void Invoke();
};

}  // namespace Ploma
