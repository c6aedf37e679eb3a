#pragma once

#include "core/math/VekSize2US.h"
#include "core/object/VekObject.h"
#include "core/object/VekWeakReferenceVector.h"
#include "scene/particles/VekParticle.h"
#include "scene/particles/VekParticlesLayer.h"
#include "scene/particles/VekParticlesLockedDirection.h"
#include "scene/particles/VekParticlesTextureFrame.h"
#include "scene/particles/VekParticlesTypes.h"

#include <cjson/cJSON.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class VekParticlesAffector;
class VekParticlesEmiter;
struct VekParticlesSortEntry;
class VekTexture;

// One particle system: a fixed array of particles with their settings (life time in seconds,
// particles per second, at most updateFreq steps per second, velocity spread in units per second,
// shape, sorting), up to two drawing layers with key tracks, an optional texture cut into a grid
// of frames, an optional locked direction, and the emitters (held weakly) and affectors (retained)
// attached to it. Read and written as VEKPAR JSON files.
//
// A new pool is idle and emits nothing until code attaches an emitter and starts it (or sets
// AutoStart). Registered pools are stepped and drawn by the particles system; a pool leaves the
// list in its destructor. Without particles (capacity 0) a pool never steps; an update frequency
// of 0 never steps either.
//
// Sources: VekParticlesPool.cpp (settings, layers, texture, affectors, the pool list),
// VekParticlesPoolFile.cpp (reader and writer), VekParticlesPoolStep.cpp (simulation),
// VekParticlesPoolRender.cpp (drawing).
class VekParticlesPool : public VekObject {
public:
    static constexpr int32_t DefaultCapacity = 300;
    static constexpr float DefaultLifeTime = 3.0f;
    static constexpr float DefaultParticlesPerSecond = 10.0f;
    static constexpr uint16_t DefaultUpdateFreq = 25;
    static constexpr float DefaultSpread = 1.0f;
    // A capacity from a file is bounded: larger requests are refused as unallocatable.
    static constexpr int32_t MaxCapacity = 1 << 20;
    // The frame count is 16-bit.
    static constexpr uint32_t MaxTextureFrames = UINT16_MAX;

    // Capacity 300, one layer, registered with the particles system.
    VekParticlesPool();
    explicit VekParticlesPool(bool registerPool);
    // layers: 0 none, 1 the first, 2 or more both.
    VekParticlesPool(int32_t capacity, uint32_t layers, bool registerPool);
    // Leaves the pool list; releases the affectors and the texture.
    ~VekParticlesPool() override;

    // Settings.
    // Replaces the particles by n dead ones: 0, 1 when n is the capacity already, -1 for n < 0,
    // -2 (capacity 0) when n is above MaxCapacity or memory ran out. Live particles are dropped
    // with the alive count. A sorting pool asks for new sort buffers.
    int32_t setMaxParticles(int32_t n);
    int32_t maxParticles() const { return capacity_; }
    int32_t aliveCount() const { return aliveCount_; }
    void addAlive(int32_t n) { aliveCount_ += n; }
    // A change between disabled and any sorting asks for new sort buffers.
    void setSortingType(VekParticlesSortingType type);
    VekParticlesSortingType sortingType() const { return sortingType_; }
    void setShapeType(VekParticlesShapeType type) { shapeType_ = type; }
    VekParticlesShapeType shapeType() const { return shapeType_; }
    // Multiplies every emitter's emission.
    void setCreationMultiplier(int32_t n) { creationMultiplier_ = n; }
    int32_t creationMultiplier() const { return creationMultiplier_; }
    void setParticlesPerSecond(float n) { particlesPerSecond_ = n; }
    float particlesPerSecond() const { return particlesPerSecond_; }
    // Velocity components of new particles are drawn from [-spread, spread].
    void setSpread(float spread) { spread_ = spread; }
    float spread() const { return spread_; }
    // A VekParticlesAxis value.
    void setLockedAxis(int8_t axis) { lockedAxis_ = axis; }
    void clearLockedAxis() { lockedAxis_ = VekParticlesAxis::None; }
    int8_t lockedAxis() const { return lockedAxis_; }
    // VekParticlesPoolFlags bits.
    void addFlags(uint8_t bits) { flags_ |= bits; }
    void clearFlags(uint8_t bits) { flags_ &= uint8_t(~bits); }
    uint8_t flags() const { return flags_; }
    // Stores f and the interval 1 / f (infinite for 0: the pool never steps).
    void setUpdateFreq(uint16_t f);
    uint16_t updateFreq() const { return updateFreq_; }
    float updateInterval() const { return updateInterval_; }
    float lifeTime() const { return lifeTime_; }
    // Stores the life time. With rebuildTimes every non-empty track gets default times for it;
    // without, keys later than the new life are dropped. 0.
    int32_t setLifeTime(bool rebuildTimes, float life);

    // Layers (slots 0 and 1).
    // Owned by the pool; null for an empty slot or i > 1.
    VekParticlesLayer* layer(uint32_t i) const { return i < 2 ? layers_[i].get() : nullptr; }
    // A new layer in slot i, replacing the one there: 0, -1 for i > 1 or no memory.
    int32_t createLayer(uint32_t i);
    void deleteLayer(uint32_t i);
    int8_t layerCount() const { return layerCount_; }

    // Texture.
    // Retains the new texture and releases the old.
    void setTexture(VekTexture* texture);
    void releaseTexture() { setTexture(nullptr); }
    // Borrowed (the pool holds it), or null.
    VekTexture* texture() const { return texture_; }
    // Drops the current texture, then loads the TGA at path: 0. When there is no file there or it
    // fails, the file of that name under the data directory's "data/textures/": 1, or -2 with no
    // texture. -1 for a null path.
    int32_t loadTexture(const char* path);
    // Cuts the texture into columns x rows frames, row 0 at the top of the image: 0, -1 when
    // either is 0 (nothing changes), -2 for more than MaxTextureFrames and -3 when memory ran out
    // (both leave no frames).
    int32_t setTextureFramesMatrix(uint16_t columns, uint16_t rows);
    const VekSize2US& textureFramesMatrix() const { return framesMatrix_; }
    // Frame corners from image fractions (y measured from the top): 0, -1 for a bad index.
    int32_t setTextureFrame(uint32_t index, float y1, float y0, float x0, float x1);
    // Owned by the pool; null out of range.
    const VekParticlesTextureFrame* textureFrame(uint32_t index) const {
        return index < frameCount_ ? &frames_[index] : nullptr;
    }
    uint16_t textureFrameCount() const { return frameCount_; }

    // Locked direction.
    // Creates it (negative values taken as 0) or overwrites the one there as given; every
    // attached emitter gets its locked state.
    void setLockedDirection(float spread, float lockTime);
    // Deletes it and every emitter's locked state.
    void clearLockedDirection();
    // Owned by the pool; null without one.
    const VekParticlesLockedDirection* lockedDirection() const {
        return lockedDirection_ ? &*lockedDirection_ : nullptr;
    }

    // The state a file is read into: every particle killed and freed (capacity 0), attached
    // emitters stopped and disabled, every setting at its default, no layers, frames, texture or
    // locked direction. The flags and the accumulated time are kept.
    void reset();

    // Files.
    // Reads a VEKPAR file: the result of fromJSON, -1 null path or not JSON, -2 unreadable,
    // -3 empty.
    int32_t loadFile(const char* path);
    // Resets the pool and reads the document (path locates the texture): 0, -1 for a null root.
    // A key of the wrong type is ignored; a malformed track or layer is left out.
    int32_t fromJSON(const cJSON* root, const char* path);
    // A new VEKPAR document (caller deletes it); null when memory ran out.
    cJSON* toJSON() const;
    // 0, -1 null path, -2 the file cannot be created, -3 printing or writing failed (the file
    // already there is left as it was).
    int32_t saveFile(const char* path, bool formatted) const;

    // Simulation.
    // Steps at most updateFreq times a second, each step consuming all the time gathered since
    // the last one. Returns 1.
    int32_t update(VekObject* sender, double dt) override;
    // Property 41 (hide) with a one-byte boolean: true makes an emitting pool idle, false makes any
    // other pool emit. Other ids and null values are ignored.
    void setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                             const void* value) override;
    void startEmitting() { state_ = VekParticlesPoolState::Emitting; }
    // Pauses: the particles freeze where they are.
    void stopEmitting() { state_ = VekParticlesPoolState::Paused; }
    void setIdle() { state_ = VekParticlesPoolState::Idle; }
    VekParticlesPoolState state() const { return state_; }
    // Kills every particle; with stopEmitters every live attached emitter loses its budget and is
    // disabled.
    void killAll(bool stopEmitters);
    // The next dead particle from the cursor on, round-robin; null when all are alive.
    VekParticle* nextFreeParticle();
    // Owned by the pool; null out of range.
    VekParticle* particleAt(int32_t i) {
        return i >= 0 && i < capacity_ ? &particles_[i] : nullptr;
    }
    double accumulatedTime() const { return accumulatedTime_; }

    // Drawing.
    // Draws the live particles as quads in the model-view space in force, one draw call per
    // enabled layer: size, colour and texture frame from the layer's tracks at each particle's
    // age, orientation from the shape, order from the sorting type. Nothing without live
    // particles. Needs a GL context; leaves the client arrays, GL_TEXTURE_2D, the depth test and
    // mask, blending and the current colour as the last layer set them.
    void render();

    // Affectors.
    // Retains and appends it; null or one already attached is ignored.
    void addAffector(VekParticlesAffector* affector);
    // Releases it and removes its entry; the others keep their order.
    void removeAffector(VekParticlesAffector* affector);
    void removeAffectorAt(uint32_t index);
    void removeAllAffectors();
    uint32_t affectorCount() const { return uint32_t(affectors_.size()); }
    // Borrowed (the pool holds it); null out of range.
    VekParticlesAffector* affectorAt(uint32_t index) const {
        return index < affectors_.size() ? affectors_[index] : nullptr;
    }

    // Emitters, in the order they spawn (their order of attachment).
    // Entries of destroyed emitters count until the next step prunes them.
    uint32_t emitterCount() const { return emitters_.size(); }
    // Borrowed (the emitter holds the pool, not the reverse); null out of range or once destroyed.
    VekParticlesEmiter* emitterAt(uint32_t index) const;

    // The pool list of the particles system (no references held), in registration order.
    // 1 added, 0 already there or null.
    static int32_t registerPool(VekParticlesPool* pool);
    static void unregisterPool(VekParticlesPool* pool);
    static bool isRegistered(const VekParticlesPool* pool);
    // Borrowed pointers.
    static const std::vector<VekParticlesPool*>& registeredPools() { return pools_; }

private:
    friend class VekParticlesEmiter;

    void init(int32_t capacity, uint32_t layers, bool registerPool);
    void setDefaults();
    void recountLayers();
    void freeFrames();
    // Drops the entries of destroyed emitters.
    void pruneEmitters();
    // One step of a seconds: ageing and forces, then emission.
    void step(double a, double dt);
    void moveParticles(double a);
    void emit(double a, double dt);
    // File helpers.
    void readRoot(const cJSON* root, const char* path);
    void readLayer(const cJSON* item, uint32_t slot);
    cJSON* layerToJSON(const VekParticlesLayer& layer) const;
    // Drawing helpers: the live particles in draw order (null for array order; count becomes
    // the number of entries), and one layer.
    const VekParticlesSortEntry* sortedOrder(int32_t& count);
    void renderLayer(const VekParticlesLayer& layer, const VekParticlesSortEntry* order,
                     int32_t count, const VekPoint3F& right, const VekPoint3F& up);

    VekParticlesPoolState state_ = VekParticlesPoolState::Idle;
    uint8_t flags_ = 0;
    std::unique_ptr<VekParticlesLayer> layers_[2];
    int8_t layerCount_ = 0;
    float lifeTime_ = DefaultLifeTime;
    int32_t capacity_ = 0;
    int32_t aliveCount_ = 0;
    int32_t creationMultiplier_ = 1;
    VekParticlesSortingType sortingType_ = VekParticlesSortingType::Disabled;
    VekParticlesShapeType shapeType_ = VekParticlesShapeType::PlaneBillboard;
    float particlesPerSecond_ = DefaultParticlesPerSecond;
    uint16_t updateFreq_ = DefaultUpdateFreq;
    float updateInterval_ = 1.0f / DefaultUpdateFreq;
    int8_t lockedAxis_ = VekParticlesAxis::None;
    VekTexture* texture_ = nullptr;
    float spread_ = DefaultSpread;
    VekSize2US framesMatrix_{1, 1};
    double accumulatedTime_ = 0.0;
    std::unique_ptr<VekParticlesTextureFrame[]> frames_;
    uint16_t frameCount_ = 0;
    std::optional<VekParticlesLockedDirection> lockedDirection_;
    std::unique_ptr<VekParticle[]> particles_;
    int32_t cursor_ = 0;
    std::vector<VekParticlesAffector*> affectors_;
    VekWeakReferenceVector emitters_;

    static inline std::vector<VekParticlesPool*> pools_;
};
