#pragma once

#include <cstdint>

// Modifier bits of a key record.
namespace VekKeyModifiers {
constexpr uint16_t LeftShift = 0x0001;
constexpr uint16_t RightShift = 0x0002;
constexpr uint16_t Control = 0x000C; // both bits are set together
constexpr uint16_t LeftAlt = 0x0010;
constexpr uint16_t RightAlt = 0x0020;
constexpr uint16_t LeftCommand = 0x0040;
constexpr uint16_t RightCommand = 0x0080;
constexpr uint16_t NumericPad = 0x0100;
constexpr uint16_t CapsLock = 0x0200;
} // namespace VekKeyModifiers

// Engine key codes the program itself tests.
namespace VekKeyCode {
constexpr uint32_t Backspace = 8;
constexpr uint32_t Tab = 9;
constexpr uint32_t Return = 13;
constexpr uint32_t Escape = 27;
constexpr uint32_t Space = 32;
constexpr uint32_t LetterF = 0x66;
constexpr uint32_t LetterQ = 0x71;
constexpr uint32_t LetterS = 0x73;
constexpr uint32_t Delete = 127;
constexpr uint32_t KeypadEnter = 271;
constexpr uint32_t Up = 273;
constexpr uint32_t Down = 274;
constexpr uint32_t Right = 275;
constexpr uint32_t Left = 276;
constexpr uint32_t Home = 278;
constexpr uint32_t End = 279;
constexpr uint32_t F11 = 292;
} // namespace VekKeyCode

// A key event as the engine sees it. Codes follow the SDL 1.2 key-symbol numbering (0 to 322).
class VekKey {
public:
    static constexpr uint32_t NoKey = 0xFFFF;
    static constexpr uint32_t LastCode = 322;

    VekKey() = default;

    void set(uint32_t code, uint16_t modifiers, uint16_t character, int8_t repeat) {
        code_ = code;
        modifiers_ = modifiers;
        character_ = character;
        repeat_ = repeat;
    }
    uint32_t code() const { return code_; }
    uint16_t modifiers() const { return modifiers_; }
    uint16_t character() const { return character_; }
    int8_t repeat() const { return repeat_; }

    // The printable name of the record's code; null without a name or without the table.
    const char* nameOfCode() const;
    static const char* nameOf(uint32_t code);

    // The process-wide name table, created by the application's start and freed by its stop.
    static void createNameTable();
    static void destroyNameTable();
    static bool hasNameTable();

private:
    uint32_t code_ = NoKey;
    uint16_t modifiers_ = 0;
    uint16_t character_ = 0;
    int8_t repeat_ = 0;
};
