/*
 * Tracks a list slot's loaded object twice: weakly, so lookups can find it while anyone holds it,
 * and strongly, with one reference per outstanding use that release hands back one at a time.
 */
#include "scene/resources/VekResourceEntry.h"

#include "core/object/VekObject.h"
#include "core/object/VekPropertySet.h"

VekResourceEntry::VekResourceEntry(const char* fileName, const char* folder, VekResourceKind kind,
                                   std::unique_ptr<VekPropertySet> options)
    : kind_(kind), fileName_(fileName ? fileName : ""), options_(std::move(options)) {
    // An empty folder text still counts as a folder and replaces the kind's default.
    if (folder)
        folder_ = folder;
}

VekResourceEntry::~VekResourceEntry() {
    weakObject_.clear();
    VekObject* strong = strongObject_;
    strongObject_ = nullptr;
    vekRelease(strong);
}

VekObject* VekResourceEntry::weakObject() {
    return weakObject_.get();
}

void VekResourceEntry::setWeakObject(VekObject* object) {
    weakObject_.set(object);
}

void VekResourceEntry::setPrepared(bool prepared) {
    if (prepared)
        flags_ |= PreparedFlag;
    else
        flags_ &= uint8_t(~PreparedFlag);
}

int32_t VekResourceEntry::use(VekObject* object) {
    if (!object)
        return useCount_;
    strongObject_ = object;
    return ++useCount_;
}

int32_t VekResourceEntry::release() {
    if (useCount_ <= 0)
        return useCount_;
    --useCount_;
    // Going from two uses to one releases one reference and keeps the pointer; the last use clears
    // the pointer before the final release.
    if (useCount_ > 0) {
        // The other uses still hold their references, so this one cannot be the last.
        if (strongObject_)
            strongObject_->release();
        return useCount_;
    }
    VekObject* strong = strongObject_;
    strongObject_ = nullptr;
    // The weak hold stays: a holder elsewhere keeps the object findable.
    vekRelease(strong);
    return useCount_;
}
