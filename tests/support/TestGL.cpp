#include "TestGL.h"

#include "platform/VekGL.h"
#include "platform/sdl/VekSdlPlatform.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <string>

namespace TestGL {
namespace {

// Never shut down: the GL driver stays loaded until the process ends, so the leak checker can
// still name the driver's own allocations (and the suppressions can match them).
VekSdlPlatform*& instance() {
    static VekSdlPlatform* platform = nullptr;
    return platform;
}

} // namespace

VekSdlPlatform* platform() {
    return instance();
}

bool ensure(int32_t width, int32_t height) {
    auto& platform = instance();
    if (!platform) {
        // The test environment picks the driver; a developer's shell may not.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        // Mesa's software rasteriser without LLVM. llvmpipe registers the unwind tables of the
        // code it compiles for each new draw state, and with full unwinding on every malloc (which
        // the leak suppressions need) libgcc deadlocks on its own lock the first time it sorts
        // them. softpipe runs the same fixed-function pipeline in plain C.
        setenv("GALLIUM_DRIVER", "softpipe", 0);
        setenv("DRAW_USE_LLVM", "0", 0);
        platform = new VekSdlPlatform("vekora-tests");
        if (platform->init() != 0 || !platform->createGLContext()) {
            std::fprintf(stderr, "no GL context for tests: %s\n", platform->lastError());
            delete platform;
            platform = nullptr;
            return false;
        }
    }
    VekWindowSpec spec;
    spec.width = width;
    spec.height = height;
    spec.title = "tests";
    if (!platform->openWindow(spec) || !platform->attachGLContext())
        return false;
    glViewport(0, 0, width, height);
    return true;
}

uint32_t pixel(int32_t x, int32_t y) {
    unsigned char rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return uint32_t(rgba[0]) << 24 | uint32_t(rgba[1]) << 16 | uint32_t(rgba[2]) << 8 | rgba[3];
}

void keepDriverLoaded() {
    static const bool kept = [] {
        void* egl = dlopen("libEGL_mesa.so.0", RTLD_NOW | RTLD_NODELETE);
        dlopen("libGLX_mesa.so.0", RTLD_NOW | RTLD_NODELETE);
        dlopen("libglapi.so.0", RTLD_NOW | RTLD_NODELETE);
        char origin[PATH_MAX] = {};
        if (egl && dlinfo(egl, RTLD_DI_ORIGIN, origin) == 0)
            dlopen((std::string(origin) + "/dri/swrast_dri.so").c_str(), RTLD_NOW | RTLD_NODELETE);
        return true;
    }();
    (void)kept;
}

} // namespace TestGL
