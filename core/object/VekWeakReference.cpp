/*
 * Counts holds on weak blocks: each holder owns one count and drop frees the block at zero, so the
 * object's own release and its holders' can come in any order.
 */
#include "core/object/VekWeakReference.h"

#include "core/object/VekObject.h"

void VekWeakReference::drop(VekWeakReference* block) {
    if (block && --block->count < 1)
        delete block;
}

VekWeakHolder::VekWeakHolder(const VekWeakHolder& other) : block_(other.block_) {
    if (block_)
        ++block_->count;
}

VekWeakHolder& VekWeakHolder::operator=(const VekWeakHolder& other) {
    if (this != &other) {
        // The new count is taken before clear drops the old one, so assigning from a holder of the
        // same block never frees it in between.
        if (other.block_)
            ++other.block_->count;
        clear();
        block_ = other.block_;
    }
    return *this;
}

VekWeakHolder& VekWeakHolder::operator=(VekWeakHolder&& other) noexcept {
    if (this != &other) {
        clear();
        block_ = other.block_;
        other.block_ = nullptr;
    }
    return *this;
}

bool VekWeakHolder::set(VekObject* object) {
    VekWeakReference* block = object ? object->weakReference() : nullptr;
    if (block)
        ++block->count;
    clear();
    block_ = block;
    return block != nullptr || object == nullptr;
}

void VekWeakHolder::clear() {
    VekWeakReference* block = block_;
    block_ = nullptr;
    VekWeakReference::drop(block);
}

VekObject* VekWeakHolder::get() {
    if (!block_)
        return nullptr;
    if (!block_->object) {
        clear();
        return nullptr;
    }
    return block_->object;
}
