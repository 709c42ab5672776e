#pragma once
#include <vector>

#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Scene.hpp"

namespace Halden {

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
    bool listed_ = false;
    std::size_t index_ = 0;  // in the list's shadows, while listed
};

// The scene's active blob shadows, so drawing never walks the scene. Their
// order is unspecified: leaving moves the last one into the gap, so a field
// of crops coming and going costs the same at any size.
class BlobShadowCasterList : public SceneService {
public:
    explicit BlobShadowCasterList(Scene&) {}
    std::vector<BlobShadowCaster*> shadows;

    void Add(BlobShadowCaster* shadow);
    void Remove(BlobShadowCaster* shadow);
};

void RegisterBlobShadowCasterType();

}  // namespace Halden
