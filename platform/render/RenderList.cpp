#include "platform/render/RenderList.hpp"

#include "platform/base/Check.hpp"
#include "platform/render/Camera.hpp"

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
        }
    }
}

Camera* RenderList::mainCamera() const {
    for (Camera* camera : cameras_) {
        if (camera->isMain) {
            return camera;
        }
    }
    return nullptr;
}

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
        slots[index]->index_ = static_cast<int>(index);
        list.pop_back();
        slots.pop_back();
    }
    slot.list_ = nullptr;
    slot.index_ = -1;
}

void RenderList::Add(MeshRenderer* renderer, Slot& slot) {
    Insert(meshRenderers_, meshRendererSlots_, renderer, slot);
}
void RenderList::Remove(MeshRenderer*, Slot& slot) {
    Erase(meshRenderers_, meshRendererSlots_, slot, false);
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
    Erase(cameras_, cameraSlots_, slot, true);
}

}  // namespace Halden
