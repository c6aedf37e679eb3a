// The driver's warm-up: every pipeline state the show draws with, drawn once into a corner of the
// back buffer during the preload. A software GL (llvmpipe) compiles a shader variant the first
// time a combination of texture format, filter, blending, depth and vertex layout is drawn; done
// here, that cost falls in the preload and not in the first frame of the part that needs it. Then
// one black frame presented, for the window system's first copy at the display's size.
#include "demo/show/Application.h"

#include "platform/VekGL.h"
#include "platform/VekPlatform.h"

#include <array>
#include <cstdint>

namespace {

// The textures the states sample: tiny stand-ins of the formats the show's textures have, with
// their filters (mipmapped; sampled without mipmaps, as the parts whose pictures are never drawn
// smaller leave them; nearest, as the pictures of labels are drawn). None of the show's own
// textures is touched.
enum class WarmTexture : uint8_t {
    None,
    RgbaMipmaps,
    AlphaMipmaps,
    RgbaLinear,
    AlphaLinear,
    RgbaNearest,
    Count
};

// Premultiplied: (one, one minus source alpha), as pictures are drawn back; PictureInside: what a
// picture is drawn with inside (VekRenderTarget::begin).
enum class WarmBlend : uint8_t { None, Alpha, Additive, Multiply, Premultiplied, PictureInside };

// Where a state is drawn: the frame, or a texture page through a framebuffer object (RGBA8, no
// depth buffer), as labels draw their pictures.
enum class WarmTarget : uint8_t { Frame, Page };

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
    WarmTarget target = WarmTarget::Frame;
};

using T = WarmTexture;
using B = WarmBlend;

// The states the parts, their particles, overlays and texts, the fades, the fps text and the end
// scroller's labels draw with. A state missing here costs the frame that first draws with it a
// compile (tens of milliseconds): a part that draws with a new one adds it.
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
    // Pictures sampled without mipmaps: technicolor's film, the garden's heads, the credits'
    // cards and paper, the scary house's covers, the slogans' wall and layers.
    {T::RgbaLinear, B::Alpha, false, false, 0, 3, false, true},
    {T::RgbaLinear, B::Alpha, true, false, 3, 3, false, true},
    {T::RgbaLinear, B::Alpha, true, false, 0, 3, true, true},
    {T::RgbaLinear, B::Multiply, false, false, 0, 2, true, true},
    {T::RgbaLinear, B::Alpha, false, false, 0, 3, true, false},
    {T::RgbaLinear, B::Additive, true, false, 0, 3, true, false},
    {T::RgbaLinear, B::Alpha, false, false, 0, 3, false, false},
    {T::RgbaLinear, B::None, false, false, 3, 3, false, true},
    {T::RgbaLinear, B::None, false, false, 0, 2, true, true},
    {T::RgbaLinear, B::Alpha, false, false, 0, 2, true, true},
    {T::AlphaLinear, B::Alpha, false, false, 3, 3, false, true},
    // Untextured: the credits' page, the scary house's sky and scenery, the garden's backdrop.
    {T::None, B::None, false, false, 0, 2, false, true},
    {T::None, B::None, false, false, 3, 3, false, false},
    {T::None, B::None, true, true, 3, 3, false, false},
    {T::None, B::None, true, true, 0, 3, false, false},
    {T::None, B::None, false, true, 3, 3, false, true},
    {T::None, B::Additive, false, false, 3, 3, false, true},
    // The end scroller: its background, its labels' pictures drawn back, and drawn into.
    {T::None, B::Premultiplied, false, false, 0, 2, false, true},
    {T::RgbaNearest, B::Premultiplied, false, false, 4, 2, true, true},
    {T::AlphaMipmaps, B::PictureInside, false, false, 0, 2, false, true, WarmTarget::Page},
    {T::None, B::PictureInside, false, false, 0, 2, false, true, WarmTarget::Page},
};

constexpr GLsizei TextureSize = 4;

GLuint makeTexture(WarmTexture kind) {
    const bool alpha = kind == WarmTexture::AlphaMipmaps || kind == WarmTexture::AlphaLinear;
    const GLenum format = alpha ? GL_ALPHA : GL_RGBA;
    const bool mipmaps = kind == WarmTexture::RgbaMipmaps || kind == WarmTexture::AlphaMipmaps;
    std::array<uint8_t, TextureSize * TextureSize * 4> pixels;
    pixels.fill(0x80);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    GLsizei size = TextureSize;
    for (GLint level = 0; size > 0 && (level == 0 || mipmaps); ++level, size /= 2)
        glTexImage2D(GL_TEXTURE_2D, level, GLint(format), size, size, 0, format, GL_UNSIGNED_BYTE,
                     pixels.data());
    const bool nearest = kind == WarmTexture::RgbaNearest;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps   ? GL_LINEAR_MIPMAP_NEAREST
                    : nearest ? GL_NEAREST
                              : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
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
    case WarmBlend::Premultiplied:
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case WarmBlend::PictureInside:
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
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
        if (state.target == WarmTarget::Frame)
            draw(state, textures);

    // A page of the pictures' format, drawn into as a label draws its picture.
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    GLuint page = 0, pageBuffer = 0;
    glGenTextures(1, &page);
    glBindTexture(GL_TEXTURE_2D, page);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, TextureSize, TextureSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &pageBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, pageBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, page, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        for (const WarmState& state : States)
            if (state.target == WarmTarget::Page)
                draw(state, textures);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(framebuffer));
    glDeleteFramebuffers(1, &pageBuffer);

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
    glDeleteTextures(1, &page);
}

void Application::presentBlackFrame() {
    VekPlatform* platform = VekPlatform::shared();
    if (!platform)
        return;
    platform->swapBuffers();
    // After a swap the back buffer's content is undefined; the preload's own frame shows it.
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_SCISSOR_BIT);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPopAttrib();
}
