// TGA pictures: the raster reader, both row orders, and the texture loader the program uses.
#include "FuzzSupport.h"
#include "core/math/VekColor4F.h"
#include "render/VekTGAFile.h"
#include "render/VekTexture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = FuzzSupport::writeFile("data/textures/input.tga", data, size);
    for (int32_t bottomUp : {0, 1}) {
        uint32_t width = 0, height = 0;
        uint8_t bytesPerPixel = 0;
        auto pixels = VekTGAFile::read(path, &width, &height, &bytesPerPixel, bottomUp);
        if (pixels && width > 0 && height > 0) {
            // Every byte the reader promised must be there.
            volatile uint8_t last = pixels[size_t(width) * height * bytesPerPixel - 1];
            (void)last;
        }
    }
    VekTexture* texture = nullptr;
    if (VekTexture::loadDefault(path.c_str(), &texture) >= 0 && texture) {
        VekColor4F colour;
        texture->colorAtUV(&colour, 0.5f, 0.5f);
        texture->flipVertical();
    }
    vekRelease(texture);
    return 0;
}
