/*
 * A grey colour that also holds a list of element colours, any of which may be empty. Index 255
 * always means the colour itself, never an element. Copies clone the source's grey and each
 * element, so the result shares no element objects with the source. Single-element writes reach
 * only slots that elements_.reach accepts.
 */
#include "core/VekColorMulti1F.h"

#include <new>

VekColorMulti1F::VekColorMulti1F(uint8_t count) {
    elements_.resize(count);
}

VekColorMulti1F::VekColorMulti1F(const VekColor1F* source) {
    if (!source)
        return;
    // Any resize status but 0 stops the copy here, so neither the source's grey nor its elements
    // are taken.
    if (elements_.resize(static_cast<uint8_t>(source->elementCount())) != 0)
        return;
    copyColorsFrom(source);
}

const VekColor1F* VekColorMulti1F::elementColor(uint8_t index) const {
    // 255 is the index of the colour itself, so with a uint8_t count the elements are 0 to 254 at
    // most.
    return index == 255 ? this : elements_.at(index);
}

void VekColorMulti1F::clearElement(uint8_t index) {
    if (index < elements_.count())
        elements_.replace(index, nullptr);
}

VekColorMulti1F* VekColorMulti1F::clone() const {
    // nothrow: a failed allocation yields null and the clone returns null instead of throwing.
    VekColorMulti1F* copy = new (std::nothrow) VekColorMulti1F;
    if (!copy)
        return nullptr;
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
    // Every copy is made before any slot lets go of its colour: the source may be this colour
    // or one of its own elements.
    const uint8_t count = elements_.count();
    // 255 slots always suffice because count is a uint8_t.
    VekColor1F* copies[255];
    for (uint8_t i = 0; i < count; ++i) {
        const VekColor1F* element = source ? source->elementColor(i) : nullptr;
        // A null source, or an element the source lacks, leaves that slot empty.
        copies[i] = element ? element->clone() : nullptr;
    }
    for (uint8_t i = 0; i < count; ++i)
        elements_.replace(i, copies[i]);
}

void VekColorMulti1F::setElement(uint8_t index, float value) {
    if (index == 255) {
        setGrey(value);
        return;
    }
    // An index that reach does not accept leaves everything unchanged.
    if (!elements_.reach(index))
        return;
    // An existing element is edited in place. An empty slot gets a new grey colour, which is null
    // if allocation fails.
    if (VekColor1F* element = elements_.at(index))
        element->setGrey(value);
    else
        elements_.replace(index, new (std::nothrow) VekColor1F(value));
}

void VekColorMulti1F::setElementColor(uint8_t index, const VekColor1F* c) {
    if (index == 255) {
        if (c)
            copyFrom(*c);
        return;
    }
    if (!c) {
        if (index < elements_.count())
            elements_.replace(index, nullptr);
        return;
    }
    if (!elements_.reach(index))
        return;
    // Clone before the slot lets go of its colour: c may be that very colour.
    elements_.replace(index, c->clone());
}

int32_t VekColorMulti1F::setElementCount(uint8_t count) {
    return elements_.resize(count);
}

// Returns 1 when the count already matches, 2 after clearing for a count of 0, otherwise the
// resize status.
int32_t VekColorMulti1F::updateElementCount(uint8_t count) {
    if (elements_.count() == count)
        return 1;
    if (count == 0) {
        clearElements();
        return 2;
    }
    return setElementCount(count);
}
