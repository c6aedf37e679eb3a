#pragma once

#include "platform/VekPlatform.h"

#include <string>

// The machine's description for the report, read from /sys, /proc/cpuinfo, sysinfo and uname.
// Texts are bounded and hold no control characters; what cannot be read stays as it was.
namespace VekLinuxSystemInfo {

constexpr size_t MaxTextLength = 79;

// Where the firmware's machine names live; absent in many virtual machines.
constexpr const char* DmiFolder = "/sys/class/dmi/id";

void read(VekSystemInfo& out);
// The machine's name and maker from a DMI folder (product_name, sys_vendor). A firmware that names
// no product gives the architecture (uname's machine) as the device, so the device is never empty
// while the architecture is known; no vendor leaves the producer as it was.
void readMachine(VekSystemInfo& out, const std::string& dmiFolder, const std::string& architecture);
// Exposed for tests: parse a cpuinfo text into the processor name and clock.
void parseCpuInfo(const std::string& text, VekSystemInfo& out);
std::string cleanText(const std::string& text);

} // namespace VekLinuxSystemInfo
