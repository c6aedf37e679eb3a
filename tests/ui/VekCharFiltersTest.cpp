// The character filters against every kind of character an edit text can be given.
#include "core/text/VekCharCodec.h"
#include "core/text/VekCharFilter.h"
#include "core/text/VekStringU16.h"
#include "ui/VekCharFilterEMailAddress.h"
#include "ui/VekCharFilterFloatNumbers.h"
#include "ui/VekCharFilterNumbers.h"
#include "ui/VekCharFilterUnsignedFloatNumbers.h"
#include "ui/VekCharFilterUnsignedNumbers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Row {
    uint16_t character;
    // Expected answers of: base, numbers, unsigned numbers, float numbers, unsigned float
    // numbers, e-mail address.
    const char* expected;
};

// '0' and '9' bound the digits; '/' and ':' sit just outside them, '@' and '[' just outside the
// capitals, '`' and '{' just outside the small letters.
const Row Rows[] = {
    {'0', "111111"},    {'9', "111111"},    {'/', "100000"},    {':', "100000"},
    {'-', "110101"},    {'+', "100000"},    {'.', "100111"},    {',', "100000"},
    {'@', "100001"},    {'_', "100001"},    {' ', "100000"},    {'A', "100001"},
    {'Z', "100001"},    {'[', "100000"},    {'a', "100001"},    {'z', "100001"},
    {'`', "100000"},    {'{', "100000"},    {0, "100000"},      {'\t', "100000"},
    {'\n', "100000"},   {127, "100000"},    {128, "100000"},    {0x00e9, "100000"},
    {0x0130, "100000"}, {0x0230, "100000"}, {0xff10, "100000"}, {0xffff, "100000"},
};

TEST(VekCharFiltersTest, EachFilterAcceptsItsOwnAsciiSetOnly) {
    VekCharFilter base;
    VekCharFilterNumbers numbers;
    VekCharFilterUnsignedNumbers unsignedNumbers;
    VekCharFilterFloatNumbers floats;
    VekCharFilterUnsignedFloatNumbers unsignedFloats;
    VekCharFilterEMailAddress email;
    const VekCharFilter* filters[] = {&base,   &numbers,        &unsignedNumbers,
                                      &floats, &unsignedFloats, &email};
    for (const Row& row : Rows) {
        std::string answers;
        for (const VekCharFilter* filter : filters)
            answers += char('0' + filter->accepts(row.character));
        EXPECT_EQ(answers, row.expected) << "character " << row.character;
    }
}

TEST(VekCharFiltersTest, ATextKeepsOnlyWhatTheFilterAccepts) {
    // Through the base pointer, as an edit text holds its filter; several signs and points pass
    // since each character is judged alone.
    VekCharFilter* filter = new VekCharFilterFloatNumbers;
    VekStringU16 text("-1.5e+3 -.-\\u00e9", EscapeUnicode);
    EXPECT_EQ(text.filter(filter), 1);
    EXPECT_EQ(text.toString(0), "-1.53-.-");
    vekRelease(filter);
}

} // namespace
