/*
 * Turns one draw list into GL calls: opaque meshes first, then the horizon behind them, then the
 * blended shadows, sprites and particles. The instanced passes pack their data as floats into
 * scratch_, upload it through the one stream buffer of GlResources and point per-instance
 * attributes into it. An upload therefore has to be drawn before the next pass streams over it.
 * The order in which floats are packed, the component lists given to PointInstances and the
 * attribute locations in the shaders describe the same layout and have to change together.
 * Initialise must have succeeded before Draw is called.
 */
#include "platform/gl/GlScenePass.hpp"

#include <GLES3/gl3.h>

#include <algorithm>

#include "platform/gl/GlResources.hpp"
#include "platform/gl/GlShaderSources.hpp"
#include "platform/gl/RenderStats.hpp"
#include "platform/render/DrawList.hpp"

namespace Halden {

namespace {

// Appends in x, y, z, w order, the order in which a vec4 attribute reads the floats back.
void Push(std::vector<float>& out, const glm::vec4& v) {
    out.insert(out.end(), {v.x, v.y, v.z, v.w});
}

void SetVec3(int location, const glm::vec3& v) {
    glUniform3f(location, v.x, v.y, v.z);
}

// 16 + 4 floats, so 80 bytes an instance; DrawRuns describes the same 20 as five vec4 attributes.
constexpr std::size_t MESH_FLOATS = 20;  // model matrix and colour

// The haze the distance fades into: the sky's colour, paled.
glm::vec3 HazeOf(const DrawCamera& camera) {
    // A clear-colour channel of 0.4 becomes 0.4 * 0.65 + 0.35 = 0.61. The mesh and horizon
    // programs both take this value, so far meshes and the sky at the horizon meet in one colour.
    return glm::mix(glm::vec3(camera.clearColour), glm::vec3(1.0f), 0.35f);
}

}  // namespace

// Stops at the first program that fails, leaving that program's message in `error` and the later
// ones unbuilt.
bool GlScenePass::Initialise(std::string& error) {
    using namespace GlShaderSources;
    // The entries hold references, so the loop builds the members themselves. Mesh and ground
    // share a vertex shader, which lets both read the same instance data.
    const struct {
        GlProgram& program;
        const char* name;
        const char* vertex;
        const char* fragment;
    } programs[] = {
        {meshProgram_, "mesh", MESH_VERTEX, MESH_FRAGMENT},
        {groundProgram_, "ground", MESH_VERTEX, GROUND_FRAGMENT},
        {horizonProgram_, "horizon", HORIZON_VERTEX, HORIZON_FRAGMENT},
        {shadowProgram_, "blob shadow", SHADOW_VERTEX, SHADOW_FRAGMENT},
        {particleProgram_, "particle", PARTICLE_VERTEX, PARTICLE_FRAGMENT},
        {spriteProgram_, "world sprite", SPRITE_VERTEX, SPRITE_FRAGMENT},
    };
    for (const auto& p : programs) {
        if (!p.program.Build(p.name, p.vertex, p.fragment, error)) {
            return false;
        }
    }
    return true;
}

void GlScenePass::Draw(const DrawList& list, RenderStats& stats) {
    const DrawCamera& camera = list.camera;
    // glClear obeys the depth mask, and this method ends with the mask off. Without this line the
    // next frame would keep the old depth values.
    glDepthMask(GL_TRUE);
    glClearColor(camera.clearColour.x, camera.clearColour.y, camera.clearColour.z, camera.clearColour.w);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const glm::mat4 viewProjection = camera.projection * camera.view;
    // The last column of the inverse view matrix is the camera's position in the world.
    const glm::vec3 eye = glm::vec3(glm::inverse(camera.view)[3]);

    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    // The horizon lies at depth 1.0, exactly the cleared value, so GL_LESS would reject it
    // everywhere.
    glDepthFunc(GL_LEQUAL);
    DrawMeshes(list, viewProjection, eye, stats);
    if (camera.horizon) {
        DrawHorizon(list, viewProjection, eye, stats);
    }

    // Everything after the meshes is see-through: test depth, write none.
    glEnable(GL_BLEND);
    // Alpha gets its own factors so an opaque frame stays opaque: alpha 0.5 over 1.0 gives 0.5 +
    // 1.0 * 0.5 = 1.0, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Shadows come first so that sprites and particles blend over them. With depth writes off, the
    // order of drawing alone decides what covers what among these three.
    DrawShadows(list, viewProjection, stats);
    DrawSprites(list, viewProjection, camera.view, stats);
    DrawParticles(list, viewProjection, camera.view, stats);
}

// Instances are sorted into runs by mesh and surface: run 2b holds the plain
// instances of batch b, run 2b + 1 its ground ones.
void GlScenePass::DrawMeshes(const DrawList& list, const glm::mat4& viewProjection, const glm::vec3& eye,
                             RenderStats& stats) {
    if (list.meshInstances.empty()) {
        return;
    }
    // Counting sort by run, so each run's instances sit together.
    runStarts_.assign(list.meshBatches.size() * 2 + 1, 0);
    // A ground instance of batch 1 belongs to run 3. The batch number has to be below
    // meshBatches.size(), as the result indexes runStarts_ unchecked.
    const auto runOf = [](const MeshInstance& instance) {
        return instance.batch * 2 + (instance.surface == SurfaceKind::Ground ? 1 : 0);
    };
    // Counts go one slot too high on purpose, so the running sum below turns them into starts:
    // runs of 2, 0 and 3 instances are stored as 0, 2, 0, 3 and become 0, 2, 2, 5.
    for (const MeshInstance& instance : list.meshInstances) {
        ++runStarts_[runOf(instance) + 1];
    }
    for (std::size_t r = 1; r < runStarts_.size(); ++r) {
        runStarts_[r] += runStarts_[r - 1];
    }
    // The copy serves as write positions. Each placed instance moves its run's position on by one,
    // so after the loop runEnds_ holds the true ends, and DrawRuns gets a run's length as end
    // minus start. Instances within a run keep their order from the list.
    runEnds_ = runStarts_;
    scratch_.resize(list.meshInstances.size() * MESH_FLOATS);
    for (const MeshInstance& instance : list.meshInstances) {
        float* out = scratch_.data() + std::size_t(runEnds_[runOf(instance)]++) * MESH_FLOATS;
        // glm stores matrices by column, so the 16 floats go out as the four columns that
        // MESH_VERTEX puts together again.
        const float* model = &instance.model[0][0];
        std::copy(model, model + 16, out);
        out[16] = instance.colour.x;
        out[17] = instance.colour.y;
        out[18] = instance.colour.z;
        out[19] = instance.colour.w;
    }
    // One upload serves both DrawRuns calls; they differ in the runs they pick.
    resources_.Stream(scratch_);
    DrawRuns(list, meshProgram_, viewProjection, eye, false, stats);
    DrawRuns(list, groundProgram_, viewProjection, eye, true, stats);
}

// Draws either the plain or the ground runs, one instanced call for each that has instances and
// indices. The starts and ends must come from the same list, as DrawMeshes has just prepared them.
void GlScenePass::DrawRuns(const DrawList& list, const GlProgram& program, const glm::mat4& viewProjection,
                           const glm::vec3& eye, bool ground, RenderStats& stats) {
    const DrawCamera& camera = list.camera;
    bool ready = false;
    for (std::size_t b = 0; b < list.meshBatches.size(); ++b) {
        const MeshBatch& batch = list.meshBatches[b];
        const std::size_t run = b * 2 + (ground ? 1 : 0);
        const std::uint32_t count = runEnds_[run] - runStarts_[run];
        if (count == 0 || batch.mesh.indices.empty()) {
            continue;
        }
        // Program and uniforms are set at the first run that really draws, so a list without
        // ground surfaces does not touch the ground program.
        if (!ready) {
            ready = true;
            program.Use();
            glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
            // The shader wants the direction towards the light, hence the minus. A zero
            // sunDirection cannot be normalised and would spoil the lighting.
            SetVec3(program.Uniform("uToSun"), -glm::normalize(camera.sunDirection));
            SetVec3(program.Uniform("uSunColour"), camera.sunColour);
            SetVec3(program.Uniform("uAmbientSky"), camera.ambientSky);
            SetVec3(program.Uniform("uAmbientGround"), camera.ambientGround);
            SetVec3(program.Uniform("uCameraPosition"), eye);
            glUniform1f(program.Uniform("uRim"), camera.rim);
            SetVec3(program.Uniform("uHaze"), HazeOf(camera));
            // The third value multiplies the haze in the shader, so 0 switches it off for a scene
            // without a horizon.
            SetVec3(program.Uniform("uFog"), {camera.fogStart, camera.fogEnd, camera.horizon ? 1.0f : 0.0f});
            if (ground) {
                // The noise sits on unit 1. Unit 0 is made active again so that later texture
                // binds do not replace it.
                glUniform1i(program.Uniform("uNoise"), 1);
                glUniform4fv(program.Uniform("uGroundBounds"), 1, &camera.groundBounds[0]);
                glActiveTexture(GL_TEXTURE1);
                glBindTexture(GL_TEXTURE_2D, resources_.noiseTexture());
                glActiveTexture(GL_TEXTURE0);
            }
        }
        const GlResources::Mesh& gpu = resources_.MeshFor(batch.mesh);
        glBindVertexArray(gpu.vertexArray);
        // Locations 0 and 1 belong to the mesh's own position and normal. A run starting at
        // instance 3 begins at byte 3 * 20 * 4 = 240.
        resources_.PointInstances(2, {4, 4, 4, 4, 4},
                                  std::size_t(runStarts_[run]) * MESH_FLOATS * sizeof(float));
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(count));
        ++stats.drawCalls;
        stats.meshInstances += count;
        // 36 indices drawn for 5 instances count as 12 * 5 = 60 triangles.
        stats.triangles += std::uint32_t(gpu.indexCount / 3) * count;
    }
}

void GlScenePass::DrawHorizon(const DrawList& list, const glm::mat4& viewProjection, const glm::vec3& eye,
                              RenderStats& stats) {
    const DrawCamera& camera = list.camera;
    const glm::mat4 inverse = glm::inverse(viewProjection);
    // The ground lit as the mesh shader lights a face looking up.
    const glm::vec3 toSun = -glm::normalize(camera.sunDirection);
    // For a face looking up, the dot product with the sun direction is just toSun.y. A value of
    // 0.5 gives 0.75 / 1.25 = 0.6. Keep this in step with the mesh fragment shader, or the meadow
    // changes brightness where the ground mesh ends.
    const float diffuse = glm::clamp((toSun.y + 0.25f) / 1.25f, 0.0f, 1.0f);
    const glm::vec3 ground = camera.groundColour * (camera.ambientSky + camera.sunColour * diffuse);
    // On the far plane, so the depth test keeps it to what the meshes left.
    glDepthMask(GL_FALSE);
    horizonProgram_.Use();
    glUniformMatrix4fv(horizonProgram_.Uniform("uInverseViewProjection"), 1, GL_FALSE, &inverse[0][0]);
    SetVec3(horizonProgram_.Uniform("uCameraPosition"), eye);
    SetVec3(horizonProgram_.Uniform("uSky"), glm::vec3(camera.clearColour));
    SetVec3(horizonProgram_.Uniform("uHaze"), HazeOf(camera));
    SetVec3(horizonProgram_.Uniform("uGround"), ground);
    // The rim strength is multiplied in here, so the horizon shader has only the angle's share
    // left to apply.
    SetVec3(horizonProgram_.Uniform("uRimLight"), camera.rim * camera.ambientSky);
    glUniform2f(horizonProgram_.Uniform("uFog"), camera.fogStart, camera.fogEnd);
    resources_.BindBareQuad();
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++stats.drawCalls;
    glDepthMask(GL_TRUE);
}

// Five floats a shadow, matching {4, 1}: centre with radius, then opacity. No texture is involved,
// so one call draws them all.
void GlScenePass::DrawShadows(const DrawList& list, const glm::mat4& viewProjection, RenderStats& stats) {
    if (list.shadows.empty()) {
        return;
    }
    scratch_.clear();
    for (const BlobShadow& s : list.shadows) {
        scratch_.insert(scratch_.end(), {s.position.x, s.position.y, s.position.z, s.radius, s.opacity});
    }
    resources_.Stream(scratch_);
    shadowProgram_.Use();
    glUniformMatrix4fv(shadowProgram_.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    resources_.BindQuad();
    resources_.PointInstances(1, {4, 1}, 0);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(list.shadows.size()));
    ++stats.drawCalls;
}

void GlScenePass::DrawSprites(const DrawList& list, const glm::mat4& viewProjection, const glm::mat4& view,
                              RenderStats& stats) {
    if (list.sprites.empty()) {
        return;
    }
    // 4 + 2 + 4 + 4: position with the facing flag, size, rotation and colour, as listed for
    // PointInstances below.
    constexpr std::size_t FLOATS = 14;
    scratch_.clear();
    for (const WorldSprite& s : list.sprites) {
        Push(scratch_, glm::vec4(s.position, s.faceCamera ? 1.0f : 0.0f));
        scratch_.insert(scratch_.end(), {s.size.x, s.size.y});
        Push(scratch_, glm::vec4(s.rotation.x, s.rotation.y, s.rotation.z, s.rotation.w));
        Push(scratch_, s.colour);
    }
    resources_.Stream(scratch_);
    spriteProgram_.Use();
    glUniformMatrix4fv(spriteProgram_.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    // The rows of the view matrix's rotation are the camera's axes in world space. glm indexes the
    // column first, so a row is gathered across three columns.
    SetVec3(spriteProgram_.Uniform("uCameraRight"), glm::vec3(view[0][0], view[1][0], view[2][0]));
    SetVec3(spriteProgram_.Uniform("uCameraUp"), glm::vec3(view[0][1], view[1][1], view[2][1]));
    glUniform1i(spriteProgram_.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    resources_.BindQuad();
    // Keep the caller's order for blending; batch runs that share a texture.
    std::size_t begin = 0;
    // Textures a, a, b, a give three draws of 2, 1 and 1 sprites; joining the last with the first
    // two would change what blends over what. A batch starting at sprite 2 reads from byte 2 * 14
    // * 4 = 112.
    while (begin < list.sprites.size()) {
        const std::string_view name = list.Str(list.sprites[begin].texture);
        std::size_t end = begin + 1;
        while (end < list.sprites.size() && list.Str(list.sprites[end].texture) == name) {
            ++end;
        }
        glBindTexture(GL_TEXTURE_2D, resources_.TextureFor(name));
        resources_.PointInstances(1, {4, 2, 4, 4}, begin * FLOATS * sizeof(float));
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(end - begin));
        ++stats.drawCalls;
        begin = end;
    }
}

// Eight floats a particle, matching {4, 4}: centre with size, then colour. They blend in the
// list's order, as nothing here sorts them by depth.
void GlScenePass::DrawParticles(const DrawList& list, const glm::mat4& viewProjection, const glm::mat4& view,
                                RenderStats& stats) {
    if (list.particles.empty()) {
        return;
    }
    scratch_.clear();
    for (const Particle& p : list.particles) {
        Push(scratch_, glm::vec4(p.position, p.size));
        Push(scratch_, p.colour);
    }
    resources_.Stream(scratch_);
    particleProgram_.Use();
    glUniformMatrix4fv(particleProgram_.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    SetVec3(particleProgram_.Uniform("uCameraRight"), glm::vec3(view[0][0], view[1][0], view[2][0]));
    SetVec3(particleProgram_.Uniform("uCameraUp"), glm::vec3(view[0][1], view[1][1], view[2][1]));
    resources_.BindQuad();
    resources_.PointInstances(1, {4, 4}, 0);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(list.particles.size()));
    ++stats.drawCalls;
}

}  // namespace Halden
