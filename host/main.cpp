#include "host/Host.h"
#include "platform/sdl/VekSdlPlatform.h"

#include <cstdio>

int main(int argc, char** argv) {
    VekSdlPlatform platform("flutterine");
    VekPlatform::setShared(&platform);
    Host host(platform);
    host.parseArguments(argc, argv, 1);

    int32_t started = host.hostInit();
    int status = 0;
    if (started == Host::Started)
        status = host.runLoop();
    else if (started < 0)
        status = 1;
    if (!host.failure().empty())
        std::fprintf(stderr, "flutterine: %s\n", host.failure().c_str());
    host.hostShutdown();
    VekPlatform::setShared(nullptr);
    return status;
}
