/*
 * Runs one typed line: parses it into a fresh VekCommandLine, finds the table entry whose name
 * equals the upper-cased command word, calls its handler and prints the answer to the weakly held
 * output. A subclass supplies the table through commandTable; the base returns null, so run
 * refuses every line. output_ is set only when outputObject_ is set and cleared with it, and run
 * prints only while the weak holder still returns an object.
 */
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
    // The command word as typed, not upper-cased.
    const std::string* command = line ? line->word(0, 0) : nullptr;
    if (command) {
        out += ": ";
        out += *command;
    }
}

void VekCommandLineController::setOutput(VekCommandLineOutput* output) {
    // The weak holder needs the VekObject side; a null output or a failed set clears both fields,
    // so they stay empty together.
    auto* object = dynamic_cast<VekObject*>(output);
    if (!object || !outputObject_.set(object)) {
        outputObject_.clear();
        output_ = nullptr;
        return;
    }
    output_ = output;
}

std::string VekCommandLineController::answer(VekCommandLine* line,
                                             const VekCommandLineCommand* table) {
    // The upper-cased word lets "help" match a table entry named "HELP".
    const std::string* command = line->word(0, 1);
    if (!command)
        return std::string(1, ' ');
    const VekCommandLineCommand* entry = table;
    // A linear scan that stops at the entry with a null name, which ends the table.
    while (entry->name && *command != entry->name)
        ++entry;
    // Called through the member pointer, so a virtual handler dispatches to the subclass.
    if (entry->name)
        return (this->*entry->handler)(line);
    std::string text;
    unknownCommandText(text, line);
    return text;
}

int32_t VekCommandLineController::run(VekObject*, const std::string* line) {
    const VekCommandLineCommand* table = commandTable();
    if (!line || !table)
        return -1;
    // A handler may drop the last outside reference; this run still needs the object.
    retain();
    // The parsed line lives only for this run and is released after the answer.
    auto* parsed = new VekCommandLine;
    parsed->parse(line->c_str());
    const std::string text = answer(parsed, table);
    // An empty answer prints nothing, but the " " from a wordless line is printed.
    if (!text.empty() && outputObject_.get())
        output_->print(text.c_str(), EscapeUnicode);
    vekRelease(parsed);
    vekRelease(this);
    return 0;
}
