/*
 * Steps and draws every registered particle pool and keeps one static pair of sort buffers for all
 * sorted draws. A resize request is served at the start of the next update, sizing the buffers for
 * the largest pool that sorts. sortEntries hands out the buffer, growing it to n entries, and
 * sortDescending orders its first n entries by key.
 */
#include "scene/VekParticlesSystem.h"

#include "platform/VekGL.h"
#include "scene/VekParticlesPool.h"

#include <algorithm>
#include <new>

VekParticlesSystem::VekParticlesSystem() {
    shared_ = this;
}

VekParticlesSystem::~VekParticlesSystem() {
    // Size 0 frees both buffers; the request flag is static, so clearing it affects every
    // instance.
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
    for (const VekParticlesPool* pool : VekParticlesPool::registeredPools())
        if (pool->sortingType() != VekParticlesSortingType::Disabled)
            n = std::max(n, pool->maxParticles());
    // Reallocation discards the entries, so it happens only when the size changes; for example,
    // sorting pools of 500 and 800 particles give 800.
    if (n != sortSize_)
        allocateSortBuffers(n);
    resizeRequested_ = false;
}

bool VekParticlesSystem::allocateSortBuffers(int32_t n) {
    sortEntries_.reset();
    sortScratch_.reset();
    sortSize_ = 0;
    if (n <= 0)
        return true;
    sortEntries_.reset(new (std::nothrow) SortEntry[size_t(n)]);
    sortScratch_.reset(new (std::nothrow) SortEntry[size_t(n)]);
    // Both buffers exist or neither does: after a failure the size stays 0, so the next
    // sortEntries call tries again.
    if (!sortEntries_ || !sortScratch_) {
        sortEntries_.reset();
        sortScratch_.reset();
        return false;
    }
    sortSize_ = n;
    return true;
}

VekParticlesSortEntry* VekParticlesSystem::sortEntries(int32_t n) {
    // Only grows: a smaller n reuses the larger buffer. Null when growing failed.
    if (n > sortSize_ && !allocateSortBuffers(n))
        return nullptr;
    return sortEntries_.get();
}

const VekParticlesSortEntry* VekParticlesSystem::sortDescending(int32_t n) {
    SortEntry* entries = sortEntries_.get();
    if (n > sortSize_ || n < 2)
        return entries;
    // Exchange passes put the largest key first: keys 1, 3, 2 become 3, 2, 1. With n above the
    // buffer size or below 2, the entries are returned as they are.
    for (int32_t end = n - 1; end > 0; --end)
        for (int32_t i = 0; i < end; ++i)
            if (entries[i].key < entries[i + 1].key)
                std::swap(entries[i], entries[i + 1]);
    return entries;
}

void VekParticlesSystem::renderAll() {
    for (VekParticlesPool* pool : VekParticlesPool::registeredPools())
        pool->render();
    // Once every pool has drawn, turns off the colour and texture-coordinate arrays and turns
    // depth testing and depth writes back on.
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}
