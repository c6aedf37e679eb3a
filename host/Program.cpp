/*
 * Runs the host on the given platform and turns its start result into an exit status. The platform
 * is shared only while the host lives, any failure text is printed, and the host is shut down
 * whatever the start gave.
 */
#include "host/Program.h"

#include "host/Host.h"
#include "platform/VekPlatform.h"

#include <cstdio>

int32_t Program::run(VekPlatform& platform, int argc, const char* const* argv) {
    VekPlatform::setShared(&platform);
    int32_t status = 0;
    {
        Host host(platform);
        host.parseArguments(argc, argv, 1);
        const int32_t started = host.hostInit();
        // Any other non-negative start result leaves the status at 0; only a negative one gives 1.
        if (started == Host::Started)
            status = host.runLoop();
        else if (started < 0)
            status = 1;
        if (!host.failure().empty())
            std::fprintf(stderr, "flutterine: %s\n", host.failure().c_str());
        host.hostShutdown();
    }
    // This comes after the block, so the host's destructor has already run while the platform was
    // still shared.
    VekPlatform::setShared(nullptr);
    return status;
}
