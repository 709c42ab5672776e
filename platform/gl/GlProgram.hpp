#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Halden {

// A linked shader program. Needs a current GL context for its whole life.
class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // On failure `error` names the program and quotes the driver's log.
    bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource,
               std::string& error);

    void Use() const;
    // -1 when the shader has no such uniform (the driver may drop unused ones).
    // Each name is asked of the driver once per build and then remembered:
    // a lookup every frame costs a driver call, and a new object on the web.
    int Uniform(const char* name) const;
    std::uint32_t id() const { return program_; }

private:
    struct Location {
        std::string name;
        int location;
    };
    std::uint32_t program_ = 0;
    mutable std::vector<Location> locations_;
};

}  // namespace Halden
