/*
 * Extends an RGBA colour with a VekColorSlots of RGBA element colours, where index 255 is the
 * colour itself. The indexed setters create missing elements through atOrNew, which grows the
 * array to reach the index. setFromColor4F copies the main colour and then every existing slot
 * without changing the count, so the constructor from a source and clone size the array first. Two
 * whole-set helpers scan only the slots that hold an element.
 */
#include "core/math/VekColorMulti4F.h"

#include <cmath>
#include <new>

VekColorMulti4F::VekColorMulti4F(uint8_t count) {
    elements_.resize(count);
}

VekColorMulti4F::VekColorMulti4F(const VekColor4F* source) {
    if (!source)
        return;
    // If the array cannot be sized, the colour stays white and the main colour is not copied
    // either.
    if (elements_.resize(static_cast<uint8_t>(source->elementCount())) != 0)
        return;
    // Inside the constructor this call resolves to this class's setFromColor4F.
    setFromColor4F(source);
}

void VekColorMulti4F::setFromColor4F(const VekColor4F* source) {
    // If the source answers null for 255, the main colour stays as it was.
    if (source)
        if (const VekColor4F* main = source->elementColor(255))
            copyFrom(*main);
    elements_.copyFrom(source);
}

VekColorMulti4F* VekColorMulti4F::clone() const {
    VekColorMulti4F* copy = new (std::nothrow) VekColorMulti4F;
    if (!copy)
        return nullptr;
    // Same order as the grey variant: size first, because copying keeps the count. The copy is
    // deleted on failure.
    if (copy->setElementCount(elements_.count()) != 0) {
        delete copy;
        return nullptr;
    }
    copy->setFromColor4F(this);
    return copy;
}

void VekColorMulti4F::setElement(uint8_t index, float red, float green, float blue, float alpha) {
    if (index == 255)
        set(red, green, blue, alpha);
    else if (VekColor4F* element = elements_.atOrNew(index))
        element->set(red, green, blue, alpha);
}

void VekColorMulti4F::setElementColor(uint8_t index, const VekColor4F* c) {
    if (index != 255)
        elements_.store(index, c);
    else if (c)
        copyFrom(*c);
}

const VekColor4F* VekColorMulti4F::elementColor(uint8_t index) const {
    return index == 255 ? this : elements_.at(index);
}

void VekColorMulti4F::clearElement(uint8_t index) {
    elements_.clearAt(index);
}

void VekColorMulti4F::setElementAlpha(uint8_t index, float alpha) {
    if (index == 255)
        setAlpha(alpha);
    else if (VekColor4F* element = elements_.atOrNew(index))
        element->setAlpha(alpha);
}

void VekColorMulti4F::setElementGrey(uint8_t index, float grey) {
    if (index == 255)
        setGrey(grey);
    else if (VekColor4F* element = elements_.atOrNew(index))
        element->setGrey(grey);
}

int32_t VekColorMulti4F::setElementCount(uint8_t count) {
    return elements_.resize(count);
}

int32_t VekColorMulti4F::updateElementCount(uint8_t count) {
    return elements_.updateCount(count);
}

float VekColorMulti4F::maxElementAbsComponent() const {
    // Starting at 0 means an element-free colour gives 0. std::fmax passes over a NaN operand.
    float largest = 0.0f;
    // count() is at most 255, so the uint8_t counter stops at 254 and cannot wrap.
    for (uint8_t i = 0; i < elements_.count(); ++i)
        if (const VekColor4F* element = elements_.at(i))
            largest = std::fmax(largest, element->maxAbsComponent());
    return largest;
}

void VekColorMulti4F::setAllAlpha(float alpha) {
    setAlpha(alpha);
    // Empty slots are skipped, not created as setElementAlpha would do.
    for (uint8_t i = 0; i < elements_.count(); ++i)
        if (VekColor4F* element = elements_.at(i))
            element->setAlpha(alpha);
}
