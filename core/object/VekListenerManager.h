#pragma once

#include "core/object/VekObject.h"
#include "core/object/VekWeakReference.h"

#include <cstdint>
#include <vector>

// Weak references to listener objects, told of changes through setAnimatedProperty. Holds no
// strong reference: a listener that dies is dropped at the next notify or search.
class VekListenerManager : public VekObject {
public:
    VekListenerManager() = default;
    ~VekListenerManager() override;

    // Appends a weak hold unless the object is already listed; null appends an empty entry.
    void addListener(VekObject* object);
    // 1 when the object was listed: its hold is dropped and its entry emptied (and removed with
    // erase). 0 otherwise.
    int32_t removeListener(VekObject* object, bool erase);
    int32_t hasListener(VekObject* object);
    // 0 for an empty list; else drops every hold (and every entry with compact) and returns 1.
    int32_t removeAll(bool compact);
    // Calls each live listener with exactly these arguments, in order; empty and dead entries
    // are removed on the way.
    void notify(VekObject* source, uint32_t propertyId, uint32_t index, const void* value);

    // Entries, including empty ones that no walk has removed yet.
    size_t entryCount() const { return entries_.size(); }

private:
    // The listener of entry i, after erasing the empty and dead entries from i on; null past the
    // end.
    VekObject* liveListenerAt(size_t i);
    // The index of the object's entry, or -1; empty and dead entries go on the way.
    int64_t indexOf(VekObject* object);

    std::vector<VekWeakHolder> entries_;
};
