// Bitmap fonts (VEKFNT) with their atlas: the input is the document, a zero byte, then the
// atlas picture, written as "atlas.tga" beside it. Read, a text measured, written back.
#include "FuzzSupport.h"
#include "core/text/VekStringU16.h"
#include "render/VekDrawTextStyle.h"
#include "render/VekFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzSupport::Split parts = FuzzSupport::splitAtZero(data, size);
    const std::string path = FuzzSupport::writeFile("data/fonts/input.vft", parts.first);
    FuzzSupport::writeFile("data/fonts/atlas.tga", parts.second);
    static VekStringU16* const text = new VekStringU16("Flutterine 1.0\nA\xc3\xa9\xe2\x82\xac?", 0);
    VekFont* font = new VekFont();
    if (font->load(path.c_str()) >= 0) {
        VekDrawTextStyle* style = new VekDrawTextStyle();
        font->getStringWidth(text, style, true);
        font->getStringWidth(text, nullptr, false);
        font->widestLineWidth(text, style, true, 4);
        vekRelease(style);
        font->toJSON((FuzzSupport::scratchDirectory() + "written.vft").c_str(), false);
    }
    vekRelease(font);
    return 0;
}
