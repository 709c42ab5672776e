/*
 * Keeps a scene-wide list of enabled blob shadow casters that can be left in constant time. Each
 * caster remembers its own position in the list, so that index and the listed flag must change
 * together with the list.
 */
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
        sceneObject()->scene()->Service<BlobShadowCasterList>().Add(this);
    }
}

void BlobShadowCaster::OnDisable() {
    if (!listed_) {
        return;
    }
    if (auto* list = sceneObject()->scene()->FindService<BlobShadowCasterList>()) {
        list->Remove(this);
    }
    listed_ = false;
}

void BlobShadowCasterList::Add(BlobShadowCaster* shadow) {
    shadow->index_ = shadows.size();
    shadow->listed_ = true;
    shadows.push_back(shadow);
}

// With A, B, C, D listed, removing B at index 1 moves D there and sets D's index to 1, giving A,
// D, C. A caster not found at its recorded index is left alone.
void BlobShadowCasterList::Remove(BlobShadowCaster* shadow) {
    const std::size_t at = shadow->index_;
    if (at >= shadows.size() || shadows[at] != shadow) {
        return;
    }
    shadows[at] = shadows.back();
    shadows[at]->index_ = at;
    shadows.pop_back();
    shadow->listed_ = false;
}

void RegisterBlobShadowCasterType() {
    TypeRegistry::Instance()
        .Register<BlobShadowCaster, Component>("BlobShadowCaster")
        .Field("radius", &BlobShadowCaster::radius)
        .Field("opacity", &BlobShadowCaster::opacity);
}

}  // namespace Halden
