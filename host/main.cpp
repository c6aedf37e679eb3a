/*
 * Tunes the heap first, then runs the program on an SDL platform and returns its status.
 */
#include "host/Program.h"
#include "platform/VekHeapSettings.h"
#include "platform/sdl/VekSdlPlatform.h"

int main(int argc, char** argv) {
    VekHeapSettings::applyForFrames();
    VekSdlPlatform platform("flutterine");
    return Program::run(platform, argc, argv);
}
