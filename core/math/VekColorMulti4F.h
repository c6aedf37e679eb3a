#pragma once

#include "core/math/VekColor4F.h"
#include "core/math/VekColorSlots.h"

#include <cstdint>

// A colour with numbered element colours besides its own: a gradient's second colour, per-state
// or per-part colours of a draw style. Index 255 is the main colour, 0 to 254 the elements; an
// element slot may be empty. Owns its elements, so it is never copied by value: use clone or the
// pointer constructor, which copy every element.
class VekColorMulti4F : public VekColor4F {
public:
    // White, no elements.
    VekColorMulti4F() = default;
    // White with count empty slots (none when the array cannot be allocated).
    explicit VekColorMulti4F(uint8_t count);
    // The main colour and every element of source, each element an independent copy; null gives
    // white without elements.
    explicit VekColorMulti4F(const VekColor4F* source);
    VekColorMulti4F(const VekColorMulti4F&) = delete;
    VekColorMulti4F& operator=(const VekColorMulti4F&) = delete;
    ~VekColorMulti4F() override = default;

    // The main colour from source, then every slot of this colour from the source's element of
    // the same index (emptied where the source has none). The slot count stays. Null empties
    // every slot and keeps the main colour.
    void setFromColor4F(const VekColor4F* source) override;
    // Null when memory is exhausted.
    VekColorMulti4F* clone() const override;
    // 255 sets the main colour; other indices grow the array as needed.
    void setElement(uint8_t index, float red, float green, float blue, float alpha) override;
    // 255 copies c into the main colour. Otherwise a copy of c is stored in the slot, or the
    // slot is emptied for null.
    void setElementColor(uint8_t index, const VekColor4F* c) override;
    // This colour for 255; null for an empty slot or an index beyond the array.
    const VekColor4F* elementColor(uint8_t index) const override;
    // Empties the slot; 255 does nothing here.
    void clearElement(uint8_t index) override;
    int32_t elementCount() const override { return elements_.count(); }
    bool isByteColor() const override { return false; }
    bool isMulti() const override { return true; }
    // 255 sets the main alpha; an absent element is created white.
    virtual void setElementAlpha(uint8_t index, float alpha);
    // 255 sets the main red, green and blue; an absent element is created opaque.
    virtual void setElementGrey(uint8_t index, float grey);

    // 0, or -1 when memory is exhausted (nothing changes then).
    int32_t setElementCount(uint8_t count);
    // 1 when the count is already n; 2 after emptying for n = 0; else setElementCount's result.
    int32_t updateElementCount(uint8_t count);
    void clearElements() { elements_.clear(); }
    // The largest channel magnitude over the elements present, main colour excluded.
    float maxElementAbsComponent() const;
    // Alpha of the main colour and of every element present.
    void setAllAlpha(float alpha);

private:
    VekColorSlots<VekColor4F> elements_;
};
