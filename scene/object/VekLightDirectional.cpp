/*
 * Stores a directional light's direction, colour and ambient, marking the light changed on each
 * set that takes effect.
 */
#include "scene/object/VekLightDirectional.h"

#include "core/math/VekColor4F.h"

VekLightDirectional::VekLightDirectional() {
    // The Directional bit is set once here and not cleared by any setter.
    setFlag(VekLightFlags::Directional);
}

void VekLightDirectional::setDirection(const VekPoint3F* direction) {
    if (!direction)
        return;
    direction_ = *direction;
    markChanged();
}

void VekLightDirectional::setDirectionValue(VekPoint3F direction) {
    // Passes the address of its own copy, so the null check never fires.
    setDirection(&direction);
}

VekColor3F* VekLightDirectional::color() const {
    return color_ ? const_cast<VekColor3F*>(&*color_) : nullptr;
}

void VekLightDirectional::setColor(const VekColor3F* color) {
    if (color)
        color_.emplace(color->red(), color->green(), color->blue());
    else
        color_.reset();
    markChanged();
}

void VekLightDirectional::setColorFrom4F(const VekColor4F& color) {
    // Alpha is dropped; the colour is created when missing.
    color_.emplace(color.red(), color.green(), color.blue());
    markChanged();
}

void VekLightDirectional::setAmbient(float ambient) {
    if (ambient == ambient_)
        return;
    ambient_ = ambient;
    markChanged();
}
