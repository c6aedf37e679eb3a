/*
 * Keeps copies of GL's projection and model-view matrices in two parallel heap arrays of 16-double
 * entries sharing one depth and one capacity; a matrix is kept when its array is non-null. push
 * reads GL into slot depth, reload loads slot depth - 1 back, and pop is reload then a decrement.
 * grow reallocates both arrays together. One static pointer names the current stack, and the
 * static *Current calls act on it, doing nothing while it is null.
 */
#include "render/VekMatrixStack.h"

#include "platform/VekGL.h"

#include <cstring>
#include <new>

VekMatrixStack* VekMatrixStack::currentStack = nullptr;

namespace {

// Doubles per saved 4x4 matrix.
constexpr uint32_t kEntry = 16;
// Entries added by each automatic growth, and the starting capacity.
constexpr uint32_t kStep = 4;

// A new array of capacity entries holding the first depth of old; null when memory runs out.
double* regrow(const double* old, uint32_t depth, uint32_t capacity) {
    double* entries = new (std::nothrow) double[size_t(capacity) * kEntry];
    if (entries && old && depth)
        std::memcpy(entries, old, sizeof(double) * depth * kEntry);
    return entries;
}

} // namespace

VekMatrixStack::VekMatrixStack() {
    init(VekMatrixStackFlags::Projection | VekMatrixStackFlags::ModelView);
}

VekMatrixStack::VekMatrixStack(uint32_t flags) {
    init(flags);
}

VekMatrixStack::~VekMatrixStack() {
    delete[] projectionEntries_;
    delete[] modelViewEntries_;
}

void VekMatrixStack::init(uint32_t flags) {
    delete[] projectionEntries_;
    delete[] modelViewEntries_;
    // A failed allocation below leaves its pointer null, and the stack then behaves as if that
    // matrix were not kept.
    projectionEntries_ = modelViewEntries_ = nullptr;
    capacity_ = kStep;
    depth_ = 0;
    if (flags & VekMatrixStackFlags::Projection)
        projectionEntries_ = regrow(nullptr, 0, capacity_);
    if (flags & VekMatrixStackFlags::ModelView)
        modelViewEntries_ = regrow(nullptr, 0, capacity_);
}

int32_t VekMatrixStack::push() {
    // A full stack grows by 4: depth 4 at capacity 4 becomes capacity 8.
    if (depth_ >= capacity_)
        grow(kStep);
    // Writing past a full array would corrupt the heap; losing one save is the lesser harm.
    if (depth_ >= capacity_)
        return -1;
    if (projectionEntries_)
        glGetDoublev(GL_PROJECTION_MATRIX, projectionEntries_ + size_t(depth_) * kEntry);
    if (modelViewEntries_)
        glGetDoublev(GL_MODELVIEW_MATRIX, modelViewEntries_ + size_t(depth_) * kEntry);
    ++depth_;
    return 0;
}

int32_t VekMatrixStack::pop() {
    if (reload() != 0)
        return -1;
    --depth_;
    return 0;
}

int32_t VekMatrixStack::reload() {
    if (depth_ == 0)
        return -1;
    // The top entry is slot depth - 1: at depth 3 it starts 32 doubles in.
    const size_t entry = size_t(depth_ - 1) * kEntry;
    if (projectionEntries_) {
        // Projection is loaded before model-view so the matrix mode ends on model-view whenever it
        // is kept.
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixd(projectionEntries_ + entry);
    }
    if (modelViewEntries_) {
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixd(modelViewEntries_ + entry);
    }
    return 0;
}

void VekMatrixStack::grow(uint32_t n) {
    // Refuses a growth whose new capacity would overflow uint32_t.
    if (n > UINT32_MAX - capacity_)
        return;
    const uint32_t capacity = capacity_ + n;
    double* projection = nullptr;
    double* modelView = nullptr;
    // Both new arrays are made before either old one is freed, so a failure keeps the two arrays
    // at the same old capacity.
    if (projectionEntries_ && !(projection = regrow(projectionEntries_, depth_, capacity)))
        return;
    if (modelViewEntries_ && !(modelView = regrow(modelViewEntries_, depth_, capacity))) {
        delete[] projection;
        return;
    }
    if (projectionEntries_) {
        delete[] projectionEntries_;
        projectionEntries_ = projection;
    }
    if (modelViewEntries_) {
        delete[] modelViewEntries_;
        modelViewEntries_ = modelView;
    }
    capacity_ = capacity;
}

void VekMatrixStack::reserve(uint32_t n) {
    if (n != 0)
        grow(n);
}

VekMatrixStack* VekMatrixStack::current() {
    return currentStack;
}

void VekMatrixStack::createCurrent(uint32_t flags) {
    currentStack = nullptr;
    if (flags == 0)
        return;
    // Its first reference is the current pointer's.
    currentStack = new (std::nothrow) VekMatrixStack(flags);
}

void VekMatrixStack::setCurrent(VekMatrixStack* stack) {
    if (!stack || stack == currentStack)
        return;
    stack->retain();
    VekMatrixStack* old = currentStack;
    currentStack = stack;
    vekRelease(old);
}

void VekMatrixStack::destroyCurrent() {
    vekReleaseAndClear(currentStack);
}

void VekMatrixStack::pushCurrent() {
    // push's result is dropped, so a failed push goes unreported and a later pop restores the
    // entry below it.
    if (currentStack)
        currentStack->push();
}

void VekMatrixStack::popCurrent() {
    if (currentStack)
        currentStack->pop();
}

void VekMatrixStack::reloadCurrent() {
    if (currentStack)
        currentStack->reload();
}
