#include "game/vehicles/CameraFraming.hpp"

#include <algorithm>
#include <array>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "platform/render/Camera.hpp"

namespace Ploma {
namespace {

constexpr float TALL_ASPECT = 9.0f / 21.0f;
constexpr float SQUARE_ENOUGH = 3.0f / 4.0f;
constexpr int STEPS = 40;

struct Window {
    glm::vec2 min;
    glm::vec2 max;
};

// The area's corners in normalised device coordinates seen from `eye`
// (relative to the target); false when one is behind the camera.
bool Project(const glm::mat4& viewProjection, const std::array<glm::vec3, 4>& corners, glm::vec3 eye,
             std::array<glm::vec2, 4>& out) {
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const glm::vec4 clip = viewProjection * glm::vec4(corners[i] - eye, 1.0f);
        if (clip.w <= 1e-4f) {
            return false;
        }
        out[i] = glm::vec2(clip) / clip.w;
    }
    return true;
}

}  // namespace

float CameraFraming::PitchFor(float aspect) const {
    const float t = std::clamp((SQUARE_ENOUGH - aspect) / (SQUARE_ENOUGH - TALL_ASPECT), 0.0f, 1.0f);
    return tallScreenPitch * t;
}

glm::vec3 CameraFraming::OffsetFor(const Halden::Camera& camera) const {
    const glm::quat view = camera.viewRotation();
    const glm::mat4 viewProjection = camera.projectionMatrix() * glm::mat4_cast(glm::conjugate(view));
    const glm::vec3 forward = view * glm::vec3(0.0f, 0.0f, 1.0f);
    const std::array<glm::vec3, 4> corners = {
        glm::vec3(areaMin.x, 0.0f, areaMin.y), glm::vec3(areaMax.x, 0.0f, areaMin.y),
        glm::vec3(areaMin.x, 0.0f, areaMax.y), glm::vec3(areaMax.x, 0.0f, areaMax.y)};
    const glm::vec3 centre((areaMin.x + areaMax.x) * 0.5f, 0.0f, (areaMin.y + areaMax.y) * 0.5f);
    const Window window{screenMin * 2.0f - 1.0f, screenMax * 2.0f - 1.0f};
    const float span = std::max(areaMax.x - areaMin.x, areaMax.y - areaMin.y);

    // Backed off `distance` along the view from the area's centre, then slid
    // along the ground until the area's near edge sits on the window's
    // bottom: a screen taller than the area spends what is left on the
    // field ahead, never on what lies behind the pads.
    const auto placed = [&](float distance) {
        float back = -4.0f * span;
        float ahead = 4.0f * span;
        std::array<glm::vec2, 4> ndc{};
        for (int i = 0; i < STEPS; ++i) {
            const float slide = (back + ahead) * 0.5f;
            const glm::vec3 eye = centre - forward * distance + glm::vec3(0.0f, 0.0f, slide);
            if (!Project(viewProjection, corners, eye, ndc)) {
                ahead = slide;  // slid past the near edge
                continue;
            }
            float low = ndc[0].y;
            for (const glm::vec2& p : ndc) {
                low = std::min(low, p.y);
            }
            // Sliding ahead moves the area down the screen.
            if (low < window.min.y) {
                ahead = slide;
            } else {
                back = slide;
            }
        }
        // The side of the edge where the area is still inside.
        return centre - forward * distance + glm::vec3(0.0f, 0.0f, back);
    };
    const auto fits = [&](glm::vec3 eye) {
        std::array<glm::vec2, 4> ndc{};
        if (!Project(viewProjection, corners, eye, ndc)) {
            return false;
        }
        return std::all_of(ndc.begin(), ndc.end(), [&](glm::vec2 p) {
            return p.x >= window.min.x && p.x <= window.max.x && p.y >= window.min.y && p.y <= window.max.y;
        });
    };

    float closest = camera.nearClipPlane;
    float farthest = 20.0f * span;
    for (int i = 0; i < STEPS; ++i) {
        const float distance = (closest + farthest) * 0.5f;
        if (fits(placed(distance))) {
            farthest = distance;
        } else {
            closest = distance;
        }
    }
    return placed(farthest);
}

}  // namespace Ploma
