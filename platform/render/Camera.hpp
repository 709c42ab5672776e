#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/RenderList.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Component.hpp"

namespace Halden {

// A ray from a screen point into the world.
struct ScreenRay {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

// A perspective camera looking along its object's +Z (left-handed, Y up).
// The aspect ratio is the screen's (Screen::width / Screen::height).
class Camera : public ComponentBase<Camera, Behaviour> {
public:
    Camera() = default;
    Camera(const Camera&) = default;
    Camera& operator=(const Camera&) = delete;
    ~Camera() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    // Limits of the horizontal field of view in degrees (0: none). A screen
    // so narrow that the view would be thinner than the minimum sees more
    // above and below instead; one so wide that it would spread past the
    // maximum (stretching things at the sides) sees less above and below.
    float minHorizontalFieldOfView = 0.0f;
    float maxHorizontalFieldOfView = 0.0f;
    // Where the object's forward (+Z) shows on the screen, as a fraction of
    // the height from the bottom: 0.5, the middle, unless set. Lower, the
    // view tilts up by the angle that puts the forward there with this
    // screen's field of view. A follow camera aimed at what it follows thus
    // keeps it at the same height on every screen: a tall screen, which sees
    // more above and below, looks further up (towards the sky), a wide one
    // looks further down.
    float aimScreenHeight = 0.5f;
    // Degrees the view turns further down than the object (set at run time
    // by whoever frames the view for the screen's shape; never authored).
    float extraPitch = 0.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};  // the clear colour
    bool isMain = true;                                    // may be the scene's main camera

    // The first active, enabled main camera of the current scene, if any.
    static Camera* main();

    float aspect() const;
    // The vertical field of view this screen is drawn with, in degrees:
    // fieldOfView held to the horizontal limits.
    float verticalFieldOfView() const;
    // The rotation the view is drawn with: the object's, tilted for
    // aimScreenHeight on this screen.
    glm::quat viewRotation() const;
    // World to camera space: the camera at the origin looking along +Z.
    glm::mat4 worldToCameraMatrix() const;
    // Camera space to GL clip space (depth -1..1).
    glm::mat4 projectionMatrix() const;

    // Pixels from the screen's bottom-left corner; z is the distance in front
    // of the camera along its view direction (negative: behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The ray through a pixel (from the bottom-left), from the camera outward.
    ScreenRay ScreenPointToRay(const glm::vec2& screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    RenderList::Slot slot_;
};

}  // namespace Halden
