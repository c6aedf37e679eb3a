/*
 * A world-space sprite with a position, an optional rotation about x, y and z, and a
 * pixels-per-unit factor that turns pixel sizes into world units before VekSprite stores them.
 * Animated properties take the same route as in the 2D sprite: shape ids, then position and
 * rotation ids, then the base setter. draw translates, rotates about x, then y, then z, scales,
 * and hands off to drawQuadAndPop. getFaces exposes the base's current quad as two triangles.
 */
#include "render/VekSprite3D.h"

#include "core/math/VekFace.h"
#include "core/object/VekAnimatedPropertyId.h"
#include "platform/VekGL.h"

#include <cmath>

VekSprite3D::~VekSprite3D() = default;

void VekSprite3D::setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                                      const void* value) {
    if (!value || propertyId > VekAnimatedPropertyIdMax)
        return;
    if (applyShapeProperty(propertyId, value))
        return;
    // Single-axis position and angle ids read the value as one float; the XYZ ids read it as a
    // VekPoint3F.
    const auto number = [value] { return *static_cast<const float*>(value); };
    switch (VekAnimatedPropertyId(propertyId)) {
    case VekAnimatedPropertyId::Point3F:
    case VekAnimatedPropertyId::PositionXYZ:
        setPosition(static_cast<const VekPoint3F*>(value));
        break;
    case VekAnimatedPropertyId::PositionX:
        position_.setX(number());
        break;
    case VekAnimatedPropertyId::PositionY:
        position_.setY(number());
        break;
    case VekAnimatedPropertyId::PositionZ:
        position_.setZ(number());
        break;
    // A single-angle write on a sprite with no rotation first creates one at all zeros, so the
    // other two axes read 0.
    case VekAnimatedPropertyId::RotationX:
        setRotationX(number());
        break;
    case VekAnimatedPropertyId::RotationY:
        setRotationY(number());
        break;
    case VekAnimatedPropertyId::RotationZ:
        setRotationZ(number());
        break;
    case VekAnimatedPropertyId::RotationXYZ:
        setRotation(static_cast<const VekPoint3F*>(value));
        break;
    default:
        VekSprite::setAnimatedProperty(source, propertyId, index, value);
        break;
    }
}

void VekSprite3D::setSizeQuiet(float w, float h) {
    // The divisor is never 0, because setPixelsPerUnit accepts only positive, finite factors and
    // the factor starts at 256. For example, 512 pixels at 256 per unit are stored as 2 units.
    VekSprite::setSizeQuiet(w / pixelsPerUnit_, h / pixelsPerUnit_);
}

void VekSprite3D::setSizeQuiet(const VekSize2F* size) {
    if (size)
        setSizeQuiet(size->width(), size->height());
}

void VekSprite3D::setWidthQuiet(float w) {
    VekSprite::setWidthQuiet(w / pixelsPerUnit_);
}

void VekSprite3D::setHeightQuiet(float h) {
    VekSprite::setHeightQuiet(h / pixelsPerUnit_);
}

void VekSprite3D::setPosition(const VekPoint3F* position) {
    if (position)
        position_ = *position;
}

void VekSprite3D::setPixelsPerUnit(float k) {
    // NaN fails k > 0, and infinity would turn every size into 0. An unchanged factor returns
    // early, so the geometry is not marked for nothing.
    if (!(k > 0.0f) || std::isinf(k) || k == pixelsPerUnit_)
        return;
    const float old = pixelsPerUnit_;
    // The factor must change before the resize, because setSizeQuiet divides by the current
    // factor.
    pixelsPerUnit_ = k;
    // When the size is kept, the units stay the same and only the pixel size they stand for
    // changes.
    if (keepsSize())
        return;
    // size_ holds units, so multiplying by the old factor gives back pixels, and setSizeQuiet
    // divides by the new one. A width of 2 units at 256 is 512 pixels, which becomes 1 unit at
    // 512.
    setSizeQuiet(size_.width() * old, size_.height() * old);
    markGeometry();
}

VekPoint3F& VekSprite3D::rotationOrZero() {
    // Creates the rotation lazily, so a sprite that is never rotated keeps an empty optional and
    // draw skips the rotation calls.
    if (!rotation_)
        rotation_.emplace(0.0f, 0.0f, 0.0f);
    return *rotation_;
}

void VekSprite3D::setRotation(const VekPoint3F* rotation) {
    // The rotation is copied into the sprite; a null pointer empties it, and draw then applies no
    // rotation.
    if (rotation)
        rotation_ = *rotation;
    else
        rotation_.reset();
}

void VekSprite3D::setRotationX(float degrees) {
    rotationOrZero().setX(degrees);
}

void VekSprite3D::setRotationY(float degrees) {
    rotationOrZero().setY(degrees);
}

void VekSprite3D::setRotationZ(float degrees) {
    rotationOrZero().setZ(degrees);
}

int32_t VekSprite3D::getFaces(VekFace* faces[2]) {
    if (!faces || !faces[0] || !faces[1])
        return -1;
    // A sprite not drawn yet still has faces of its current size and pivot.
    const VekPoint2F* q = quad();
    // The two triangles share the diagonal from corner 0 to corner 2 and lie in the local z = 0
    // plane. Neither the position, the rotation nor the scale is applied.
    faces[0]->setVertexCoordinates(q[0].x(), q[0].y(), 0.0f, q[1].x(), q[1].y(), 0.0f, q[2].x(),
                                   q[2].y(), 0.0f);
    faces[1]->setVertexCoordinates(q[0].x(), q[0].y(), 0.0f, q[2].x(), q[2].y(), 0.0f, q[3].x(),
                                   q[3].y(), 0.0f);
    return 0;
}

void VekSprite3D::draw() {
    if (!prepareDraw())
        return;
    glPushMatrix();
    glTranslatef(position_.x(), position_.y(), position_.z());
    // Each axis gets its own glRotatef call, in the order x, y, z. A rotation with all three
    // angles at zero skips all three calls.
    if (rotation_ && !rotation_->isZero()) {
        glRotatef(rotation_->x(), 1.0f, 0.0f, 0.0f);
        glRotatef(rotation_->y(), 0.0f, 1.0f, 0.0f);
        glRotatef(rotation_->z(), 0.0f, 0.0f, 1.0f);
    }
    // Scaling touches only x and y, because the quad is flat.
    if (const VekPoint2F* s = scale(); s && !s->isOne())
        glScalef(s->x(), s->y(), 1.0f);
    drawQuadAndPop();
}
