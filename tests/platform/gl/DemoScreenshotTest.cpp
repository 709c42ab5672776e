#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <sys/wait.h>

#include "platform/gl/Image.hpp"

using Halden::Image;

// What the demo exits with when no display or GL context can be had.
constexpr int NO_WINDOW_EXIT_CODE = 3;

// Runs the demo program as a player would start it and checks its screenshot
// looks like a farm: not blank, grassy, with the red tractor in it.
TEST(DemoScreenshot, ShowsGrassAndTheRedTractor) {
    const std::string path = ::testing::TempDir() + "ploma_render_demo_" +
                             std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".png";
    std::filesystem::remove(path);
    const std::string command = std::string("'") + PLOMA_RENDER_DEMO + "' --screenshot '" + path + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << command;
    if (WEXITSTATUS(status) == NO_WINDOW_EXIT_CODE) {
        GTEST_SKIP()
            << "the demo could not open a GL window here (see its message above); run under xvfb-run";
    }
    ASSERT_EQ(WEXITSTATUS(status), 0) << command;

    Image image;
    std::string error;
    ASSERT_TRUE(Image::Load(path, image, error)) << error;
    EXPECT_EQ(image.width, 540);
    EXPECT_EQ(image.height, 960);

    std::set<std::uint32_t> colours;
    int red = 0;
    int green = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const glm::u8vec4 c = image.At(x, y);
            colours.insert(std::uint32_t(c.x >> 3) << 10 | std::uint32_t(c.y >> 3) << 5 |
                           std::uint32_t(c.z >> 3));
            red += c.x > 170 && c.y < 90 && c.z < 90;
            green += c.y > 140 && c.y > c.x + 30 && c.y > c.z + 40;
        }
    }
    EXPECT_GT(colours.size(), 200u) << "the picture looks blank";
    EXPECT_GT(red, 300) << "no tractor red in the picture";
    EXPECT_GT(green, image.width * image.height / 10) << "too little grass";
    // The money counter's white lettering near the top.
    int lettering = 0;
    for (int y = 0; y < 160; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const glm::u8vec4 c = image.At(x, y);
            lettering += c.x > 235 && c.y > 235 && c.z > 235;
        }
    }
    EXPECT_GT(lettering, 300) << "no money counter text";
    std::filesystem::remove(path);
}
