#pragma once
#include <vector>

#include "platform/scene/Scene.hpp"

namespace Halden {

class MeshRenderer;
class SpriteDisplay;
class ParticleSystem;
class Camera;

// What a backend draws, per scene: the renderers, sprites, particle systems
// and cameras that are active and enabled, kept up to date by the components
// themselves as they are enabled and disabled, so drawing never walks the
// scene. Order of renderers, sprites and particle systems is unspecified;
// cameras keep the order in which they were enabled.
class RenderList : public SceneService {
public:
    explicit RenderList(Scene& scene);
    RenderList(const RenderList&) = delete;
    RenderList& operator=(const RenderList&) = delete;
    ~RenderList() override;

    const std::vector<MeshRenderer*>& meshRenderers() const { return meshRenderers_; }
    const std::vector<SpriteDisplay*>& sprites() const { return sprites_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    // The first listed camera marked as main; nullptr when there is none.
    Camera* mainCamera() const;

    // Where a listed component sits, so that leaving the list is quick. A copy
    // of a component is not listed.
    class Slot {
    public:
        Slot() = default;
        Slot(const Slot&) {}
        // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): it copies nothing
        Slot& operator=(const Slot&) { return *this; }
        bool listed() const { return list_ != nullptr; }
        RenderList* list() const { return list_; }

    private:
        friend class RenderList;
        RenderList* list_ = nullptr;
        int index_ = -1;
    };

    void Add(MeshRenderer* renderer, Slot& slot);
    void Remove(MeshRenderer* renderer, Slot& slot);
    void Add(SpriteDisplay* sprite, Slot& slot);
    void Remove(SpriteDisplay* sprite, Slot& slot);
    void Add(ParticleSystem* system, Slot& slot);
    void Remove(ParticleSystem* system, Slot& slot);
    void Add(Camera* camera, Slot& slot);
    void Remove(Camera* camera, Slot& slot);

private:
    // Each list has the slots of its items beside it, in the same order.
    template <class T>
    void Insert(std::vector<T*>& list, std::vector<Slot*>& slots, T* item, Slot& slot);
    template <class T>
    void Erase(std::vector<T*>& list, std::vector<Slot*>& slots, Slot& slot, bool keepOrder);

    std::vector<MeshRenderer*> meshRenderers_;
    std::vector<SpriteDisplay*> sprites_;
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<Camera*> cameras_;
    std::vector<Slot*> meshRendererSlots_;
    std::vector<Slot*> spriteSlots_;
    std::vector<Slot*> particleSystemSlots_;
    std::vector<Slot*> cameraSlots_;
};

}  // namespace Halden
