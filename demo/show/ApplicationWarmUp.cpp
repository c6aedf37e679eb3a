// The driver's warm-up: every pipeline state the show draws with, drawn once into a corner of the
// back buffer during the preload. A software GL (llvmpipe) compiles a shader variant the first
// time a combination of texture format, filter, blending, depth and vertex layout is drawn; done
// here, that cost falls in the preload and not in the first frame of the part that needs it.
#include "demo/show/Application.h"

#include "platform/VekGL.h"

#include <array>
#include <cstdint>

namespace {

// The textures the states sample: tiny stand-ins of the formats the show's textures have, with
// their filters. None of the show's own textures is touched.
enum class WarmTexture : uint8_t { None, RgbaMipmaps, AlphaMipmaps, Count };

enum class WarmBlend : uint8_t { None, Alpha, Additive, Multiply };

// What a state draws with: the vertex arrays are floats and the depth test GL_LESS, as in every
// draw of the show; the texture environment is modulate.
struct WarmState {
    WarmTexture texture;
    WarmBlend blend;
    bool depthTest;
    bool depthMask;
    // Colour array components: 0 a constant colour, else 3 or 4.
    uint8_t colours;
    // Vertex components, 2 or 3.
    uint8_t vertexSize;
    bool clampToEdge;
    bool flat;
};

using T = WarmTexture;
using B = WarmBlend;

// The states the parts, their particles, overlays and texts, the fades and the fps text draw
// with (the show's textures are all mipmapped, RGBA or alpha).
constexpr WarmState States[] = {
    {T::None, B::Alpha, true, true, 3, 3, false, true},
    {T::None, B::Alpha, true, true, 0, 2, false, true},
    {T::None, B::Alpha, true, true, 0, 3, false, true},
    {T::None, B::Additive, true, false, 3, 3, false, true},
    {T::RgbaMipmaps, B::Alpha, true, false, 0, 3, false, true},
    {T::RgbaMipmaps, B::Alpha, false, false, 0, 3, false, true},
    {T::None, B::Alpha, false, false, 0, 2, false, true},
    {T::None, B::Alpha, false, false, 0, 3, false, true},
    {T::RgbaMipmaps, B::Alpha, true, false, 3, 3, false, true},
    {T::RgbaMipmaps, B::Additive, true, false, 4, 3, false, true},
    {T::RgbaMipmaps, B::Alpha, true, false, 0, 3, true, true},
    {T::RgbaMipmaps, B::Multiply, false, false, 0, 2, true, true},
    {T::None, B::Alpha, true, true, 3, 3, false, false},
    {T::None, B::Alpha, true, true, 0, 3, false, false},
    {T::RgbaMipmaps, B::Alpha, false, false, 0, 3, true, false},
    {T::None, B::Alpha, true, true, 0, 2, false, false},
    {T::RgbaMipmaps, B::Additive, true, false, 0, 3, true, false},
    {T::RgbaMipmaps, B::Alpha, false, false, 0, 3, false, false},
    {T::RgbaMipmaps, B::Alpha, true, false, 4, 3, false, true},
    {T::RgbaMipmaps, B::None, true, true, 3, 3, false, false},
    {T::RgbaMipmaps, B::Additive, true, false, 4, 3, false, false},
    {T::None, B::None, true, true, 3, 3, false, true},
    {T::RgbaMipmaps, B::None, true, true, 0, 3, false, true},
    {T::RgbaMipmaps, B::None, false, false, 3, 3, false, true},
    {T::RgbaMipmaps, B::None, false, false, 0, 2, true, true},
    {T::AlphaMipmaps, B::Alpha, false, false, 3, 3, false, true},
    {T::RgbaMipmaps, B::Alpha, false, false, 0, 2, true, true},
    {T::None, B::Alpha, false, false, 3, 3, false, true},
    {T::None, B::None, true, false, 3, 3, false, true},
    {T::RgbaMipmaps, B::Alpha, true, true, 3, 3, false, true},
    {T::AlphaMipmaps, B::Alpha, false, false, 0, 2, false, true},
};

constexpr GLsizei TextureSize = 4;

GLuint makeTexture(WarmTexture kind) {
    const GLenum format = kind == WarmTexture::AlphaMipmaps ? GL_ALPHA : GL_RGBA;
    std::array<uint8_t, TextureSize * TextureSize * 4> pixels;
    pixels.fill(0x80);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    GLsizei size = TextureSize;
    for (GLint level = 0; size > 0; ++level, size /= 2)
        glTexImage2D(GL_TEXTURE_2D, level, GLint(format), size, size, 0, format, GL_UNSIGNED_BYTE,
                     pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return name;
}

void applyBlend(WarmBlend blend) {
    switch (blend) {
    case WarmBlend::None:
        glDisable(GL_BLEND);
        return;
    case WarmBlend::Alpha:
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case WarmBlend::Additive:
        glBlendFunc(GL_ONE, GL_ONE);
        break;
    case WarmBlend::Multiply:
        glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
        break;
    }
    glEnable(GL_BLEND);
}

void draw(const WarmState& state, const GLuint* textures) {
    static constexpr float Vertices[] = {-1.0f, -1.0f, 0.5f, 1.0f, -1.0f, 0.5f, -1.0f, 1.0f, 0.5f};
    static constexpr float Vertices2D[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f};
    static constexpr float Colours[] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
                                        1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr float TexCoords[] = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr GLuint Indices[] = {0, 1, 2};

    applyBlend(state.blend);
    if (state.depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDepthMask(state.depthMask ? GL_TRUE : GL_FALSE);
    glDepthFunc(GL_LESS);
    glShadeModel(state.flat ? GL_FLAT : GL_SMOOTH);

    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(state.vertexSize, GL_FLOAT, 0, state.vertexSize == 2 ? Vertices2D : Vertices);
    glDisableClientState(GL_NORMAL_ARRAY);
    if (state.colours) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(state.colours, GL_FLOAT, 0, Colours);
    } else {
        glDisableClientState(GL_COLOR_ARRAY);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    }
    if (state.texture == WarmTexture::None) {
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    } else {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, textures[size_t(state.texture)]);
        const GLint wrap = state.clampToEdge ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, TexCoords);
    }
    glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, Indices);
}

} // namespace

void Application::warmUpDriver() {
    GLint matrixMode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    for (GLenum mode : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
        glMatrixMode(mode);
        glPushMatrix();
        glLoadIdentity();
    }
    glActiveTexture(GL_TEXTURE0);
    glClientActiveTexture(GL_TEXTURE0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    // A corner of 2 x 2 pixels: the cost is the compiling, not the drawing.
    glViewport(0, 0, 2, 2);

    GLuint textures[size_t(WarmTexture::Count)] = {};
    for (size_t kind = 1; kind < size_t(WarmTexture::Count); ++kind)
        textures[kind] = makeTexture(WarmTexture(kind));
    for (const WarmState& state : States)
        draw(state, textures);

    // The corner back to the black of the frame cleared before the preload.
    glScissor(0, 0, 2, 2);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    for (GLenum mode : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
        glMatrixMode(mode);
        glPopMatrix();
    }
    glMatrixMode(GLenum(matrixMode));
    glPopClientAttrib();
    glPopAttrib();
    // Deleted only once the binding they had is restored.
    glDeleteTextures(GLsizei(std::size(textures) - 1), textures + 1);
}
