/*
 * Turns a pushed float into a height, sin(v) times the hop height, and leaves every other property
 * to the base.
 */
#include "demo/parts/arrows/ArrowObject3D.h"

#include "core/object/VekAnimatedPropertyId.h"

#include <cmath>

ArrowObject3D::ArrowObject3D(float hopHeight) : hopHeight_(hopHeight) {}

ArrowObject3D::~ArrowObject3D() = default;

void ArrowObject3D::setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                                        const void* value) {
    // Example: with a hop height of 2, v = pi/2 gives y = 2 and v = pi gives about 0. A null value
    // is ignored and not passed on to the base.
    if (propertyId == uint32_t(VekAnimatedPropertyId::Point1F) && index == HopIndex) {
        if (value)
            setPositionY(std::sin(*static_cast<const float*>(value)) * hopHeight_);
        return;
    }
    VekObject3D::setAnimatedProperty(source, propertyId, index, value);
}
