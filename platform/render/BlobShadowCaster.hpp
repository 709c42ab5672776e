#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/TransformWatch.hpp"

namespace Halden {

class BlobShadowCasterList;

// A soft round shadow on the ground under an object: cheap, friendly, and
// readable from the high camera, where real shadows would cost far more.
class BlobShadowCaster : public ComponentBase<BlobShadowCaster, Behaviour> {
public:
    BlobShadowCaster() = default;
    BlobShadowCaster(const BlobShadowCaster& other)
        : ComponentBase(other), radius(other.radius), opacity(other.opacity) {}
    BlobShadowCaster& operator=(const BlobShadowCaster&) = delete;
    ~BlobShadowCaster() override;

    float radius = 1.0f;  // world units before the object's scale
    float opacity = 0.35f;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class BlobShadowCasterList;
    // Marks the listed spot stale when the object moves.
    class Watch : public TransformWatch {
    public:
        explicit Watch(BlobShadowCaster* caster) : caster_(caster) {}
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;
        ~Watch() override = default;

    protected:
        void OnTransformMoved() override;

    private:
        BlobShadowCaster* caster_;
    };

    bool listed_ = false;
    std::size_t index_ = 0;  // in the list's shadows, while listed
    BlobShadowCasterList* list_ = nullptr;
    Watch watch_{this};
};

// Where a listed shadow lies and how it looks, kept from its last refresh
// until its object moves, so drawing a field reads these and never the
// casters themselves. A caster's radius or opacity changed in play shows from
// its next move.
struct BlobShadowSpot {
    glm::vec2 ground{0.0f};  // x and z
    float radius = 1.0f;     // in the world: the caster's, times the larger of its world x and z scale
    float reach = 1.0f;      // how far it reaches as of the refresh, for the view test
    float opacity = 0.35f;
    bool stale = true;
};

// The scene's active blob shadows, so drawing never walks the scene. Their
// order is unspecified: leaving moves the last one into the gap, so a field
// of crops coming and going costs the same at any size.
class BlobShadowCasterList : public SceneService {
public:
    explicit BlobShadowCasterList(Scene&) {}
    std::vector<BlobShadowCaster*> shadows;
    std::vector<BlobShadowSpot> spots;  // one per shadow, in the same order

    // Brings a stale spot up to date with its object's placement.
    void Refresh(std::size_t index);

    void Add(BlobShadowCaster* shadow);
    void Remove(BlobShadowCaster* shadow);
};

void RegisterBlobShadowCasterType();

}  // namespace Halden
