#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "tools/render_demo/DemoMesh.hpp"

namespace Halden {
class DrawList;
class GlRenderer;
}  // namespace Halden

namespace Halden::Demo {

// A small farm: grass, soil plots full of crops, two tractors, trees and a
// money counter, enough to judge how the renderer looks.
class DemoScene {
public:
    explicit DemoScene(std::string fontPath);

    // Registers the procedural textures the scene uses.
    void CreateTextures(GlRenderer& renderer) const;
    void Build(DrawList& list, glm::ivec2 screen, float time) const;

    glm::vec2 tractorPosition{2.95f, -0.3f};  // ground plane x, z
    float tractorHeading = 180.0f;            // degrees about Y, 0 drives towards +Z

private:
    void AddTractor(DrawList& list, const glm::mat4& placement, const glm::vec4& paint, bool harvester) const;
    void AddOverlay(DrawList& list, glm::ivec2 screen) const;

    std::string fontPath_;
    DemoMesh box_;
    DemoMesh cylinder_;
    DemoMesh wheel_;
    DemoMesh ball_;
    DemoMesh cone_;
    DemoMesh sprout_;
    DemoMesh wheat_;
    DemoMesh cabbage_;
    std::vector<glm::vec3> treeSpots_;
};

}  // namespace Halden::Demo
