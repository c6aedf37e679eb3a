/*
 * The base locator is not concrete and refuses every path with -1.
 */
#include "anim/VekPathLocator.h"

VekPathLocator::~VekPathLocator() = default;

int32_t VekPathLocator::isConcrete() const {
    return 0;
}

int32_t VekPathLocator::setPath(VekPath*) {
    return -1;
}
