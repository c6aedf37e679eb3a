/*
 * Looks up a prepared resource by id and hands it out only if it is a particles pool with a
 * positive capacity; anything else is released and null is returned.
 */
#include "demo/parts/common/PartPool.h"

#include "scene/particles/VekParticlesPool.h"
#include "scene/resources/VekResourceManager.h"

VekParticlesPool* PartPool::take(uint32_t id) {
    VekResourceManager* manager = VekResourceManager::shared();
    VekObject* found = manager ? manager->preparedResource(id) : nullptr;
    auto* pool = dynamic_cast<VekParticlesPool*>(found);
    if (!pool || pool->maxParticles() <= 0) {
        // found is released rather than pool, so an object of some other kind also gives back its
        // reference.
        vekRelease(found);
        return nullptr;
    }
    return pool;
}
