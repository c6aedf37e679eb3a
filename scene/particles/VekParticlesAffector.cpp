/*
 * The base affector adds no force, so the sum it is given stays untouched.
 */
#include "scene/particles/VekParticlesAffector.h"

void VekParticlesAffector::addForce(VekPoint3F*) {}
