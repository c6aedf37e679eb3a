/*
 * Gives particle affectors a default addForce that ignores its argument.
 */
#include "scene/VekParticlesAffector.h"

void VekParticlesAffector::addForce(VekPoint3F*) {}
