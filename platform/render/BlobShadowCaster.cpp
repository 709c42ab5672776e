/*
 * Enabled shadow casters are kept in a per-scene list of two parallel vectors, the casters and
 * what is needed to draw them. Enabling adds a caster and watches its transform; a move only marks
 * its spot stale, and Refresh recomputes the spot and clears the mark. Disabling or destroying the
 * caster takes it out again.
 */
#include "platform/render/BlobShadowCaster.hpp"

#include <algorithm>

#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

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

void BlobShadowCaster::Watch::OnTransformMoved() {
    if (caster_->listed_ && caster_->list_ != nullptr) {
        caster_->list_->spots[caster_->index_].stale = true;
    }
}

// The index is taken before the push, so it names the slot about to be filled. The new spot starts
// stale, so its default values count as out of date until the first Refresh.
void BlobShadowCasterList::Add(BlobShadowCaster* shadow) {
    shadow->index_ = shadows.size();
    shadow->listed_ = true;
    shadow->list_ = this;
    shadows.push_back(shadow);
    spots.push_back({});
    shadow->transform()->AddWatch(&shadow->watch_);
}

void BlobShadowCasterList::Refresh(std::size_t index) {
    const BlobShadowCaster* shadow = shadows[index];
    const Transform* t = shadow->transform();
    const glm::vec3 p = t->position();
    const glm::vec3 s = t->lossyScale();
    BlobShadowSpot& spot = spots[index];
    spot.ground = {p.x, p.z};
    spot.radius = shadow->radius * std::max(s.x, s.z);
    spot.opacity = shadow->opacity;
    // The shadow is drawn on a square as wide as the disc: its corners are
    // the farthest it reaches.
    spot.reach = 1.5f * spot.radius + 0.05f;
    spot.stale = false;
}

void BlobShadowCasterList::Remove(BlobShadowCaster* shadow) {
    const std::size_t at = shadow->index_;
    if (at >= shadows.size() || shadows[at] != shadow) {
        return;
    }
    // With five casters, removing index 1 moves the one at 4 into 1 and corrects its index_, which
    // its watch uses to find its spot. Removing the last one just assigns it to itself before the
    // pop.
    shadows[at] = shadows.back();
    spots[at] = spots.back();
    shadows[at]->index_ = at;
    shadows.pop_back();
    spots.pop_back();
    shadow->listed_ = false;
    shadow->list_ = nullptr;
    if (Transform* watched = shadow->watch_.watched()) {
        watched->RemoveWatch(&shadow->watch_);
    }
}

void RegisterBlobShadowCasterType() {
    TypeRegistry::Instance()
        .Register<BlobShadowCaster, Component>("BlobShadowCaster")
        .Field("radius", &BlobShadowCaster::radius)
        .Field("opacity", &BlobShadowCaster::opacity);
}

}  // namespace Halden
