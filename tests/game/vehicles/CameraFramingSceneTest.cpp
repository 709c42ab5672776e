// The camera frames the play area on every screen shape: with the tractor at
// its start the sell pad, the upgrade pad, the switch bay and the first row's
// three plots project inside the screen, clear of the HUD's top band; with it
// on the first row, in any column or beside the field, that row and the next
// with all three columns and the plot for sale's sign; and a tall screen's
// top third still shows the farm.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "framework/bus/GameEvent.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/RectTransform.hpp"
#include "tests/support/GameSceneFixture.hpp"

namespace {

struct Screen {
    const char* name;
    glm::ivec2 pixels;
    float dpi;
    bool touch = true;
};

// 9:21 to 21:9, with the phones, the tablet and the desktops players use
// (a desktop's UI is bigger, so its HUD takes more of the screen).
const Screen SCREENS[] = {
    {"tall phone 9:21", {1080, 2520}, 480.0f},
    {"phone 390x844@3", {1170, 2532}, 480.0f},
    {"phone 360x640@2", {720, 1280}, 320.0f},
    {"tablet 820x1180@2", {1640, 2360}, 320.0f},
    {"desktop browser 1440x900", {1440, 900}, 160.0f, false},
    {"desktop window 1280x800", {1280, 800}, 96.0f, false},
    {"landscape phone 844x390@3", {2532, 1170}, 480.0f},
    {"wide screen 21:9", {2520, 1080}, 480.0f},
};

// The four ground corners of an object laid flat with its scale as its size
// (the pads' grounds), or of a square of `size` around it (a plot).
std::vector<glm::vec3> Corners(const Halden::SceneObject& object, float size = 0.0f) {
    const glm::vec3 centre = object.transform().position();
    const glm::vec3 scale = object.transform().lossyScale();
    const glm::vec2 half = size > 0.0f ? glm::vec2(size * 0.5f) : glm::vec2(scale.x, scale.z) * 0.5f;
    return {centre + glm::vec3(-half.x, 0.0f, -half.y), centre + glm::vec3(half.x, 0.0f, -half.y),
            centre + glm::vec3(-half.x, 0.0f, half.y), centre + glm::vec3(half.x, 0.0f, half.y)};
}

constexpr const char* TWO_PLOTS =
    R"({"gameData": {"currentLevelIndex": 0, "currentMoney": 0},
        "levels": [{"levelName": "Sunny Meadow", "currentPlotsBoughtCount": 2, "hasCompletedTutorial": true}]})";

class CameraFramingSceneTest : public PlomaTest::GameSceneFixture {};

TEST_F(CameraFramingSceneTest, PlayAreaIsOnEveryScreenShape) {
    constexpr float PLOT_SIZE = 8.0f;
    for (const Screen& screen : SCREENS) {
        SCOPED_TRACE(screen.name);
        // Two plots owned: the one for sale, with its sign, is in the right-hand
        // column. A fresh field each time, the tractor in the yard.
        ASSERT_TRUE(store.SetString("GameSave", TWO_PLOTS).ok());
        (void)store.DeleteKey("FieldSave");
        StartGame({.screenSize = screen.pixels, .touchScreen = screen.touch, .dpi = screen.dpi}, 90);
        Halden::Scene& scene = *engine->scene();
        const Halden::Camera* camera = Halden::Camera::main();
        ASSERT_NE(camera, nullptr);

        struct Shown {
            std::string what;
            std::vector<glm::vec3> corners;
        };
        // Every corner inside the screen and below the HUD at the top: the
        // money, the level box and, lowest, the tutorial's hint line.
        const glm::vec2 size(screen.pixels);
        const float top = std::min(0.88f * size.y, scene.FindByPath("Canvas/SafeArea/Hint")
                                                       ->GetComponent<Halden::RectTransform>()
                                                       ->screenRect()
                                                       .min()
                                                       .y);
        const auto expectOnScreen = [&](const std::vector<Shown>& shown) {
            for (const Shown& s : shown) {
                for (const glm::vec3& corner : s.corners) {
                    const glm::vec3 p = camera->WorldToScreenPoint(corner);
                    EXPECT_GT(p.z, 0.0f) << s.what;
                    EXPECT_TRUE(p.x >= 0.0f && p.x <= size.x && p.y >= 0.0f && p.y <= top)
                        << s.what << " corner (" << corner.x << ", " << corner.z << ") shows at (" << p.x
                        << ", " << p.y << ") on " << size.x << "x" << size.y;
                }
            }
        };
        // The sign over the plot for sale on screen, unless the tractor is on
        // that plot (its panel says the price then). It stands above its plot,
        // so on a short screen its top may reach into the HUD band.
        const Halden::RectTransform* sign =
            scene.FindByPath("PriceSignCanvas/PriceSign")->GetComponent<Halden::RectTransform>();
        const auto expectSignShown = [&] {
            if (sign->sceneObject()->activeInHierarchy()) {
                const Halden::Rect at = sign->screenRect();
                EXPECT_TRUE(at.min().x >= 0.0f && at.max().x <= size.x && at.min().y >= 0.0f &&
                            at.max().y <= size.y)
                    << "the price sign shows at (" << at.min().x << ", " << at.min().y << ")-(" << at.max().x
                    << ", " << at.max().y << ") on " << size.x << "x" << size.y;
            }
        };
        const auto plotsBefore = [&](float z) {
            std::vector<Shown> shown;
            const Halden::SceneObject* plots = scene.FindByPath("Game/Managers/Field/Plots");
            for (std::size_t i = 0; plots != nullptr && i < plots->transform().childCount(); ++i) {
                const Halden::SceneObject& plot = *plots->transform().GetChild(i)->sceneObject();
                if (plot.transform().position().z < z) {
                    shown.push_back({"plot " + plot.name(), Corners(plot, PLOT_SIZE)});
                }
            }
            return shown;
        };

        // At the start, in the yard: the pads, the first row's three plots and the sign.
        std::vector<Shown> start = plotsBefore(PLOT_SIZE);
        ASSERT_EQ(start.size(), 3u);
        for (const char* pad : {"World/SellingArea/Pad/Ground", "World/UpgradeArea/Pad/Ground",
                                "Game/Vehicles/SwitchArea/Pad/Ground"}) {
            const Halden::SceneObject* ground = scene.FindByPath(pad);
            ASSERT_NE(ground, nullptr) << pad;
            start.push_back({pad, Corners(*ground)});
        }
        expectOnScreen(start);
        expectSignShown();

        // On the first row, in each column and out beside the field: that
        // row and the row beyond, all three columns, the sign over the plot
        // for sale and the tractor itself.
        Halden::SceneObject* tractor = scene.FindByPath("Game/Tractors/SowingTractor");
        ASSERT_NE(tractor, nullptr);
        for (const float x : {-8.0f, 8.0f, -14.5f, 14.5f, 0.0f}) {
            SCOPED_TRACE("tractor at x " + std::to_string(x));
            tractor->transform().SetPosition({x, 0.0f, 4.5f});
            Bus().OnChangeCameraTarget(&tractor->transform(), 0.0f);  // after any tutorial glance
            backend->RunFrames(*engine, 120);
            std::vector<Shown> rows = plotsBefore(2.0f * PLOT_SIZE);
            ASSERT_EQ(rows.size(), 6u);
            rows.push_back({"tractor", Corners(*tractor, 3.0f)});
            expectOnScreen(rows);
            expectSignShown();
        }

        const auto groundAt = [&](float height) {
            const Halden::ScreenRay ray = camera->ScreenPointToRay({size.x * 0.5f, size.y * height});
            return ray.origin + ray.direction * (-ray.origin.y / std::min(ray.direction.y, -1e-4f));
        };
        // The top third's lower edge looks at the farm, not the far meadow
        // (the tractor is back in the middle column).
        EXPECT_LT(groundAt(2.0f / 3.0f).z, 40.0f) << "two thirds up the screen";

        // On the upgrade pad the view stops at the field's fence, not at the trees beyond.
        tractor->transform().SetPosition({0.0f, 0.0f, -12.6f});
        backend->RunFrames(*engine, 2);
        EXPECT_GT(groundAt(0.1f).z, -19.0f) << "near the bottom of the screen, at the pads";
        Quit();
    }
}

}  // namespace
