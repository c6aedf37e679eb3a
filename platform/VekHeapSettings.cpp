/*
 * Sets glibc's malloc thresholds on glibc builds; on other builds it does nothing.
 */
#include "platform/VekHeapSettings.h"

#include <malloc.h>

namespace VekHeapSettings {

void applyForFrames() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 16 * 1024 * 1024);
#endif
}

} // namespace VekHeapSettings
