#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/gl/GlProgram.hpp"
#include "platform/gl/GlRenderer.hpp"
#include "platform/render/BlobShadowCaster.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "tests/platform/gl/GlTestWindow.hpp"

using namespace Halden;
using PlomaTest::At;
using PlomaTest::Near;

namespace {

constexpr int SIZE = 128;

const std::vector<glm::vec3> CUBE_POSITIONS = [] {
    std::vector<glm::vec3> p;
    const float h = 0.5f;
    const glm::vec3 faces[6][4] = {
        {{-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}},
        {{h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}},
        {{-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}},
        {{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}},
        {{-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}},
        {{-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}},
    };
    for (const auto& f : faces) {
        p.insert(p.end(), std::begin(f), std::end(f));
    }
    return p;
}();
const std::vector<glm::vec3> CUBE_NORMALS = [] {
    std::vector<glm::vec3> n;
    for (const glm::vec3 d : {glm::vec3(0, 0, -1), {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}}) {
        n.insert(n.end(), 4, d);
    }
    return n;
}();
const std::vector<std::uint32_t> CUBE_INDICES = [] {
    std::vector<std::uint32_t> i;
    for (std::uint32_t f = 0; f < 6; ++f) {
        i.insert(i.end(), {f * 4, f * 4 + 1, f * 4 + 2, f * 4, f * 4 + 2, f * 4 + 3});
    }
    return i;
}();

MeshView Cube(std::uint64_t id) {
    return {id, CUBE_POSITIONS, CUBE_NORMALS, CUBE_INDICES};
}

// Looks straight down -Y at the ground, x to the right and z up the screen,
// showing the square from -1 to 1.
void TopDownCamera(DrawList& list) {
    list.camera.view = glm::lookAtLH(glm::vec3(0, 10, 0), glm::vec3(0), glm::vec3(0, 0, 1));
    list.camera.projection = glm::orthoLH_NO(-1.0f, 1.0f, -1.0f, 1.0f, 0.1f, 50.0f);
    list.camera.clearColour = {0, 0, 1, 1};
    list.camera.sunDirection = {0, -1, 0};
}

int Brightness(glm::u8vec4 c) {
    return int(c.x) + int(c.y) + int(c.z);
}

}  // namespace

class GlRenderer_ : public PlomaTest::GlWindowTest<SIZE, SIZE> {
protected:
    void SetUp() override {
        GlWindowTest::SetUp();
        if (!IsSkipped() && !HasFatalFailure()) {
            TopDownCamera(list);
        }
    }
};

using GlRendererTest = GlRenderer_;

TEST_F(GlRendererTest, RoundedRectsUseBottomLeftPixelsAndCutTheirCorners) {
    list.AddRect({.rect = {8, 8, 64, 40}, .colour = {1, 0, 0, 1}, .cornerRadius = 16});
    const Image image = Draw();
    ASSERT_EQ(image.width, SIZE);
    EXPECT_TRUE(Near(At(image, 40, 28), {255, 0, 0, 255}));   // middle
    EXPECT_TRUE(Near(At(image, 40, 100), {0, 0, 255, 255}));  // above it: the rect sits low on screen
    EXPECT_TRUE(Near(At(image, 9, 9), {0, 0, 255, 255}));     // inside the box, outside the rounded corner
    EXPECT_TRUE(Near(At(image, 70, 28), {255, 0, 0, 255}));   // straight edge reaches the box side
}

TEST_F(GlRendererTest, OverlayKeepsItsOrderAcrossKinds) {
    list.AddRect({.rect = {20, 20, 60, 60}, .colour = {1, 0, 0, 1}});
    list.AddText({.baseline = {10, 10}, .pixelSize = 20}, "ab", PLOMA_UI_FONT);
    list.AddRect({.rect = {40, 40, 60, 60}, .colour = {0, 1, 0, 1}});
    const Image image = Draw();
    EXPECT_TRUE(Near(At(image, 30, 30), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(image, 60, 60), {0, 255, 0, 255}));  // later item drawn over the earlier one
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 3u);     // rect, text, rect: no reordering to batch
}

TEST_F(GlRendererTest, TexturedRectShowsTheImageUpright) {
    Image checker;
    checker.width = 2;
    checker.height = 2;
    checker.rgba = {255, 0, 0, 255, 0,   255, 0,   255,   // top row: red, green
                    0,   0, 0, 255, 255, 255, 255, 255};  // bottom row: black, white
    renderer->SetTexture("test/checker", checker);
    list.AddRect({.rect = {0, 0, SIZE, SIZE}, .colour = {1, 1, 1, 1}}, "test/checker");
    const Image image = Draw();
    EXPECT_TRUE(Near(At(image, 10, SIZE - 10), {255, 0, 0, 255}, 40));
    EXPECT_TRUE(Near(At(image, SIZE - 10, SIZE - 10), {0, 255, 0, 255}, 40));
    EXPECT_TRUE(Near(At(image, 10, 10), {0, 0, 0, 255}, 40));
    EXPECT_TRUE(Near(At(image, SIZE - 10, 10), {255, 255, 255, 255}, 40));
}

TEST_F(GlRendererTest, OutlinedTextDrawsFillAndOutlineWithTheFontMissingDrawingNothing) {
    list.camera.clearColour = {0.5f, 0.5f, 0.5f, 1};
    list.AddText({.baseline = {10, 40},
                  .pixelSize = 60,
                  .colour = {1, 1, 1, 1},
                  .outlineColour = {0, 0, 0, 1},
                  .outlineWidth = 4},
                 "HI", PLOMA_UI_FONT);
    const Image image = Draw();
    int white = 0;
    int black = 0;
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            white += Brightness(image.At(x, y)) > 720;
            black += Brightness(image.At(x, y)) < 40;
        }
    }
    EXPECT_GT(white, 200);
    EXPECT_GT(black, 200);
    EXPECT_EQ(renderer->LastFrameStats().glyphs, 2u);

    list.Clear();
    TopDownCamera(list);
    list.AddText({.pixelSize = 60}, "HI", "/no/such/font.ttf");
    list.AddRect({.rect = {0, 0, 10, 10}, .colour = {1, 0, 0, 1}});
    const Image fallback = Draw();
    EXPECT_EQ(renderer->LastFrameStats().glyphs, 0u);
    EXPECT_TRUE(Near(At(fallback, 5, 5), {255, 0, 0, 255}));  // the rest of the overlay still draws
    EXPECT_EQ(renderer->MeasureText("/no/such/font.ttf", "HI", 60), 0.0f);
}

TEST_F(GlRendererTest, CentredTextIsCentredOnItsPen) {
    const float width = renderer->MeasureText(PLOMA_UI_FONT, "WWW", 40);
    ASSERT_GT(width, 40.0f);
    list.AddText({.baseline = {SIZE / 2.0f, 50}, .pixelSize = 40, .alignX = 0.5f}, "WWW", PLOMA_UI_FONT);
    const Image image = Draw();
    int left = SIZE;
    int right = -1;
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            if (Brightness(image.At(x, y)) > 600) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ASSERT_GE(right, 0);
    EXPECT_NEAR((left + right) / 2.0f, SIZE / 2.0f, 4.0f);
    EXPECT_NEAR(float(right - left), width, 8.0f);
}

TEST_F(GlRendererTest, InstancesOfOneMeshShareOneDrawCall) {
    const std::uint32_t small = list.BatchFor(Cube(100));
    for (int i = 0; i < 400; ++i) {
        const glm::vec3 at{-0.95f + float(i % 20) * 0.1f, 0.0f, -0.95f + float(i / 20) * 0.1f};
        list.AddMesh(small, glm::scale(glm::translate(glm::mat4(1), at), glm::vec3(0.05f)), {1, 0, 0, 1});
    }
    // A second mesh interleaved with the first still makes one more call, not one per object.
    for (int i = 0; i < 3; ++i) {
        list.AddMesh(Cube(101), glm::scale(glm::translate(glm::mat4(1), {0.0f, 1.0f, 0.0f}), glm::vec3(0.3f)),
                     {0, 1, 0, 1});
        list.AddMesh(small, glm::mat4(0), {0, 0, 0, 1});  // degenerate, never visible
    }
    const Image image = Draw();
    const RenderStats& stats = renderer->LastFrameStats();
    EXPECT_EQ(stats.drawCalls, 2u);
    EXPECT_EQ(stats.meshInstances, 406u);
    EXPECT_EQ(stats.triangles, 406u * 12u);
    EXPECT_GT(At(image, 2, 2).x, 150);  // a corner cube of the first batch
    EXPECT_LT(At(image, 2, 2).z, 60);
    EXPECT_GT(At(image, SIZE / 2, SIZE / 2).y, 150);  // the big cube above them, on top
}

// A field of identical crops, each with its blob shadow, from the scene to
// the screen: the number of draw calls does not depend on how many there are.
TEST_F(GlRendererTest, DrawCallsStayTheSameFromAFewHundredToTwentyThousandCrops) {
    static const Mesh CROP = Mesh::Quad();
    RenderStats stats[2];
    const int counts[2] = {500, 20000};
    for (int k = 0; k < 2; ++k) {
        Scene scene;
        Transform& parent = scene.CreateObject("Crop_Parent")->transform();
        for (int i = 0; i < counts[k]; ++i) {
            SceneObject* crop = scene.CreateObject("Crop", &parent);
            crop->transform().SetLocalPosition(
                {-0.99f + float(i % 200) * 0.01f, 0, -0.99f + float(i / 200) * 0.01f});
            crop->transform().SetLocalScale(glm::vec3(0.01f));
            crop->AddComponent<MeshRenderer>()->SetMesh(&CROP);
            crop->AddComponent<BlobShadowCaster>()->radius = 0.5f;
        }
        list.Clear();
        TopDownCamera(list);
        SceneRenderer::Collect(scene, list);
        Draw();
        stats[k] = renderer->LastFrameStats();
    }
    EXPECT_EQ(stats[0].meshInstances, 500u);
    EXPECT_EQ(stats[1].meshInstances, 20000u);
    EXPECT_EQ(stats[0].drawCalls, 2u) << "one for the crops, one for their shadows";
    EXPECT_EQ(stats[1].drawCalls, stats[0].drawCalls);
}

// Uniform locations are remembered per build: a rebuilt program answers for
// its own uniforms, not for those of the one before.
TEST_F(GlRendererTest, ProgramForgetsUniformLocationsWhenRebuilt) {
    const char* vertex = "#version 300 es\nuniform vec4 uFirst;\nvoid main() { gl_Position = uFirst; }\n";
    const char* otherVertex =
        "#version 300 es\nuniform vec4 uSecond;\nvoid main() { gl_Position = uSecond; }\n";
    const char* fragment =
        "#version 300 es\nprecision mediump float;\nout vec4 colour;\nvoid main() { colour = vec4(1.0); }\n";
    GlProgram program;
    std::string error;
    ASSERT_TRUE(program.Build("first", vertex, fragment, error)) << error;
    EXPECT_GE(program.Uniform("uFirst"), 0);
    EXPECT_EQ(program.Uniform("uSecond"), -1);
    EXPECT_EQ(program.Uniform("uSecond"), -1) << "asked twice, answered the same";
    ASSERT_TRUE(program.Build("second", otherVertex, fragment, error)) << error;
    EXPECT_EQ(program.Uniform("uFirst"), -1);
    EXPECT_GE(program.Uniform("uSecond"), 0);
}

TEST_F(GlRendererTest, LightingFavoursFacesTowardsTheSun) {
    list.camera.view = glm::lookAtLH(glm::vec3(0, 0, -10), glm::vec3(0), glm::vec3(0, 1, 0));
    list.camera.sunDirection = {1, 0, 0.0001f};  // travelling +X: lights faces that look along -X
    // Two cubes turned 45 degrees so the camera sees a face lit from the left and one in shade.
    const glm::mat4 turned =
        glm::rotate(glm::scale(glm::mat4(1), glm::vec3(1.0f)), glm::radians(45.0f), {0, 1, 0});
    list.AddMesh(Cube(102), turned, {0.8f, 0.8f, 0.8f, 1});
    const Image image = Draw();
    const int litSide = Brightness(At(image, SIZE / 2 - 20, SIZE / 2));
    const int shadedSide = Brightness(At(image, SIZE / 2 + 20, SIZE / 2));
    EXPECT_GT(litSide, shadedSide + 60);
    EXPECT_GT(shadedSide, 120);  // ambient and bounce light keep the shade friendly, not black
}

TEST_F(GlRendererTest, BlobShadowIsDarkestInTheMiddleAndFadesOut) {
    list.camera.clearColour = {1, 1, 1, 1};
    list.AddMesh(Cube(103), glm::scale(glm::translate(glm::mat4(1), {0, -0.5f, 0}), glm::vec3(4, 1, 4)),
                 {1, 1, 1, 1});
    list.AddShadow({.position = {0, 0, 0}, .radius = 0.5f, .opacity = 0.6f});
    const Image image = Draw();
    const int centre = Brightness(At(image, SIZE / 2, SIZE / 2));
    const int halfway = Brightness(At(image, SIZE / 2 + SIZE / 8, SIZE / 2));  // half the radius out
    const int outside = Brightness(At(image, SIZE / 2 + SIZE / 3, SIZE / 2));  // beyond the radius
    const int ground = Brightness(At(image, 4, 4));
    EXPECT_LT(centre, halfway);
    EXPECT_LT(halfway, outside);
    EXPECT_EQ(outside, ground);
    EXPECT_LT(centre, ground * 3 / 4);
}

TEST_F(GlRendererTest, ParticlesFaceTheCameraAsSoftDots) {
    list.camera.clearColour = {0, 0, 0, 1};
    list.AddParticle({.position = {0, 0, 0}, .size = 1.0f, .colour = {1, 1, 0, 1}});
    const Image image = Draw();
    EXPECT_TRUE(Near(At(image, SIZE / 2, SIZE / 2), {255, 255, 0, 255}, 20));
    EXPECT_TRUE(Near(At(image, SIZE / 2 + SIZE / 4 - 2, SIZE / 2 + SIZE / 4 - 2),
                     {0, 0, 0, 255}));  // dot, not square
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 1u);
}

TEST_F(GlRendererTest, FlatWorldSpriteFollowsItsRotation) {
    Image arrow;  // top half red, bottom half green
    arrow.width = 1;
    arrow.height = 2;
    arrow.rgba = {255, 0, 0, 255, 0, 255, 0, 255};
    renderer->SetTexture("test/arrow", arrow);
    WorldSprite sprite;
    sprite.size = {1.5f, 1.5f};
    sprite.faceCamera = false;
    sprite.rotation =
        glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));  // lies flat, its top towards +Z
    list.AddSprite(sprite, "test/arrow");
    const Image image = Draw();
    EXPECT_GT(At(image, SIZE / 2, SIZE / 2 + 30).x, 200);  // +Z is up the screen
    EXPECT_GT(At(image, SIZE / 2, SIZE / 2 - 30).y, 200);
}

TEST_F(GlRendererTest, AScaledSceneFillsTheFrameWhileTheOverlayStaysSharp) {
    // A cube covering the left half of the view, and a one-pixel overlay line.
    list.AddMesh(Cube(110), glm::scale(glm::translate(glm::mat4(1), {-0.5f, 0, 0}), glm::vec3(1, 0.2f, 2)),
                 {1, 0, 0, 1});
    list.AddRect({.rect = {SIZE / 2 + 11, 0, 1, SIZE}, .colour = {1, 1, 1, 1}, .softness = 0});
    renderer->Render(list, SIZE, SIZE, 0.5f);
    const Image image = renderer->ReadPixels(SIZE, SIZE);
    const RenderStats& stats = renderer->LastFrameStats();
    EXPECT_EQ(stats.sceneWidth, SIZE / 2);
    EXPECT_EQ(stats.sceneHeight, SIZE / 2);
    // The scene is stretched over the whole frame, not drawn into a corner.
    EXPECT_GT(At(image, 8, SIZE - 8).x, 150);
    EXPECT_TRUE(Near(At(image, SIZE - 8, SIZE - 8), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(At(image, SIZE - 8, 8), {0, 0, 255, 255}));
    EXPECT_GT(At(image, 8, 8).x, 150);
    // The line is exactly one full-resolution pixel wide.
    EXPECT_TRUE(Near(At(image, SIZE / 2 + 11, SIZE / 2), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(At(image, SIZE / 2 + 10, SIZE / 2), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(At(image, SIZE / 2 + 12, SIZE / 2), {0, 0, 255, 255}));

    // Back at full size the scene is drawn straight into the frame again.
    Draw();
    EXPECT_EQ(renderer->LastFrameStats().sceneWidth, SIZE);
}

TEST_F(GlRendererTest, AHorizonShowsSkyAboveAMeadowAndNothingGlares) {
    list.camera.view = glm::lookAtLH(glm::vec3(0, 2, 0), glm::vec3(0, 2, 10), glm::vec3(0, 1, 0));
    list.camera.projection = glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.1f, 100.0f);
    list.camera.clearColour = {0.62f, 0.85f, 0.95f, 1};
    list.camera.sunDirection = {-0.4f, -1.0f, 0.5f};
    list.camera.horizon = true;
    list.camera.groundColour = {0.55f, 0.81f, 0.35f};
    // A white block low in the view, lit from above.
    list.AddMesh(Cube(111), glm::translate(glm::mat4(1), {0, 1.2f, 4}), {1, 1, 1, 1});
    const Image image = Draw();
    const glm::u8vec4 sky = At(image, SIZE / 2, SIZE - 4);
    const glm::u8vec4 meadow = At(image, 4, 4);
    EXPECT_GT(sky.z, sky.x + 40) << "no blue sky at the top";
    EXPECT_GT(meadow.y, meadow.x + 30) << "no green meadow at the bottom";
    EXPECT_GT(meadow.y, meadow.z + 40);
    for (int y = 0; y < SIZE; y += 4) {
        for (int x = 0; x < SIZE; x += 4) {
            const glm::u8vec4 c = At(image, x, y);
            ASSERT_LT(std::max({c.x, c.y, c.z}), 252) << "a channel is at full at " << x << ", " << y;
        }
    }
    EXPECT_GT(Brightness(At(image, SIZE / 2, SIZE / 2 - 20)),
              450);  // the block's shaded face is still bright
}
