// Console command lines: the input is an argument template, a zero byte, then a typed line. The
// template is read and written back; the line is split and checked against it.
#include "FuzzSupport.h"
#include "ui/VekCommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzSupport::Split parts = FuzzSupport::splitAtZero(data, size);
    // The line is a C string: it ends at its first zero byte.
    const std::string templateText(parts.first);
    const std::string line(parts.second.substr(0, parts.second.find('\0')));
    VekCommandLine* command = new VekCommandLine();
    if (command->readTemplate(templateText.c_str()) >= 0) {
        std::string written;
        command->buildTemplate(written, "");
        // What was written reads back as the same template.
        if (command->readTemplate(written.c_str()) < 0)
            __builtin_trap();
    }
    command->parse(line.c_str());
    std::string error;
    command->validate(&error);
    command->isHelpRequest();
    vekRelease(command);
    return 0;
}
