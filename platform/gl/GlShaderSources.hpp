/*
 * Declares the shader texts as constant pointers. The extern is needed because a const object at
 * namespace scope otherwise has internal linkage, so each including source would need its own
 * definition. GROUND_FRAGMENT is the one fragment text without a vertex text of the same name.
 */
#pragma once

namespace Halden::GlShaderSources {

// GLSL ES 3.00, so the same text runs on GLES3 and WebGL2.
extern const char* const MESH_VERTEX;
extern const char* const MESH_FRAGMENT;
extern const char* const GROUND_FRAGMENT;
extern const char* const HORIZON_VERTEX;
extern const char* const HORIZON_FRAGMENT;
extern const char* const SHADOW_VERTEX;
extern const char* const SHADOW_FRAGMENT;
extern const char* const PARTICLE_VERTEX;
extern const char* const PARTICLE_FRAGMENT;
extern const char* const SPRITE_VERTEX;
extern const char* const SPRITE_FRAGMENT;
extern const char* const RECT_VERTEX;
extern const char* const RECT_FRAGMENT;
extern const char* const TEXT_VERTEX;
extern const char* const TEXT_FRAGMENT;
extern const char* const BLIT_VERTEX;
extern const char* const BLIT_FRAGMENT;

}  // namespace Halden::GlShaderSources
