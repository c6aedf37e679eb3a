#include "scene/VekParticlesSystem.h"

#include "scene/VekParticlesPool.h"

#include <algorithm>
#include <new>

VekParticlesSystem::VekParticlesSystem() {
    shared_ = this;
}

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
    for (const VekParticlesPool* pool : VekParticlesPool::registeredPools())
        if (pool->sortingType() != VekParticlesSortingType::Disabled)
            n = std::max(n, pool->maxParticles());
    if (n != sortSize_)
        allocateSortBuffers(n);
    resizeRequested_ = false;
}

bool VekParticlesSystem::allocateSortBuffers(int32_t n) {
    sortEntries_.reset();
    sortScratch_.reset();
    sortSize_ = 0;
    sortFilled_ = 0;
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
