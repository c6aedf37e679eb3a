#pragma once

#include <cstdint>

class VekSdlPlatform;

// A real GL context for tests: SDL's offscreen video driver with software GL, one hidden-window
// framebuffer of the given size, made current. Created on first use, kept for the process.
namespace TestGL {

// Returns false (and the test should fail) when no context can be had.
bool ensure(int32_t width = 64, int32_t height = 64);
VekSdlPlatform* platform();
// Reads one pixel of the current framebuffer (GL's bottom-up rows) as 0xRRGGBBAA.
uint32_t pixel(int32_t x, int32_t y);
// Shutting SDL down unloads the GL driver; the leak checker could then no longer name the
// driver's own frames, and its suppressions would not match them. Loaded once more and never let
// go, the driver stays for the life of the process. Tests that shut SDL down call it first.
void keepDriverLoaded();

} // namespace TestGL
