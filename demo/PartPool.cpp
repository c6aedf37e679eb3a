/*
 * Takes a prepared particles pool by resource id. Anything that is not a pool, or that holds no
 * particles, is released and gives null.
 */
#include "demo/PartPool.h"

#include "scene/VekParticlesPool.h"
#include "scene/VekResourceManager.h"

VekParticlesPool* PartPool::take(uint32_t id) {
    VekResourceManager* manager = VekResourceManager::shared();
    VekObject* found = manager ? manager->preparedResource(id) : nullptr;
    auto* pool = dynamic_cast<VekParticlesPool*>(found);
    if (!pool || pool->maxParticles() <= 0) {
        vekRelease(found);
        return nullptr;
    }
    return pool;
}
