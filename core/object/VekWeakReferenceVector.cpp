/*
 * Holds weak references in slots that stay in place until erase; clearing a slot leaves it empty,
 * and a slot whose object dies keeps its dead block.
 */
#include "core/object/VekWeakReferenceVector.h"

#include <cstddef>

void VekWeakReferenceVector::append(VekObject* object) {
    entries_.emplace_back();
    entries_.back().set(object);
}

int32_t VekWeakReferenceVector::indexOf(const VekObject* object) const {
    if (!object)
        return -1;
    // peek never matches a dead entry, whose object pointer is null, and leaves its block held.
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].peek() == object)
            return int32_t(i);
    return -1;
}

void VekWeakReferenceVector::clearAt(uint32_t index) {
    if (index < entries_.size())
        entries_[index].clear();
}

uint32_t VekWeakReferenceVector::erase(uint32_t index) {
    if (index < entries_.size()) {
        entries_[index].clear();
        entries_.erase(entries_.begin() + std::ptrdiff_t(index));
    }
    return index;
}

void VekWeakReferenceVector::clear(bool erase) {
    for (VekWeakHolder& entry : entries_)
        entry.clear();
    if (erase)
        entries_.clear();
}
