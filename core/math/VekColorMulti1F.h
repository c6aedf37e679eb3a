#pragma once

#include "core/math/VekColor1F.h"
#include "core/math/VekColorSlots.h"

#include <cstdint>

// A grey colour with numbered grey element colours besides its own. Index 255 is the main grey,
// 0 to 254 the elements; an element slot may be empty. Owns its elements, so it is never copied
// by value: use clone or the pointer constructor, which copy every element.
class VekColorMulti1F : public VekColor1F {
public:
    // White, no elements.
    VekColorMulti1F() = default;
    // White with count empty slots (none when the array cannot be allocated).
    explicit VekColorMulti1F(uint8_t count);
    // The main grey and every element of source, each an independent copy; null gives white
    // without elements.
    explicit VekColorMulti1F(const VekColor1F* source);
    VekColorMulti1F(const VekColorMulti1F&) = delete;
    VekColorMulti1F& operator=(const VekColorMulti1F&) = delete;
    ~VekColorMulti1F() override = default;

    // This colour for 255; null for an empty slot or an index beyond the array.
    const VekColor1F* elementColor(uint8_t index) const override;
    // Empties the slot; 255 does nothing here.
    void clearElement(uint8_t index) override;
    int32_t elementCount() const override { return elements_.count(); }
    bool isByteColor() const override { return false; }
    bool isMulti() const override { return true; }
    // Null when memory is exhausted.
    VekColorMulti1F* clone() const override;
    // The main grey from source, then every slot of this colour from the source's element of the
    // same index (emptied where the source has none). The slot count stays. Null empties every
    // slot and keeps the main grey.
    virtual void copyColorsFrom(const VekColor1F* source);
    // 255 sets the main grey; other indices grow the array as needed.
    virtual void setElement(uint8_t index, float value);
    // 255 copies c into the main grey. Otherwise a copy of c is stored in the slot, or the slot
    // is emptied for null.
    virtual void setElementColor(uint8_t index, const VekColor1F* c);

    // 0, or -1 when memory is exhausted (nothing changes then).
    int32_t setElementCount(uint8_t count);
    // 1 when the count is already n; 2 after emptying for n = 0; else setElementCount's result.
    int32_t updateElementCount(uint8_t count);
    void clearElements() { elements_.clear(); }

private:
    VekColorSlots<VekColor1F> elements_;
};
