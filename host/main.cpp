#include "host/Program.h"
#include "platform/sdl/VekSdlPlatform.h"

int main(int argc, char** argv) {
    VekSdlPlatform platform("flutterine");
    return Program::run(platform, argc, argv);
}
