/*
 * Compiles, links and owns one GL program and caches its uniform locations. Build works on local
 * handles and replaces program_ only after a successful link, so a failed rebuild leaves the
 * earlier program and its locations usable. Uniform only looks up a location; the glUniform calls
 * that use it act on the program in use, so Use comes before them.
 */
#include "platform/gl/GlProgram.hpp"

#include <GLES3/gl3.h>

#include <vector>

namespace Halden {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The reported length counts the closing zero, so 1 means an empty log.
    if (length <= 1) {
        return "(the driver gave no log)";
    }
    std::vector<char> log(static_cast<std::size_t>(length));
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    return std::string(log.data());
}

GLuint Compile(GLenum stage, std::string_view name, const char* source, std::string& error) {
    const char* stageName = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
    const GLuint shader = glCreateShader(stage);
    if (shader == 0) {
        error = "creating the " + std::string(stageName) + " shader of '" + std::string(name) +
                "' failed (GL error " + std::to_string(glGetError()) + ")";
        return 0;
    }
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log is read before the shader is deleted, since it goes with it.
        error = "compiling the " + std::string(stageName) + " shader of '" + std::string(name) +
                "' failed: " + InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    // An object that was never built makes no GL call here.
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
}

bool GlProgram::Build(std::string_view name, const char* vertexSource, const char* fragmentSource,
                      std::string& error) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, name, vertexSource, error);
    if (vertex == 0) {
        return false;
    }
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, name, fragmentSource, error);
    if (fragment == 0) {
        // Nothing else holds the vertex shader yet, so it is released by hand.
        glDeleteShader(vertex);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion; GL frees them together with the program, on
    // success and failure alike.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "linking the shader program '" + std::string(name) + "' failed: " + InfoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
    program_ = program;
    // Locations belong to one linked program, and the new one may number them differently.
    locations_.clear();
    return true;
}

void GlProgram::Use() const {
    glUseProgram(program_);
}

int GlProgram::Uniform(const char* name) const {
    for (const Location& known : locations_) {
        if (known.name == name) {
            return known.location;
        }
    }
    const int location = glGetUniformLocation(program_, name);
    // A -1 is stored too, so an absent uniform is not looked up again; glUniform calls ignore that
    // location.
    locations_.push_back({name, location});
    return location;
}

}  // namespace Halden
