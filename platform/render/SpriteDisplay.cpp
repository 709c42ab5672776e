/*
 * Keeps a sprite in its scene's RenderList while it is enabled and works out the matrix that
 * places its quad. The destructor leaves the list too, so the list isn't left with a dangling
 * pointer when a sprite dies while enabled.
 */
#include "platform/render/SpriteDisplay.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Camera.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Halden {

SpriteDisplay::~SpriteDisplay() {
    if (slot_.listed()) {
        slot_.list()->Remove(this, slot_);
    }
}

glm::mat4 SpriteDisplay::QuadToWorld(const Camera* camera) const {
    const Transform& t = *transform();
    // Only position and scale are taken from the object here; its rotation gives way to the
    // camera's. Without a camera the sprite is laid flat like the other kind.
    if (facing == SpriteFacing::Camera && camera != nullptr) {
        const glm::vec3 scale = t.lossyScale();
        return glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(camera->viewRotation()) *
               glm::scale(glm::mat4(1.0f), glm::vec3(size.x * scale.x, size.y * scale.y, 1.0f));
    }
    // The quad faces -Z; a quarter turn about X lays it face up.
    const glm::mat4 layDown = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));
    return t.localToWorldMatrix() * layDown * glm::scale(glm::mat4(1.0f), glm::vec3(size, 1.0f));
}

void SpriteDisplay::OnEnable() {
    sceneObject()->scene()->Service<RenderList>().Add(this, slot_);
}

void SpriteDisplay::OnDisable() {
    if (slot_.listed()) {
        slot_.list()->Remove(this, slot_);
    }
}

}  // namespace Halden
