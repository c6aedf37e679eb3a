#include "host/Program.h"
#include "platform/sdl/VekSdlPlatform.h"

#include <malloc.h>

int main(int argc, char** argv) {
    // Whole files read for a part (textures above all) are freed once uploaded. With glibc's
    // moving threshold, the first such free sends every later large block into the heap, which
    // then keeps its high-water mark for the rest of the show; a fixed threshold keeps them
    // mapped apart and given back when freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    VekSdlPlatform platform("flutterine");
    return Program::run(platform, argc, argv);
}
