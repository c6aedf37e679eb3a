/*
 * Queries the platform's display database and the registered host. It turns mode ids into screen
 * modes, filters modes by depth and aspect, and builds launcher window sizes. Lookups go by mode
 * id first, then by exact size, then by the closest area. Full-screen calls go to the host, and
 * report false or 0 when no host is registered.
 */
#include "app/VekDisplay.h"

#include "app/VekHostLink.h"
#include "platform/VekPlatform.h"

#include <cstdlib>

int8_t VekDisplay::screenModeFromId(uint32_t modeId, VekScreenMode* out) {
    if (modeId == NoModeId || !out)
        return -1;
    VekPlatform* platform = VekPlatform::shared();
    VekPlatformMode mode;
    // An unknown id still fills the output with the id so the caller keeps it.
    if (!platform || !platform->modeFromId(modeId, mode)) {
        out->set(0, 0, 0, modeId);
        return -2;
    }
    out->set(mode.width, mode.height, mode.depth, modeId);
    return 0;
}

int8_t VekDisplay::workbenchScreenMode(VekScreenMode* out) {
    VekPlatform* platform = VekPlatform::shared();
    VekPlatformMode mode;
    if (!out || !platform || !platform->desktopMode(mode))
        return -1;
    out->set(mode.width, mode.height, mode.depth, mode.modeId);
    return 0;
}

int32_t VekDisplay::collectScreenModes(uint8_t minimumDepth, std::vector<VekScreenMode>* modes,
                                       double minimumAspect, double maximumAspect) {
    if (!modes)
        return -1;
    // The list is cleared first, so without a platform the result is an empty list and 0.
    modes->clear();
    VekPlatform* platform = VekPlatform::shared();
    if (!platform)
        return 0;
    std::vector<VekPlatformMode> all;
    platform->displayModes(all);
    for (const VekPlatformMode& mode : all) {
        // A mode without a size is of no use to anyone.
        if (mode.width == 0 || mode.height == 0)
            continue;
        // Computed in float before widening; a 1920 x 1080 mode gives about 1.778.
        double aspect = float(mode.width) / float(mode.height);
        if (aspect >= minimumAspect && aspect <= maximumAspect && mode.depth >= minimumDepth)
            modes->emplace_back(mode.width, mode.height, mode.depth, mode.modeId);
    }
    return int32_t(modes->size());
}

int32_t VekDisplay::buildWindowSizes(const VekSize2US& screenSize, int32_t step,
                                     std::vector<VekSize2US>* sizes, double minimumWidth) {
    // Entries are appended to whatever the list holds, and the return counts all of them.
    if (!sizes || step < 1 || screenSize.width() < minimumWidth)
        return 0;
    float aspect = float(screenSize.height()) / float(screenSize.width());
    // For example 1920 x 1080 with step 320 and minimum 800 appends 1920x1080, 1600x900, 1280x720
    // and 960x540, then stops at 640.
    for (int32_t w = screenSize.width(); w > 0 && float(w) >= minimumWidth; w -= step)
        sizes->emplace_back(uint16_t(w), uint16_t(int32_t(aspect * float(w))));
    return int32_t(sizes->size());
}

namespace {
// Returns the first entry with the smallest area difference, or -1 for an empty list. For a target
// of 800 x 600, a 640 x 480 entry (off by 172800) beats a 1024 x 768 entry (off by 306432).
template <class Sized>
int32_t closestByArea(const std::vector<Sized>& list, const VekSize2US& size) {
    int32_t best = -1;
    int64_t bestDifference = 0;
    int64_t area = int64_t(size.width()) * size.height();
    for (size_t i = 0; i < list.size(); ++i) {
        int64_t difference = std::llabs(int64_t(list[i].width()) * list[i].height() - area);
        if (best < 0 || difference < bestDifference) {
            best = int32_t(i);
            bestDifference = difference;
        }
    }
    return best;
}
} // namespace

int32_t VekDisplay::findScreenModeIndex(const std::vector<VekScreenMode>* modes,
                                        const VekSize2US* size, uint32_t modeId) {
    if (!modes)
        return -1;
    // An id of 0 skips the id search.
    if (modeId != 0)
        for (size_t i = 0; i < modes->size(); ++i)
            if ((*modes)[i].modeId() == modeId)
                return int32_t(i);
    if (!size)
        return -1;
    // A zero width or height skips the exact match and goes straight to the nearest area.
    if (size->width() != 0 && size->height() != 0)
        for (size_t i = 0; i < modes->size(); ++i)
            if ((*modes)[i].width() == size->width() && (*modes)[i].height() == size->height())
                return int32_t(i);
    return closestByArea(*modes, *size);
}

int32_t VekDisplay::findSizeIndex(const std::vector<VekSize2US>* sizes, const VekSize2US* size) {
    if (!sizes || !size)
        return -1;
    for (size_t i = 0; i < sizes->size(); ++i)
        if ((*sizes)[i].width() == size->width() && (*sizes)[i].height() == size->height())
            return int32_t(i);
    return closestByArea(*sizes, *size);
}

int16_t VekDisplay::largestScreenModeIndex(const std::vector<VekScreenMode>* modes) {
    if (!modes || modes->empty())
        return -1;
    int16_t best = 0;
    // Widest wins, with ties broken by height; among equal modes the earliest is kept.
    for (size_t i = 1; i < modes->size(); ++i) {
        const VekScreenMode& mode = (*modes)[i];
        const VekScreenMode& current = (*modes)[size_t(best)];
        if (mode.width() > current.width() ||
            (mode.width() == current.width() && mode.height() > current.height()))
            best = int16_t(i);
    }
    return best;
}

bool VekDisplay::isFullscreen() {
    VekHostLink* host = VekHostLink::shared();
    return host && host->isFullscreen();
}

int32_t VekDisplay::requestFullscreen() {
    VekHostLink* host = VekHostLink::shared();
    return host ? host->requestFullscreen() : 0;
}

int32_t VekDisplay::requestWindowed() {
    VekHostLink* host = VekHostLink::shared();
    return host ? host->requestWindowed() : 0;
}

void VekDisplay::bringScreenToFront() {
    if (VekHostLink* host = VekHostLink::shared())
        host->screenToFront();
}
