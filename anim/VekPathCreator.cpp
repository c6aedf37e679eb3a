/*
 * Only the destructor is defined here; everything else is inline.
 */
#include "anim/VekPathCreator.h"

VekPathCreator::~VekPathCreator() = default;
