#pragma once

#include <cstdint>

// Where a command-line controller prints its answers: the console view implements it beside its
// view base. The implementer must also be a VekObject, since the controller holds it weakly.
class VekCommandLineOutput {
public:
    virtual ~VekCommandLineOutput() = default;
    // Appends the text as an output line; entityFlags are VekTextEscapes to decode.
    virtual void print(const char* text, uint32_t entityFlags) = 0;
};
