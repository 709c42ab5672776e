/*
 * Checks the command-line parser through its result alone: the options, the error text, the
 * warnings and the help flag. Parse turns a braced list of literals into the parser's argument
 * list, so no process is started. An accepted line has an empty error, and a refused one is
 * compared with its whole message, so rewording a message in the parser means changing it here
 * too.
 */
#include "app/AppOptions.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using namespace PlomaApp;

namespace {

ParsedOptions Parse(std::vector<std::string_view> args) {
    return ParseAppOptions(args);
}

TEST(AppOptions, ReadsEveryOptionInBothSpellings) {
    // Mixes "--name value" and "--name=value" in one line, so a value taken from the wrong word
    // would also upset the options after it.
    const ParsedOptions parsed =
        Parse({"--headless", "--frames", "30", "--data-dir=/tmp/d", "--screenshot", "out.png",
               "--input=in.txt", "--state-out", "state.json", "--scene", "TestScene", "--size", "1280x800"});
    ASSERT_EQ(parsed.error, "");
    const AppOptions& o = parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.input, "in.txt");
    EXPECT_EQ(o.stateOut, "state.json");
    EXPECT_EQ(o.scene, "TestScene");
    EXPECT_EQ(o.size, std::make_pair(1280, 800));
    EXPECT_FALSE(parsed.help);

    // With no arguments the defaults show: frames is unset rather than 0, and the scene has a
    // name.
    const ParsedOptions bare = Parse({});
    EXPECT_EQ(bare.error, "");
    EXPECT_FALSE(bare.options.headless);
    EXPECT_FALSE(bare.options.frames.has_value());
    EXPECT_EQ(bare.options.scene, "GameScene");
    EXPECT_TRUE(Parse({"-h"}).help);
    // The last value holds across spellings too: 5, then 7, gives 7.
    EXPECT_EQ(Parse({"--frames", "5", "--frames=7"}).options.frames, 7);
}

// A repeated run length is no error, but which one holds is said.
TEST(AppOptions, ARepeatedFramesSaysWhichHolds) {
    EXPECT_EQ(
        Parse({"--frames", "10", "--frames", "20"}).warnings,
        std::vector<std::string>{"--frames is given more than once ('10', then '20'); the last one holds"});
    // The same value twice leaves nothing to choose between, so there is no warning.
    EXPECT_TRUE(Parse({"--frames", "10", "--frames", "10"}).warnings.empty());
    EXPECT_TRUE(Parse({"--data-dir", "a", "--data-dir", "b"}).warnings.empty())
        << "layered options stay quiet";
}

TEST(AppOptions, RefusesBadCommandLinesSayingWhy) {
    struct Case {
        std::vector<std::string_view> args;
        const char* error;
    };
    // A following option is not taken as a value, so "--screenshot --headless" lacks one, while
    // "-4" is taken and then refused as a number. The twenty-digit count covers overflow, and
    // "0x800" fails on its width of 0.
    const Case cases[] = {
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"--frames=3", "extra"}, "unexpected argument 'extra'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--screenshot", "--headless"}, "--screenshot needs a value"},
        {{"--input="}, "--input needs a value, got an empty one"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--frames", "0"}, "--frames wants a whole number of frames from 1, got '0'"},
        {{"--frames", "-4"}, "--frames wants a whole number of frames from 1, got '-4'"},
        {{"--frames", "12x"}, "--frames wants a whole number of frames from 1, got '12x'"},
        {{"--frames", "99999999999999999999"},
         "--frames wants a whole number of frames from 1, got '99999999999999999999'"},
        {{"--size", "1280"}, "--size wants a size as WIDTHxHEIGHT (1 to 16384 each), got '1280'"},
        {{"--size", "0x800"}, "--size wants a size as WIDTHxHEIGHT (1 to 16384 each), got '0x800'"},
        {{"--size", "390x844x3"}, "--size wants a size as WIDTHxHEIGHT (1 to 16384 each), got '390x844x3'"},
        {{"--scene", "../secrets"}, "--scene wants a scene name (a plain file name), got '../secrets'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(Parse(c.args).error, c.error);
    }
}

}  // namespace
