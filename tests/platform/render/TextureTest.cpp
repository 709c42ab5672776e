/*
 * Tests the texture library against real image files, which the tests write into a temporary
 * assets folder just before asking for them. Get hands out a Texture for an acceptable name
 * without decoding it; the picture is read when its contents are first asked for, so a missing or
 * damaged file is reported by the Texture and not by Get. The library is a shared instance, so the
 * fixture points it at the temporary folder and puts the previous root back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/render/Texture.hpp"
#include "platform/render/TextureLibrary.hpp"

using namespace Halden;

namespace {

class TextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so the tests of this fixture do not write into each
        // other's folders.
        root = std::filesystem::temp_directory_path() /
               ("ploma_textures_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "textures");
        // Read before SetAssetsRoot replaces it, since TearDown needs the old value.
        previousRoot = TextureLibrary::Instance().assetsRoot();
        TextureLibrary::Instance().SetAssetsRoot(root.string());
    }
    void TearDown() override {
        // The library is turned away from the folder before the folder is deleted.
        TextureLibrary::Instance().SetAssetsRoot(previousRoot);
        std::filesystem::remove_all(root);
    }

    std::filesystem::path root;
    std::string previousRoot;
};

TEST_F(TextureTest, DecodesOnFirstUseWithTheBottomRowFirst) {
    // 1 wide, 2 high: red on top, blue below.
    const unsigned char rgba[] = {255, 0, 0, 255, 0, 0, 255, 255};
    // The arguments after the path are width, height, channels, data and bytes per row: one pixel
    // of four channels makes a row of 4 bytes. The function returns 0 on failure.
    ASSERT_NE(stbi_write_png((root / "textures" / "two_rows.png").string().c_str(), 1, 2, 4, rgba, 4), 0);

    const Texture* texture = TextureLibrary::Instance().Get("two_rows");
    ASSERT_NE(texture, nullptr);
    // With or without its extension, a name leads to the same Texture object.
    EXPECT_EQ(texture, TextureLibrary::Instance().Get("two_rows.png"));
    // Has to come before valid(), which triggers the decoding. The two calls to Get have not read
    // the file.
    EXPECT_FALSE(texture->isLoaded());
    ASSERT_TRUE(texture->valid()) << texture->error();
    EXPECT_EQ(texture->width(), 1);
    EXPECT_EQ(texture->height(), 2);
    // The file holds red, then blue; in memory the bottom row comes first, so blue leads.
    const std::vector<std::uint8_t> expected = {0, 0, 255, 255, 255, 0, 0, 255};
    EXPECT_EQ(texture->pixels(), expected);
}

TEST_F(TextureTest, EachAssetsFolderGivesItsOwnPictures) {
    // Lies inside root, so TearDown deletes it along with the rest.
    const std::filesystem::path other = root / "other";
    std::filesystem::create_directories(other / "textures");
    const unsigned char red[] = {255, 0, 0, 255};
    const unsigned char blue[] = {0, 0, 255, 255};
    ASSERT_NE(stbi_write_png((root / "textures" / "icon.png").string().c_str(), 1, 1, 4, red, 4), 0);
    ASSERT_NE(stbi_write_png((other / "textures" / "icon.png").string().c_str(), 1, 1, 4, blue, 4), 0);

    const Texture* first = TextureLibrary::Instance().Get("icon");
    TextureLibrary::Instance().SetAssetsRoot(other.string());
    const Texture* second = TextureLibrary::Instance().Get("icon");
    // The same name under another root is another Texture, not the first one with new contents.
    ASSERT_NE(first, second);
    EXPECT_EQ(second->pixels(), std::vector<std::uint8_t>(blue, blue + 4));
    TextureLibrary::Instance().SetAssetsRoot(root.string());
    EXPECT_EQ(TextureLibrary::Instance().Get("icon"), first);
    // The pointer from before the switch is still good. Its pixels are first read here, after both
    // changes of root, and must be those of its own folder.
    EXPECT_EQ(first->pixels(), std::vector<std::uint8_t>(red, red + 4));
}

TEST_F(TextureTest, AMissingOrDamagedFileGivesAClearErrorAndAWhitePixel) {
    // The stream is a temporary that is closed at the end of this statement, so the text is in the
    // file before the library opens it.
    std::ofstream(root / "textures" / "broken.png") << "not a png";
    for (const char* name : {"absent_icon", "broken"}) {
        SCOPED_TRACE(name);
        const Texture* texture = TextureLibrary::Instance().Get(name);
        // A plain name yields an object even when there is no usable file behind it, so callers
        // get a one-pixel white picture and an error text instead of null.
        ASSERT_NE(texture, nullptr);
        EXPECT_FALSE(texture->valid());
        // The message must quote the name asked for, and in the next check also give the path
        // tried.
        EXPECT_NE(texture->error().find(std::string("\"") + name + "\""), std::string::npos)
            << texture->error();
        EXPECT_NE(texture->error().find(texture->path()), std::string::npos) << texture->error();
        EXPECT_EQ(texture->width(), 1);
        EXPECT_EQ(texture->pixels(), std::vector<std::uint8_t>(4, 255));
    }
}

TEST(TextureNames, OnlyPlainNamesAreAccepted) {
    struct Case {
        const char* name;
        bool plain;
    };
    for (const Case& c : {Case{"wheat_icon", true}, Case{"crate-side.png", true}, Case{"Tile01.jpg", true},
                          Case{"", false}, Case{"../secret", false}, Case{"icons/wheat", false},
                          Case{"C:\\icons\\wheat", false}, Case{"/etc/passwd", false}, Case{".hidden", false},
                          Case{"a..b", false}, Case{"wheat icon", false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextureLibrary::IsPlainName(c.name), c.plain);
        std::string error;
        // Plain names get a Texture although no test has written such files: at this point the
        // form of the name decides. For the others the result is null and the reason is put into
        // error.
        EXPECT_EQ(TextureLibrary::Instance().Get(c.name, &error) != nullptr, c.plain);
        EXPECT_EQ(error.empty(), c.plain);
    }
}

}  // namespace
