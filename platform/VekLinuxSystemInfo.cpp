/*
 * Fills a VekSystemInfo from Linux sources. DMI files give the device and vendor, and
 * /proc/cpuinfo gives the processor name and a clock. The cpufreq maximum overrides that clock,
 * sysinfo gives the RAM, and uname gives the system name and release. Every text goes through
 * cleanText, and a field is written only when its source yields something usable.
 */
#include "platform/VekLinuxSystemInfo.h"

#include "core/io/VekFileHelpers.h"

#include <cstdio>
#include <cstdlib>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

namespace VekLinuxSystemInfo {
namespace {

// Reads at most a small text file; empty when it cannot be read.
std::string readSmallFile(const char* path, size_t limit) {
    std::string text;
    FILE* file = std::fopen(path, "r");
    if (!file)
        return text;
    char buffer[4096];
    size_t got;
    // The loop stops once the limit is reached, but the last block can go past it by up to 4095
    // bytes. The resize below cuts the text back to the limit.
    while (text.size() < limit && (got = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        text.append(buffer, got);
    std::fclose(file);
    if (text.size() > limit)
        text.resize(limit);
    return text;
}

std::string trim(const std::string& text) {
    std::string trimmed = text;
    return VekFileHelpers::trim(trimmed);
}

} // namespace

std::string cleanText(const std::string& text) {
    std::string clean;
    for (char c : trim(text)) {
        unsigned char u = static_cast<unsigned char>(c);
        // Control bytes are dropped wherever they are, not only at the ends; bytes of 0x80 and
        // above pass. The 79 cap counts bytes, so a multibyte UTF-8 character can be cut in half.
        if (u < 0x20 || u == 0x7F)
            continue;
        if (clean.size() == MaxTextLength)
            break;
        clean += c;
    }
    return clean;
}

void parseCpuInfo(const std::string& text, VekSystemInfo& out) {
    size_t position = 0;
    bool haveName = false;
    bool haveClock = false;
    // The loop stops at the first usable line for each value, so on a machine with several cores
    // the later processors' blocks are never read. Lines without a colon are skipped.
    while (position < text.size() && !(haveName && haveClock)) {
        size_t end = text.find('\n', position);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(position, end - position);
        position = end + 1;
        size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string key = trim(line.substr(0, colon));
        std::string value = trim(line.substr(colon + 1));
        if (!haveName && (key == "model name" || key == "cpu" || key == "Model")) {
            out.cpuName = cleanText(value);
            // If the cleaned name is empty, haveName stays false, so a later model line can still
            // supply one.
            haveName = !out.cpuName.empty();
        } else if (!haveClock && key == "cpu MHz") {
            double mhz = std::strtod(value.c_str(), nullptr);
            // A value such as 2400.000 gives 2 400 000 000 Hz. Zero, text that does not parse, and
            // values of a million MHz or more are ignored.
            if (mhz > 0.0 && mhz < 1.0e6) {
                out.cpuClock = uint64_t(mhz * 1.0e6);
                haveClock = true;
            }
        }
    }
}

void readMachine(VekSystemInfo& out, const std::string& dmiFolder,
                 const std::string& architecture) {
    // Each file is read up to 256 bytes, then cleaned down to at most 79.
    std::string product = cleanText(readSmallFile((dmiFolder + "/product_name").c_str(), 256));
    if (product.empty())
        product = cleanText(architecture);
    if (!product.empty())
        out.deviceName = product;
    std::string vendor = cleanText(readSmallFile((dmiFolder + "/sys_vendor").c_str(), 256));
    if (!vendor.empty())
        out.producerName = vendor;
}

void read(VekSystemInfo& out) {
    struct utsname system {};
    const bool haveSystem = uname(&system) == 0;
    // When uname fails the architecture is empty, so only the DMI product name can set the device.
    readMachine(out, DmiFolder, haveSystem ? system.machine : "");
    parseCpuInfo(readSmallFile("/proc/cpuinfo", 64 * 1024), out);
    // A more exact clock where the kernel offers one (kHz).
    std::string maxFreq =
        trim(readSmallFile("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", 64));
    if (!maxFreq.empty()) {
        unsigned long long khz = std::strtoull(maxFreq.c_str(), nullptr, 10);
        if (khz > 0 && khz < 1000000000ull)
            out.cpuClock = khz * 1000ull;
    }
    struct sysinfo memory {};
    if (sysinfo(&memory) == 0)
        out.ramSize = uint64_t(memory.totalram) * memory.mem_unit;
    if (haveSystem) {
        out.systemName = cleanText(system.sysname);
        out.systemVersion = cleanText(system.release);
    }
}

} // namespace VekLinuxSystemInfo
