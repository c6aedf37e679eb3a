#pragma once

#include "core/object/VekObject.h"

#include <cstdint>
#include <memory>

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

    // Asks the next update to resize the sort buffers.
    static void requestSortBufferResize() { resizeRequested_ = true; }
    static bool isSortBufferResizeRequested() { return resizeRequested_; }
    // Sizes the buffers for the largest capacity among registered sorting pools (none when there
    // is no such pool) and clears the request. Memory is only touched when that size changes.
    static void resizeSortBuffers();
    // Entries the sort buffers hold.
    static int32_t sortBufferSize() { return sortSize_; }

private:
    struct SortEntry {
        float key;
        uint32_t index;
    };
    // false (size 0) when memory ran out.
    static bool allocateSortBuffers(int32_t n);

    static inline VekParticlesSystem* shared_ = nullptr;
    static inline std::unique_ptr<SortEntry[]> sortEntries_;
    // The merge sort's other half.
    static inline std::unique_ptr<SortEntry[]> sortScratch_;
    static inline int32_t sortSize_ = 0;
    static inline int32_t sortFilled_ = 0;
    static inline bool resizeRequested_ = false;
};
