/*
 * Keeps listeners as weak holders in a vector and prunes empty or dead ones lazily: every search
 * and notification walks through liveListenerAt, which erases such entries as it meets them.
 */
#include "core/object/VekListenerManager.h"

VekListenerManager::~VekListenerManager() = default;

VekObject* VekListenerManager::liveListenerAt(size_t i) {
    while (i < entries_.size()) {
        if (VekObject* listener = entries_[i].get())
            return listener;
        // Erasing shifts the next entry into slot i, so the loop retries the same index instead of
        // advancing.
        entries_.erase(entries_.begin() + int64_t(i));
    }
    return nullptr;
}

int64_t VekListenerManager::indexOf(VekObject* object) {
    if (!object)
        return -1;
    for (size_t i = 0; VekObject* listener = liveListenerAt(i); ++i)
        if (listener == object)
            return int64_t(i);
    return -1;
}

void VekListenerManager::addListener(VekObject* object) {
    // A null object skips the duplicate check and appends an empty entry, which the next walk
    // erases.
    if (object && indexOf(object) >= 0)
        return;
    entries_.emplace_back(object);
}

int32_t VekListenerManager::removeListener(VekObject* object, bool erase) {
    int64_t index = indexOf(object);
    if (index < 0)
        return 0;
    // Without erase the emptied entry stays until a later walk removes it, so entryCount can still
    // count it.
    entries_[size_t(index)].clear();
    if (erase)
        entries_.erase(entries_.begin() + index);
    return 1;
}

int32_t VekListenerManager::hasListener(VekObject* object) {
    return indexOf(object) >= 0 ? 1 : 0;
}

int32_t VekListenerManager::removeAll(bool compact) {
    if (entries_.empty())
        return 0;
    for (VekWeakHolder& entry : entries_)
        entry.clear();
    if (compact)
        entries_.clear();
    return 1;
}

void VekListenerManager::notify(VekObject* source, uint32_t propertyId, uint32_t index,
                                const void* value) {
    // By index and re-checked each time: a listener that changes the list during its call
    // cannot make the walk read freed entries.
    for (size_t i = 0; VekObject* listener = liveListenerAt(i); ++i)
        listener->setAnimatedProperty(source, propertyId, index, value);
}
