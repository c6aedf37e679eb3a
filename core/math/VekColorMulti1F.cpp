/*
 * Extends a grey colour with a VekColorSlots of grey element colours. Index 255 is routed to the
 * colour itself. The constructor from a source and clone both size the array first and then call
 * copyColorsFrom. That order is required, because copying takes the main grey and fills existing
 * slots but never changes the count.
 */
#include "core/math/VekColorMulti1F.h"

#include <new>

VekColorMulti1F::VekColorMulti1F(uint8_t count) {
    elements_.resize(count);
}

VekColorMulti1F::VekColorMulti1F(const VekColor1F* source) {
    if (!source)
        return;
    // If resizing fails, the colour stays white with no elements and copies nothing.
    if (elements_.resize(static_cast<uint8_t>(source->elementCount())) != 0)
        return;
    copyColorsFrom(source);
}

const VekColor1F* VekColorMulti1F::elementColor(uint8_t index) const {
    // Returning this for 255 lets copy code read the main grey through the same call as the
    // elements.
    return index == 255 ? this : elements_.at(index);
}

void VekColorMulti1F::clearElement(uint8_t index) {
    elements_.clearAt(index);
}

VekColorMulti1F* VekColorMulti1F::clone() const {
    VekColorMulti1F* copy = new (std::nothrow) VekColorMulti1F;
    if (!copy)
        return nullptr;
    // The count must be set before copying. On failure, the half-built copy is deleted.
    if (copy->setElementCount(elements_.count()) != 0) {
        delete copy;
        return nullptr;
    }
    copy->copyColorsFrom(this);
    return copy;
}

void VekColorMulti1F::copyColorsFrom(const VekColor1F* source) {
    if (source)
        if (const VekColor1F* main = source->elementColor(255))
            copyFrom(*main);
    elements_.copyFrom(source);
}

void VekColorMulti1F::setElement(uint8_t index, float value) {
    if (index == 255)
        setGrey(value);
    else if (VekColor1F* element = elements_.atOrNew(index))
        element->setGrey(value);
}

void VekColorMulti1F::setElementColor(uint8_t index, const VekColor1F* c) {
    if (index != 255)
        elements_.store(index, c);
    else if (c)
        copyFrom(*c);
}

int32_t VekColorMulti1F::setElementCount(uint8_t count) {
    return elements_.resize(count);
}

int32_t VekColorMulti1F::updateElementCount(uint8_t count) {
    return elements_.updateCount(count);
}
