/*
 * Maps key codes to printable names through one process-wide table that createNameTable fills and
 * destroyNameTable frees; nameOf and nameOfCode read it and answer null until it exists. The table
 * is a plain array indexed by code, so a lookup is one bounds check and one read, and codes the
 * builder never assigns stay null.
 */
#include "core/object/VekKey.h"

#include <new>

namespace {

// One slot per code from 0 to LastCode, so LastCode itself is a valid index.
constexpr int TableSize = VekKey::LastCode + 1;

// Owns the name array; names themselves are constant texts.
struct NameTable {
    const char* names[TableSize] = {};
};

NameTable* nameTable = nullptr;

void buildNameTable(NameTable& table) {
    static const char* const digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    static const char* const letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                          "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                          "S", "T", "U", "V", "W", "X", "Y", "Z"};
    static const char* const keypad[] = {"Keypad 0", "Keypad 1", "Keypad 2", "Keypad 3",
                                         "Keypad 4", "Keypad 5", "Keypad 6", "Keypad 7",
                                         "Keypad 8", "Keypad 9"};
    static const char* const functions[] = {"F1", "F2",  "F3",  "F4",  "F5",  "F6",  "F7", "F8",
                                            "F9", "F10", "F11", "F12", "F13", "F14", "F15"};
    // Letter names sit at the lowercase character codes, so 97 + 3 = 100 gets "D". Any code not
    // assigned below, such as 302, keeps its null from the zero-initialized array.
    const char** n = table.names;
    n[8] = "Backspace";
    n[9] = "Tab";
    n[13] = "Return";
    n[27] = "Esc";
    n[32] = " ";
    n[39] = "'";
    n[44] = ",";
    n[45] = "-";
    n[46] = ".";
    n[47] = "/";
    for (int i = 0; i < 10; ++i)
        n[48 + i] = digits[i];
    n[59] = ";";
    n[61] = "=";
    n[91] = "[";
    n[92] = "\\";
    n[93] = "]";
    n[96] = "`";
    for (int i = 0; i < 26; ++i)
        n[97 + i] = letters[i];
    n[127] = "Delete";
    for (int i = 0; i < 10; ++i)
        n[256 + i] = keypad[i];
    n[266] = ".";
    n[267] = "Keypad /";
    n[268] = "Keypad *";
    n[269] = "Keypad -";
    n[270] = "Keypad +";
    n[271] = "Keypad Enter";
    n[272] = "Keypad =";
    n[273] = "Up";
    n[274] = "Down";
    n[275] = "Right";
    n[276] = "Left";
    n[277] = "Insert";
    n[278] = "Home";
    n[279] = "End";
    n[280] = "PageUp";
    n[281] = "PageDown";
    for (int i = 0; i < 15; ++i)
        n[282 + i] = functions[i];
    n[300] = "NumLock";
    n[301] = "Caps Lock";
    n[303] = "Right Shift";
    n[304] = "Left Shift";
    n[305] = "Right Ctrl";
    n[306] = "Left Ctrl";
    n[307] = "Right Alt";
    n[308] = "Left Alt";
    n[309] = "Right Meta";
    n[310] = "Left Meta";
    n[320] = "Power";
    n[321] = "Euro";
    n[322] = "Undo";
}

} // namespace

const char* VekKey::nameOfCode() const {
    return nameOf(code_);
}

const char* VekKey::nameOf(uint32_t code) {
    if (!nameTable || code > LastCode)
        return nullptr;
    return nameTable->names[code];
}

void VekKey::createNameTable() {
    // The new table is built before the old one is freed, so a failed allocation leaves any
    // existing table in place and a second call just replaces it.
    auto* table = new (std::nothrow) NameTable;
    if (!table)
        return;
    buildNameTable(*table);
    delete nameTable;
    nameTable = table;
}

void VekKey::destroyNameTable() {
    delete nameTable;
    nameTable = nullptr;
}

bool VekKey::hasNameTable() {
    return nameTable != nullptr;
}
