// Frame animations (VEKFAN): read, every key looked at, written back.
#include "FuzzSupport.h"
#include "anim/VekFrameAnim.h"
#include "anim/VekTimeLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = FuzzSupport::writeFile("data/anims/input.vfa", data, size);
    VekFrameAnim* anim = nullptr;
    VekFrameAnim::createFromFile(path.c_str(), &anim);
    if (anim) {
        for (uint32_t i = 0; i < anim->keyCount(); ++i) {
            anim->keyFrameId(i);
            anim->keyTime(i);
            anim->keyInterpolation(i);
            anim->keyFloatValue(i);
            anim->keyInt32Value(i);
            anim->keyUint8Value(i);
        }
        anim->totalTime();
        cJSON_Delete(anim->toJSON(true));
        // As the show plays one: its keys become time points.
        VekTimeLine* line = new VekTimeLine();
        line->loadFromFrameAnim(anim, nullptr, 0.0);
        for (int i = 0; i < 4; ++i)
            line->update(nullptr, 0.25);
        vekRelease(line);
    }
    vekRelease(anim);
    return 0;
}
