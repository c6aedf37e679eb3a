/*
 * Keeps an owning array of frame pointers whose slots may be empty. Every reshape allocates a new
 * pointer array with nothrow new, moves the pointers across and frees the old array. Running out
 * of memory is reported as a negative status, sometimes after the virtual clear has emptied the
 * framer. deleteFrames is the one place frames are freed, and the destructor, init and the base
 * clear all share it.
 */
#include "anim/VekAnimFramer.h"

#include "anim/VekAnimFrame.h"

#include <new>

VekAnimFramer::VekAnimFramer(uint32_t count) {
    init(count);
}

VekAnimFramer::~VekAnimFramer() {
    // Not through the virtual clear: a subclass part is gone by now.
    deleteFrames();
}

void VekAnimFramer::deleteFrames() {
    if (frames_) {
        for (uint32_t i = 0; i < frameCount_; ++i)
            delete frames_[i];
        delete[] frames_;
    }
    frames_ = nullptr;
    frameCount_ = 0;
}

void VekAnimFramer::init(uint32_t count) {
    // Frames already held would be lost otherwise.
    deleteFrames();
    if (count > 0)
        resize(count);
}

void VekAnimFramer::reset() {
    clear();
}

int32_t VekAnimFramer::resize(uint32_t count) {
    // With no slots the call only allocates: resize(4) on an empty framer gives four null slots
    // and returns 0.
    if (!frames_ || frameCount_ == 0) {
        if (count == 0)
            return 0;
        delete[] frames_;
        frames_ = new (std::nothrow) VekAnimFrame*[count]();
        if (!frames_) {
            frameCount_ = 0;
            return -1;
        }
        frameCount_ = count;
        return 0;
    }
    // A smaller count is refused, but an equal count still reallocates and returns 2.
    if (frameCount_ > count)
        return 1;
    VekAnimFrame** grown = new (std::nothrow) VekAnimFrame*[count]();
    if (!grown) {
        clear();
        return -3;
    }
    for (uint32_t i = 0; i < frameCount_; ++i)
        grown[i] = frames_[i];
    delete[] frames_;
    frames_ = grown;
    frameCount_ = count;
    return 2;
}

void VekAnimFramer::clear() {
    deleteFrames();
}

int32_t VekAnimFramer::createFrameAt(uint32_t index) {
    if (!frames_ || index >= frameCount_)
        return -1;
    // Nothing is created here; the result only reports whether the slot is filled.
    return frames_[index] ? 1 : 0;
}

int32_t VekAnimFramer::newFrame(VekAnimFrame** out) {
    if (!out || *out)
        return -1;
    return 0;
}

int32_t VekAnimFramer::insertFrameAt(uint32_t index, bool create) {
    if (!frames_ && (index == UINT32_MAX || resize(index + 1) < 0))
        return -3;
    // Inserting inside the array adds one slot, while inserting at or past the end makes the array
    // index + 1 long. For example, index 5 into 3 slots gives 6 slots, with slots 3 and 4 empty.
    // The count is worked in 64 bits so that index UINT32_MAX cannot wrap.
    const uint64_t newCount = index < frameCount_ ? uint64_t(frameCount_) + 1 : uint64_t(index) + 1;
    if (newCount > UINT32_MAX)
        return -4;
    VekAnimFrame** grown = new (std::nothrow) VekAnimFrame*[newCount]();
    if (!grown)
        return -4;
    if (create) {
        VekAnimFrame* frame = nullptr;
        // The base makes no frames: its slot stays empty.
        if (newFrame(&frame) < 0) {
            delete[] grown;
            return -5;
        }
        grown[index] = frame;
    }
    // j skips the index slot so later frames shift up by one: with index 1, old slots 0, 1 and 2
    // land in 0, 2 and 3.
    for (uint32_t i = 0, j = 0; i < frameCount_; ++i, ++j) {
        if (j == index)
            ++j;
        grown[j] = frames_[i];
    }
    delete[] frames_;
    frames_ = grown;
    frameCount_ = uint32_t(newCount);
    return 0;
}

int32_t VekAnimFramer::removeFrameAt(uint32_t index) {
    if (!frames_ || frameCount_ == 0)
        return 1;
    if (index >= frameCount_)
        return -1;
    if (frameCount_ == 1) {
        clear();
        return 2;
    }
    // Running out of memory here empties the whole framer and returns -2.
    VekAnimFrame** shrunk = new (std::nothrow) VekAnimFrame*[frameCount_ - 1]();
    if (!shrunk) {
        clear();
        return -2;
    }
    for (uint32_t i = 0, j = 0; i < frameCount_; ++i)
        if (i != index)
            shrunk[j++] = frames_[i];
    // Only the removed frame is deleted; the others now live in the shrunk array.
    delete frames_[index];
    delete[] frames_;
    frames_ = shrunk;
    --frameCount_;
    return 0;
}

VekAnimFrame* VekAnimFramer::frameAt(uint32_t index) const {
    return frames_ && index < frameCount_ ? frames_[index] : nullptr;
}

uint32_t VekAnimFramer::frameCount() const {
    return frameCount_;
}
