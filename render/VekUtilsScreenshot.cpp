// VekUtils' screenshots: they read GL into a VekImage, which core cannot see, so they live here.
#include "core/text/VekUtils.h"

#include "app/VekDevice.h"
#include "platform/VekGL.h"
#include "render/VekImage.h"

#include <new>

VekImage* VekUtils::screenshot(int32_t x, int32_t y, int32_t width, int32_t height) {
    auto* image = new (std::nothrow) VekImage(width, height, 3);
    if (image && !image->getPixels())
        vekReleaseAndClear(image);
    if (!image)
        return nullptr;
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_BGR, GL_UNSIGNED_BYTE, image->getPixels());
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    return image;
}

VekImage* VekUtils::screenshotDisplay() {
    const VekDevice* device = VekDevice::shared();
    if (!device)
        return nullptr;
    return screenshot(0, 0, int32_t(device->displayWidth()), int32_t(device->displayHeight()));
}

int32_t VekUtils::saveScreenshot(const char* drawer, const char* file, std::string* savedPath) {
    VekImage* image = screenshotDisplay();
    if (!image)
        return -1;
    std::string path;
    requestFile(path, "Save screenshot", drawer, file, "#?.tga", true, true);
    if (savedPath)
        *savedPath = path;
    // The image's rows are bottom-first B, G, R, which is what a TGA without the top-left bit
    // holds, so viewers show it upright.
    const int32_t result = path.empty() ? -2 : (image->save(path.c_str()) < 0 ? -3 : 0);
    vekRelease(image);
    return result;
}
