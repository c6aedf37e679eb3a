/*
 * Positions a screen-space sprite and draws it through GL's fixed-function matrix stack. An
 * animated property goes first to applyShapeProperty. It reaches the position and angle cases here
 * only when that call returns false, and any id left over goes to VekSprite's own setter. The
 * extent methods build a box from the position, pivot and scaled size, and both containsPoint
 * overloads test against that box. draw turns the y-down position into GL's y-up one, then
 * translates, rotates and scales, and leaves the drawing and the matrix pop to drawQuadAndPop.
 */
#include "render/VekSprite2D.h"

#include "app/VekDevice.h"
#include "core/math/VekMargins.h"
#include "core/object/VekAnimatedPropertyId.h"
#include "platform/VekGL.h"
#include "render/VekCamera.h"

VekSprite2D::~VekSprite2D() = default;

void VekSprite2D::setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                                      const void* value) {
    // A null value or an id past VekAnimatedPropertyIdMax is dropped here, so neither the shape
    // handling nor the base ever sees it.
    if (!value || propertyId > VekAnimatedPropertyIdMax)
        return;
    if (applyShapeProperty(propertyId, value))
        return;
    // The id decides the value's type: single-axis and angle ids read one float, the point ids a
    // VekPoint2F. The lambda dereferences only inside a float case.
    const auto number = [value] { return *static_cast<const float*>(value); };
    switch (VekAnimatedPropertyId(propertyId)) {
    case VekAnimatedPropertyId::Point2F:
    case VekAnimatedPropertyId::PositionXY:
        setPosition(static_cast<const VekPoint2F*>(value));
        break;
    case VekAnimatedPropertyId::PositionX:
        position_.setX(number());
        break;
    case VekAnimatedPropertyId::PositionY:
        position_.setY(number());
        break;
    case VekAnimatedPropertyId::RotationZ:
        angle_ = number();
        break;
    // Viewport ids are fractions of the current camera's viewport: 0.5 with a viewport 800 wide
    // puts x at 400. Without a current camera the write is dropped.
    case VekAnimatedPropertyId::ViewportX:
        if (const VekCamera* camera = VekCamera::getCurrent())
            position_.setX(number() * camera->getViewportWidth());
        break;
    case VekAnimatedPropertyId::ViewportY:
        if (const VekCamera* camera = VekCamera::getCurrent())
            position_.setY(number() * camera->getViewportHeight());
        break;
    case VekAnimatedPropertyId::ViewportXY:
        if (const VekCamera* camera = VekCamera::getCurrent()) {
            const auto* point = static_cast<const VekPoint2F*>(value);
            position_.set(point->x() * camera->getViewportWidth(),
                          point->y() * camera->getViewportHeight());
        }
        break;
    default:
        VekSprite::setAnimatedProperty(source, propertyId, index, value);
        break;
    }
}

void VekSprite2D::setPosition(float x, float y) {
    position_.set(x, y);
}

void VekSprite2D::setPosition(const VekPoint2F* position) {
    if (position)
        position_ = *position;
}

float VekSprite2D::minX() const {
    // The pivot is a fraction of the scaled size, measured from the left: a scaled width of 200,
    // pivot x 0.25 and position x 300 give minX 250 and maxX 450.
    return position_.x() - scaledWidth() * pivot().x();
}

float VekSprite2D::maxX() const {
    return minX() + scaledWidth();
}

float VekSprite2D::minY() const {
    // y grows downwards, so minY is the top edge; the pivot arithmetic is the same as for x.
    return position_.y() - scaledHeight() * pivot().y();
}

float VekSprite2D::maxY() const {
    return minY() + scaledHeight();
}

bool VekSprite2D::containsPoint(float x, float y) const {
    return minX() < x && x < maxX() && minY() < y && y < maxY();
}

bool VekSprite2D::containsPoint(float x, float y, const VekMargins* margins) const {
    if (!margins)
        return containsPoint(x, y);
    // Each margin pushes its own edge outwards, so a negative margin shrinks the box on that side.
    return minX() - margins->left() < x && x < maxX() + margins->right() &&
           minY() - margins->top() < y && y < maxY() + margins->bottom();
}

void VekSprite2D::draw() {
    if (!prepareDraw())
        return;
    float glY = position_.y();
    // With a current camera, the camera does the flip. Otherwise the display height does: y 100 on
    // a display 600 high becomes 500. With neither, y goes to GL unflipped.
    if (const VekCamera* camera = VekCamera::current())
        glY = camera->flipY(glY);
    else if (const VekDevice* device = VekDevice::shared())
        glY = device->displayHeight() - glY;
    // drawQuadAndPop pops this matrix, so no return may come between the push and that call.
    glPushMatrix();
    glTranslatef(position_.x(), glY, 0.0f);
    // The transforms apply in the order translate, rotate, scale, so the scale acts along the
    // rotated axes. A zero angle and a unit scale each skip their GL call.
    if (angle_ != 0.0f)
        glRotatef(angle_, 0.0f, 0.0f, 1.0f);
    if (const VekPoint2F* s = scale(); s && !s->isOne())
        glScalef(s->x(), s->y(), 1.0f);
    drawQuadAndPop();
}
