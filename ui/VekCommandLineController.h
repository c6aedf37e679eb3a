#pragma once

#include "core/object/VekObject.h"

#include <cstdint>
#include <string>

class VekCommandLine;
class VekCommandLineController;
class VekCommandLineOutput;

// A command's handler: a member of the controller's class (it may be virtual) that gets the
// parsed line and returns the answer. Pass a subclass's member through static_cast.
using VekCommandLineHandler = std::string (VekCommandLineController::*)(VekCommandLine* line);

// One entry of a command table; a table ends with an entry whose name is null.
struct VekCommandLineCommand {
    const char* name; // upper case: it is compared with the upper-cased command word
    VekCommandLineHandler handler;
};

// Interprets the lines typed into a console: parses each line, runs the handler the command
// word names in the subclass's table and prints the answer, or "Unknown command", to the output.
// The base has no table, so it refuses every line. The output is held weakly: once it has gone,
// commands still run but print nothing.
class VekCommandLineController : public VekObject {
public:
    VekCommandLineController() = default;
    ~VekCommandLineController() override;

    // Borrowed (static in the subclass); null in the base.
    virtual const VekCommandLineCommand* commandTable() const;
    // "Unknown command", then ": " and the command word as typed when the line has one.
    virtual void unknownCommandText(std::string& out, VekCommandLine* line);

    // Held weakly; null clears. An output that is not a VekObject cannot be held and clears too.
    void setOutput(VekCommandLineOutput* output);

    // Runs one line; source (the console that sent it) is not used. An empty line answers " ".
    // -1 for a null line or without a command table, else 0. A handler may drop the last
    // reference to this controller: it stays alive until the run is over.
    int32_t run(VekObject* source, const std::string* line);

private:
    // The command's answer, " " for a line without words.
    std::string answer(VekCommandLine* line, const VekCommandLineCommand* table);

    VekWeakHolder outputObject_;
    // Valid only while outputObject_ is alive: the same object seen through its output side.
    VekCommandLineOutput* output_ = nullptr;
};
