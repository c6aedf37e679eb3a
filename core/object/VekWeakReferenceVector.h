#pragma once

#include "core/object/VekWeakReference.h"

#include <cstdint>
#include <vector>

class VekObject;

// A growable array of weak holders, in the order they were added. An entry is empty or holds one
// count on an object's weak block; every operation that removes, overwrites or clears an entry
// gives that count up, so a block's count is always its holders plus the object's own hold.
class VekWeakReferenceVector {
public:
    VekWeakReferenceVector() = default;
    VekWeakReferenceVector(const VekWeakReferenceVector&) = delete;
    VekWeakReferenceVector& operator=(const VekWeakReferenceVector&) = delete;

    uint32_t size() const { return uint32_t(entries_.size()); }
    bool isEmpty() const { return entries_.empty(); }
    // Appends a holder of the object (an empty entry for null or when no block can be had).
    void append(VekObject* object);
    // The live object at i; null past the end, for an empty entry or a dead object.
    VekObject* objectAt(uint32_t index) const {
        return index < entries_.size() ? entries_[index].peek() : nullptr;
    }
    VekWeakReference* blockAt(uint32_t index) const {
        return index < entries_.size() ? entries_[index].block() : nullptr;
    }
    // The first entry whose block still points to the object; -1 for null or absent.
    int32_t indexOf(const VekObject* object) const;
    // Empties entry i, giving up its count.
    void clearAt(uint32_t index);
    // Removes entry i; the later entries move down. Returns i, which now holds the next entry.
    uint32_t erase(uint32_t index);
    // Empties every entry, or with erase removes them all.
    void clear(bool erase);

private:
    std::vector<VekWeakHolder> entries_;
};
