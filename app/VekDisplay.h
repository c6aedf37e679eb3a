#pragma once

#include "core/math/VekScreenMode.h"
#include "core/math/VekSize2US.h"

#include <cstdint>
#include <vector>

// The display database as the engine sees it: screen modes, window sizes for the launcher, and
// the host's full-screen switch.
class VekDisplay {
public:
    static constexpr uint32_t NoModeId = 0xFFFFFFFF;

    // 0 on success; -1 for no id or no output; -2 when the database does not know the id (the
    // output then holds 0 x 0, depth 0 and the id).
    static int8_t screenModeFromId(uint32_t modeId, VekScreenMode* out);
    // The desktop's mode: 0, or -1 when there is no output or it cannot be read.
    static int8_t workbenchScreenMode(VekScreenMode* out);
    // Modes of at least the depth whose aspect lies in [minAspect, maxAspect], in database order.
    static int32_t collectScreenModes(uint8_t minimumDepth, std::vector<VekScreenMode>* modes,
                                      double minimumAspect, double maximumAspect);
    // Sizes of the screen's aspect from its width down in steps while at least the minimum.
    static int32_t buildWindowSizes(const VekSize2US& screenSize, int32_t step,
                                    std::vector<VekSize2US>* sizes, double minimumWidth);
    static int32_t findScreenModeIndex(const std::vector<VekScreenMode>* modes,
                                       const VekSize2US* size, uint32_t modeId);
    static int32_t findSizeIndex(const std::vector<VekSize2US>* sizes, const VekSize2US* size);
    // -1 for a null or empty list.
    static int16_t largestScreenModeIndex(const std::vector<VekScreenMode>* modes);

    static bool isFullscreen();
    static int32_t requestFullscreen();
    static int32_t requestWindowed();
    static void bringScreenToFront();
};
