#pragma once

#include <cstdint>

class VekPlatform;

// The whole program on a given platform: it becomes the shared platform, the host starts, runs
// its loop and shuts down, and a failure is named in one line on stderr. main runs it on SDL;
// tests run it in-process on a platform of their own. argv[0] is the program's name.
namespace Program {

// The exit status: 0 (also after the help), 1 when start-up or the loop failed.
int32_t run(VekPlatform& platform, int argc, const char* const* argv);

} // namespace Program
