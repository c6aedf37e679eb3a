#pragma once

#include <cstdint>

class VekParticlesPool;

// How the tunnel and the train take their particle pool from the resources.
namespace PartPool {

// The prepared pool under the resource id; caller owns one reference. Null without a resources
// manager, for an empty slot, for another kind of object under the id (its reference is let
// go) and for a pool whose file did not read (no particles: as good as none).
VekParticlesPool* take(uint32_t id);

} // namespace PartPool
