// Particle pool: construction, settings, layers, texture and frames, affectors and the pool list.
#include "scene/particles/VekParticlesPool.h"

#include "core/io/VekFileSystem.h"
#include "render/VekTexture.h"
#include "scene/particles/VekParticlesAffector.h"
#include "scene/particles/VekParticlesEmiter.h"
#include "scene/particles/VekParticlesSystem.h"

#include <algorithm>
#include <cmath>
#include <new>

VekParticlesPool::VekParticlesPool() : VekParticlesPool(DefaultCapacity, 1, true) {}

VekParticlesPool::VekParticlesPool(bool registerPool)
    : VekParticlesPool(DefaultCapacity, 1, registerPool) {}

// Every constructor ends up here; init does all the setup, so a new field that needs a starting
// value belongs in init or setDefaults.
VekParticlesPool::VekParticlesPool(int32_t capacity, uint32_t layers, bool registerPool) {
    init(capacity, layers, registerPool);
}

VekParticlesPool::~VekParticlesPool() {
    // The pool leaves the list first, so the particles system no longer reaches it while its
    // affectors and texture are released.
    unregisterPool(this);
    removeAllAffectors();
    releaseTexture();
}

void VekParticlesPool::init(int32_t capacity, uint32_t layers, bool registerPool) {
    if (registerPool)
        VekParticlesPool::registerPool(this);
    // setDefaults leaves flags_, accumulatedTime_, layers, frames and texture untouched; reset
    // relies on this to keep the flags and the accumulated time.
    setDefaults();
    state_ = VekParticlesPoolState::Idle;
    if (layers >= 1)
        createLayer(0);
    if (layers >= 2)
        createLayer(1);
    // Capacity is set last. capacity_ starts at 0, so a capacity of 0 returns 1 with no array.
    // setDefaults has just set sorting to Disabled, so no sort-buffer request is made here.
    setMaxParticles(capacity);
}

void VekParticlesPool::setDefaults() {
    spread_ = DefaultSpread;
    lifeTime_ = DefaultLifeTime;
    particlesPerSecond_ = DefaultParticlesPerSecond;
    // This goes through setUpdateFreq so the interval stays paired with the frequency: 25 gives
    // 0.04 seconds.
    setUpdateFreq(DefaultUpdateFreq);
    aliveCount_ = 0;
    creationMultiplier_ = 1;
    sortingType_ = VekParticlesSortingType::Disabled;
    shapeType_ = VekParticlesShapeType::PlaneBillboard;
    lockedAxis_ = VekParticlesAxis::None;
}

// Settings.

int32_t VekParticlesPool::setMaxParticles(int32_t n) {
    // Both early returns come before anything is freed, so a negative or unchanged capacity keeps
    // the live particles.
    if (n < 0)
        return -1;
    if (n == capacity_)
        return 1;
    // The old array is freed before the new one is allocated, so a failed request leaves capacity
    // 0, never the old particles. The cursor restarts at 0 so it stays inside the new bounds.
    particles_.reset();
    capacity_ = 0;
    cursor_ = 0;
    // Whatever was alive is gone with the array; a stale count would size the draw arrays.
    aliveCount_ = 0;
    int32_t result = 0;
    // MaxCapacity is 1048576; a request of 2000000 gives -2 and capacity 0. n == 0 keeps result 0
    // and allocates nothing.
    if (n > MaxCapacity) {
        result = -2;
    } else if (n > 0) {
        particles_.reset(new (std::nothrow) VekParticle[size_t(n)]);
        if (particles_)
            capacity_ = n;
        else
            result = -2;
    }
    // The request is made on failure too, because the capacity changed to 0.
    if (sortingType_ != VekParticlesSortingType::Disabled)
        VekParticlesSystem::requestSortBufferResize();
    return result;
}

void VekParticlesPool::setSortingType(VekParticlesSortingType type) {
    const bool wasSorting = sortingType_ != VekParticlesSortingType::Disabled;
    // Only a switch between disabled and some sorting asks for new buffers; changing from one
    // sorting kind to another does not.
    if (wasSorting != (type != VekParticlesSortingType::Disabled))
        VekParticlesSystem::requestSortBufferResize();
    sortingType_ = type;
}

void VekParticlesPool::setUpdateFreq(uint16_t f) {
    updateFreq_ = f;
    updateInterval_ = f > 0 ? 1.0f / float(f) : INFINITY;
}

int32_t VekParticlesPool::setLifeTime(bool rebuildTimes, float life) {
    // The life is stored before the layers are touched, because a layer's default key times read
    // the pool's life time through its weak reference.
    lifeTime_ = life;
    for (const auto& layer : layers_) {
        if (!layer)
            continue;
        if (rebuildTimes)
            layer->resetAllKeyTimes();
        else
            layer->trimKeysAfter(life);
    }
    return 0;
}

// Layers.

int32_t VekParticlesPool::createLayer(uint32_t i) {
    if (i > 1)
        return -1;
    // If allocation fails, reset(nullptr) still deletes the old layer, so the slot ends up empty.
    // That is why the count is recomputed before the result is checked.
    layers_[i].reset(new (std::nothrow) VekParticlesLayer(this));
    recountLayers();
    return layers_[i] ? 0 : -1;
}

void VekParticlesPool::deleteLayer(uint32_t i) {
    if (i > 1)
        return;
    layers_[i].reset();
    recountLayers();
}

void VekParticlesPool::recountLayers() {
    // The count is derived from the slots, not adjusted step by step, so replacing an occupied
    // slot keeps it correct.
    layerCount_ = int8_t((layers_[0] ? 1 : 0) + (layers_[1] ? 1 : 0));
}

// Texture and frames.

void VekParticlesPool::setTexture(VekTexture* texture) {
    vekAssignRetained(texture_, texture);
}

namespace {

// The texture of the file at path, with the caller's reference, or null.
VekTexture* loadTextureFile(const char* path) {
    VekTexture* texture = nullptr;
    if (VekTexture::loadDefault(path, &texture) >= 0)
        return texture;
    // A failed request still hands over the texture it made.
    vekRelease(texture);
    return nullptr;
}

} // namespace

int32_t VekParticlesPool::loadTexture(const char* path) {
    if (!path)
        return -1;
    // The old texture is dropped first, so every failing path below leaves the pool with no
    // texture.
    releaseTexture();
    if (VekFileSystem::fileExists(path)) {
        if (VekTexture* texture = loadTextureFile(path)) {
            texture_ = texture;
            return 0;
        }
    }
    std::string name = VekFileSystem::fileName(path);
    // A path with no file-name part and no directory part is used whole as the name. A path that
    // has a directory but no file name skips the fallback and yields -2.
    if (name.empty() && VekFileSystem::directoryName(path).empty())
        name = path;
    const std::string fallback = VekFileSystem::joinPathParts(
        {VekFileSystem::resourcesDirectory().c_str(), "data/textures/", name.c_str()});
    VekTexture* texture = name.empty() ? nullptr : loadTextureFile(fallback.c_str());
    // This is a plain assignment, not setTexture: loadTextureFile already hands over the caller's
    // reference, and retaining it again would hold one reference too many.
    texture_ = texture;
    return texture ? 1 : -2;
}

void VekParticlesPool::freeFrames() {
    frames_.reset();
    frameCount_ = 0;
}

int32_t VekParticlesPool::setTextureFramesMatrix(uint16_t columns, uint16_t rows) {
    if (columns == 0 || rows == 0)
        return -1;
    // The count is 16-bit: a larger grid would wrap and index past the array.
    const uint32_t n = uint32_t(columns) * rows;
    // For example, 300 by 300 is 90000, which is above 65535, so the result is -2 and no frames
    // remain.
    if (n > MaxTextureFrames) {
        freeFrames();
        return -2;
    }
    // The array is reused when the count is unchanged. Going from 2x4 to 4x2 only rewrites the
    // corners.
    if (n != frameCount_) {
        freeFrames();
        frames_.reset(new (std::nothrow) VekParticlesTextureFrame[n]);
        // On -3, framesMatrix_ still holds the previous grid.
        if (!frames_)
            return -3;
        frameCount_ = uint16_t(n);
    }
    for (uint32_t row = 0; row < rows; ++row) {
        // Texture v runs upward, so row 0 is the top strip. With 4 rows, row 0 spans v from 0.75
        // to 1.0; with 4 columns, column 1 spans u from 0.25 to 0.5.
        const float bottom = 1.0f - float(row + 1) / float(rows);
        const float top = 1.0f - float(row) / float(rows);
        for (uint32_t column = 0; column < columns; ++column) {
            const float left = float(column) / float(columns);
            const float right = float(column + 1) / float(columns);
            VekPoint2F* c = frames_[row * columns + column].corners;
            // The corners go counter-clockwise from bottom-left, the same order setTextureFrame
            // writes.
            c[0].set(left, bottom);
            c[1].set(right, bottom);
            c[2].set(right, top);
            c[3].set(left, top);
        }
    }
    framesMatrix_.set(columns, rows);
    return 0;
}

int32_t VekParticlesPool::setTextureFrame(uint32_t index, float y1, float y0, float x0, float x1) {
    if (index >= frameCount_)
        return -1;
    VekPoint2F* c = frames_[index].corners;
    // The y values are flipped with 1 - y. y1 is the lower edge, so y1 = 0.5 and y0 = 0.25 give v
    // from 0.5 to 0.75.
    c[0].set(x0, 1.0f - y1);
    c[1].set(x1, 1.0f - y1);
    c[2].set(x1, 1.0f - y0);
    c[3].set(x0, 1.0f - y0);
    return 0;
}

// Locked direction.

void VekParticlesPool::setLockedDirection(float spread, float lockTime) {
    // Only creation clamps negative values; an existing direction takes the new values unchanged.
    if (lockedDirection_) {
        lockedDirection_->spread = spread;
        lockedDirection_->lockTime = lockTime;
    } else {
        lockedDirection_.emplace(spread, lockTime);
    }
    // Destroyed emitters read as null and are skipped here, not pruned.
    for (uint32_t i = 0; i < emitters_.size(); ++i)
        if (VekParticlesEmiter* emitter = emitterAt(i))
            emitter->ensureLockedState();
}

void VekParticlesPool::clearLockedDirection() {
    lockedDirection_.reset();
    for (uint32_t i = 0; i < emitters_.size(); ++i)
        if (VekParticlesEmiter* emitter = emitterAt(i))
            emitter->deleteLockedState();
}

void VekParticlesPool::reset() {
    // Particles are killed while the emitters are still attached. wasSorting is captured before
    // setDefaults sets sorting to Disabled; without it the request for new buffers would never be
    // made.
    killAll(true);
    const bool wasSorting = sortingType_ != VekParticlesSortingType::Disabled;
    particles_.reset();
    capacity_ = 0;
    cursor_ = 0;
    state_ = VekParticlesPoolState::Idle;
    setDefaults();
    if (wasSorting)
        VekParticlesSystem::requestSortBufferResize();
    deleteLayer(0);
    deleteLayer(1);
    freeFrames();
    releaseTexture();
    framesMatrix_.set(1, 1);
    clearLockedDirection();
}

// Affectors.

void VekParticlesPool::addAffector(VekParticlesAffector* affector) {
    if (!affector || std::find(affectors_.begin(), affectors_.end(), affector) != affectors_.end())
        return;
    // A reference is taken only when the affector is actually appended, so each entry holds
    // exactly one.
    affector->retain();
    affectors_.push_back(affector);
}

void VekParticlesPool::removeAffector(VekParticlesAffector* affector) {
    const auto found = std::find(affectors_.begin(), affectors_.end(), affector);
    if (found != affectors_.end())
        removeAffectorAt(uint32_t(found - affectors_.begin()));
}

void VekParticlesPool::removeAffectorAt(uint32_t index) {
    if (index >= affectors_.size())
        return;
    VekParticlesAffector* affector = affectors_[index];
    // The entry is erased before its reference is dropped.
    affectors_.erase(affectors_.begin() + index);
    vekRelease(affector);
}

void VekParticlesPool::removeAllAffectors() {
    std::vector<VekParticlesAffector*> affectors;
    // The swap empties affectors_ before any reference is released.
    affectors.swap(affectors_);
    for (VekParticlesAffector* affector : affectors)
        vekRelease(affector);
}

VekParticlesEmiter* VekParticlesPool::emitterAt(uint32_t index) const {
    return static_cast<VekParticlesEmiter*>(emitters_.objectAt(index));
}

void VekParticlesPool::pruneEmitters() {
    // i advances only past a kept entry, because erasing shifts the next entry into slot i. With
    // [A, dead, B], slot 1 is erased and B is checked at slot 1.
    for (uint32_t i = 0; i < emitters_.size();) {
        if (emitters_.objectAt(i))
            ++i;
        else
            emitters_.erase(i);
    }
}

// The pool list.

int32_t VekParticlesPool::registerPool(VekParticlesPool* pool) {
    // The search is linear, and order of registration is kept. Since duplicates are never added,
    // unregisterPool only needs to erase the first match.
    if (!pool || isRegistered(pool))
        return 0;
    pools_.push_back(pool);
    return 1;
}

void VekParticlesPool::unregisterPool(VekParticlesPool* pool) {
    const auto found = std::find(pools_.begin(), pools_.end(), pool);
    if (found != pools_.end())
        pools_.erase(found);
}

bool VekParticlesPool::isRegistered(const VekParticlesPool* pool) {
    return pool && std::find(pools_.begin(), pools_.end(), pool) != pools_.end();
}
