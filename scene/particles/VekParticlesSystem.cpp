/*
 * Keeps the shared particle system and, as statics, one pair of sort buffers that every sorted
 * pool draw borrows. update resizes the buffers when asked and then steps each registered pool;
 * renderAll draws them and restores some GL state once at the end. Pools fill sortEntries and call
 * sortDescending, which sorts in place or into the scratch twin and returns whichever holds the
 * result, so the sorted entries must be read through its return value.
 */
#include "scene/particles/VekParticlesSystem.h"

#include "platform/VekGL.h"
#include "scene/particles/VekParticlesPool.h"

#include <algorithm>
#include <new>

VekParticlesSystem::VekParticlesSystem() {
    shared_ = this;
}

// The buffers are static, so destroying any instance frees them for all; the shared pointer is
// cleared only if no newer instance has taken it.
VekParticlesSystem::~VekParticlesSystem() {
    allocateSortBuffers(0);
    resizeRequested_ = false;
    if (shared_ == this)
        shared_ = nullptr;
}

int32_t VekParticlesSystem::update(VekObject* sender, double dt) {
    if (resizeRequested_)
        resizeSortBuffers();
    // By index: a pool's step may still touch the list through its emitters.
    const auto& pools = VekParticlesPool::registeredPools();
    for (size_t i = 0; i < pools.size(); ++i)
        pools[i]->update(sender, dt);
    return 1;
}

void VekParticlesSystem::resizeSortBuffers() {
    int32_t n = 0;
    // Sorting pools of 200 and 300 and an unsorted one of 500 give 300; the request is cleared
    // even when allocation failed and left size 0.
    for (const VekParticlesPool* pool : VekParticlesPool::registeredPools())
        if (pool->sortingType() != VekParticlesSortingType::Disabled)
            n = std::max(n, pool->maxParticles());
    if (n != sortSize_)
        allocateSortBuffers(n);
    resizeRequested_ = false;
}

bool VekParticlesSystem::allocateSortBuffers(int32_t n) {
    // The old buffers go before the new ones are made, so contents are not kept; afterwards both
    // exist or neither does.
    sortEntries_.reset();
    sortScratch_.reset();
    sortSize_ = 0;
    if (n <= 0)
        return true;
    sortEntries_.reset(new (std::nothrow) SortEntry[size_t(n)]);
    sortScratch_.reset(new (std::nothrow) SortEntry[size_t(n)]);
    if (!sortEntries_ || !sortScratch_) {
        sortEntries_.reset();
        sortScratch_.reset();
        return false;
    }
    sortSize_ = n;
    return true;
}

VekParticlesSortEntry* VekParticlesSystem::sortEntries(int32_t n) {
    // Only grows: a smaller n reuses the buffer as it is, and with no buffers an n of 0 gives
    // null.
    if (n > sortSize_ && !allocateSortBuffers(n))
        return nullptr;
    return sortEntries_.get();
}

const VekParticlesSortEntry* VekParticlesSystem::sortDescending(int32_t n) {
    SortEntry* from = sortEntries_.get();
    if (n > sortSize_ || n < 2)
        return from;
    // A stable merge sort: short runs by insertion, then merges that take the left entry on
    // equal keys, so the order is the one an exchange sort of neighbours gives.
    constexpr int32_t Run = 16;
    for (int32_t start = 0; start < n; start += Run) {
        const int32_t end = std::min(start + Run, n);
        for (int32_t i = start + 1; i < end; ++i) {
            const SortEntry entry = from[i];
            int32_t j = i;
            for (; j > start && from[j - 1].key < entry.key; --j)
                from[j] = from[j - 1];
            from[j] = entry;
        }
    }
    SortEntry* to = sortScratch_.get();
    // Passes alternate between the two buffers: n = 40 takes passes of width 16 and 32 and ends
    // back in sortEntries_, n = 20 takes one pass and ends in the scratch buffer, and n up to 16
    // takes none.
    for (int32_t width = Run; width < n; width *= 2) {
        for (int32_t low = 0; low < n; low += 2 * width) {
            const int32_t middle = std::min(low + width, n);
            const int32_t high = std::min(low + 2 * width, n);
            int32_t i = low;
            int32_t j = middle;
            int32_t k = low;
            while (i < middle && j < high)
                to[k++] = from[i].key < from[j].key ? from[j++] : from[i++];
            while (i < middle)
                to[k++] = from[i++];
            while (j < high)
                to[k++] = from[j++];
        }
        std::swap(from, to);
    }
    return from;
}

void VekParticlesSystem::renderAll() {
    for (VekParticlesPool* pool : VekParticlesPool::registeredPools())
        pool->render();
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}
