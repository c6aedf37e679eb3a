#pragma once

#include "core/object/VekObject.h"

#include <cstdint>
#include <memory>

// One particle of a sorted draw: its draw-order key and its index in the pool's array.
struct VekParticlesSortEntry {
    float key;
    uint32_t index;
};

// The one place that knows every registered particle pool: the shared instance steps them all
// once per frame (update) and draws them all (renderAll), and one pair of sort buffers, sized
// for the largest sorting pool, serves every sorted draw. The application creates the shared
// instance at start and destroys it at the end; it is not created on first use. Pools join the
// list when constructed (unless asked not to) and leave it in their destructor; pools must not be
// created or destroyed while the list is stepped or drawn.
class VekParticlesSystem {
public:
    // Becomes the shared instance (replacing the pointer to any earlier one).
    VekParticlesSystem();
    VekParticlesSystem(const VekParticlesSystem&) = delete;
    VekParticlesSystem& operator=(const VekParticlesSystem&) = delete;
    // Frees the sort buffers and clears the shared pointer when it is this instance.
    virtual ~VekParticlesSystem();

    // Borrowed (whoever created it owns it), or null.
    static VekParticlesSystem* shared() { return shared_; }

    // Resizes the sort buffers when asked to, then steps every registered pool in list order. 1.
    virtual int32_t update(VekObject* sender, double dt);
    // Draws every registered pool in list order, then disables the colour and texture-coordinate
    // arrays, enables the depth test and turns the depth mask on. The vertex array, GL_TEXTURE_2D,
    // blending and the current colour stay as the last drawn layer left them.
    static void renderAll();

    // Asks the next update to resize the sort buffers.
    static void requestSortBufferResize() { resizeRequested_ = true; }
    static bool isSortBufferResizeRequested() { return resizeRequested_; }
    // Sizes the buffers for the largest capacity among registered sorting pools (none when there
    // is no such pool) and clears the request. Memory is only touched when that size changes.
    static void resizeSortBuffers();
    // Entries the sort buffers hold.
    static int32_t sortBufferSize() { return sortSize_; }
    // Owned by the system: room for n entries. A pool drawn before the update that sizes the
    // buffers for it makes them grow here. Null when memory ran out.
    static VekParticlesSortEntry* sortEntries(int32_t n);
    // Sorts the first n entries of sortEntries by descending key in O(n log n); equal keys keep
    // their order, as an exchange sort of neighbours leaves them. Owned by the system: the sorted
    // entries, which may be the buffer's twin; both stay valid until the buffers change.
    static const VekParticlesSortEntry* sortDescending(int32_t n);

private:
    using SortEntry = VekParticlesSortEntry;
    // false (size 0) when memory ran out.
    static bool allocateSortBuffers(int32_t n);

    static inline VekParticlesSystem* shared_ = nullptr;
    static inline std::unique_ptr<SortEntry[]> sortEntries_;
    // The merge sort's other half.
    static inline std::unique_ptr<SortEntry[]> sortScratch_;
    static inline int32_t sortSize_ = 0;
    static inline bool resizeRequested_ = false;
};
