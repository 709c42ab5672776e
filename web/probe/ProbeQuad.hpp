#pragma once
#include <GLES3/gl3.h>

// A flat-coloured square in framebuffer pixels, drawn without any vertex
// buffer: the four corners come from gl_VertexID.
class ProbeQuad {
public:
    bool Create();
    void Draw(float centerX, float centerY, float size, int viewportWidth, int viewportHeight,
              const float colour[3]) const;

private:
    GLuint program_ = 0;
    GLuint vertexArray_ = 0;
    GLint centerLocation_ = -1;
    GLint halfSizeLocation_ = -1;
    GLint viewportLocation_ = -1;
    GLint colourLocation_ = -1;
};
