#include "ui/VekCommandLineController.h"

#include "core/text/VekCharCodec.h"
#include "ui/VekCommandLine.h"
#include "ui/VekCommandLineOutput.h"

VekCommandLineController::~VekCommandLineController() = default;

const VekCommandLineCommand* VekCommandLineController::commandTable() const {
    return nullptr;
}

void VekCommandLineController::unknownCommandText(std::string& out, VekCommandLine* line) {
    out = "Unknown command";
    const std::string* command = line ? line->word(0, 0) : nullptr;
    if (command) {
        out += ": ";
        out += *command;
    }
}

void VekCommandLineController::setOutput(VekCommandLineOutput* output) {
    auto* object = dynamic_cast<VekObject*>(output);
    if (!object || !outputObject_.set(object)) {
        outputObject_.clear();
        output_ = nullptr;
        return;
    }
    output_ = output;
}

int32_t VekCommandLineController::run(VekObject*, const std::string* line) {
    const VekCommandLineCommand* table = commandTable();
    if (!line || !table)
        return -1;
    retain();
    auto* parsed = new VekCommandLine;
    std::string answer;
    if (parsed->parse(line->c_str()) == 0) {
        answer = " ";
    } else {
        const std::string& command = *parsed->word(0, 1);
        const VekCommandLineCommand* entry = table;
        while (entry->name && command != entry->name)
            ++entry;
        if (entry->name)
            answer = (this->*entry->handler)(parsed);
        else
            unknownCommandText(answer, parsed);
    }
    if (!answer.empty() && outputObject_.get())
        output_->print(answer.c_str(), EscapeUnicode);
    vekRelease(parsed);
    vekRelease(this);
    return 0;
}
