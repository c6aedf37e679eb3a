// The report's text: the program, the machine and the display, and each part's frame rate.
#include "demo/show/Application.h"

#include "app/VekAppReporter.h"
#include "app/VekDevice.h"
#include "app/VekFrameSample.h"
#include "core/text/VekUtils.h"
#include "demo/parts/DemoParts.h"
#include "demo/show/AppPreferences.h"
#include "demo/show/BuildInfo.h"
#include "render/VekCamera.h"

#include <cstdarg>
#include <cstdio>

namespace {

// Appends formatted text of any length: machine names are not ours to bound.
[[gnu::format(printf, 2, 3)]] void appendFormat(std::string& out, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A first pass with no buffer measures the text. Measuring uses up an argument list, so that
    // pass reads a copy and the real write reads the original.
    if (length > 0) {
        const size_t start = out.size();
        // One byte more is made for the terminator vsnprintf writes, then trimmed: appending "ab"
        // grows the string by 3, then leaves it 2 longer.
        out.resize(start + size_t(length) + 1);
        std::vsnprintf(out.data() + start, size_t(length) + 1, format, arguments);
        out.resize(start + size_t(length));
    }
    // A length of zero appends nothing, and a negative one (an encoding error) is skipped the same
    // way.
    va_end(arguments);
}

const char* soundName(int8_t mode) {
    switch (mode) {
    case 0:
        return "disabled";
    case 1:
        return "played from memory";
    case 2:
        return "streamed from file";
    default:
        return "unknown";
    }
}

// Writes the build and engine lines, then the device's details (each only when the device has it),
// then the display, viewport and sound. With separators, a line holding one space closes each
// group.
void appendHeader(std::string& out, bool separators) {
    auto separator = [&] {
        if (separators)
            out += " \n";
    };
    appendFormat(out, "%s %s (%s)\n", BuildInfo::Title, VekUtils::applicationVersion(false).c_str(),
                 BuildInfo::date());
    appendFormat(out, "%s\n", BuildInfo::Notice);
    separator();
    appendFormat(out, "%s %s\n", BuildInfo::EngineName, VekUtils::engineVersion(false).c_str());
    appendFormat(out, "%s\n", BuildInfo::EngineNotice);
    separator();

    // Without a shared device this group is empty, but the separator after it is still written.
    if (const VekDevice* device = VekDevice::shared()) {
        appendFormat(out, "device: %s\n", device->deviceDescription().c_str());
        if (const std::string* producer = device->producerName())
            appendFormat(out, "producer: %s\n", producer->c_str());
        if (const std::string* cpu = device->cpuName()) {
            appendFormat(out, "cpu: %s", cpu->c_str());
            // A clock of zero counts as unknown and is left out; the cpu line ends either way.
            if (device->cpuClock() != 0) {
                std::string clock;
                VekUtils::formatFrequency(clock, device->cpuClock());
                appendFormat(out, " %s", clock.c_str());
            }
            out += " \n";
        }
        if (device->ramSize() != 0) {
            std::string ram;
            VekUtils::formatByteSize(ram, device->ramSize());
            appendFormat(out, "ram: %s\n", ram.c_str());
        }
        if (device->systemName())
            appendFormat(out, "system: %s\n", device->systemDescription().c_str());
    }
    separator();

    AppPreferences* preferences = AppPreferences::instance();
    const VekDevice* device = VekDevice::shared();
    // Missing preferences read as a window; a missing device or camera prints 0 x 0.
    appendFormat(
        out, "%s size: %d x %d\n", preferences && preferences->fullscreen() ? "screen" : "window",
        device ? int(device->displayWidth()) : 0, device ? int(device->displayHeight()) : 0);
    const VekCamera* camera = VekCamera::current();
    appendFormat(out, "viewport size: %d x %d\n", camera ? int(camera->getViewportWidth()) : 0,
                 camera ? int(camera->getViewportHeight()) : 0);
    appendFormat(out, "sound: %s\n", soundName(preferences ? preferences->sound() : 0));
}

// Writes one line per part in show order: its own average, or none when no sample is keyed with
// its id. The overall figure is summed frames over summed seconds, so longer parts weigh more: 600
// frames in 10 s and 100 in 5 s give 46.7, not 40.
void appendPerformance(std::string& out, const VekAppReporter* reporter) {
    out += "performance:\n \n";
    int32_t frames = 0;
    float seconds = 0.0f;
    for (int32_t id : DemoParts::showOrder()) {
        const DemoPart* part = DemoParts::find(id);
        // An id with no part still gets a line, with an empty name.
        out += part ? part->reportName : "";
        const VekFrameSample* sample = reporter ? reporter->findSample(uint32_t(id)) : nullptr;
        if (!sample) {
            out += ": none\n";
            continue;
        }
        appendFormat(out, ": %.1f fps\n", double(VekAppReporter::sampleAverageFps(sample)));
        frames += int32_t(sample->frames);
        seconds += float(sample->seconds);
    }
    // Left out when nothing was measured, which also keeps the division off zero.
    if (seconds > 0.0f && frames >= 1)
        appendFormat(out, " \naverage: %.1f fps\n", double(float(frames) / seconds));
}

} // namespace

// Rebuilds the text from empty. With the header only, it returns right after the header; with both
// parts and separators, a blank line comes between them.
std::string& Application::buildReportText(std::string& out, Application* application, bool header,
                                          bool performance, bool separators) {
    out.clear();
    if (header) {
        appendHeader(out, separators);
        if (!performance)
            return out;
        if (separators)
            out += " \n";
    }
    if (performance)
        appendPerformance(out, application ? application->reporter() : nullptr);
    return out;
}
