/*
 * Base behaviour of shared objects: a count that release only lowers, and a lazily made weak block
 * that outlives the object while holders keep it.
 */
#include "core/object/VekObject.h"

#include <new>

VekObject::~VekObject() {
    if (weakBlock_) {
        // Nulling the pointer first lets every holder see the object as dead before the object's
        // own count on the block is dropped.
        weakBlock_->object = nullptr;
        VekWeakReference::drop(weakBlock_);
        weakBlock_ = nullptr;
    }
}

int32_t VekObject::update(VekObject*, double) {
    return 1;
}

void VekObject::setAnimatedProperty(VekObject*, uint32_t, uint32_t, const void*) {}

VekObjectKind VekObject::kind() const {
    return VekObjectKind::Plain;
}

std::string VekObject::description(int32_t, int32_t) const {
    return std::string();
}

int32_t VekObject::release() {
    return --referenceCount_;
}

VekWeakReference* VekObject::weakReference() {
    if (!weakBlock_) {
        weakBlock_ = new (std::nothrow) VekWeakReference;
        if (weakBlock_)
            weakBlock_->object = this;
    }
    return weakBlock_;
}
