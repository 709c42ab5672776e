#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Scene.hpp"
#include "platform/scene/TransformWatch.hpp"

namespace Halden {

class MeshRenderer;
class SpriteDisplay;
class ParticleSystem;
class Camera;
class Mesh;
class Material;

// A listed mesh renderer as drawing reads it: its world bounds kept from the
// last refresh until the renderer's transform moves, and what to draw with.
// The world matrix sits in the bucket's models, apart, as only what is in
// view needs it.
struct MeshDraw {
    glm::vec4 bounds{0.0f};  // world bounding sphere: centre, radius
    const Material* material = nullptr;
    bool stale = true;  // bounds and model wait for a refresh
};

// The listed renderers of one mesh side by side, so that drawing walks one
// array per mesh instead of following a pointer per renderer.
struct MeshDrawBucket {
    const Mesh* mesh = nullptr;
    glm::vec4 localBounds{0.0f};  // the mesh's bounding sphere: centre, radius
    std::vector<MeshDraw> draws;
    std::vector<glm::mat4> models;  // each entry's world matrix, in the same order
    // Each entry's slot, in the same order; a slot watches its renderer's transform.
    std::vector<TransformWatch*> slots;
};

class RenderList : public SceneService {
public:
    explicit RenderList(Scene& scene);
    RenderList(const RenderList&) = delete;
    RenderList& operator=(const RenderList&) = delete;
    ~RenderList() override;

    const std::vector<MeshRenderer*>& meshRenderers() const { return meshRenderers_; }
    const std::vector<SpriteDisplay*>& sprites() const { return sprites_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_; }
    // The listed mesh renderers by mesh (a renderer without a mesh is in none).
    // Mutable for drawing, which refreshes stale entries in place.
    std::vector<MeshDrawBucket>& meshBuckets() { return meshBuckets_; }
    // Brings a stale entry's matrix and bounds up to date with its transform.
    static void Refresh(MeshDrawBucket& bucket, std::size_t index);
    // The first listed camera marked as main; nullptr when there is none.
    Camera* mainCamera() const;

    // Where a listed component sits, so that leaving the list is quick. A copy
    // of a component is not listed.
    // A mesh renderer's slot also watches its transform, so that its entry
    // goes stale when it moves.
    class Slot : public TransformWatch {
    public:
        Slot() = default;
        Slot(const Slot& other) : TransformWatch(other) {}
        // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): it copies nothing
        Slot& operator=(const Slot&) { return *this; }
        ~Slot() override = default;
        bool listed() const { return list_ != nullptr; }
        RenderList* list() const { return list_; }

    protected:
        void OnTransformMoved() override;

    private:
        friend class RenderList;
        RenderList* list_ = nullptr;
        int index_ = -1;
        int bucket_ = -1;  // mesh renderers: where the entry is, when it has a mesh
        int draw_ = -1;
    };

    void Add(MeshRenderer* renderer, Slot& slot);
    void Remove(MeshRenderer* renderer, Slot& slot);
    // A listed renderer's mesh or material changed.
    void MeshChanged(MeshRenderer* renderer, Slot& slot);
    void MaterialChanged(MeshRenderer* renderer, Slot& slot);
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

    void AddDraw(MeshRenderer* renderer, Slot& slot);
    void RemoveDraw(Slot& slot);

    std::vector<MeshDrawBucket> meshBuckets_;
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
