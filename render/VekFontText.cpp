// Bitmap fonts: the text operations. Sections: measuring; layout; glyph quads; drawing (the
// passes); placing (the drawString family).
#include "core/math/VekColor4F.h"
#include "core/math/VekFace.h"
#include "core/math/VekRect2F.h"
#include "core/text/VekStringU16.h"
#include "platform/VekGL.h"
#include "render/VekCamera.h"
#include "render/VekDrawTextStyle.h"
#include "render/VekFont.h"
#include "render/VekMatrixStack.h"
#include "render/VekQuadBatch.h"
#include "render/VekTextAlignment.h"
#include "render/VekTexture.h"
#include "render/VekVertexArrayData.h"

#include <algorithm>
#include <cstdint>

namespace {

// What a style adds to the layout, in pixels of a font of height h; a null style adds nothing.
struct Spacing {
    // Gap added between neighbouring codes. The style gives it as a fraction of the height: height
    // 20 and kerning 0.1 give 2 pixels.
    float kerning = 0.0f;
    // Extra space between lines, also a fraction of the height: 20 × 0.25 gives 5 pixels.
    float interline = 0.0f;
    // The style's scales are taken as they are; measuring applies them after summing.
    float scaleX = 1.0f;
    float scaleY = 1.0f;

    Spacing(const VekDrawTextStyle* style, float h) {
        if (!style)
            return;
        kerning = style->getKerning() == 0.0f ? 0.0f : h * style->getKerning();
        interline = style->getInterline() == 0.0f ? 0.0f : h * style->getInterline();
        scaleX = style->getScaleX();
        scaleY = style->getScaleY();
    }
};

// Chooses whether the built quads carry a per-vertex colour array, and in which direction it
// varies.
enum class Gradient : uint8_t { None, Horizontal, Vertical };

// Flat colour wins over a gradient; a style without colours has none.
Gradient gradientOf(const VekDrawTextStyle* style) {
    if (!style || !style->getColors())
        return Gradient::None;
    // The FlatColor bit overrides any gradient bit; when both gradient bits are set, Horizontal
    // wins.
    const uint8_t fill = style->getFillMode();
    if ((fill & VekFillMode::FlatColor) ||
        !(fill & (VekFillMode::HorizontalGradient | VekFillMode::VerticalGradient)))
        return Gradient::None;
    return fill & VekFillMode::HorizontalGradient ? Gradient::Horizontal : Gradient::Vertical;
}

// A null string and a zero-length string count as the same empty text.
bool isEmpty(const VekStringU16* text) {
    return !text || text->length() == 0;
}

// The colour of a style element, or the fallback when it has none.
void applyColor(const VekDrawTextStyle* style, uint8_t index, float r, float g, float b, float a) {
    // style must not be null. The fallback colour applies when the style has no colour at that
    // index.
    if (const VekColor4F* c = style->getColor(index))
        c->applyGL();
    else
        glColor4f(r, g, b, a);
}

// Writes RGBA order, matching the four floats per vertex of the colour array.
void copyColor(float* out, const VekColor4F& c) {
    out[0] = c.red();
    out[1] = c.green();
    out[2] = c.blue();
    out[3] = c.alpha();
}

} // namespace

// Measuring

float VekFont::rawCharWidth(uint32_t code) const {
    // Codes past the map measure 0. This is checked before monospace, so such codes are 0 in
    // monospace fonts too.
    if (code >= mapSize_)
        return 0.0f;
    if (isMonospace())
        return float(width_);
    // map_ turns a code into a glyph index; a slot with no glyph measures 0.
    const VekFontGlyph* glyph = glyphAt(map_[code]);
    return glyph ? float(glyph->width) : 0.0f;
}

float VekFont::rawTextWidth(const uint16_t* chars, uint32_t count, float kerningTerm) const {
    if (!chars || count == 0)
        return 0.0f;
    float width = 0.0f;
    // Widths 10, 12 and 8 with kerning 2 sum to 30 + 2 × 2 = 34.
    for (uint32_t i = 0; i < count; ++i)
        width += rawCharWidth(chars[i]);
    // Every code takes its gap, also one without glyph.
    if (count != 1 && kerningTerm != 0.0f)
        width += float(count - 1) * kerningTerm;
    return width;
}

float VekFont::getCharWidth(uint16_t code, const VekDrawTextStyle* style, bool normalized) const {
    // Only scaleX applies here; a single character never takes kerning.
    float width = rawCharWidth(code);
    if (style)
        width *= style->getScaleX();
    // Normalized values are in font heights: a 10-pixel width in a 20-pixel font gives 0.5.
    return normalized ? width * inverseHeight_ : width;
}

float VekFont::getTextWidth(const uint16_t* chars, uint32_t count, const VekDrawTextStyle* style,
                            bool normalized) const {
    const Spacing spacing(style, float(height_));
    // Kerning is added before scaling, so it is scaled too: 34 × 1.5 gives 51.
    float width = rawTextWidth(chars, count, spacing.kerning);
    if (spacing.scaleX != 1.0f && width != 0.0f)
        width *= spacing.scaleX;
    return normalized ? width * inverseHeight_ : width;
}

float VekFont::widestLineWidth(const VekStringU16* text, const VekDrawTextStyle* style,
                               bool normalized, uint32_t maxParts) const {
    if (!text)
        return 0.0f;
    const Spacing spacing(style, float(height_));
    const uint32_t parts = text->partCount();
    // maxParts 0, or maxParts at or above the part count, means every part. With 5 parts and
    // maxParts 2, only the first two are measured.
    const uint32_t n = maxParts == 0 || maxParts >= parts ? parts : maxParts;
    float widest = 0.0f;
    for (uint32_t p = 0; p < n; ++p) {
        uint32_t length = 0;
        const uint16_t* chars = text->part(p, &length);
        // A part with null characters measures as empty.
        widest = std::max(widest, rawTextWidth(chars, chars ? length : 0, spacing.kerning));
    }
    if (spacing.scaleX != 1.0f && widest != 0.0f)
        widest *= spacing.scaleX;
    return normalized ? widest * inverseHeight_ : widest;
}

float VekFont::getStringWidth(const VekStringU16* text, const VekDrawTextStyle* style,
                              bool normalized) const {
    return isEmpty(text) ? 0.0f : widestLineWidth(text, style, normalized, 0);
}

float VekFont::getStringWidthUpTo(const VekStringU16* text, const VekDrawTextStyle* style,
                                  bool normalized, uint32_t maxParts) const {
    return isEmpty(text) ? 0.0f : widestLineWidth(text, style, normalized, maxParts);
}

float VekFont::getTextHeight(const VekStringU16* text, const VekDrawTextStyle* style,
                             bool normalized, uint32_t maxParts) const {
    if (isEmpty(text))
        return 0.0f;
    const Spacing spacing(style, float(height_));
    const uint32_t parts = text->partCount();
    // The same part limit as widestLineWidth.
    const uint32_t n = maxParts != 0 && maxParts < parts ? maxParts : parts;
    float height = float(height_);
    // Lines stack only when the text is split; otherwise one line's height is reported. Height 20,
    // 3 lines and interline 5 give 60 + 10 = 70, before scaleY.
    if (text->isSplit() && n != 1) {
        height *= float(n);
        if (spacing.interline != 0.0f)
            height += float(n - 1) * spacing.interline;
    }
    if (spacing.scaleY != 1.0f && height != 0.0f)
        height *= spacing.scaleY;
    return normalized ? height * inverseHeight_ : height;
}

float VekFont::getStringHeight(const VekStringU16* text, const VekDrawTextStyle* style,
                               bool normalized) const {
    return getTextHeight(text, style, normalized, 0);
}

// Layout

int32_t VekFont::computeTextRect(const VekStringU16* text, uint32_t align,
                                 const VekDrawTextStyle* style, VekRect2F* rect,
                                 bool normalized) const {
    // Without a rect the call returns 1 without measuring anything.
    if (!rect)
        return 1;
    // Measured in pixels; normalizing happens once at the end.
    const float w = getStringWidth(text, style, false);
    const float h = getStringHeight(text, style, false);
    float x = 0.0f;
    // x is the rect's left edge relative to the anchor. With w = 100, Centre gives -50, Right
    // gives -100, and any other flag gives 0.
    switch (VekTextAlignment::horizontalFlag(align, VekTextAlignment::Left)) {
    case VekTextAlignment::Centre:
        x = -w * 0.5f;
        break;
    case VekTextAlignment::Right:
        x = -w;
        break;
    default:
        break;
    }
    float y = 0.0f;
    // With h = 40 and baseline_ = 15: Bottom gives -40, Middle -20, Baseline -15, HalfBaseline
    // -7.5; anything else gives 0.
    switch (VekTextAlignment::verticalFlag(align, VekTextAlignment::Top)) {
    case VekTextAlignment::Bottom:
        y = -h;
        break;
    case VekTextAlignment::Middle:
        y = -h * 0.5f;
        break;
    case VekTextAlignment::Baseline:
        y = -float(baseline_);
        break;
    case VekTextAlignment::HalfBaseline:
        y = -float(baseline_) * 0.5f;
        break;
    default:
        break;
    }
    const float k = normalized ? inverseHeight_ : 1.0f;
    rect->set(x * k, y * k, w * k, h * k);
    return 0;
}

int32_t VekFont::getTextRect(const VekStringU16* text, uint32_t align,
                             const VekDrawTextStyle* style, VekRect2F* rect,
                             bool normalized) const {
    // An empty text returns 1 with a zeroed rect, so callers still get a defined rectangle.
    if (isEmpty(text)) {
        if (rect)
            rect->setZero();
        return 1;
    }
    return computeTextRect(text, align, style, rect, normalized);
}

int32_t VekFont::buildTextFaces(const VekStringU16* text, uint32_t align,
                                const VekDrawTextStyle* style, VekFace** faces,
                                bool normalized) const {
    // faces must point to two faces, both non-null.
    if (!faces || !faces[0] || !faces[1])
        return -1;
    VekRect2F r;
    // The result is ignored; an empty text yields a zero rect and so degenerate triangles.
    getTextRect(text, align, style, &r, normalized);
    const float x = r.x(), y = r.y(), w = r.width(), h = r.height();
    // Two triangles covering the rect share the diagonal from (x, y) to (x+w, y+h).
    faces[0]->setVertexCoordinates(x, y, 0.0f, x, y + h, 0.0f, x + w, y + h, 0.0f);
    faces[1]->setVertexCoordinates(x, y, 0.0f, x + w, y + h, 0.0f, x + w, y, 0.0f);
    return 0;
}

float VekFont::scaleToFitHeight(const VekStringU16* text, const VekDrawTextStyle* style,
                                bool normalized, float height) const {
    const float textHeight = getTextHeight(text, style, normalized, 0);
    // Zero height, as for empty text, gives 0 instead of dividing by zero. Text 40 high and a
    // target of 100 give 2.5.
    return textHeight == 0.0f ? 0.0f : height / textHeight;
}

float VekFont::scaleToFit(const VekStringU16* text, const VekDrawTextStyle* style,
                          const VekRect2F* box, bool normalized) const {
    if (!box)
        return 1.0f;
    VekRect2F r;
    // Alignment 0 is used because only the sizes matter here.
    getTextRect(text, 0, style, &r, normalized);
    const float sx = r.width() == 0.0f ? 1.0f : box->width() / r.width();
    const float sy = r.height() == 0.0f ? 1.0f : box->height() / r.height();
    // The smaller ratio lets both sides fit. A 200×50 box and 100×40 text give 2 and 1.25, so
    // 1.25.
    return std::min(sx, sy);
}

// Glyph quads

void VekFont::buildGlyphQuads(const VekStringU16* text, uint32_t align,
                              const VekDrawTextStyle* style, VekVertexArrayData* cache) const {
    if (!cache)
        return;
    // total counts every code, drawn or not. The buffers are sized for all of them, while q
    // advances only for glyphs that are drawn.
    const uint32_t total = text ? text->length() : 0;
    // Six indices per character must fit GL's signed counts.
    if (total == 0 || total > uint32_t(INT32_MAX / 6)) {
        // Freeing everything leaves a cache that draws nothing, and clearing the flag means no
        // rebuild is attempted for it.
        cache->clearNeedsRebuild();
        cache->freeArrays();
        cache->freeIndices();
        return;
    }
    // Alignment 0 is read as Left|Top.
    if (align == 0)
        align = VekTextAlignment::Left | VekTextAlignment::Top;
    const Spacing spacing(style, float(height_));
    const Gradient gradient = gradientOf(style);
    // Four vertices per code; the limit checked above keeps this within int32_t.
    const int32_t vertices = int32_t(total * 4);
    // The index buffer and two-float positions and texture coordinates must all be obtained, or
    // nothing is built.
    bool ready = cache->setIndices(GL_TRIANGLES, total * 6, GL_UNSIGNED_INT) == 0 &&
                 cache->createArray(VekVertexArraySlot::Vertices, 2, GL_FLOAT, vertices) == 0 &&
                 cache->createArray(VekVertexArraySlot::TexCoords, 2, GL_FLOAT, vertices) == 0;
    // Text quads never carry normals.
    cache->freeArray(VekVertexArraySlot::Normals);
    if (gradient == Gradient::None)
        cache->freeArray(VekVertexArraySlot::Colors);
    else
        ready = ready && cache->createArray(VekVertexArraySlot::Colors, 4, GL_FLOAT, vertices) == 0;
    // The flag is cleared even when storage failed; in that case the cache is left with no arrays
    // and no indices.
    cache->clearNeedsRebuild();
    if (!ready) {
        cache->freeArrays();
        cache->freeIndices();
        return;
    }
    auto* pos = static_cast<float*>(cache->arrayData(VekVertexArraySlot::Vertices));
    auto* tex = static_cast<float*>(cache->arrayData(VekVertexArraySlot::TexCoords));
    auto* col = static_cast<float*>(cache->arrayData(VekVertexArraySlot::Colors));
    auto* indices = static_cast<uint32_t*>(cache->indexData());

    // Colours missing from the style stay white. col is only set when a gradient exists, and a
    // gradient requires a style.
    float colors[2][4] = {{1, 1, 1, 1}, {1, 1, 1, 1}};
    if (col) {
        if (const VekColor4F* c = style->getColor(VekDrawStyleColor::Main))
            copyColor(colors[0], *c);
        if (const VekColor4F* c = style->getColor(VekDrawStyleColor::Second))
            copyColor(colors[1], *c);
    }
    // Colour 1 or 2 per corner: top-left, bottom-left, bottom-right, top-right.
    static constexpr int Horizontal[4] = {1, 0, 0, 1};
    static constexpr int Vertical[4] = {0, 0, 1, 1};
    // Horizontal gives the top corners the second colour and the bottom corners the main one.
    // Vertical gives the left corners the main colour and the right corners the second.
    const int* corners = gradient == Gradient::Horizontal ? Horizontal : Vertical;

    const float h = float(height_);
    const uint32_t parts = text->partCount();
    // Unlike getTextHeight, every part counts here, split or not, and scaleY is left to the matrix
    // set up by place. Height 20, 3 parts and interline 5 give 70.
    float textHeight = h;
    if (parts > 1) {
        textHeight = h * float(parts);
        if (spacing.interline != 0.0f)
            textHeight += float(parts - 1) * spacing.interline;
    }
    // top is the first line's top edge, and y falls down the text (bottom = top − h). Top puts it
    // at 0, Bottom puts the last line's bottom at 0, and Middle centres the block on 0.
    float top = 0.0f;
    switch (VekTextAlignment::verticalFlag(align, VekTextAlignment::Top)) {
    case VekTextAlignment::Bottom:
        top = textHeight;
        break;
    case VekTextAlignment::Middle:
        top = textHeight * 0.5f;
        break;
    case VekTextAlignment::Baseline:
        // The last line's baseline, baseline_ below its top, lands on 0. With h = 20, baseline 15
        // and two lines, top is 35 and the last line's top is 15.
        top = textHeight - (h - float(baseline_));
        break;
    case VekTextAlignment::HalfBaseline:
        top = textHeight - (h - float(baseline_)) - float(baseline_) * 0.5f;
        break;
    default:
        break;
    }

    const bool monospace = isMonospace();
    uint32_t q = 0;
    for (uint32_t p = 0; p < parts && q < total; ++p) {
        uint32_t n = 0;
        const uint16_t* chars = text->part(p, &n);
        // A null part produces no quads, yet still moves top down a line.
        if (!chars)
            n = 0;
        const uint32_t lineStart = q;
        const float bottom = top - h;
        float x = 0.0f;
        float lineWidth = 0.0f;
        for (uint32_t i = 0; i < n && q < total; ++i) {
            const uint32_t code = chars[i];
            // Codes without a glyph take no quad and add no width here.
            if (code >= mapSize_)
                continue;
            const uint32_t index = map_[code];
            if (index >= glyphCount_ || !glyphs_[index])
                continue;
            const VekFontGlyph& g = *glyphs_[index];
            // In a monospace font every glyph advances width_, while its texture rectangle stays
            // its own.
            const float right = x + float(monospace ? width_ : g.width);
            // Eight floats per quad: the x and y of the corners top-left, bottom-left,
            // bottom-right and top-right.
            float* v = pos + size_t(q) * 8;
            v[0] = x, v[1] = top, v[2] = x, v[3] = bottom;
            v[4] = right, v[5] = bottom, v[6] = right, v[7] = top;
            float* t = tex + size_t(q) * 8;
            t[0] = g.leftU, t[1] = g.topV, t[2] = g.leftU, t[3] = g.bottomV;
            t[4] = g.rightU, t[5] = g.bottomV, t[6] = g.rightU, t[7] = g.topV;
            if (col)
                for (int corner = 0; corner < 4; ++corner)
                    std::copy_n(colors[corners[corner]], 4, col + size_t(q) * 16 + corner * 4);
            // Two triangles per quad: top-left, bottom-left, bottom-right, then top-left,
            // bottom-right, top-right. For q = 2 the indices are 8, 9, 10 and 8, 10, 11.
            const uint32_t base = q * 4;
            uint32_t* tri = indices + size_t(q) * 6;
            tri[0] = base, tri[1] = base + 1, tri[2] = base + 2;
            tri[3] = base, tri[4] = base + 2, tri[5] = base + 3;
            ++q;
            // lineWidth is the last glyph's right edge, so trailing kerning is excluded.
            lineWidth = right;
            x = right;
            // Kerning is added only when another code follows in the line.
            if (spacing.kerning != 0.0f && i + 1 < n)
                x += spacing.kerning;
        }
        float shift = 0.0f;
        if (align & VekTextAlignment::Right)
            shift = lineWidth;
        else if (align & VekTextAlignment::Centre)
            shift = lineWidth * 0.5f;
        if (shift != 0.0f)
            for (float* v = pos + size_t(lineStart) * 8; v < pos + size_t(q) * 8; v += 2)
                v[0] -= shift;
        // The next line starts one height plus the interline below.
        top -= h + spacing.interline;
    }
}

// Drawing

void VekFont::drawCore(const VekStringU16* text, bool is2D, uint32_t align,
                       const VekDrawTextStyle* style, VekVertexArrayData* cache,
                       bool premultiplied) {
    // After the rectangles a user interface's batch gathered before this text.
    VekQuadBatch::flush();
    // A caller's cache is used before the font's own.
    VekVertexArrayData* quads = cache ? cache : vertexCache_;
    // A font without atlas, or whose atlas cannot be uploaded, has nothing to draw with.
    if (!quads || !atlas_ || atlas_->bind() < 0)
        return;
    // The retain and release around the draw keep the quads alive throughout it.
    quads->retain();
    // A caller's cache is rebuilt only when flagged; otherwise its quads are drawn as they are,
    // whatever text, align or style is passed now.
    if (quads->needsRebuild())
        buildGlyphQuads(text, align, style, quads);
    glEnable(GL_TEXTURE_2D);
    // MODULATE multiplies the atlas texels by the current colour or colour array, which is how the
    // colours tint the glyphs.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Texture-coordinate generation is turned off so the quads' own coordinates are used.
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    // Formats with alpha are blended and RGB or gray atlases are drawn opaque; any other format
    // leaves the blend state as it was.
    switch (atlas_->getPixelFormat()) {
    case VekPixelFormatDefault:
    case VekPixelFormatRGBA:
    case VekPixelFormatGrayAlpha:
    case VekPixelFormatAlpha:
        glEnable(GL_BLEND);
        // Colour blends by source alpha either way; the premultiplied branch sets destination
        // alpha to source alpha plus destination × (1 − source alpha).
        if (premultiplied)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case VekPixelFormatRGB:
    case VekPixelFormatGray:
        glDisable(GL_BLEND);
        break;
    default:
        break;
    }
    quads->enableArrays(VekVertexArrayMask::Vertices | VekVertexArrayMask::TexCoords);
    VekVertexArrayData::disableArrays(VekVertexArrayMask::Normals);

    // Without a style there is one white pass with colour arrays off.
    if (!style) {
        VekVertexArrayData::disableArrays(VekVertexArrayMask::Colors);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        quads->applyArrays();
        quads->drawElements();
    } else {
        const float h = float(height_);
        // The shadow is drawn before the text so the text covers it. It moves +d in x and −d in y,
        // and also −d in z outside 2D: height 20 and shift 0.1 give d = 2.
        if (style->hasFlags(VekDrawStyleFlags::Shadow)) {
            VekVertexArrayData::disableArrays(VekVertexArrayMask::Colors);
            glPushMatrix();
            const float d = h * style->getShadowShift();
            glTranslatef(d, -d, is2D ? 0.0f : -d);
            applyColor(style, VekDrawStyleColor::Shadow, 0.0f, 0.0f, 0.0f, 0.5f);
            quads->drawElements();
            glPopMatrix();
        }
        // Four copies at (0, −o), (0, +o), (−o, 0) and (+o, 0) around the text; the 3D depth
        // offset of the first move stays for all four.
        if (style->hasFlags(VekDrawStyleFlags::Outline)) {
            VekVertexArrayData::disableArrays(VekVertexArrayMask::Colors);
            glPushMatrix();
            const float o = h * style->getOutlineSize();
            applyColor(style, VekDrawStyleColor::Outline, 0.0f, 0.0f, 0.0f, 0.5f);
            // Below, above, left, right: each move is relative to the previous copy.
            glTranslatef(0.0f, -o, is2D ? 0.0f : -o);
            quads->drawElements();
            glTranslatef(0.0f, 2.0f * o, 0.0f);
            quads->drawElements();
            glTranslatef(-o, -o, 0.0f);
            quads->drawElements();
            glTranslatef(2.0f * o, 0.0f, 0.0f);
            quads->drawElements();
            glPopMatrix();
        }
        // A gradient draws from the per-vertex colour array; otherwise a single colour is used,
        // Main or else white.
        if (gradientOf(style) != Gradient::None) {
            quads->enableArrays(VekVertexArrayMask::Colors);
        } else {
            VekVertexArrayData::disableArrays(VekVertexArrayMask::Colors);
            applyColor(style, VekDrawStyleColor::Main, 1.0f, 1.0f, 1.0f, 1.0f);
        }
        quads->applyArrays();
        quads->drawElements();
    }
    // The font's own quads are built anew for the next text; their storage stays for it.
    if (quads == vertexCache_)
        quads->setNeedsRebuild();
    // Matches the retain at the start of the draw.
    vekRelease(quads);
}

// Placing

void VekFont::place(const VekStringU16* text, uint32_t align, const VekDrawTextStyle* style,
                    VekVertexArrayData* cache, const Placement& p) {
    // Empty text returns before any matrix is pushed.
    if (isEmpty(text))
        return;
    const bool is2D = VekCamera::isCurrent2D();
    // Without a current stack GL's own keeps the model-view, so placements never pile up.
    const bool onStack = VekMatrixStack::current() != nullptr;
    if (onStack)
        VekMatrixStack::pushCurrent();
    else
        glPushMatrix();
    // Style scales take part only when the style reports itself as scaled.
    const bool scaled = style && style->isScaled();
    const float styleX = scaled ? style->getScaleX() : 1.0f;
    const float styleY = scaled ? style->getScaleY() : 1.0f;
    float sx = 1.0f, sy = 1.0f, sz = 1.0f;
    if (is2D) {
        // In 2D, y passes through the camera's flipY and the only rotation is about z.
        const float y = VekCamera::current()->flipY(p.y);
        if (p.x != 0.0f || y != 0.0f)
            glTranslatef(p.x, y, 0.0f);
        if (p.rz != 0.0f)
            glRotatef(p.rz, 0.0f, 0.0f, 1.0f);
        // In 2D, p.sx and p.sy always apply, whatever p.scale says, and z stays unscaled.
        sx = p.sx * styleX;
        sy = p.sy * styleY;
    } else {
        if (p.x != 0.0f || p.y != 0.0f || p.z != 0.0f)
            glTranslatef(p.x, p.y, p.z);
        if (p.rx != 0.0f)
            glRotatef(p.rx, 1.0f, 0.0f, 0.0f);
        if (p.ry != 0.0f)
            glRotatef(p.ry, 0.0f, 1.0f, 0.0f);
        if (p.rz != 0.0f)
            glRotatef(p.rz, 0.0f, 0.0f, 1.0f);
        // One unit is one font height.
        const float k = inverseHeight_;
        // z takes the smaller of the two style scales.
        const float styleZ = scaled ? std::min(styleX, styleY) : 1.0f;
        switch (p.scale) {
        case Placement::Scale::Implicit:
            // Implicit ignores p.sx, p.sy and p.sz. A 20-pixel font with no style scales each axis
            // by 0.05, so one line is one unit high.
            sx = styleX * k, sy = styleY * k, sz = styleZ * k;
            break;
        case Placement::Scale::XY:
            // XY leaves sz at 1, not k, so depth is not turned into font heights.
            sx = p.sx * styleX * k, sy = p.sy * styleY * k;
            break;
        case Placement::Scale::XYZ:
            sx = p.sx * styleX * k, sy = p.sy * styleY * k, sz = p.sz * k * styleZ;
            break;
        }
    }
    // An identity scale is skipped.
    if (sx != 1.0f || sy != 1.0f || sz != 1.0f)
        glScalef(sx, sy, sz);
    drawCore(text, is2D, align, style, cache);
    // Pops the same kind of stack that was pushed, since onStack was fixed before drawing.
    if (onStack)
        VekMatrixStack::popCurrent();
    else
        glPopMatrix();
}

void VekFont::drawString(const VekStringU16* text, uint32_t align, const VekDrawTextStyle* style,
                         VekVertexArrayData* cache, float x, float y) {
    Placement p;
    // 2D or 3D is decided inside place by the current camera.
    p.x = x, p.y = y;
    place(text, align, style, cache, p);
}

void VekFont::drawStringScaled(const VekStringU16* text, uint32_t align,
                               const VekDrawTextStyle* style, VekVertexArrayData* cache, float x,
                               float y, float sx, float sy) {
    Placement p;
    p.x = x, p.y = y, p.sx = sx, p.sy = sy;
    // XY makes sx and sy count in 3D too; in 2D they count in any case.
    p.scale = Placement::Scale::XY;
    place(text, align, style, cache, p);
}

void VekFont::drawStringRotated(const VekStringU16* text, uint32_t align,
                                const VekDrawTextStyle* style, VekVertexArrayData* cache, float x,
                                float y, float angle) {
    Placement p;
    // The angle turns about z in both 2D and 3D.
    p.x = x, p.y = y, p.rz = angle;
    place(text, align, style, cache, p);
}

void VekFont::drawStringRotatedScaled(const VekStringU16* text, uint32_t align,
                                      const VekDrawTextStyle* style, VekVertexArrayData* cache,
                                      float x, float y, float angle, float sx, float sy) {
    Placement p;
    p.x = x, p.y = y, p.rz = angle, p.sx = sx, p.sy = sy;
    p.scale = Placement::Scale::XY;
    place(text, align, style, cache, p);
}

void VekFont::drawString3D(const VekStringU16* text, uint32_t align, const VekDrawTextStyle* style,
                           VekVertexArrayData* cache, float x, float y, float z) {
    Placement p;
    // z is used only when the current camera is not 2D.
    p.x = x, p.y = y, p.z = z;
    place(text, align, style, cache, p);
}

void VekFont::drawStringRotated3D(const VekStringU16* text, uint32_t align,
                                  const VekDrawTextStyle* style, VekVertexArrayData* cache, float x,
                                  float y, float z, float rx, float ry, float rz) {
    Placement p;
    // rx and ry take effect only in 3D; in 2D only rz applies.
    p.x = x, p.y = y, p.z = z, p.rx = rx, p.ry = ry, p.rz = rz;
    place(text, align, style, cache, p);
}

void VekFont::drawStringScaled3D(const VekStringU16* text, uint32_t align,
                                 const VekDrawTextStyle* style, VekVertexArrayData* cache, float x,
                                 float y, float z, float sx, float sy, float sz) {
    Placement p;
    p.x = x, p.y = y, p.z = z, p.sx = sx, p.sy = sy, p.sz = sz;
    // XYZ scales depth by sz as well, in font heights.
    p.scale = Placement::Scale::XYZ;
    place(text, align, style, cache, p);
}

void VekFont::drawStringTransformed(const VekStringU16* text, uint32_t align,
                                    const VekDrawTextStyle* style, VekVertexArrayData* cache,
                                    float x, float y, float z, float rx, float ry, float rz,
                                    float sx, float sy, float sz) {
    Placement p;
    p.x = x, p.y = y, p.z = z, p.rx = rx, p.ry = ry, p.rz = rz, p.sx = sx, p.sy = sy, p.sz = sz;
    // Every component is set; in 2D, z, rx, ry and sz have no effect.
    p.scale = Placement::Scale::XYZ;
    place(text, align, style, cache, p);
}
