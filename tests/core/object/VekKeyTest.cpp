/*
 * Checks the key record's defaults and its setter, and the shared name table that maps key codes
 * to names. nameOf returns names only while a table exists, and returns null again after
 * destroyNameTable.
 */
#include "core/object/VekKey.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(VekKeyTest, FreshRecordHasNoKey) {
    VekKey key;
    EXPECT_EQ(key.code(), 0xFFFFu);
    EXPECT_EQ(key.modifiers(), 0);
    EXPECT_EQ(key.character(), 0);
    EXPECT_EQ(key.nameOfCode(), nullptr);
    key.set(13, 0x0100, 13, 1);
    EXPECT_EQ(key.code(), 13u);
    EXPECT_EQ(key.modifiers(), 0x0100);
    EXPECT_EQ(key.repeat(), 1);
}

TEST(VekKeyTest, NameTableNamesTheKeysItKnows) {
    VekKey::createNameTable();
    VekKey::createNameTable(); // a second table replaces the first
    struct Case {
        uint32_t code;
        const char* name;
    } cases[] = {
        {8, "Backspace"},   {27, "Esc"},
        {32, " "},          {54, "6"},
        {92, "\\"},         {97, "A"},
        {122, "Z"},         {127, "Delete"},
        {266, "."},         {271, "Keypad Enter"},
        {282, "F1"},        {296, "F15"},
        {301, "Caps Lock"}, {310, "Left Meta"},
        {322, "Undo"},      {0, nullptr},
        {128, nullptr},     {297, nullptr},
        {302, nullptr},     {323, nullptr},
        {0xFFFF, nullptr},
    };
    for (const Case& c : cases) {
        const char* name = VekKey::nameOf(c.code);
        if (c.name)
            EXPECT_STREQ(name, c.name) << c.code;
        else
            EXPECT_EQ(name, nullptr) << c.code;
    }
    VekKey::destroyNameTable();
    EXPECT_EQ(VekKey::nameOf(97), nullptr);
}

} // namespace
