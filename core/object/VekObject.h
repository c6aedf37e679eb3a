#pragma once

#include "core/object/VekAnimatedPropertyId.h"
#include "core/object/VekObjectKind.h"
#include "core/object/VekWeakReference.h"

#include <cstdint>
#include <string>

// Root of every shared engine object. A new object carries one reference, its creator's. Holders
// retain; whoever drops the count below one deletes it (vekRelease does both steps).
class VekObject {
public:
    VekObject() = default;
    VekObject(const VekObject&) = delete;
    VekObject& operator=(const VekObject&) = delete;
    virtual ~VekObject();

    // Per-frame step: 1 keeps the object in its update list, 2 means it has finished.
    virtual int32_t update(VekObject* sender, double dt);
    // Numbered property setter (VekAnimatedPropertyId). Null values and unknown ids are ignored.
    virtual void setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                                     const void* value);
    virtual VekObjectKind kind() const;
    virtual std::string description(int32_t a, int32_t b) const;
    // Drops one reference and returns the new count; never deletes.
    virtual int32_t release();

    VekObject* retain() {
        ++referenceCount_;
        return this;
    }
    int32_t retainCount() const { return referenceCount_; }
    // The weak-reference block, created on first request; null when it cannot be allocated. The
    // call itself takes no count: a caller that keeps the block adds one.
    VekWeakReference* weakReference();

private:
    int32_t referenceCount_ = 1;
    VekWeakReference* weakBlock_ = nullptr;
};

// Drops one reference to the object and deletes it when none is left. Null is ignored.
inline void vekRelease(VekObject* object) {
    if (object && object->release() < 1)
        delete object;
}

// Releases what the pointer holds and clears it.
template <class T> inline void vekReleaseAndClear(T*& object) {
    T* old = object;
    object = nullptr;
    vekRelease(old);
}

// Stores a retained object in a holder's field, releasing what it held before.
template <class T> inline void vekAssignRetained(T*& field, T* object) {
    if (field == object)
        return;
    if (object)
        object->retain();
    T* old = field;
    field = object;
    vekRelease(old);
}
