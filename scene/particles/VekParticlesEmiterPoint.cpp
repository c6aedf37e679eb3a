/*
 * A point emitter keeps its point up to date from the position animation properties. initParticle
 * adds an optional velocity offset to each newborn's random velocity and moves it to that point.
 */
#include "scene/particles/VekParticlesEmiterPoint.h"

#include "core/math/VekPoint2F.h"
#include "scene/particles/VekParticle.h"

void VekParticlesEmiterPoint::setAnimatedProperty(VekObject* source, uint32_t propertyId,
                                                  uint32_t index, const void* value) {
    // The base handles the hide property first, so a point emitter can still be shown and hidden.
    VekParticlesEmiter::setAnimatedProperty(source, propertyId, index, value);
    // Ids past the maximum are rejected before the value is converted to the enum.
    if (!value || propertyId > VekAnimatedPropertyIdMax)
        return;
    switch (VekAnimatedPropertyId(propertyId)) {
    case VekAnimatedPropertyId::Point2F:
    case VekAnimatedPropertyId::PositionXY: {
        const auto* p = static_cast<const VekPoint2F*>(value);
        // Two-dimensional values set x and y only, and z keeps its value.
        position_.set(p->x(), p->y());
        break;
    }
    case VekAnimatedPropertyId::Point3F:
    case VekAnimatedPropertyId::PositionXYZ:
        position_ = *static_cast<const VekPoint3F*>(value);
        break;
    case VekAnimatedPropertyId::PositionX:
        position_.setX(*static_cast<const float*>(value));
        break;
    case VekAnimatedPropertyId::PositionY:
        position_.setY(*static_cast<const float*>(value));
        break;
    case VekAnimatedPropertyId::PositionZ:
        position_.setZ(*static_cast<const float*>(value));
        break;
    default:
        break;
    }
}

void VekParticlesEmiterPoint::initParticle(VekParticle& particle) {
    // The offset is added to the velocity that spawn has already drawn.
    if (velocityOffset_)
        particle.velocity().add(*velocityOffset_);
    particle.position() = position_;
}

void VekParticlesEmiterPoint::setVelocityOffset(const VekPoint3F* v) {
    if (v)
        velocityOffset_ = *v;
    else
        velocityOffset_.reset();
}
