/*
 * Checks which folder DataDirectory::Resolve picks and that it creates it. Results depend on HOME
 * and XDG_DATA_HOME, so EnvOverride sets these for one scope and restores them, and a TempDir
 * keeps the folders away from the real home. The environment belongs to the whole process, so
 * these tests must not overlap with other threads that use it.
 */
#include "platform/storage/DataDirectory.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "tests/platform/storage/TempDir.hpp"

using namespace Halden;

namespace {

// Sets an environment variable for one scope and puts the old value back.
class EnvOverride {
public:
    // A null value means the variable is unset for the scope. The name is kept as a pointer and
    // must outlive this object, as the string literals used here do.
    EnvOverride(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string, since a later setenv may invalidate what getenv returned.
            old_ = old;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvOverride() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    // Empty when the variable was not set, which the destructor restores by unsetting it; a
    // variable set to empty text is kept apart from that.
    std::optional<std::string> old_;
};

TEST(DataDirectory, ResolvesAndMakesTheFolder) {
    PlomaTest::TempDir root;
    const std::string home = (root.path() / "home").string();
    const std::string xdg = (root.path() / "xdg").string();
    const struct {
        const char* name;
        const char* xdgValue;
        std::optional<std::filesystem::path> overridePath;
        std::filesystem::path expected;
    } cases[] = {
        {"override wins", xdg.c_str(), root.path() / "mine" / "deep", root.path() / "mine" / "deep"},
        {"XDG_DATA_HOME", xdg.c_str(), std::nullopt, root.path() / "xdg" / "ploma"},
        {"relative XDG_DATA_HOME is ignored", "relative/dir", std::nullopt,
         root.path() / "home" / ".local" / "share" / "ploma"},
        {"no XDG_DATA_HOME", nullptr, std::nullopt, root.path() / "home" / ".local" / "share" / "ploma"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both overrides last for one turn of the loop, so every case starts from the real
        // environment.
        const EnvOverride homeVar("HOME", home.c_str());
        const EnvOverride xdgVar("XDG_DATA_HOME", c.xdgValue);
        const DataDirectory::Result result = DataDirectory::Resolve(c.overridePath);
        ASSERT_TRUE(result.ok()) << result.error;
        EXPECT_EQ(result.path, c.expected);
        // The folder did not have to exist: for the override both "mine" and "deep" are made.
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
        EXPECT_TRUE(DataDirectory::Resolve(c.overridePath).ok());  // already there is fine
    }
}

TEST(DataDirectory, ReportsWhyItCannotResolve) {
    PlomaTest::TempDir root;
    {
        const EnvOverride homeVar("HOME", nullptr);
        const EnvOverride xdgVar("XDG_DATA_HOME", nullptr);
        // With no override and neither variable set there is nothing to build a path from.
        const DataDirectory::Result result = DataDirectory::Resolve();
        EXPECT_FALSE(result.ok());
        EXPECT_NE(result.error.find("HOME"), std::string::npos) << result.error;
    }
    const std::filesystem::path file = root.path() / "file";
    // A regular file stands where a parent folder would be needed, so "ploma" cannot be made below
    // it.
    std::ofstream(file) << "x";
    const DataDirectory::Result blocked = DataDirectory::Resolve(file / "ploma");
    EXPECT_FALSE(blocked.ok());
    EXPECT_NE(blocked.error.find(file.string()), std::string::npos) << blocked.error;
}

}  // namespace
