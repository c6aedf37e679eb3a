#include "render/VekQuadBatch.h"

#include "core/math/VekColor4F.h"
#include "platform/VekGL.h"
#include "render/VekRenderTarget.h"

#include <new>

bool VekQuadBatch::begin() {
    if (open_)
        return false;
    if (!vertices_)
        vertices_.reset(new (std::nothrow) Vertex[Capacity * 4]);
    if (!vertices_)
        return false;
    quads_ = 0;
    page_ = 0;
    othersDrew_ = true;
    open_ = true;
    return true;
}

void VekQuadBatch::end() {
    if (!open_)
        return;
    if (quads_ == 0 && othersDrew_) {
        // All four corners at one point, transparent: it validates the page as the texture
        // GL samples and rasterises nothing.
        Vertex* v = vertices_.get();
        for (int i = 0; i < 4; ++i)
            v[i] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
        quads_ = 1;
    }
    drawGathered();
    open_ = false;
}

VekQuadBatch::Vertex* VekQuadBatch::nextQuad(uint32_t page, float* dx, float* dy) {
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // Anything but a translation in x and y would move the quad off what GL would draw.
    if (m[0] != 1.0f || m[5] != 1.0f || m[10] != 1.0f || m[15] != 1.0f || m[1] != 0.0f ||
        m[2] != 0.0f || m[3] != 0.0f || m[4] != 0.0f || m[6] != 0.0f || m[7] != 0.0f ||
        m[8] != 0.0f || m[9] != 0.0f || m[11] != 0.0f || m[14] != 0.0f)
        return nullptr;
    if (quads_ == Capacity || (page != 0 && page_ != 0 && page != page_))
        drawGathered();
    if (page != 0)
        page_ = page;
    *dx = m[12];
    *dy = m[13];
    return vertices_.get() + 4 * quads_++;
}

bool VekQuadBatch::addFill(float minX, float minY, float maxX, float maxY,
                           const VekColor4F* const colours[4], bool fourColours) {
    uint32_t page = 0;
    float white[2];
    if (!open_ || !VekRenderTarget::whiteTexel(&page, white))
        return false;
    float dx = 0.0f, dy = 0.0f;
    Vertex* v = nextQuad(0, &dx, &dy);
    if (!v)
        return false;
    const float xs[4] = {minX, maxX, maxX, minX}, ys[4] = {minY, minY, maxY, maxY};
    for (int i = 0; i < 4; ++i) {
        const VekColor4F* c = colours[fourColours ? i : 0];
        const float a = c->alpha();
        // Texel (0, 0) of any page is white, whatever the page's side.
        v[i] = {xs[i] + dx, ys[i] + dy, 0.0f, 0.0f, c->red() * a, c->green() * a, c->blue() * a, a};
    }
    return true;
}

bool VekQuadBatch::addPicture(uint32_t page, const float uv[4], float minX, float minY, float maxX,
                              float maxY) {
    if (!open_ || page == 0)
        return false;
    float dx = 0.0f, dy = 0.0f;
    Vertex* v = nextQuad(page, &dx, &dy);
    if (!v)
        return false;
    v[0] = {minX + dx, minY + dy, uv[0], uv[1], 1.0f, 1.0f, 1.0f, 1.0f};
    v[1] = {maxX + dx, minY + dy, uv[2], uv[1], 1.0f, 1.0f, 1.0f, 1.0f};
    v[2] = {maxX + dx, maxY + dy, uv[2], uv[3], 1.0f, 1.0f, 1.0f, 1.0f};
    v[3] = {minX + dx, maxY + dy, uv[0], uv[3], 1.0f, 1.0f, 1.0f, 1.0f};
    return true;
}

void VekQuadBatch::flush() {
    drawGathered();
    // The caller is about to draw with its own state.
    othersDrew_ = true;
}

void VekQuadBatch::drawGathered() {
    if (quads_ == 0)
        return;
    uint32_t page = page_;
    float white[2];
    const uint32_t quads = quads_;
    quads_ = 0;
    page_ = 0;
    // Fills alone draw from any page's white texel; a page goes only after a flush.
    if (page == 0 && !VekRenderTarget::whiteTexel(&page, white))
        return;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glActiveTexture(GL_TEXTURE0);
    glClientActiveTexture(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, page);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const Vertex* v = vertices_.get();
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &v->x);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &v->u);
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, sizeof(Vertex), &v->r);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDrawArrays(GL_QUADS, 0, GLsizei(quads * 4));
    othersDrew_ = false;
    // Drawing after this sets its own colour, not an array's.
    glDisableClientState(GL_COLOR_ARRAY);
    glPopMatrix();
}
