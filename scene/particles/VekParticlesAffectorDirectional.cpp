/*
 * Adds the fixed direction vector to the running force sum. A null sum is skipped.
 */
#include "scene/particles/VekParticlesAffectorDirectional.h"

void VekParticlesAffectorDirectional::addForce(VekPoint3F* sum) {
    if (sum)
        sum->add(direction_);
}
