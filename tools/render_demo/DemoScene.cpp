/*
 * Builds a small farm as a draw list, with no scene objects behind it. The constructor assembles
 * the meshes and tree positions once, CreateTextures uploads the one image the scene needs, and
 * Build then refills a list for a given screen size and time. Build ends by adding the overlay,
 * and it calls AddTractor twice with different paint and attachments. Build changes no state of
 * its own, and the scatter comes from Hash, so the same inputs and tractor pose give the same
 * picture.
 */
#include "tools/render_demo/DemoScene.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/gl/GlRenderer.hpp"
#include "platform/gl/Image.hpp"
#include "platform/render/DrawList.hpp"

namespace Halden::Demo {

namespace {

constexpr float PLOT_SIZE = 5.0f;
// Plot centres lie 5 + 0.9 = 5.9 units apart.
constexpr float PLOT_GAP = 0.9f;
// Makes 400 crops in a full plot, spaced 0.25 units apart.
constexpr int CROPS_PER_SIDE = 20;
// CreateTextures stores the image under this key and Build asks for it by the same one.
constexpr const char* RING_TEXTURE = "demo/ring";

const glm::vec4 GRASS{0.46f, 0.74f, 0.30f, 1.0f};
const glm::vec4 SOIL{0.58f, 0.38f, 0.23f, 1.0f};
const glm::vec4 FURROW{0.50f, 0.32f, 0.19f, 1.0f};
const glm::vec4 BORDER{0.96f, 0.86f, 0.64f, 1.0f};
const glm::vec4 TYRE{0.16f, 0.16f, 0.19f, 1.0f};
const glm::vec4 HUB{1.0f, 0.82f, 0.22f, 1.0f};
const glm::vec4 GLASS{0.62f, 0.84f, 0.95f, 1.0f};
const glm::vec4 ROOF{0.97f, 0.97f, 0.95f, 1.0f};
const glm::vec4 STEEL{0.55f, 0.58f, 0.62f, 1.0f};
const glm::vec4 RED_PAINT{0.90f, 0.16f, 0.14f, 1.0f};
const glm::vec4 GREEN_PAINT{0.20f, 0.62f, 0.24f, 1.0f};

// Repeatable scatter, so every screenshot shows the same farm.
float Hash(std::uint32_t a, std::uint32_t b) {
    // Relies on unsigned arithmetic wrapping round. The result runs from 0 to 1 inclusive and is
    // taken from the low 24 bits, which a float holds exactly. The second argument separates uses
    // that share an index: the calls here pass 1 to 15, and a new use should take another number,
    // or its values will follow those of an existing one.
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return float(h & 0xFFFFFFu) / float(0xFFFFFF);
}

// Scaling applies first and the move second, so the position isn't scaled. For a unit-sized mesh
// the scale is simply its size in world units.
glm::mat4 Place(const glm::vec3& at, const glm::vec3& scale) {
    return glm::scale(glm::translate(glm::mat4(1.0f), at), scale);
}

// The two columns are centred at x = -2.95 and 2.95, and the three rows at z = 0, 5.9 and 11.8.
glm::vec3 PlotCentre(int column, int row) {
    return {(float(column) - 0.5f) * (PLOT_SIZE + PLOT_GAP), 0.0f, float(row) * (PLOT_SIZE + PLOT_GAP)};
}

}  // namespace

DemoScene::DemoScene(std::string fontPath)
    : fontPath_(std::move(fontPath)),
      box_(DemoMesh::Box()),
      cylinder_(DemoMesh::Cylinder(14)),
      ball_(DemoMesh::Ball()),
      cone_(DemoMesh::Cone(7)) {
    // The ids 1 to 8 are given out by hand, one to each mesh, and View() passes them on with the
    // geometry. A new mesh needs a number of its own.
    box_.id = 1;
    cylinder_.id = 2;
    ball_.id = 3;
    cone_.id = 4;
    // The cylinder stands along Y, and the quarter turn lays it along X like an axle. When a wheel
    // is scaled, x is therefore its width and y and z its diameter.
    wheel_.Add(cylinder_, glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {0, 0, 1}));
    wheel_.id = 5;

    // Three leaves leaning out.
    for (int i = 0; i < 3; ++i) {
        // Each further rotation multiplies on the right, so a leaf is tipped by 22 degrees first
        // and then turned about Y to 0, 120 or 240 degrees. In the other order the three would all
        // lean the same way.
        glm::mat4 m = glm::rotate(glm::mat4(1.0f), glm::radians(120.0f * float(i)), {0, 1, 0});
        m = glm::rotate(m, glm::radians(22.0f), {1, 0, 0});
        sprout_.Add(cone_, glm::scale(m, {0.15f, 0.36f, 0.08f}));
    }
    sprout_.id = 6;

    // A tuft of stalks with fat ears.
    for (int i = 0; i < 4; ++i) {
        const float a = glm::radians(90.0f * float(i) + 20.0f);
        const glm::vec3 lean{0.06f * std::cos(a), 0.0f, 0.06f * std::sin(a)};
        glm::mat4 stalk = glm::translate(glm::mat4(1.0f), lean);
        // The axis is level and at right angles to the stalk's offset from the middle, with its
        // sign chosen so that the tip leans outwards by 10 degrees.
        stalk = glm::rotate(stalk, glm::radians(10.0f), glm::vec3(std::sin(a), 0, -std::cos(a)));
        wheat_.Add(cone_, glm::scale(stalk, {0.07f, 0.5f, 0.07f}));
        // Built on the stalk's frame before the stalk is scaled, so the ear follows the lean
        // without being squeezed thin. At 0.46 it sits just below the tip at 0.5.
        wheat_.Add(ball_, glm::scale(glm::translate(stalk, {0, 0.46f, 0}), {0.13f, 0.26f, 0.13f}));
    }
    wheat_.id = 7;

    // The ball is 0.24 high and centred at 0.12, so it rests on the ground.
    cabbage_.Add(ball_, Place({0, 0.12f, 0}, {0.30f, 0.24f, 0.30f}));
    for (int i = 0; i < 4; ++i) {
        glm::mat4 m = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f * float(i) + 45.0f), {0, 1, 0});
        // Read from the right: a flattened ball is stood up by 60 degrees, pushed out from the
        // middle, and then turned to its corner.
        m = glm::rotate(glm::translate(m, {0, 0.04f, 0.10f}), glm::radians(60.0f), {1, 0, 0});
        cabbage_.Add(ball_, glm::scale(m, {0.22f, 0.06f, 0.26f}));
    }
    cabbage_.id = 8;

    for (int i = 0; i < 14; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const int pair = i / 2;  // two trees, one each side, per row
        const float z = -5.0f + float(pair) * 4.2f + Hash(std::uint32_t(i), 1) * 1.5f;
        // Keeps the trunks at least 7.6 from the middle, clear of the plots, whose borders end at
        // about 5.6.
        treeSpots_.push_back({side * (7.6f + Hash(std::uint32_t(i), 2) * 2.5f), 0.0f, z});
    }
    // Five more trees close off the far end, beyond the last row of plots, which ends near z =
    // 14.5.
    for (int i = 0; i < 5; ++i) {
        treeSpots_.push_back(
            {-8.0f + float(i) * 4.0f + Hash(std::uint32_t(i), 3), 0.0f, 20.5f + Hash(std::uint32_t(i), 4)});
    }
}

// The for-sale marker refers to this image by its key, so it has to be uploaded before a list from
// Build is drawn.
void DemoScene::CreateTextures(GlRenderer& renderer) const {
    // A rounded-square outline, used as the "for sale" marker on the ground.
    constexpr int SIZE = 128;
    Image ring;
    ring.width = SIZE;
    ring.height = SIZE;
    ring.rgba.resize(std::size_t(SIZE) * SIZE * 4);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            // Measures from the texel's centre and folds the four quarters into one, so the shape
            // comes out symmetric. Texel 0 lies 63.5 from the middle.
            const glm::vec2 p = glm::abs(glm::vec2(float(x) + 0.5f, float(y) + 0.5f) - float(SIZE) / 2.0f);
            const glm::vec2 q = p - glm::vec2(float(SIZE) / 2.0f - 24.0f);
            // Signed distance to the outline, negative inside. The inner square reaches 64 - 24 =
            // 40 from the middle and is rounded outwards by 18, which puts the edge at 58. Next to
            // the image's centre, q is -39.5 and d is -57.5.
            const float d = glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - 18.0f;
            // Full strength for d from -6 to 0, fading to nothing one pixel further on either
            // side, at -7 and 1. The fade smooths the line's edges.
            const float band = std::clamp(4.0f - std::abs(d + 3.0f), 0.0f, 1.0f);
            const float fill = d < 0.0f ? 0.18f : 0.0f;
            std::uint8_t* px = &ring.rgba[(std::size_t(y) * SIZE + std::size_t(x)) * 4];
            // Colour is white throughout and the shape is held in alpha alone. Where the line and
            // the faint fill overlap, the stronger one counts.
            px[0] = px[1] = px[2] = 255;
            px[3] = std::uint8_t(std::clamp(std::max(band, fill), 0.0f, 1.0f) * 255.0f);
        }
    }
    renderer.SetTexture(RING_TEXTURE, ring);
}

// Starts by clearing, so one list can be filled again for each frame.
void DemoScene::Build(DrawList& list, glm::ivec2 screen, float time) const {
    list.Clear();
    DrawCamera& camera = list.camera;
    // Follows the driven tractor, which sits a little below the middle.
    const glm::vec3 target = glm::vec3(tractorPosition.x - 2.2f, 0.0f, tractorPosition.y + 3.4f);
    // The offset from the target is fixed, so the viewing angle stays the same wherever the
    // tractor goes.
    const glm::vec3 eye = target + glm::vec3(-3.0f, 19.0f, -16.0f);
    // View and projection are both left-handed and must stay a pair; mixing the two conventions
    // would put the scene behind the camera.
    camera.view = glm::lookAtLH(eye, target, {0, 1, 0});
    // The lower bound of 1 keeps the aspect ratio finite for a screen of zero height.
    camera.projection = glm::perspectiveLH_NO(glm::radians(40.0f),
                                              float(screen.x) / float(std::max(screen.y, 1)), 0.5f, 200.0f);
    camera.clearColour = {0.56f, 0.84f, 0.98f, 1.0f};
    camera.sunDirection = {0.45f, -1.0f, 0.55f};
    camera.sunColour = {0.72f, 0.68f, 0.60f};
    camera.ambientSky = {0.50f, 0.55f, 0.62f};
    camera.ambientGround = {0.40f, 0.40f, 0.30f};
    camera.rim = 0.22f;

    const MeshView box = box_.View();
    // The slab is 1 thick and centred at -0.5, so its top is at y = 0, the level everything else
    // stands on.
    list.AddMesh(box, Place({0, -0.5f, 8}, {90, 1, 90}), GRASS);

    // The three batches are looked up once, and the crop loops, which can add close to 2000
    // instances, pass just the index.
    const std::uint32_t sprouts = list.BatchFor(sprout_.View());
    const std::uint32_t wheat = list.BatchFor(wheat_.View());
    const std::uint32_t cabbages = list.BatchFor(cabbage_.View());
    const float step = PLOT_SIZE / float(CROPS_PER_SIDE);
    // Runs on from plot to plot, so no two crops share a seed and the plots don't repeat one
    // another's pattern.
    std::uint32_t seed = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 2; ++column) {
            const glm::vec3 centre = PlotCentre(column, row);
            const bool forSale = row == 2 && column == 1;
            if (forSale) {
                WorldSprite marker;
                // Lifted slightly, as a sprite level with the grass would flicker against it.
                marker.position = centre + glm::vec3(0, 0.03f, 0);
                marker.size = glm::vec2(PLOT_SIZE + 0.4f);
                marker.faceCamera = false;
                // Lays the upright sprite flat on the ground, which works only with facing the
                // camera switched off.
                marker.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
                // Alpha swings between 0.55 and 0.95, once in about 2.1 units of time.
                marker.colour = {1, 1, 1, 0.75f + 0.2f * std::sin(time * 3.0f)};
                list.AddSprite(marker, RING_TEXTURE);
                continue;
            }
            list.AddMesh(box, Place(centre + glm::vec3(0, 0.06f, 0), {PLOT_SIZE, 0.12f, PLOT_SIZE}), SOIL);
            // The strips are 0.16 wide and centred at 2.58, so their inner edge meets the soil at
            // 2.5. The two along X are longer by 0.32, twice that width, to fill the corners.
            const float h = PLOT_SIZE / 2.0f + 0.08f;
            list.AddMesh(box, Place(centre + glm::vec3(0, 0.1f, h), {PLOT_SIZE + 0.32f, 0.2f, 0.16f}),
                         BORDER);
            list.AddMesh(box, Place(centre + glm::vec3(0, 0.1f, -h), {PLOT_SIZE + 0.32f, 0.2f, 0.16f}),
                         BORDER);
            list.AddMesh(box, Place(centre + glm::vec3(h, 0.1f, 0), {0.16f, 0.2f, PLOT_SIZE}), BORDER);
            list.AddMesh(box, Place(centre + glm::vec3(-h, 0.1f, 0), {0.16f, 0.2f, PLOT_SIZE}), BORDER);

            // The plot the red tractor is sowing is filled only behind it.
            const bool sowing = row == 0 && column == 1;
            for (int i = 0; i < CROPS_PER_SIDE; ++i) {
                // Rows sit in the middle of their 0.25 wide bands: the first is 0.125 in from the
                // plot's edge.
                const float z = centre.z - PLOT_SIZE / 2.0f + step * (float(i) + 0.5f);
                list.AddMesh(box, Place({centre.x, 0.13f, z}, {PLOT_SIZE - 0.3f, 0.05f, step * 0.45f}),
                             FURROW);
                // The y of tractorPosition is the world's z. The furrow has been added already, so
                // rows still to be sown show as bare furrows.
                if (sowing && z < tractorPosition.y + 1.9f) {
                    continue;
                }
                for (int j = 0; j < CROPS_PER_SIDE; ++j) {
                    ++seed;
                    const float x = centre.x - PLOT_SIZE / 2.0f + step * (float(j) + 0.5f);
                    const glm::vec3 at{x + (Hash(seed, 5) - 0.5f) * 0.06f, 0.14f,
                                       z + (Hash(seed, 6) - 0.5f) * 0.06f};
                    glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
                    m = glm::rotate(m, Hash(seed, 7) * 6.28f, {0, 1, 0});
                    // One value sets both size and tint, so bigger crops lean towards the second
                    // colour of their pair.
                    const float jitter = Hash(seed, 8);
                    const float grown = sowing ? 0.6f : 1.0f;
                    // Sizes run from 0.85 to 1.15, and from 0.51 to 0.69 in the plot being sown.
                    m = glm::scale(m, glm::vec3((0.85f + 0.3f * jitter) * grown));
                    // The last branch serves two plots, the one being sown and the near neighbour
                    // of the one for sale.
                    if (row == 0 && column == 0) {
                        list.AddMesh(wheat, m,
                                     glm::mix(glm::vec4(0.98f, 0.80f, 0.26f, 1),
                                              glm::vec4(0.95f, 0.70f, 0.20f, 1), jitter));
                    } else if (row == 1 && column == 0) {
                        list.AddMesh(cabbages, m,
                                     glm::mix(glm::vec4(0.45f, 0.80f, 0.30f, 1),
                                              glm::vec4(0.60f, 0.86f, 0.36f, 1), jitter));
                    } else if (row == 1 && column == 1) {
                        list.AddMesh(wheat, m,
                                     glm::mix(glm::vec4(0.70f, 0.85f, 0.30f, 1),
                                              glm::vec4(0.80f, 0.86f, 0.32f, 1), jitter));
                    } else {
                        list.AddMesh(sprouts, m,
                                     glm::mix(glm::vec4(0.36f, 0.74f, 0.24f, 1),
                                              glm::vec4(0.50f, 0.82f, 0.28f, 1), jitter));
                    }
                }
            }
        }
    }

    // Tufts break up the plain grass.
    const MeshView tuft = sprout_.View();
    for (std::uint32_t i = 0; i < 260; ++i) {
        const glm::vec3 at{(Hash(i, 12) - 0.5f) * 26.0f, 0.0f, -7.0f + Hash(i, 13) * 28.0f};
        // Leaves out tufts that would fall on the plots or the paths between them, so fewer than
        // 260 are likely to be drawn.
        if (std::abs(at.x) < PLOT_SIZE + PLOT_GAP && at.z > -3.0f && at.z < 15.0f) {
            continue;
        }
        glm::mat4 m = glm::rotate(glm::translate(glm::mat4(1.0f), at), Hash(i, 14) * 6.28f, {0, 1, 0});
        list.AddMesh(tuft, glm::scale(m, glm::vec3(1.2f + Hash(i, 15))), {0.36f, 0.64f, 0.24f, 1});
    }

    const MeshView trunk = cylinder_.View();
    const MeshView crown = ball_.View();
    for (std::size_t i = 0; i < treeSpots_.size(); ++i) {
        const glm::vec3& at = treeSpots_[i];
        // Scales the heights along with the widths: the trunk is 1.2 times this high and centred
        // at 0.6 times it, so its foot stays on the ground.
        const float size = 1.0f + Hash(std::uint32_t(i), 9) * 0.5f;
        list.AddMesh(trunk,
                     Place(at + glm::vec3(0, 0.6f * size, 0), {0.35f * size, 1.2f * size, 0.35f * size}),
                     {0.55f, 0.36f, 0.22f, 1});
        const glm::vec4 leaves = glm::mix(glm::vec4(0.26f, 0.62f, 0.24f, 1),
                                          glm::vec4(0.40f, 0.72f, 0.26f, 1), Hash(std::uint32_t(i), 10));
        list.AddMesh(crown, Place(at + glm::vec3(0, 1.9f * size, 0), glm::vec3(1.9f * size)), leaves);
        list.AddMesh(crown, Place(at + glm::vec3(0.35f, 2.6f * size, -0.2f), glm::vec3(1.2f * size)),
                     leaves * 1.08f);
        list.AddShadow({at, 1.3f * size, 0.35f});
    }

    const glm::vec3 tractorAt{tractorPosition.x, 0.0f, tractorPosition.y};
    // Kept for the dust further down, which is placed in the tractor's own space.
    glm::mat4 red = glm::translate(glm::mat4(1.0f), tractorAt);
    red = glm::rotate(red, glm::radians(tractorHeading), {0, 1, 0});
    AddTractor(list, red, RED_PAINT, false);
    list.AddShadow({tractorAt + glm::vec3(0, 0.16f, 0), 2.1f, 0.5f});  // on the furrows, not under the soil

    const glm::vec3 harvesterAt{-1.6f, 0.0f, -4.4f};
    glm::mat4 green = glm::translate(glm::mat4(1.0f), harvesterAt);
    green = glm::rotate(green, glm::radians(60.0f), {0, 1, 0});
    AddTractor(list, green, GREEN_PAINT, true);
    list.AddShadow({harvesterAt, 2.4f, 0.55f});

    // Dust kicked up behind the rear wheels, drifting up and thinning out.
    for (int i = 0; i < 12; ++i) {
        // Twelve particles share one cycle of 1.25 units of time, spaced evenly: at time 0,
        // particle 3 has age 0.25. Taking the age from the time gives a steady stream without
        // storing particles between frames.
        const float age = std::fmod(time * 0.8f + float(i) / 12.0f, 1.0f);
        const float side = i % 2 == 0 ? -0.75f : 0.75f;
        // With age the particle rises from 0.3 to 1.5 and falls back from 1.4 to 3.2 behind the
        // tractor's origin.
        const glm::vec3 local{side + (Hash(std::uint32_t(i), 11) - 0.5f) * 0.6f, 0.3f + age * 1.2f,
                              -1.4f - age * 1.8f};
        // The 1 in the fourth place makes the tractor's position count as well as its heading.
        const glm::vec3 at = glm::vec3(red * glm::vec4(local, 1.0f));
        // Alpha reaches 0 as age nears 1, so the jump back to the start isn't seen.
        list.AddParticle({at, 0.5f + age * 1.0f, {0.80f, 0.66f, 0.48f, 0.8f * (1.0f - age)}});
    }

    AddOverlay(list, screen);
}

// Parts are given in the tractor's own space, with the origin on the ground, Y up and the front
// towards positive Z. The placement is applied last, so sizes and offsets hold for any heading.
void DemoScene::AddTractor(DrawList& list, const glm::mat4& placement, const glm::vec4& paint,
                           bool harvester) const {
    const MeshView box = box_.View();
    const MeshView wheel = wheel_.View();
    const MeshView pipe = cylinder_.View();
    const auto part = [&](const MeshView& mesh, glm::vec3 at, glm::vec3 size, const glm::vec4& colour) {
        list.AddMesh(mesh, placement * Place(at, size), colour);
    };
    // Darkens the colour alone; scaling the whole vector would also make the part see-through.
    const glm::vec4 darkPaint = glm::vec4(glm::vec3(paint) * 0.75f, 1.0f);

    part(box, {0, 0.85f, 0.15f}, {1.0f, 0.55f, 2.0f}, paint);
    part(box, {0, 0.80f, 1.05f}, {0.86f, 0.50f, 1.0f}, paint);
    part(box, {0, 0.80f, 1.56f}, {0.70f, 0.34f, 0.04f}, TYRE);
    part(box, {-0.28f, 0.94f, 1.57f}, {0.16f, 0.10f, 0.04f}, {1, 0.96f, 0.75f, 1});
    part(box, {0.28f, 0.94f, 1.57f}, {0.16f, 0.10f, 0.04f}, {1, 0.96f, 0.75f, 1});
    part(box, {0, 1.50f, -0.45f}, {0.96f, 0.80f, 0.92f}, GLASS);
    // The posts stand at the corners of the glass, which reaches 0.48 to each side and from about
    // z = -0.9 to 0.
    for (float x : {-0.48f, 0.48f}) {
        for (float z : {-0.9f, 0.0f}) {
            part(box, {x, 1.5f, z}, {0.1f, 0.82f, 0.1f}, paint);
        }
    }
    part(box, {0, 1.96f, -0.45f}, {1.2f, 0.14f, 1.15f}, ROOF);
    part(pipe, {0.28f, 1.45f, 0.85f}, {0.1f, 0.8f, 0.1f}, STEEL);

    for (float side : {-1.0f, 1.0f}) {
        // The centre height is half the diameter, 0.66 of 1.32 here and 0.38 of 0.76 at the front,
        // so both pairs touch the ground.
        part(wheel, {side * 0.78f, 0.66f, -0.5f}, {0.45f, 1.32f, 1.32f}, TYRE);
        // Slightly wider than the tyre and further out, so the hub shows 0.02 beyond the tyre's
        // side instead of being buried in it.
        part(wheel, {side * 0.79f, 0.66f, -0.5f}, {0.47f, 0.62f, 0.62f}, HUB);
        part(box, {side * 0.78f, 1.36f, -0.5f}, {0.52f, 0.09f, 1.35f}, darkPaint);
        part(wheel, {side * 0.62f, 0.38f, 1.05f}, {0.32f, 0.76f, 0.76f}, TYRE);
        part(wheel, {side * 0.63f, 0.38f, 1.05f}, {0.34f, 0.36f, 0.36f}, HUB);
    }

    if (harvester) {
        // Cutting header in front.
        part(box, {0, 0.45f, 2.05f}, {2.7f, 0.28f, 0.7f}, HUB);
        // The wheel mesh lies along X, so stretching x to 2.6 turns it into a long roller.
        part(wheel, {0, 0.75f, 2.05f}, {2.6f, 0.45f, 0.45f}, STEEL);
        part(box, {0, 0.7f, 1.7f}, {0.5f, 0.4f, 0.5f}, darkPaint);
    } else {
        // Seed hopper and drill bar behind.
        part(box, {0, 0.45f, -1.45f}, {2.2f, 0.16f, 0.3f}, STEEL);
        part(box, {0, 0.85f, -1.5f}, {1.7f, 0.55f, 0.65f}, darkPaint);
        part(box, {0, 1.16f, -1.5f}, {1.8f, 0.08f, 0.75f}, paint);
    }
}

// Rectangles are x, y, width and height, with y counted up from the bottom of the screen. Later
// entries are meant to cover earlier ones, so each backing is added before what lies on it. A
// screen 1080 pixels wide gives a scale of 2 and a money panel 480 by 160.
void DemoScene::AddOverlay(DrawList& list, glm::ivec2 screen) const {
    const float w = float(screen.x);
    const float h = float(screen.y);
    const float s = w / 540.0f;  // layout is authored for a 540 pixel wide screen

    // Money counter, top centre, with a soft drop shadow.
    const glm::vec4 panel{w / 2.0f - 120.0f * s, h - 44.0f * s - 80.0f * s, 240.0f * s, 80.0f * s};
    list.AddRect({.rect = panel + glm::vec4(0, -5.0f * s, 0, 0),
                  .colour = {0.05f, 0.15f, 0.10f, 0.28f},
                  .cornerRadius = 40.0f * s,
                  .softness = 14.0f * s});
    list.AddRect({.rect = panel, .colour = {0.10f, 0.22f, 0.12f, 0.42f}, .cornerRadius = 40.0f * s});
    // A margin of 12 above and below centres the 56 high coin in the 80 high panel. The corner
    // radius is half the size, which makes it a circle.
    const glm::vec4 coin{panel.x + 14.0f * s, panel.y + 12.0f * s, 56.0f * s, 56.0f * s};
    list.AddRect({.rect = coin, .colour = {0.93f, 0.62f, 0.10f, 1.0f}, .cornerRadius = 28.0f * s});
    // Moves the corner in by 5 and takes 10 off the size, leaving an even rim; the radius drops by
    // the same 5, from 28 to 23.
    list.AddRect({.rect = coin + glm::vec4(5, 5, -10, -10) * s,
                  .colour = {1.0f, 0.83f, 0.24f, 1.0f},
                  .cornerRadius = 23.0f * s});
    OverlayText money;
    // Centred at 150 and not at the panel's middle of 120, to make room for the coin, which ends
    // at 70.
    money.baseline = {panel.x + 150.0f * s, panel.y + 24.0f * s};
    money.pixelSize = 50.0f * s;
    money.alignX = 0.5f;
    money.colour = {1.0f, 1.0f, 1.0f, 1.0f};
    money.outlineColour = {0.12f, 0.26f, 0.10f, 1.0f};
    money.outlineWidth = 3.5f * s;
    list.AddText(money, "$ 120", fontPath_);

    // Level progress pill under it.
    const glm::vec4 bar{w / 2.0f - 100.0f * s, panel.y - 44.0f * s, 200.0f * s, 24.0f * s};
    list.AddRect({.rect = bar, .colour = {0.10f, 0.25f, 0.12f, 0.45f}, .cornerRadius = 12.0f * s});
    // Shows a fixed amount: 120 of the 192 left inside the margins, or 62.5 percent. The bar's w
    // is its height.
    list.AddRect({.rect = {bar.x + 4 * s, bar.y + 4 * s, 120.0f * s, bar.w - 8 * s},
                  .colour = {0.55f, 0.92f, 0.30f, 1},
                  .cornerRadius = 8.0f * s});
    OverlayText level;
    level.baseline = {w / 2.0f, bar.y + 6.0f * s};
    level.pixelSize = 20.0f * s;
    level.alignX = 0.5f;
    level.outlineColour = {0.10f, 0.25f, 0.12f, 1.0f};
    level.outlineWidth = 2.0f * s;
    list.AddText(level, "Level 1", fontPath_);

    // Virtual pad hint at the bottom.
    const glm::vec2 pad{w / 2.0f, 170.0f * s};
    // Both pad shapes have a radius of half their size, so they are circles around the same point.
    list.AddRect({.rect = {pad.x - 80 * s, pad.y - 80 * s, 160 * s, 160 * s},
                  .colour = {1, 1, 1, 0.22f},
                  .cornerRadius = 80 * s});
    list.AddRect({.rect = {pad.x - 34 * s, pad.y - 34 * s, 68 * s, 68 * s},
                  .colour = {1, 1, 1, 0.85f},
                  .cornerRadius = 34 * s,
                  .softness = 2.0f});
}

}  // namespace Halden::Demo
