#pragma once

#include "platform/VekPlatform.h"

#include <string>

// The machine's description for the report, read from /sys, /proc/cpuinfo, sysinfo and uname.
// Texts are bounded and hold no control characters; what cannot be read stays as it was.
namespace VekLinuxSystemInfo {

constexpr size_t MaxTextLength = 79;

void read(VekSystemInfo& out);
// Exposed for tests: parse a cpuinfo text into the processor name and clock.
void parseCpuInfo(const std::string& text, VekSystemInfo& out);
std::string cleanText(const std::string& text);

} // namespace VekLinuxSystemInfo
