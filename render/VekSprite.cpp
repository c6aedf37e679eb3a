/*
 * Implements the sprite's setters and the two halves of its GL draw. Size and pivot setters set
 * GeometryDirty only when a value really changes, and quad() rebuilds the four corners from size
 * and pivot on the next read. Scale, texture, texture coordinates and colours are stored as they
 * are and used only when drawing. Updaters reach the setters through setAnimatedProperty, and
 * subclasses handle shape ids through applyShapeProperty. A subclass draws by calling prepareDraw,
 * then pushing and placing its matrix, then calling drawQuadAndPop, which pops that matrix.
 */
#include "render/VekSprite.h"

#include "core/math/VekColor3F.h"
#include "core/math/VekColor4F.h"
#include "core/math/VekRect2F.h"
#include "core/object/VekAnimatedPropertyId.h"
#include "platform/VekGL.h"
#include "render/VekGLWrapModes.h"
#include "render/VekTexture.h"
#include "render/VekTextureAnimFrame.h"

#include <algorithm>
#include <type_traits>
#include <utility>

// glVertexPointer and glTexCoordPointer read quad_ and texCoords_ as tightly packed float pairs,
// so each point must be exactly two floats.
static_assert(sizeof(VekPoint2F) == 2 * sizeof(float) && std::is_standard_layout_v<VekPoint2F>,
              "the quad and texture coordinates are handed to GL as pairs of floats");

namespace {

// Corners in the order 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left, with v = 1 on the
// top row.
const std::array<VekPoint2F, 4> UprightTexCoords = {VekPoint2F(0.0f, 1.0f), VekPoint2F(1.0f, 1.0f),
                                                    VekPoint2F(1.0f, 0.0f), VekPoint2F(0.0f, 0.0f)};
const std::array<VekPoint2F, 4> FlippedTexCoords = {VekPoint2F(0.0f, 0.0f), VekPoint2F(1.0f, 0.0f),
                                                    VekPoint2F(1.0f, 1.0f), VekPoint2F(0.0f, 1.0f)};

} // namespace

VekSprite::VekSprite() = default;

VekSprite::~VekSprite() {
    vekReleaseAndClear(texture_);
}

void VekSprite::setAnimatedProperty(VekObject*, uint32_t propertyId, uint32_t, const void* value) {
    // Ids above the maximum are rejected before the cast to the enum.
    if (!value || propertyId > VekAnimatedPropertyIdMax)
        return;
    // The value is read lazily, so only the cases that carry a single float dereference it as one.
    const auto number = [value] { return *static_cast<const float*>(value); };
    switch (VekAnimatedPropertyId(propertyId)) {
    // Colour ids go through singleColor, so a sprite with corner colours drops to one colour. On a
    // colourless sprite the other channels start white: setGrey(0.5) gives (0.5, 0.5, 0.5, 1).
    case VekAnimatedPropertyId::Color1F:
    case VekAnimatedPropertyId::ColorGrey:
        setGrey(number());
        break;
    case VekAnimatedPropertyId::Color3F:
        setColor3(static_cast<const VekColor3F*>(value));
        break;
    case VekAnimatedPropertyId::Color4F:
        setColor(static_cast<const VekColor4F*>(value));
        break;
    case VekAnimatedPropertyId::Alpha:
        setAlpha(number());
        break;
    case VekAnimatedPropertyId::Texture:
        // Object values arrive as the object itself.
        setTexture(static_cast<VekTexture*>(const_cast<void*>(value)));
        break;
    case VekAnimatedPropertyId::TextureFrame:
        applyFrame(static_cast<const VekTextureAnimFrame*>(value));
        break;
    case VekAnimatedPropertyId::Hide:
        // An int8_t, so an animated negative value toggles visibility through setHidden.
        setHidden(*static_cast<const int8_t*>(value));
        break;
    default:
        break;
    }
}

// Returns false for every other id, so the caller can try its own. ScaleXY reads a point, while
// ScaleUniformXY reads one float for both axes.
bool VekSprite::applyShapeProperty(uint32_t propertyId, const void* value) {
    const auto number = [value] { return *static_cast<const float*>(value); };
    switch (VekAnimatedPropertyId(propertyId)) {
    case VekAnimatedPropertyId::Size2F:
        setSize(static_cast<const VekSize2F*>(value));
        return true;
    case VekAnimatedPropertyId::Width:
        setWidth(number());
        return true;
    case VekAnimatedPropertyId::Height:
        setHeight(number());
        return true;
    case VekAnimatedPropertyId::ScaleX:
        setScaleX(number());
        return true;
    case VekAnimatedPropertyId::ScaleY:
        setScaleY(number());
        return true;
    case VekAnimatedPropertyId::ScaleXY:
        setScale(static_cast<const VekPoint2F*>(value));
        return true;
    case VekAnimatedPropertyId::ScaleUniformXY:
        setScale(number());
        return true;
    default:
        return false;
    }
}

void VekSprite::setSizeQuiet(float w, float h) {
    // Quiet setters write the held size only; the marking setters compare before and after.
    size_.set(w, h);
}

void VekSprite::setSizeQuiet(const VekSize2F* size) {
    if (size)
        setSizeQuiet(size->width(), size->height());
}

void VekSprite::setWidthQuiet(float w) {
    size_.setWidth(w);
}

void VekSprite::setHeightQuiet(float h) {
    size_.setHeight(h);
}

void VekSprite::setHidden(int32_t value) {
    // For example, -1 on a hidden sprite shows it, and 5 hides it.
    setFlag(VekSpriteFlags::Hidden, value < 0 ? !isHidden() : value != 0);
}

void VekSprite::setFlag(uint8_t bit, bool on) {
    // The casts bring the promoted int results back to the byte-sized flags.
    flags_ = on ? uint8_t(flags_ | bit) : uint8_t(flags_ & ~bit);
}

void VekSprite::setSize(float w, float h) {
    // The copy is taken first because the virtual quiet setter may convert the unit. The
    // comparison therefore uses held values, and setting the same size leaves the geometry clean.
    const VekSize2F old = size_;
    setSizeQuiet(w, h);
    if (old.width() != size_.width() || old.height() != size_.height())
        markGeometry();
}

void VekSprite::setSize(const VekSize2F* size) {
    if (size)
        setSize(size->width(), size->height());
}

void VekSprite::setWidth(float w) {
    const float old = size_.width();
    setWidthQuiet(w);
    if (old != size_.width())
        markGeometry();
}

void VekSprite::setHeight(float h) {
    const float old = size_.height();
    setHeightQuiet(h);
    if (old != size_.height())
        markGeometry();
}

VekSize2F VekSprite::scaledSize() const {
    return VekSize2F(scaledWidth(), scaledHeight());
}

float VekSprite::scaledWidth() const {
    // Without a scale the factor is 1.
    return scale_ ? size_.width() * scale_->x() : size_.width();
}

float VekSprite::scaledHeight() const {
    return scale_ ? size_.height() * scale_->y() : size_.height();
}

void VekSprite::setPivot(float px, float py) {
    // The early return keeps an unchanged pivot from forcing a rebuild.
    if (pivot_.isEqual(px, py))
        return;
    pivot_.set(px, py);
    markGeometry();
}

void VekSprite::setPivot(const VekPoint2F* pivot) {
    if (pivot)
        setPivot(pivot->x(), pivot->y());
}

void VekSprite::setPivotX(float px) {
    setPivot(px, pivot_.y());
}

void VekSprite::setPivotY(float py) {
    setPivot(pivot_.x(), py);
}

// Scale is applied at draw time, so none of these setters marks the geometry.
void VekSprite::setScale(const VekPoint2F* scale) {
    if (scale)
        scale_ = *scale;
    else
        scale_.reset();
}

void VekSprite::setScale(float uniform) {
    scale_ = VekPoint2F(uniform, uniform);
}

void VekSprite::setScaleX(float x) {
    // With no scale, setScaleX(2) gives (2, 1).
    scale_ = VekPoint2F(x, scale_ ? scale_->y() : 1.0f);
}

void VekSprite::setScaleY(float y) {
    scale_ = VekPoint2F(scale_ ? scale_->x() : 1.0f, y);
}

void VekSprite::setKeepSize(bool on) {
    // Only this flag change marks the geometry; keeping the pivot or texture does not.
    if (on == keepsSize())
        return;
    setFlag(VekSpriteFlags::KeepSize, on);
    markGeometry();
}

void VekSprite::setKeepPivot(bool on) {
    setFlag(VekSpriteFlags::KeepPivot, on);
}

void VekSprite::setKeepTexture(bool on) {
    setFlag(VekSpriteFlags::KeepTexture, on);
}

void VekSprite::setTexture(VekTexture* texture) {
    vekAssignRetained(texture_, texture);
}

void VekSprite::setWrap(uint8_t s, uint8_t t) {
    wrapS_ = s;
    wrapT_ = t;
}

void VekSprite::setTexCoords(const VekPoint2F* four) {
    if (!four) {
        texCoords_.reset();
        return;
    }
    // emplace first zeroes the four points, then exactly four points are read from four.
    texCoords_.emplace();
    std::copy(four, four + 4, texCoords_->begin());
}

void VekSprite::setTexCoord(uint32_t corner, float u, float v) {
    if (corner >= 4)
        return;
    // Coordinates created here start as four zero points, so the corners not set stay at (0, 0).
    if (!texCoords_)
        texCoords_.emplace();
    (*texCoords_)[corner].set(u, v);
}

void VekSprite::setTexCoordU(uint32_t corner, float u) {
    if (corner >= 4)
        return;
    if (!texCoords_)
        texCoords_.emplace();
    (*texCoords_)[corner].setX(u);
}

void VekSprite::setTexCoordV(uint32_t corner, float v) {
    if (corner >= 4)
        return;
    if (!texCoords_)
        texCoords_.emplace();
    (*texCoords_)[corner].setY(v);
}

void VekSprite::resetTexCoords() {
    texCoords_ = UprightTexCoords;
}

void VekSprite::resetTexCoordsFlipped() {
    texCoords_ = FlippedTexCoords;
}

void VekSprite::flipTexCoords(bool horizontal, bool vertical) {
    if (!texCoords_)
        texCoords_.emplace();
    std::array<VekPoint2F, 4>& c = *texCoords_;
    // The swaps read from this copy; otherwise the second assignment of each pair would read the
    // value just overwritten.
    const std::array<VekPoint2F, 4> before = c;
    if (horizontal) {
        c[0].setX(before[1].x());
        c[1].setX(before[0].x());
        c[2].setX(before[3].x());
        c[3].setX(before[2].x());
    }
    if (vertical) {
        c[0].setY(before[3].y());
        c[3].setY(before[0].y());
        c[1].setY(before[2].y());
        c[2].setY(before[1].y());
    }
}

int32_t VekSprite::setTexCoordsFromPixelRect(const VekRect2F* rect, bool flip, bool resize) {
    if (!rect || !texture_ || texture_->getWidth() == 0 || texture_->getHeight() == 0)
        return -1;
    // For example, a 256 x 128 texture and the rect (64, 32, 64, 32) give u 0.25 to 0.5. Top is 1
    // - 32/128 = 0.75 and bottom is 1 - 64/128 = 0.5, because v grows upward while pixel y grows
    // downward.
    const float w = float(texture_->getWidth()), h = float(texture_->getHeight());
    const float u0 = rect->x() / w;
    const float u1 = (rect->x() + rect->width()) / w;
    float top = 1.0f - rect->y() / h;
    float bottom = 1.0f - (rect->y() + rect->height()) / h;
    if (flip)
        std::swap(top, bottom);
    texCoords_ = {VekPoint2F(u0, top), VekPoint2F(u1, top), VekPoint2F(u1, bottom),
                  VekPoint2F(u0, bottom)};
    if (resize)
        setSize(rect->width(), rect->height());
    return 0;
}

float* VekSprite::singleColor() {
    // Leaving None or Corners resets the first four floats to white. Any later corner floats stay
    // but are not drawn in this mode.
    if (colorMode_ != VekSpriteColorMode::Single) {
        std::fill_n(colors_.begin(), 4, 1.0f);
        colorMode_ = VekSpriteColorMode::Single;
    }
    return colors_.data();
}

void VekSprite::setColor(float r, float g, float b, float a) {
    float* c = singleColor();
    c[0] = r;
    c[1] = g;
    c[2] = b;
    c[3] = a;
}

void VekSprite::setColor(const VekColor4F* color) {
    if (color)
        setColor(color->red(), color->green(), color->blue(), color->alpha());
    else
        clearColor();
}

void VekSprite::setColor3(const VekColor3F* color) {
    if (!color) {
        clearColor();
        return;
    }
    float* c = singleColor();
    c[0] = color->red();
    c[1] = color->green();
    c[2] = color->blue();
}

void VekSprite::setGrey(float grey) {
    float* c = singleColor();
    c[0] = c[1] = c[2] = grey;
}

void VekSprite::setAlpha(float alpha) {
    singleColor()[3] = alpha;
}

void VekSprite::resetColor() {
    setColor(1.0f, 1.0f, 1.0f, 1.0f);
}

void VekSprite::setCornerColorsWhite() {
    // All sixteen floats, four per corner.
    colors_.fill(1.0f);
    colorMode_ = VekSpriteColorMode::Corners;
}

void VekSprite::clearColor() {
    // The stored floats are kept; only the mode stops them being drawn.
    colorMode_ = VekSpriteColorMode::None;
}

void VekSprite::applyFrame(const VekTextureAnimFrame* frame) {
    if (!frame)
        return;
    // Each part goes through a marking setter, so an identical frame leaves the geometry clean.
    if (!(flags_ & VekSpriteFlags::KeepSize))
        setSize(float(frame->pixelWidth()), float(frame->pixelHeight()));
    if (!(flags_ & VekSpriteFlags::KeepPivot))
        setPivot(frame->pivotX(), frame->pivotY());
    if (!(flags_ & VekSpriteFlags::KeepTexture))
        setTexture(frame->getTexture());
    // Checked after the texture may have been replaced. With KeepTexture and no texture, the
    // coordinates are left alone.
    if (texture_)
        setTexCoords(frame->texCoords());
}

const VekPoint2F* VekSprite::quad() {
    if (flags_ & VekSpriteFlags::GeometryDirty)
        rebuildQuad();
    return quad_.data();
}

void VekSprite::rebuildQuad() {
    const float w = size_.width(), h = size_.height();
    // For example, size 16 x 16 and pivot (0.5, 0.5) give left -8 and top 8, so the corners are
    // (-8, 8), (8, 8), (8, -8) and (-8, -8). With pivot (0, 0) the quad hangs right and down from
    // the origin.
    const float left = -w * pivot_.x(), top = h * pivot_.y();
    quad_[0].set(left, top);
    quad_[1].set(w + left, top);
    quad_[2].set(w + left, top - h);
    quad_[3].set(left, top - h);
    // Cleared only after all four corners are written.
    flags_ &= uint8_t(~VekSpriteFlags::GeometryDirty);
}

bool VekSprite::prepareDraw() {
    if (isHidden())
        return false;
    // Makes quad_ current, because drawQuadAndPop reads the array directly instead of calling
    // quad().
    quad();
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    // A texture without coordinates, or coordinates without a texture, is drawn untextured.
    if (texture_ && texCoords_) {
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        texture_->bind();
        // The wrap modes are written on each draw onto the texture just bound, so they are the
        // sprite's own and not the texture's.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(VekGLWrapModes::glValue(wrapS_)));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(VekGLWrapModes::glValue(wrapT_)));
        glTexCoordPointer(2, GL_FLOAT, 0, texCoords_->data());
    } else {
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    switch (colorMode_) {
    case VekSpriteColorMode::Single:
        glDisableClientState(GL_COLOR_ARRAY);
        glColor4fv(colors_.data());
        break;
    case VekSpriteColorMode::Corners:
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_FLOAT, 0, colors_.data());
        break;
    // Without colour, white is set so that a colour left over from an earlier draw cannot tint
    // this one.
    default:
        glDisableClientState(GL_COLOR_ARRAY);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        break;
    }
    return true;
}

void VekSprite::drawQuadAndPop() {
    glVertexPointer(2, GL_FLOAT, 0, quad_.data());
    // A fan over corners 0 to 3 in order covers the quad with two triangles.
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    // Matches the push the caller made after prepareDraw.
    glPopMatrix();
}
