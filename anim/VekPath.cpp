/*
 * The empty base path: it has no dimensions and no kind, its storage calls succeed without doing
 * anything, and it owns only the name.
 */
#include "anim/VekPath.h"

#include "core/text/VekStringU16.h"

#include <new>

VekPath::~VekPath() {
    vekReleaseAndClear(name_);
}

uint8_t VekPath::dimensions() const {
    return 0;
}

uint8_t VekPath::pathKind() const {
    return VekPathKind::None;
}

int32_t VekPath::reserve(uint32_t) {
    return 0;
}

int32_t VekPath::grow() {
    return 0;
}

void VekPath::clear() {}

void VekPath::setName(const char* name) {
    // The old name is released first, so a null name or a failed allocation leaves none.
    vekReleaseAndClear(name_);
    if (name)
        name_ = new (std::nothrow) VekStringU16(name, 0);
}
