/*
 * Holds the GLSL ES 3.00 text of the scene, rectangle, text and upscaling programs as constant
 * strings. Attribute locations are fixed in the text, and the code that fills the buffers has to
 * use the same numbers and component counts. The quad shaders start from a corner between 0 and 1
 * at location 0 and take the rest from instance attributes or uniforms. Meshes and horizon paste
 * in the same block of functions, so that their ground and haze agree where they meet. The
 * #version line has to stay the very first text of each source.
 */
#include "platform/gl/GlShaderSources.hpp"

namespace Halden::GlShaderSources {

// Shared by the lit meshes and the horizon: the grass pattern, the haze of
// distance and the soft top end that keeps bright colours from clipping.
// uNoise tiles every 110 world units: red holds broad patches, green small
// tufts, so one lookup gives both; its mipmaps calm the tufts far away.
#define PLOMA_WORLD_GLSL                                                                          \
    "uniform sampler2D uNoise;\n"                                                                 \
    "// Broad patches of lighter and darker grass, mown stripes 4 units wide\n"                   \
    "// and small darker tufts, fixed to the ground; the finer ones fade with\n"                  \
    "// the distance d.\n"                                                                        \
    "uniform vec4 uGroundBounds;\n"                                                               \
    "vec3 GroundTone(vec3 base, vec2 p, float d) {\n"                                             \
    "    vec2 noise = texture(uNoise, p * (1.0 / 110.0)).rg;\n"                                   \
    "    float near = 1.0 - smoothstep(40.0, 140.0, d);\n"                                        \
    "    float stripe = smoothstep(0.3, 0.7, abs(fract(p.x * 0.125) * 2.0 - 1.0));\n"             \
    "    // Far off, and towards its edge, the ground settles to its plain colour,\n"             \
    "    // as the meadow beyond it.\n"                                                           \
    "    vec2 inside = min(p - uGroundBounds.xy, uGroundBounds.zw - p);\n"                        \
    "    float edge = smoothstep(0.0, 20.0, min(inside.x, inside.y));\n"                          \
    "    near *= edge;\n"                                                                         \
    "    float broad = (noise.r - 0.5) * (1.0 - smoothstep(50.0, 110.0, d)) * edge;\n"            \
    "    float shade = 1.0 + broad * 0.2 - (stripe * 0.07 + noise.g * 0.05) * near;\n"            \
    "    vec3 tint = mix(vec3(0.96, 1.0, 1.06), vec3(1.05, 1.0, 0.9), broad + 0.5);\n"            \
    "    return base * shade * tint;\n"                                                           \
    "}\n"                                                                                         \
    "// Near things are clear; far ones fade into the haze, fully at the horizon.\n"              \
    "float Haze(float d, vec2 fog) {\n"                                                           \
    "    return 0.55 * smoothstep(fog.x, fog.y, d) + 0.45 * smoothstep(fog.y, fog.y * 5.0, d);\n" \
    "}\n"                                                                                         \
    "// Bright stays bright, but no channel reaches full.\n"                                      \
    "vec3 Soft(vec3 c) {\n"                                                                       \
    "    vec3 over = max(c - 0.82, 0.0);\n"                                                       \
    "    return min(c, 0.82) + 0.16 * over / (over + 0.16);\n"                                    \
    "}\n"

// Locations 0 and 1 come from the mesh, 2 to 6 from the instance. Dividing the normal by the
// squared length of each model column and then applying the model leaves the inverse scale: with x
// scaled by 2, an x normal becomes 1 / 4 * 2 = 0.5. The 1e-8 floor avoids dividing by zero for an
// axis scaled to nothing. The result is not of unit length, so the fragment shader normalises it.
// The shortcut does not hold for a model matrix with shear.
const char* const MESH_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColour;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColour;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Inverse-transpose for rotation times axis scale, without a matrix inverse.
    mat3 m = mat3(model);
    vec3 invScale2 = 1.0 / max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-8));
    vNormal = m * (aNormal * invScale2);
    vWorld = world.xyz;
    vColour = aColour;
    gl_Position = uViewProjection * world;
}
)";

// The lit meshes, in two programs: the grass pattern's texture lookup and
// shaping are paid only where a ground surface is drawn, not by every crop.
#define PLOMA_MESH_FRAGMENT_GLSL(BASE)                                                       \
    "#version 300 es\n"                                                                      \
    "precision highp float;\n"                                                               \
    "in vec3 vWorld;\n"                                                                      \
    "in vec3 vNormal;\n"                                                                     \
    "in vec4 vColour;\n"                                                                     \
    "uniform vec3 uToSun;\n"                                                                 \
    "uniform vec3 uSunColour;\n"                                                             \
    "uniform vec3 uAmbientSky;\n"                                                            \
    "uniform vec3 uAmbientGround;\n"                                                         \
    "uniform vec3 uCameraPosition;\n"                                                        \
    "uniform float uRim;\n"                                                                  \
    "uniform vec3 uHaze;\n"                                                                  \
    "uniform vec3 uFog;  // start, end, and 1 where the scene has a horizon\n"               \
    "layout(location = 0) out vec4 fragColour;\n" PLOMA_WORLD_GLSL                           \
    "void main() {\n"                                                                        \
    "    vec3 n = normalize(vNormal);\n"                                                     \
    "    vec3 toEye = normalize(uCameraPosition - vWorld);\n"                                \
    "    float distance = length(uCameraPosition - vWorld);\n"                               \
    "    vec3 base = " BASE                                                                  \
    ";\n"                                                                                    \
    "    // Wrapped diffuse keeps the shaded side from going flat and dark.\n"               \
    "    float diffuse = clamp((dot(n, uToSun) + 0.25) / 1.25, 0.0, 1.0);\n"                 \
    "    vec3 hemisphere = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);\n"             \
    "    float edge = 1.0 - clamp(dot(n, toEye), 0.0, 1.0);\n"                               \
    "    float rim = edge * edge * edge * uRim;\n"                                           \
    "    vec3 lit = Soft(base * (hemisphere + uSunColour * diffuse) + rim * uAmbientSky);\n" \
    "    float haze = Haze(distance, uFog.xy) * uFog.z;\n"                                   \
    "    fragColour = vec4(mix(lit, uHaze, haze), vColour.a);\n"                             \
    "}\n"

// The argument is pasted in as a GLSL expression, so it may use what the shader has in scope
// there, such as vColour, vWorld and distance. A face at right angles to the sun still gets 0.25 /
// 1.25 = 0.2 of its light, and the light ends where the dot product reaches -0.25. Soft leaves
// channels up to 0.82 alone and bends higher ones towards 0.98: 1.0 becomes 0.82 + 0.16 * 0.18 /
// 0.34, about 0.905.
const char* const MESH_FRAGMENT = PLOMA_MESH_FRAGMENT_GLSL("vColour.rgb");
// GroundTone takes the world x and z, so the pattern stays put when the camera moves. Its stripes
// repeat every 8 units along x: darkest at x = 0, with no darkening at x = 4. uGroundBounds holds
// the low corner in xy and the high one in zw, and the pattern fades in over the first 20 units
// inside it. On the border the shade is exactly 1 and just the middle tint of (1.005, 1.0, 0.98)
// is left, which is why the plain meadow beyond can join on without a visible edge.
const char* const GROUND_FRAGMENT = PLOMA_MESH_FRAGMENT_GLSL("GroundTone(vColour.rgb, vWorld.xz, distance)");

// The sky, and below the horizon the meadow an endless ground of plain
// grass would show, where no mesh covers the view. Drawn after the opaque
// meshes on the far plane, and it neither discards nor writes depth, so the
// early depth test leaves it only the pixels they left.
const char* const HORIZON_VERTEX = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
out vec3 vDirection;
void main() {
    vec2 ndc = aCorner * 2.0 - 1.0;
    // Points of the far plane lie evenly across the screen, so the view
    // direction can be worked out at the corners and interpolated.
    vec4 far = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    vDirection = far.xyz / far.w - uCameraPosition;
    // On the far plane: drawn after the meshes, it fills only what they left.
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// Above the horizon, haze turns into the sky colour until dir.y reaches 0.35. Below it, the ray
// meets the plane y = 0 at distance t: from a height of 10 with dir.y = -0.1, that is 100. The
// condition keeps the division away from zero and shows plain sky to a camera at or under that
// plane. The last 0.015 below the horizon blends ground into sky to hide the seam. Haze reaches
// 0.55 at the fog's end and 1 at five times that distance; the fog's start has to lie below its
// end, as smoothstep is undefined otherwise.
const char* const HORIZON_FRAGMENT = R"(#version 300 es
precision highp float;
in vec3 vDirection;
uniform vec3 uCameraPosition;
uniform vec3 uSky;
uniform vec3 uHaze;
uniform vec3 uGround;  // lit, as a face looking up
uniform vec3 uRimLight;
uniform vec2 uFog;
layout(location = 0) out vec4 fragColour;
)" PLOMA_WORLD_GLSL R"(
void main() {
    vec3 dir = normalize(vDirection);
    vec3 sky = mix(uHaze, uSky, smoothstep(0.0, 0.35, dir.y));
    vec3 colour = sky;
    if (dir.y < 0.0 && uCameraPosition.y > 0.0) {
        float t = uCameraPosition.y / -dir.y;
        float edge = 1.0 - clamp(-dir.y, 0.0, 1.0);
        float rim = edge * edge * edge;
        vec3 ground = mix(Soft(uGround + rim * uRimLight), uHaze, Haze(t, uFog));
        colour = mix(ground, sky, smoothstep(-0.015, 0.0, dir.y));
    }
    fragColour = vec4(colour, 1.0);
}
)";

// Lays the quad flat in x and z around the centre. The fourth value is a radius, so corner x = 1
// lands one whole radius away, unlike the particles, whose size is a full width.
const char* const SHADOW_VERTEX = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreRadius;
layout(location = 2) in float aOpacity;
uniform mat4 uViewProjection;
out vec2 vLocal;
out float vOpacity;
void main() {
    vLocal = aCorner * 2.0 - 1.0;
    vOpacity = aOpacity;
    // Lifted a hair so the ground does not fight it in the depth test.
    vec3 world = aCentreRadius.xyz + vec3(vLocal.x * aCentreRadius.w, 0.01, vLocal.y * aCentreRadius.w);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Full strength up to 0.15 of the radius, nothing from 1.0 on, so the quad's corners stay
// invisible. Squaring softens the outer part: at d = 0.575 the falloff is 0.5 and the opacity is
// scaled by 0.25.
const char* const SHADOW_FRAGMENT = R"(#version 300 es
precision mediump float;
in vec2 vLocal;
in float vOpacity;
layout(location = 0) out vec4 fragColour;
void main() {
    float d = length(vLocal);
    float a = 1.0 - smoothstep(0.15, 1.0, d);
    fragColour = vec4(0.05, 0.08, 0.12, vOpacity * a * a);
}
)";

// Spans the quad along the camera's right and up axes, so it faces the viewer from any angle.
// vLocal runs from -1 to 1, so half the size is applied: size 2 reaches 1 unit from the centre.
const char* const PARTICLE_VERTEX = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vLocal;
out vec4 vColour;
void main() {
    vLocal = aCorner * 2.0 - 1.0;
    vColour = aColour;
    vec3 world = aCentreSize.xyz + (uCameraRight * vLocal.x + uCameraUp * vLocal.y) * (aCentreSize.w * 0.5);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// A disc that is solid to 0.55 of its radius and fades out at 1.0. The corners get alpha 0, which
// leaves the frame unchanged under the blending the scene pass sets.
const char* const PARTICLE_FRAGMENT = R"(#version 300 es
precision mediump float;
in vec2 vLocal;
in vec4 vColour;
layout(location = 0) out vec4 fragColour;
void main() {
    float d = length(vLocal);
    float a = 1.0 - smoothstep(0.55, 1.0, d);
    fragColour = vec4(vColour.rgb, vColour.a * a);
}
)";

// A w above 0.5 turns the sprite to the camera; otherwise the quaternion, stored x, y, z, w, turns
// it in the world. Rotate expects unit length, and another length would distort the sprite. The v
// coordinate is flipped, so the bottom corners read v = 1 and a picture whose first row is its top
// stands upright.
const char* const SPRITE_VERTEX = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreFacing;
layout(location = 2) in vec2 aSize;
layout(location = 3) in vec4 aRotation;
layout(location = 4) in vec4 aColour;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vUv;
out vec4 vColour;
vec3 Rotate(vec4 q, vec3 v) {
    vec3 t = 2.0 * cross(q.xyz, v);
    return v + q.w * t + cross(q.xyz, t);
}
void main() {
    vec2 local = (aCorner - 0.5) * aSize;
    vec3 offset = aCentreFacing.w > 0.5 ? uCameraRight * local.x + uCameraUp * local.y
                                        : Rotate(aRotation, vec3(local, 0.0));
    vUv = vec2(aCorner.x, 1.0 - aCorner.y);
    vColour = aColour;
    gl_Position = uViewProjection * vec4(aCentreFacing.xyz + offset, 1.0);
}
)";

// The vertex colour tints the texture and scales its alpha. Nearly clear pixels are dropped, which
// spares blending them.
const char* const SPRITE_FRAGMENT = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColour;
void main() {
    vec4 c = texture(uTexture, vUv) * vColour;
    if (c.a < 0.01) discard;
    fragColour = c;
}
)";

// aRect is a corner and a size in pixels, with y growing upwards, since clip space is reached
// without a flip. The texture coordinate is measured on the rectangle before it grows: 100 pixels
// wide with softness 10, local runs from -60 to 60 and t.x from -0.1 to 1.1. The 1e-4 floor avoids
// dividing by a zero size. aUv holds two corners, and its w goes to the bottom edge.
const char* const RECT_VERTEX = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aRect;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aRadiusSoftness;
layout(location = 4) in vec4 aUv;
uniform vec2 uScreen;
out vec2 vLocal;
out vec2 vHalfSize;
out vec2 vUv;
out vec4 vColour;
out vec2 vRadiusSoftness;
void main() {
    // Grown by the softness so a blurred edge is not cut off.
    float grow = aRadiusSoftness.y;
    vec2 halfSize = aRect.zw * 0.5;
    vec2 local = (aCorner * 2.0 - 1.0) * (halfSize + grow);
    vec2 pixel = aRect.xy + halfSize + local;
    vLocal = local;
    vHalfSize = halfSize;
    vec2 t = local / max(halfSize * 2.0, vec2(1e-4)) + 0.5;
    vUv = vec2(mix(aUv.x, aUv.z, t.x), mix(aUv.w, aUv.y, t.y));
    vColour = aColour;
    vRadiusSoftness = aRadiusSoftness;
    gl_Position = vec4(pixel / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// d is the signed distance to a rounded rectangle, negative inside; abs folds the four corners
// into one. The radius is capped at half the shorter side, so too large a value gives round ends.
// Coverage is 0.5 on the edge: with softness 10 it falls from 1 at d = -5 to 0 at d = 5, and the
// minimum of 1 keeps a sharp edge smoothed over one pixel. Clamping vUv makes the grown margin
// repeat the border of the texture.
const char* const RECT_FRAGMENT = R"(#version 300 es
precision highp float;
in vec2 vLocal;
in vec2 vHalfSize;
in vec2 vUv;
in vec4 vColour;
in vec2 vRadiusSoftness;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColour;
void main() {
    float radius = min(vRadiusSoftness.x, min(vHalfSize.x, vHalfSize.y));
    vec2 q = abs(vLocal) - vHalfSize + radius;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    float softness = max(vRadiusSoftness.y, 1.0);
    float coverage = clamp(0.5 - d / softness, 0.0, 1.0);
    vec4 c = texture(uTexture, clamp(vUv, 0.0, 1.0)) * vColour;
    fragColour = vec4(c.rgb, c.a * coverage);
}
)";

const char* const TEXT_VERTEX = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aRect;
layout(location = 2) in vec4 aUv;
layout(location = 3) in vec4 aColour;
layout(location = 4) in vec4 aOutlineColour;
layout(location = 5) in vec2 aScaleOutline;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColour;
out vec4 vOutlineColour;
out vec2 vScaleOutline;
void main() {
    vec2 pixel = aRect.xy + aCorner * aRect.zw;
    vUv = vec2(mix(aUv.x, aUv.z, aCorner.x), mix(aUv.w, aUv.y, aCorner.y));
    vColour = aColour;
    vOutlineColour = aOutlineColour;
    vScaleOutline = aScaleOutline;
    gl_Position = vec4(pixel / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The atlas holds signed distances: 128 on the edge, growing inwards.
const char* const TEXT_FRAGMENT = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColour;
in vec4 vOutlineColour;
in vec2 vScaleOutline;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 fragColour;
void main() {
    float pixels = (texture(uAtlas, vUv).r * 255.0 - 128.0) * vScaleOutline.x;
    float fill = clamp(pixels + 0.5, 0.0, 1.0);
    float outline = clamp(pixels + vScaleOutline.y + 0.5, 0.0, 1.0);
    vec4 outer = vec4(vOutlineColour.rgb, vOutlineColour.a * outline);
    vec4 c = mix(outer, vColour, fill);
    if (c.a < 0.004) discard;
    fragColour = c;
}
)";

// The scene drawn at a lower resolution, stretched over the whole frame.
const char* const BLIT_VERTEX = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
out vec2 vUv;
void main() {
    vUv = aCorner;
    gl_Position = vec4(aCorner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Alpha is set to 1, so whatever alpha the scene left in its target does not reach the frame. The
// smoothing comes from the linear filter set on the scene texture.
const char* const BLIT_FRAGMENT = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uScene;
layout(location = 0) out vec4 fragColour;
void main() {
    fragColour = vec4(texture(uScene, vUv).rgb, 1.0);
}
)";

}  // namespace Halden::GlShaderSources
