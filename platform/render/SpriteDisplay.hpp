#pragma once
#include <glm/glm.hpp>

#include "platform/render/EnabledField.hpp"
#include "platform/render/RenderList.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Component.hpp"

namespace Halden {

class Camera;
class Texture;

enum class SpriteFacing {
    Up,      // lies in the object's X/Z plane, its top towards the object's +Z
    Camera,  // always turned to the camera, at the object's position
};

// A 2D image shown in the world on a quad (a plot border's crop icon), tinted
// by a colour.
class SpriteDisplay : public ComponentBase<SpriteDisplay, Behaviour> {
public:
    SpriteDisplay() = default;
    SpriteDisplay(const SpriteDisplay&) = default;
    SpriteDisplay& operator=(const SpriteDisplay&) = delete;
    ~SpriteDisplay() override;

    const Texture* sprite() const { return sprite_; }
    void SetSprite(const Texture* sprite) { sprite_ = sprite; }
    const glm::vec4& color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }

    glm::vec2 size{1.0f, 1.0f};  // world units before the object's scale
    SpriteFacing facing = SpriteFacing::Up;

    // Places the library's "Quad" mesh for drawing; `camera` is needed only
    // for sprites that face the camera.
    glm::mat4 QuadToWorld(const Camera* camera) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterRenderTypes();

    const Texture* sprite_ = nullptr;
    glm::vec4 color_{1.0f};
    EnabledField enabledField_{this};
    RenderList::Slot slot_;
};

}  // namespace Halden
