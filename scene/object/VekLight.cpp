/*
 * The base update only clears the changed bit and returns 1.
 */
#include "scene/object/VekLight.h"

int32_t VekLight::update(VekObject*, double) {
    clearChanged();
    return 1;
}
