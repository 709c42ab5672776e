/*
 * Keeps a scene's mesh renderers, sprites, particle systems and cameras in flat lists, and groups
 * the renderers' draws into one bucket per mesh. Each component's Slot records where its entries
 * are, so removal needs no search. The vectors of a list or bucket run in parallel: they must
 * change together, and a slot must be corrected whenever its entry moves. A transform move only
 * marks the draw stale; Refresh does the matrix and bounds work.
 */
#include "platform/render/RenderList.hpp"

#include <algorithm>

#include "platform/base/Check.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Halden {

RenderList::RenderList(Scene& scene) {
    (void)scene;
}

RenderList::~RenderList() {
    // Components outliving the list (never in a scene's normal teardown) must
    // not point back at it.
    for (auto* slots : {&meshRendererSlots_, &spriteSlots_, &particleSystemSlots_, &cameraSlots_}) {
        for (Slot* slot : *slots) {
            slot->list_ = nullptr;
            slot->index_ = -1;
            slot->bucket_ = -1;
            slot->draw_ = -1;
        }
    }
}

// The first camera flagged isMain wins, in the order the cameras were added.
Camera* RenderList::mainCamera() const {
    for (Camera* camera : cameras_) {
        if (camera->isMain) {
            return camera;
        }
    }
    return nullptr;
}

// Adding twice to the same list does nothing. The slot's index is taken before the push, so it
// equals the new entry's position.
template <class T>
void RenderList::Insert(std::vector<T*>& list, std::vector<Slot*>& slots, T* item, Slot& slot) {
    if (slot.list_ == this) {
        return;
    }
    Check(slot.list_ == nullptr, "RenderList: a component is listed in another scene");
    slot.list_ = this;
    slot.index_ = static_cast<int>(list.size());
    list.push_back(item);
    slots.push_back(&slot);
}

// With keepOrder the later entries shift down and are renumbered, at a cost that grows with the
// list. Otherwise the last entry fills the gap at constant cost, and the order changes.
template <class T>
void RenderList::Erase(std::vector<T*>& list, std::vector<Slot*>& slots, Slot& slot, bool keepOrder) {
    if (slot.list_ != this) {
        return;
    }
    const auto index = static_cast<std::size_t>(slot.index_);
    Check(index < list.size() && slots[index] == &slot, "RenderList: a listed component lost its place");
    if (keepOrder) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(index));
        for (std::size_t i = index; i < slots.size(); ++i) {
            slots[i]->index_ = static_cast<int>(i);
        }
    } else {
        list[index] = list.back();
        slots[index] = slots.back();
        // The moved entry's slot must learn its new place: erasing index 1 of 4 moves entry 3 to
        // index 1. When the erased entry is itself the last, this writes to its own slot, which is
        // reset below.
        slots[index]->index_ = static_cast<int>(index);
        list.pop_back();
        slots.pop_back();
    }
    slot.list_ = nullptr;
    slot.index_ = -1;
}

// Only sets a flag, so several moves before the next Refresh cost a single recomputation. A slot
// without a draw entry is ignored.
void RenderList::Slot::OnTransformMoved() {
    if (list_ != nullptr && bucket_ >= 0) {
        list_->meshBuckets_[static_cast<std::size_t>(bucket_)].draws[static_cast<std::size_t>(draw_)].stale =
            true;
    }
}

void RenderList::Refresh(MeshDrawBucket& bucket, std::size_t index) {
    MeshDraw& draw = bucket.draws[index];
    const glm::mat4 model = bucket.slots[index]->watched()->localToWorldMatrix();
    bucket.models[index] = model;
    const glm::vec3 centre = glm::vec3(model * glm::vec4(glm::vec3(bucket.localBounds), 1.0f));
    // The longest model axis scales the radius, so the sphere still covers a mesh that is rotated
    // and unevenly scaled. A scale of (1, 3, 2) turns a radius of 0.5 into 1.5.
    const float stretch = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                    glm::length(glm::vec3(model[2]))});
    draw.bounds = glm::vec4(centre, bucket.localBounds.w * stretch);
    draw.stale = false;
}

void RenderList::AddDraw(MeshRenderer* renderer, Slot& slot) {
    const Mesh* mesh = renderer->mesh();
    if (mesh == nullptr) {
        return;
    }
    auto it = std::find_if(meshBuckets_.begin(), meshBuckets_.end(),
                           [mesh](const MeshDrawBucket& b) { return b.mesh == mesh; });
    if (it == meshBuckets_.end()) {
        MeshDrawBucket bucket;
        bucket.mesh = mesh;
        if (!mesh->positions.empty()) {
            const glm::vec3 lo = mesh->boundsMin();
            const glm::vec3 hi = mesh->boundsMax();
            // A sphere around the bounding box: its centre in xyz and half the diagonal in w. A
            // 1x1x1 box gives a radius of about 0.866.
            bucket.localBounds = glm::vec4(0.5f * (lo + hi), 0.5f * glm::length(hi - lo));
        }
        meshBuckets_.push_back(std::move(bucket));
        it = meshBuckets_.end() - 1;
    }
    MeshDraw draw;
    draw.material = renderer->renderMaterial();
    slot.bucket_ = static_cast<int>(it - meshBuckets_.begin());
    slot.draw_ = static_cast<int>(it->draws.size());
    it->draws.push_back(draw);
    // The identity only holds the place until Refresh writes the real matrix.
    it->models.emplace_back(1.0f);
    it->slots.push_back(&slot);
    renderer->transform()->AddWatch(&slot);
}

void RenderList::RemoveDraw(Slot& slot) {
    // A renderer without a mesh is listed but has no draw entry, so there is nothing to undo.
    if (slot.bucket_ < 0) {
        return;
    }
    if (Transform* watched = slot.watched()) {
        watched->RemoveWatch(&slot);
    }
    MeshDrawBucket& bucket = meshBuckets_[static_cast<std::size_t>(slot.bucket_)];
    const auto index = static_cast<std::size_t>(slot.draw_);
    Check(index < bucket.draws.size() && bucket.slots[index] == &slot,
          "RenderList: a listed renderer lost its draw entry");
    // The last draw fills the gap in all three vectors, and its slot is pointed at the new index.
    // Removing the last draw needs no move.
    if (index + 1 != bucket.draws.size()) {
        bucket.draws[index] = bucket.draws.back();
        bucket.models[index] = bucket.models.back();
        bucket.slots[index] = bucket.slots.back();
        static_cast<Slot*>(bucket.slots[index])->draw_ = static_cast<int>(index);
    }
    bucket.draws.pop_back();
    bucket.models.pop_back();
    bucket.slots.pop_back();
    // The bucket stays even when it is now empty, because erasing it would shift the bucket
    // indices held by other slots.
    slot.bucket_ = -1;
    slot.draw_ = -1;
}

void RenderList::Add(MeshRenderer* renderer, Slot& slot) {
    if (slot.list_ == this) {
        return;
    }
    Insert(meshRenderers_, meshRendererSlots_, renderer, slot);
    AddDraw(renderer, slot);
}
void RenderList::Remove(MeshRenderer*, Slot& slot) {
    if (slot.list_ != this) {
        return;
    }
    RemoveDraw(slot);
    Erase(meshRenderers_, meshRendererSlots_, slot, false);
}
void RenderList::MeshChanged(MeshRenderer* renderer, Slot& slot) {
    if (slot.list_ != this) {
        return;
    }
    // The draw moves to the new mesh's bucket, while the renderer keeps its place in the flat
    // list. A null mesh leaves it listed without a draw until a later change.
    RemoveDraw(slot);
    AddDraw(renderer, slot);
}
void RenderList::MaterialChanged(MeshRenderer* renderer, Slot& slot) {
    // Without a draw entry there is nothing to update; AddDraw reads the current material when a
    // mesh arrives.
    if (slot.list_ != this || slot.bucket_ < 0) {
        return;
    }
    meshBuckets_[static_cast<std::size_t>(slot.bucket_)]
        .draws[static_cast<std::size_t>(slot.draw_)]
        .material = renderer->renderMaterial();
}
void RenderList::Add(SpriteDisplay* sprite, Slot& slot) {
    Insert(sprites_, spriteSlots_, sprite, slot);
}
void RenderList::Remove(SpriteDisplay*, Slot& slot) {
    Erase(sprites_, spriteSlots_, slot, false);
}
void RenderList::Add(ParticleSystem* system, Slot& slot) {
    Insert(particleSystems_, particleSystemSlots_, system, slot);
}
void RenderList::Remove(ParticleSystem*, Slot& slot) {
    Erase(particleSystems_, particleSystemSlots_, slot, false);
}
void RenderList::Add(Camera* camera, Slot& slot) {
    Insert(cameras_, cameraSlots_, camera, slot);
}
void RenderList::Remove(Camera*, Slot& slot) {
    // Cameras keep their order because mainCamera depends on it; the other lists can afford the
    // cheaper swap.
    Erase(cameras_, cameraSlots_, slot, true);
}

}  // namespace Halden
