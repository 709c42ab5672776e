#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/gl/GlProgram.hpp"

namespace Halden {

class DrawList;
class GlResources;
struct RenderStats;

// The 3D scene of a draw list into the bound framebuffer's viewport: the
// lit meshes (the ground surfaces last, so what stands on them hides their
// pixels from the costlier grass shading), the sky and meadow where no mesh
// covers the view, then the see-through blob shadows, world sprites and
// particles. Needs a current GL
// context for its whole life.
class GlScenePass {
public:
    explicit GlScenePass(GlResources& resources) : resources_(resources) {}

    // Builds its programs; on failure `error` names the program and why.
    bool Initialise(std::string& error);
    void Draw(const DrawList& list, RenderStats& stats);

private:
    void DrawMeshes(const DrawList& list, const glm::mat4& viewProjection, const glm::vec3& eye,
                    RenderStats& stats);
    void DrawRuns(const DrawList& list, const GlProgram& program, const glm::mat4& viewProjection,
                  const glm::vec3& eye, bool ground, RenderStats& stats);
    void DrawHorizon(const DrawList& list, const glm::mat4& viewProjection, const glm::vec3& eye,
                     RenderStats& stats);
    void DrawShadows(const DrawList& list, const glm::mat4& viewProjection, RenderStats& stats);
    void DrawSprites(const DrawList& list, const glm::mat4& viewProjection, const glm::mat4& view,
                     RenderStats& stats);
    void DrawParticles(const DrawList& list, const glm::mat4& viewProjection, const glm::mat4& view,
                       RenderStats& stats);

    GlResources& resources_;
    GlProgram meshProgram_;
    GlProgram groundProgram_;
    GlProgram horizonProgram_;
    GlProgram shadowProgram_;
    GlProgram particleProgram_;
    GlProgram spriteProgram_;

    // Reused every frame so a steady frame allocates nothing.
    std::vector<std::uint32_t> runStarts_;
    std::vector<std::uint32_t> runEnds_;
    std::vector<float> scratch_;
};

}  // namespace Halden
