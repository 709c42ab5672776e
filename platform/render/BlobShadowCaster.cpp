#include "platform/render/BlobShadowCaster.hpp"

#include <algorithm>

#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Halden {

BlobShadowCaster::~BlobShadowCaster() {
    OnDisable();
}

void BlobShadowCaster::OnEnable() {
    if (!listed_ && sceneObject()->scene() != nullptr) {
        sceneObject()->scene()->Service<BlobShadowCasterList>().shadows.push_back(this);
        listed_ = true;
    }
}

void BlobShadowCaster::OnDisable() {
    if (!listed_) {
        return;
    }
    listed_ = false;
    if (auto* list = sceneObject()->scene()->FindService<BlobShadowCasterList>()) {
        std::erase(list->shadows, this);
    }
}

void RegisterBlobShadowCasterType() {
    TypeRegistry::Instance()
        .Register<BlobShadowCaster, Component>("BlobShadowCaster")
        .Field("radius", &BlobShadowCaster::radius)
        .Field("opacity", &BlobShadowCaster::opacity);
}

}  // namespace Halden
