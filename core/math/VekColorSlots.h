#pragma once

#include <cstdint>
#include <new>

// The element array of a multi-element colour: up to 255 slots, each owning one colour or empty.
// Owns memory, so it cannot be copied. Colour is the element type, which also answers the
// element interface (elementColor) and clones itself.
template <class Colour> class VekColorSlots {
public:
    VekColorSlots() = default;
    VekColorSlots(const VekColorSlots&) = delete;
    VekColorSlots& operator=(const VekColorSlots&) = delete;
    ~VekColorSlots() { clear(); }

    uint8_t count() const { return count_; }
    // Null for an empty slot or an index beyond the array.
    Colour* at(uint8_t index) const { return index < count_ ? slots_[index] : nullptr; }

    // Resizes to n slots, keeping the elements below n and deleting the rest; new slots are
    // empty. 0 on success, -1 when the new array cannot be allocated (nothing changes then).
    int32_t resize(uint8_t n) {
        if (n == 0) {
            clear();
            return 0;
        }
        Colour** slots = new (std::nothrow) Colour*[n]();
        if (!slots)
            return -1;
        for (uint8_t i = 0; i < count_; ++i) {
            if (i < n)
                slots[i] = slots_[i];
            else
                delete slots_[i];
        }
        delete[] slots_;
        slots_ = slots;
        count_ = n;
        return 0;
    }
    // Makes index a valid slot; false when the array cannot grow. 255 is never a slot.
    bool reach(uint8_t index) {
        if (index < count_)
            return true;
        return index != 255 && resize(static_cast<uint8_t>(index + 1)) == 0;
    }
    // Stores colour (taking ownership; null empties the slot) and deletes what the slot held.
    // The index must be below count().
    void replace(uint8_t index, Colour* colour) {
        Colour* old = slots_[index];
        slots_[index] = colour;
        delete old;
    }
    // Empties the slot; an index beyond the array is ignored.
    void clearAt(uint8_t index) {
        if (index < count_)
            replace(index, nullptr);
    }
    // The colour of the slot, made first (with Colour's default, white) when the slot is empty,
    // the array growing as needed; null when either fails.
    Colour* atOrNew(uint8_t index) {
        if (!reach(index))
            return nullptr;
        if (!slots_[index])
            slots_[index] = new (std::nothrow) Colour;
        return slots_[index];
    }
    // A copy of c in the slot, the array growing as needed; null empties the slot.
    void store(uint8_t index, const Colour* c) {
        if (!c) {
            clearAt(index);
            return;
        }
        if (!reach(index))
            return;
        // Clone before the slot lets go of its colour: c may be that very colour.
        replace(index, c->clone());
    }
    // Every slot from the source's element of the same index: a copy, or empty where the source
    // has none (all empty for null). The count stays.
    void copyFrom(const Colour* source) {
        // Every copy is made before any slot lets go of its colour: the source may be the owner
        // or one of these elements.
        Colour* copies[255];
        for (uint8_t i = 0; i < count_; ++i) {
            const Colour* element = source ? source->elementColor(i) : nullptr;
            copies[i] = element ? element->clone() : nullptr;
        }
        for (uint8_t i = 0; i < count_; ++i)
            replace(i, copies[i]);
    }
    // 1 when the count is already n; 2 after emptying for n = 0; else resize's result.
    int32_t updateCount(uint8_t n) {
        if (count_ == n)
            return 1;
        if (n == 0) {
            clear();
            return 2;
        }
        return resize(n);
    }
    // Deletes every element and the array.
    void clear() {
        for (uint8_t i = 0; i < count_; ++i)
            delete slots_[i];
        delete[] slots_;
        slots_ = nullptr;
        count_ = 0;
    }

private:
    Colour** slots_ = nullptr;
    uint8_t count_ = 0;
};
