/*
 * Builds a small GL program and draws a solid square with it. Create compiles and links the
 * shaders, then stores the program, uniform locations and an empty vertex array. Draw only reads
 * those, so Create must have returned true first, and both need a current GL context.
 */
#include "ProbeQuad.hpp"

#include <cstdio>

namespace {

// IDs 0 to 3 give corners (-1,-1), (1,-1), (-1,1) and (1,1), which scale the half size around the
// centre. Pixels then map to clip space with y pointing up: x = 150 in a viewport 200 wide becomes
// 0.5. The #version line must stay first in the string.
const char* const VERTEX_SHADER = R"(#version 300 es
uniform vec2 uCenter;
uniform vec2 uHalfSize;
uniform vec2 uViewport;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
    vec2 pixel = uCenter + corner * uHalfSize;
    gl_Position = vec4(pixel / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const FRAGMENT_SHADER = R"(#version 300 es
precision mediump float;
uniform vec3 uColour;
out vec4 fragColour;
void main() {
    fragColour = vec4(uColour, 1.0);
}
)";

// Returns 0 on failure, which is never a valid shader name, so Create can test for it.
GLuint Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "probe: the %s shader did not compile: %s\n",
                     type == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

bool ProbeQuad::Create() {
    GLuint vertex = Compile(GL_VERTEX_SHADER, VERTEX_SHADER);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER);
    if (vertex == 0 || fragment == 0) {
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // The shaders are still attached, so this only marks them for deletion once the program lets
    // go of them.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        std::fprintf(stderr, "probe: the quad program did not link: %s\n", log);
        return false;
    }
    centerLocation_ = glGetUniformLocation(program_, "uCenter");
    halfSizeLocation_ = glGetUniformLocation(program_, "uHalfSize");
    viewportLocation_ = glGetUniformLocation(program_, "uViewport");
    colourLocation_ = glGetUniformLocation(program_, "uColour");
    glGenVertexArrays(1, &vertexArray_);
    return true;
}

void ProbeQuad::Draw(float centerX, float centerY, float size, int viewportWidth, int viewportHeight,
                     const float colour[3]) const {
    glUseProgram(program_);
    glUniform2f(centerLocation_, centerX, centerY);
    // The shader offsets both ways from the centre: size 10 at x = 50 spans 45 to 55.
    glUniform2f(halfSizeLocation_, size * 0.5f, size * 0.5f);
    glUniform2f(viewportLocation_, static_cast<float>(viewportWidth), static_cast<float>(viewportHeight));
    glUniform3fv(colourLocation_, 1, colour);
    glBindVertexArray(vertexArray_);
    // The strip forms triangles from vertices 0-1-2 and 1-2-3, which share a diagonal.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}
