/*
 * Paints the listed textures and writes them as TGA files. write first splits one random generator
 * per texture from the output's generator, in list order, and then paints each texture on the
 * worker pool into its own slots of files and errors. The results are then checked and written in
 * list order, stopping at the first failure. Each painter's generator is fixed by its position in
 * the list, not by the thread that runs it.
 */
#include "pictures/TextureGenerator.h"

#include "DataGenWorkers.h"
#include "output/DataGenOutput.h"
#include "output/TgaWriter.h"
#include "pictures/EndPicture.h"
#include "pictures/PixelCanvas.h"
#include "pictures/TexturePainters.h"
#include "show/ShowResources.h"

#include <bit>
#include <vector>

namespace {

using namespace ShowResources;

// Each entry gives the resource id, width, height, grey flag and painter. The sides are checked by
// validSide when write runs.
const TextureGenerator::Texture Textures[] = {
    {LauncherSquareTexture, 128, 128, false, TexturePainters::launcherSquare},
    {EndPictureTexture, 1024, 512, false, EndPicture::paint},
    // About the size of the nearest flower heads, which sample it without mipmaps.
    {FlowerHeadTexture, 64, 64, false, TexturePainters::flowerHead},
    {BlossomTexture, 64, 64, false, TexturePainters::blossom},
    // Read pixel by pixel, one shape per dark pixel: small on purpose.
    {ArrowsPictureTexture, 64, 32, true, TexturePainters::arrowsPicture},
    {DustTexture, 1024, 512, false, TexturePainters::dustAndScratches},
    {VignetteTexture, 256, 256, false, TexturePainters::vignette},
    {PaperGrainTexture, 1024, 512, false, TexturePainters::paperGrain},
};

bool validSide(int side) {
    // 512 passes; 0, 768 (not a power of two) and 2048 (above MaxSide) fail.
    return side >= 1 && side <= TextureGenerator::MaxSide && std::has_single_bit(unsigned(side));
}

} // namespace

std::span<const TextureGenerator::Texture> TextureGenerator::textures() {
    return Textures;
}

bool TextureGenerator::write(DataGenOutput& out) {
    const size_t count = std::size(Textures);
    std::vector<DataGenRandom> randoms;
    for (size_t i = 0; i < count; ++i)
        randoms.push_back(out.random().split());
    std::vector<std::vector<uint8_t>> files(count);
    std::vector<std::string> errors(count);
    // Each task writes only files[i] and errors[i], which were sized beforehand, so no vector
    // grows while tasks run.
    out.workers().forEach(count, [&](size_t i) {
        const Texture& t = Textures[i];
        if (!validSide(t.width) || !validSide(t.height)) {
            errors[i] = "the sides are not powers of two up to 1024";
            return;
        }
        PixelCanvas canvas(t.width, t.height);
        if (!t.paint(canvas, randoms[i], &errors[i])) {
            // A painter may fail without explaining, so a general message is filled in.
            if (errors[i].empty())
                errors[i] = "the picture could not be painted";
            return;
        }
        files[i] = t.grey ? TgaWriter::grey(t.width, t.height, canvas.grey8().data())
                          : TgaWriter::rgba(t.width, t.height, canvas.rgba8().data());
    });
    for (size_t i = 0; i < count; ++i) {
        const std::string name = fileOf(Textures[i].resourceId);
        // The resource list's folder, with a slash appended, must equal out.folder() as a string.
        if (std::string(at(Textures[i].resourceId).folder) + "/" != out.folder())
            return out.fail(name, "the resource list puts it in another folder");
        if (!errors[i].empty())
            return out.fail(name, errors[i]);
        // A failed write returns false directly, without calling out.fail here.
        if (!out.writeFile(name, files[i].data(), files[i].size()))
            return false;
    }
    return true;
}
