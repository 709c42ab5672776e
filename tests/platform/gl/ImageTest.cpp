/*
 * Writes small pictures to PNG files in the test's temporary folder and loads them back, checking
 * that every byte survives. It also checks that writes and loads that cannot work return false,
 * with error text naming the path for a missing folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/gl/Image.hpp"

using Halden::Image;

TEST(Image, PngRoundTripKeepsRowsTopDown) {
    Image image;
    image.width = 3;
    image.height = 2;
    // The top row comes first. The lower one has alpha 128 and 0, so the comparison also shows
    // that colours survive under transparency.
    image.rgba = {255, 0,  0,  255, 0,  255, 0,  255, 0,  0,  255, 255,  //
                  10,  20, 30, 255, 40, 50,  60, 128, 70, 80, 90,  0};
    const std::string path = ::testing::TempDir() + "ploma_image_roundtrip.png";
    std::string error;
    ASSERT_TRUE(image.WritePng(path, error)) << error;
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    Image back;
    ASSERT_TRUE(Image::Load(path, back, error)) << error;
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, image.rgba);
    EXPECT_EQ(back.At(0, 0), glm::u8vec4(255, 0, 0, 255));
    std::filesystem::remove(path);
}

TEST(Image, FailedWritesSayWhereAndWhy) {
    Image image;
    image.width = 1;
    image.height = 1;
    image.rgba = {1, 2, 3, 4};
    std::string error;
    const std::string missing = ::testing::TempDir() + "no/such/folder/shot.png";
    EXPECT_FALSE(image.WritePng(missing, error));
    EXPECT_NE(error.find(missing), std::string::npos) << error;
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;

    Image broken;
    broken.width = 2;
    broken.height = 2;  // but no pixels
    // A 2 x 2 image needs 16 bytes of rgba; with none, the write must fail and leave no file.
    EXPECT_FALSE(broken.WritePng(::testing::TempDir() + "broken.png", error));
    EXPECT_FALSE(std::filesystem::exists(::testing::TempDir() + "broken.png"));

    Image out;
    EXPECT_FALSE(Image::Load(missing, out, error));
    EXPECT_NE(error.find(missing), std::string::npos) << error;
}
