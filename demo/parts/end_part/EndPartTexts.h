#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The end scroller's text column, top to bottom: each entry a label's style, alignment and
// text. Some texts are formats the part fills in as it builds the column (the counter, the
// butterfly count, the engine version, the contact lines, the version and build date); the
// picture goes after the third label.
namespace EndPartTexts {

// The six text styles of the column, by use.
enum class Style : uint8_t { Small, Body, Heading, Notice, Handle, Title };
constexpr size_t StyleCount = 6;

// How an entry's text is completed.
enum class Fill : uint8_t {
    // Used as it stands.
    None,
    // The counter line: the shown count (%d).
    Counter,
    // The build date (%s), a day below 10 without its padding.
    BuildDate,
    // The butterfly count (%d).
    ButterflyCount,
    // The engine's version (%s).
    EngineVersion,
    // The contact address and web page (%s, %s).
    Contact,
    // The program's version and the build date (%s, %s).
    Version,
};

// Label alignment bytes: centred, left or right, each at the top.
constexpr uint8_t CentreTop = 12;
constexpr uint8_t LeftTop = 9;
constexpr uint8_t RightTop = 10;

struct Entry {
    Style style;
    uint8_t alignment;
    Fill fill;
    const char* text;
};

// The thirty labels in order.
std::span<const Entry> entries();
// The picture follows the label of this index (0-based).
constexpr size_t PictureAfter = 2;
// Formatted texts are cut to fit this buffer size (terminator included).
constexpr size_t BufferSize = 1024;
// The counter line's buffer size (terminator included).
constexpr size_t CounterBufferSize = 255;

// The one-line key hint across the top of the screen.
constexpr const char* KeyHint =
    "LMB/SPACE - pause/resume scroll    F11 - toggle fullscreen    ESC/RETURN - exit";

// The counter line for n into the buffer (cut to fit); returns the buffer.
const char* counterText(int32_t n, char* buffer, size_t size);
// An entry's text completed into the buffer (cut to fit): the counter with shownCount, the
// facts with butterflyCount, the others with the build's, engine's and program's own texts.
const char* format(const Entry& entry, int32_t shownCount, int32_t butterflyCount, char* buffer,
                   size_t size);

} // namespace EndPartTexts
