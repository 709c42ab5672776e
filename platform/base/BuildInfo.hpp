#pragma once
#include <string>
#include <string_view>

namespace Halden {

// Which build is running: the version set once in CMake and, where it was
// built from a git checkout, the commit ("3f2a9c1b7e", with "-modified"
// when the tree had changes). Release notes, bug reports and saves name it.
class BuildInfo {
public:
    static std::string_view version();  // "0.3.0"
    static std::string_view commit();   // empty outside a checkout
    // "0.3.0 (3f2a9c1b7e)", or "0.3.0" without a commit: for people.
    static std::string Text();
    // "0.3.0+3f2a9c1b7e", or "0.3.0": one token for tools (semver build metadata).
    static std::string Token();
};

}  // namespace Halden
