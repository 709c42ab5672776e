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

CameraFraming::Area CameraFraming::AreaAround(glm::vec2 target) const {
    Area area{target + areaMin, target + areaMax};
    if (columns.y > columns.x) {
        area.min.x = std::min(area.min.x, columns.x);
        area.max.x = std::max(area.max.x, columns.y);
    }
    for (int axis = 0; axis < 2; ++axis) {
        // The far edge first, so an oversized rectangle ends with its near edge in.
        const float shift =
            std::max(std::min(0.0f, limitMax[axis] - area.max[axis]), limitMin[axis] - area.min[axis]);
        area.min[axis] += shift;
        area.max[axis] += shift;
    }
    return area;
}

glm::vec3 CameraFraming::OffsetFor(const Halden::Camera& camera, glm::vec2 size) const {
    const glm::quat view = camera.viewRotation();
    const glm::mat4 viewProjection = camera.projectionMatrix() * glm::mat4_cast(glm::conjugate(view));
    const glm::vec3 forward = view * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec2 half = size * 0.5f;
    const std::array<glm::vec3, 4> corners = {
        glm::vec3(-half.x, 0.0f, -half.y), glm::vec3(half.x, 0.0f, -half.y), glm::vec3(-half.x, 0.0f, half.y),
        glm::vec3(half.x, 0.0f, half.y)};
    const Window window{screenMin * 2.0f - 1.0f, screenMax * 2.0f - 1.0f};
    const float span = std::max(size.x, size.y);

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
            const glm::vec3 eye = -forward * distance + glm::vec3(0.0f, 0.0f, slide);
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
        return -forward * distance + glm::vec3(0.0f, 0.0f, back);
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
