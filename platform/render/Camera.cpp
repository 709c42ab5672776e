/*
 * Turns the camera's transform, field of view limits and screen size into view and projection
 * matrices, and converts between world points and pixels. Both matrices and both conversions go
 * through viewRotation and verticalFieldOfView, so picking agrees with what is drawn. Nothing is
 * cached: a change of screen or transform shows in the next call. Enabling lists the camera in the
 * scene's RenderList, where main() looks it up.
 */
#include "platform/render/Camera.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/base/Screen.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Halden {

// A camera still listed at destruction must leave, or the list would keep a pointer to a dead
// object.
Camera::~Camera() {
    if (slot_.listed()) {
        slot_.list()->Remove(this, slot_);
    }
}

Camera* Camera::main() {
    Scene* scene = Scene::Current();
    RenderList* list = scene != nullptr ? scene->FindService<RenderList>() : nullptr;
    return list != nullptr ? list->mainCamera() : nullptr;
}

float Camera::aspect() const {
    return Screen::height > 0 ? static_cast<float>(Screen::width) / static_cast<float>(Screen::height) : 1.0f;
}

float Camera::verticalFieldOfView() const {
    // The widest view that still shows the ground ahead, whatever the screen.
    constexpr float MAX_VERTICAL = 120.0f;
    // Width and height of the view scale by tangents of half angles, not by the angles: 60 degrees
    // vertical at aspect 0.5 gives about 32 horizontal, not 30.
    const auto horizontalOf = [a = aspect()](float vertical) {
        return glm::degrees(2.0f * std::atan(std::tan(glm::radians(vertical) * 0.5f) * a));
    };
    const auto verticalOf = [a = aspect()](float horizontal) {
        return glm::degrees(2.0f * std::atan(std::tan(glm::radians(horizontal) * 0.5f) / a));
    };
    float vertical = fieldOfView;
    if (maxHorizontalFieldOfView > 0.0f && horizontalOf(vertical) > maxHorizontalFieldOfView) {
        vertical = verticalOf(maxHorizontalFieldOfView);
    }
    // Tested after the maximum, so the minimum wins if the two conflict. At aspect 0.5, a minimum
    // of 50 raises a vertical 60 to about 86; the cap may leave a very narrow screen short of the
    // minimum.
    if (minHorizontalFieldOfView > 0.0f && horizontalOf(vertical) < minHorizontalFieldOfView) {
        vertical = std::min(verticalOf(minHorizontalFieldOfView), MAX_VERTICAL);
    }
    return vertical;
}

glm::quat Camera::viewRotation() const {
    glm::quat rotation = transform()->rotation();
    if (extraPitch != 0.0f) {
        rotation =
            glm::normalize(rotation * glm::angleAxis(glm::radians(extraPitch), glm::vec3(1.0f, 0.0f, 0.0f)));
    }
    // At 0.25 with a 60 degree view, below is 0.25 and the tilt is atan(0.5 * tan 30), about 16
    // degrees up.
    const float below = 0.5f - std::clamp(aimScreenHeight, 0.0f, 1.0f);
    if (below == 0.0f) {
        return rotation;
    }
    // The forward lies this far below the middle of the view; a positive
    // turn about X looks down, so the view turns the other way.
    const float tilt = std::atan(below * 2.0f * std::tan(glm::radians(verticalFieldOfView()) * 0.5f));
    return glm::normalize(rotation * glm::angleAxis(-tilt, glm::vec3(1.0f, 0.0f, 0.0f)));
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = *transform();
    // Scale does not belong in a view.
    return glm::mat4_cast(glm::conjugate(viewRotation())) * glm::translate(glm::mat4(1.0f), -t.position());
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(verticalFieldOfView()), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix() * view;
    // Keep points on the camera's plane finite.
    const float w = std::abs(clip.w) < 1e-6f ? std::copysign(1e-6f, clip.w) : clip.w;
    const float x = (clip.x / w * 0.5f + 0.5f) * static_cast<float>(Screen::width);
    const float y = (clip.y / w * 0.5f + 0.5f) * static_cast<float>(Screen::height);
    // The depth comes from view space, before the divide, so it stays in world units.
    return {x, y, view.z};
}

ScreenRay Camera::ScreenPointToRay(const glm::vec2& screen) const {
    const float ndcX = screen.x / static_cast<float>(Screen::width) * 2.0f - 1.0f;
    const float ndcY = screen.y / static_cast<float>(Screen::height) * 2.0f - 1.0f;
    const float tanHalf = std::tan(glm::radians(verticalFieldOfView()) * 0.5f);
    // A point on the plane one unit ahead, where the view's half height is tanHalf; the middle
    // pixel gives (0, 0, 1), straight along the view.
    const glm::vec3 local(ndcX * tanHalf * aspect(), ndcY * tanHalf, 1.0f);
    return {transform()->position(), glm::normalize(viewRotation() * local)};
}

void Camera::OnEnable() {
    sceneObject()->scene()->Service<RenderList>().Add(this, slot_);
}

void Camera::OnDisable() {
    if (slot_.listed()) {
        slot_.list()->Remove(this, slot_);
    }
}

}  // namespace Halden
