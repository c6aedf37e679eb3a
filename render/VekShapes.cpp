#include "render/VekShapes.h"

#include "core/math/VekColor4F.h"
#include "core/math/VekPoint2F.h"
#include "core/math/VekPoint3F.h"
#include "core/math/VekRect2F.h"
#include "platform/VekGL.h"
#include "render/VekCamera.h"
#include "render/VekDrawStyle.h"
#include "render/VekGLUtils.h"
#include "render/VekQuadBatch.h"
#include "render/VekRenderTarget.h"
#include "render/VekTexture.h"

namespace {

// Upright for a rectangle in screen coordinates: v = 1 (the image's top row) at minY.
const GLfloat DefaultUVs[8] = {0, 1, 1, 1, 1, 0, 0, 0};
const GLfloat LineColors[8] = {0, 1, 0, 1, 1, 0, 0, 1};

// Premultiplied by alpha when asked, for blending with (one, one minus source alpha).
void storeColor(GLfloat* out, const VekColor4F* c, bool premultiplied) {
    const float a = c->alpha(), k = premultiplied ? a : 1.0f;
    out[0] = c->red() * k;
    out[1] = c->green() * k;
    out[2] = c->blue() * k;
    out[3] = a;
}

// The colours of a gradient fill's vertices (minX, top), (maxX, top), (maxX, bottom),
// (minX, bottom): horizontal, colour 2 at minX; vertical, colour 2 at maxY.
void gradientOrder(bool horizontal, const VekColor4F* colour1, const VekColor4F* colour2,
                   const VekColor4F* order[4]) {
    order[0] = horizontal ? colour2 : colour1;
    order[1] = colour1;
    order[2] = horizontal ? colour1 : colour2;
    order[3] = colour2;
}

void drawLine(GLint components, const GLfloat* vertices) {
    VekQuadBatch::flush();
    glDisable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    // Only vertices and colours are ours; a normal array left on would be read for two vertices.
    glDisableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, 0, LineColors);
    glVertexPointer(components, GL_FLOAT, 0, vertices);
    glDrawArrays(GL_LINES, 0, 2);
}

} // namespace

namespace VekShapes {

void drawRect(const VekRect2F* rect, uint8_t fill, const VekColor4F* colour1,
              const VekColor4F* colour2, VekTexture* texture, const float* uvs, uint8_t blendMode,
              bool screen) {
    if (!rect)
        return;
    float top = rect->minY(), bottom = rect->maxY();
    if (screen)
        if (const VekCamera* camera = VekCamera::current()) {
            top = camera->flipY(top);
            bottom = camera->flipY(bottom);
        }
    if (VekQuadBatch::isOpen()) {
        static const VekColor4F White(1.0f, 1.0f, 1.0f, 1.0f);
        const bool gradient =
            fill & (VekFillMode::HorizontalGradient | VekFillMode::VerticalGradient);
        const bool horizontal = fill & VekFillMode::HorizontalGradient;
        // What draws alike in the batch: untextured alpha-blended fills of known colours.
        const bool batchable =
            blendMode == VekBlendMode::Alpha && !((fill & VekFillMode::Texture) && texture) &&
            ((fill & VekFillMode::FlatColor) || !gradient || (colour1 && colour2));
        if (batchable) {
            const VekColor4F* flat = (fill & VekFillMode::FlatColor) && colour1 ? colour1 : &White;
            const VekColor4F* colours[4] = {flat, flat, flat, flat};
            const bool four = !(fill & VekFillMode::FlatColor) && gradient;
            if (four)
                gradientOrder(horizontal, colour1, colour2, colours);
            if (VekQuadBatch::addFill(rect->minX(), top, rect->maxX(), bottom, colours, four))
                return;
        }
        // Drawn after what the batch holds.
        VekQuadBatch::flush();
    }
    const GLfloat vertices[8] = {rect->minX(), top,    rect->maxX(), top,
                                 rect->maxX(), bottom, rect->minX(), bottom};
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    glDisableClientState(GL_NORMAL_ARRAY);

    glActiveTexture(GL_TEXTURE0);
    glClientActiveTexture(GL_TEXTURE0);
    // A texture that cannot be bound would leave another one bound in its place.
    const bool textured = (fill & VekFillMode::Texture) && texture && texture->bind() == 0;
    // Untextured alpha-blended fills blend premultiplied colour, as the pictures in the render
    // target pages do, and sample a page's white texel: consecutive fills and pictures then share
    // texture, texturing and blending, which spares the driver a state rebuild between them.
    const bool premultiplied = !textured && blendMode == VekBlendMode::Alpha;

    // Lives until the draw below is done.
    GLfloat colours[16];
    if (fill & VekFillMode::FlatColor) {
        glDisableClientState(GL_COLOR_ARRAY);
        if (colour1) {
            storeColor(colours, colour1, premultiplied);
            glColor4fv(colours);
        } else {
            glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        }
    } else if (fill & (VekFillMode::HorizontalGradient | VekFillMode::VerticalGradient)) {
        if (colour1 && colour2) {
            const VekColor4F* order[4];
            gradientOrder(fill & VekFillMode::HorizontalGradient, colour1, colour2, order);
            for (int i = 0; i < 4; ++i)
                storeColor(colours + 4 * i, order[i], premultiplied);
            glEnableClientState(GL_COLOR_ARRAY);
            glColorPointer(4, GL_FLOAT, 0, colours);
        } else {
            // The current colour stays; an array left on by an earlier draw may point at memory
            // that is gone.
            glDisableClientState(GL_COLOR_ARRAY);
        }
    } else {
        glDisableClientState(GL_COLOR_ARRAY);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    }

    GLuint white = 0;
    GLfloat whiteUV[2];
    GLfloat whiteUVs[8];
    if (textured) {
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, uvs ? uvs : DefaultUVs);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else if (VekRenderTarget::whiteTexel(&white, whiteUV)) {
        // Modulating the colour by white gives the colour.
        for (int i = 0; i < 4; ++i) {
            whiteUVs[2 * i] = whiteUV[0];
            whiteUVs[2 * i + 1] = whiteUV[1];
        }
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, white);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, whiteUVs);
    } else {
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }

    if (premultiplied) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        VekDrawStyle::applyBlendMode(blendMode);
    }
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
}

void drawRectWithStyle(const VekRect2F* rect, const VekDrawStyle* style, bool screen) {
    if (!style)
        return;
    drawRect(rect, style->getFillMode(), style->getColor(VekDrawStyleColor::Main),
             style->getColor(VekDrawStyleColor::Second), style->getTexture(), nullptr,
             style->getBlendMode(), screen);
}

void drawTexturedRect(const VekRect2F* rect, VekTexture* texture, const float* uvs, bool screen) {
    drawRect(rect, VekFillMode::Texture, nullptr, nullptr, texture, uvs, VekBlendMode::Alpha,
             screen);
}

void drawTexturedRect(const VekRect2F* rect, VekTexture* texture, bool screen) {
    drawTexturedRect(rect, texture, nullptr, screen);
}

void drawTexturedRectWithStyle(const VekRect2F* rect, VekTexture* texture, const float* uvs,
                               const VekDrawStyle* style, bool screen) {
    if (!style) {
        drawTexturedRect(rect, texture, uvs, screen);
        return;
    }
    const uint8_t fill = style->getFillMode() | (texture ? VekFillMode::Texture : 0);
    drawRect(rect, fill, style->getColor(VekDrawStyleColor::Main),
             style->getColor(VekDrawStyleColor::Second), texture, uvs, style->getBlendMode(),
             screen);
}

void drawLine3D(const VekPoint3F* from, const VekPoint3F* delta) {
    if (!from || !delta)
        return;
    const GLfloat vertices[6] = {from->x(),
                                 from->y(),
                                 from->z(),
                                 from->x() + delta->x(),
                                 from->y() + delta->y(),
                                 from->z() + delta->z()};
    drawLine(3, vertices);
}

void drawVector3D(const VekPoint3F* v) {
    if (!v)
        return;
    const GLfloat vertices[6] = {0.0f, 0.0f, 0.0f, v->x(), v->y(), v->z()};
    drawLine(3, vertices);
}

void drawLine2D(const VekPoint2F* from, const VekPoint2F* delta) {
    if (!from || !delta)
        return;
    const GLfloat vertices[4] = {from->x(), from->y(), from->x() + delta->x(),
                                 from->y() + delta->y()};
    drawLine(2, vertices);
}

void drawVector2D(const VekPoint2F* v) {
    if (!v)
        return;
    const GLfloat vertices[4] = {0.0f, 0.0f, v->x(), v->y()};
    drawLine(2, vertices);
}

void drawWireSphere(float radius) {
    VekQuadBatch::flush();
    VekGLUtils::drawWireSphere(radius);
}

} // namespace VekShapes
