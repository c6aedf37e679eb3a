// The command-line parser: splitting, the template reader and writer, and validation.
#include "ui/VekCommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace VekCommandLineFlags;
using namespace VekCommandLineStatus;
using namespace VekCommandLineTemplateStatus;

namespace {

// An empty template builds to the placeholder given, so "(none)" marks a template with no options.
std::string templateText(const VekCommandLine& line) {
    std::string text;
    line.buildTemplate(text, "(none)");
    return text;
}

TEST(VekCommandLineTest, ParseSplitsAtSpacesOnly) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"  copy   a  b ", {"copy", "a", "b"}},
        {"", {}},
        {"     ", {}},
        {"a\tb c", {"a\tb", "c"}},
        {"\t", {"\t"}},
        {"caf\xc3\xa9  \xff", {"caf\xc3\xa9", "\xff"}},
        {"x", {"x"}},
    };
    VekCommandLine line;
    // parse returns the word count; only the space separates words, so tabs and bytes above 127
    // stay inside words, and words(1) holds the same words upper-cased.
    for (const Case& c : cases) {
        EXPECT_EQ(line.parse(c.line), int32_t(c.words.size())) << c.line;
        EXPECT_EQ(line.words(0), c.words) << c.line;
        EXPECT_EQ(line.words(1).size(), c.words.size()) << c.line;
    }
    // A null line clears the words left by the previous parse.
    EXPECT_EQ(line.parse(nullptr), 0);
    EXPECT_EQ(line.wordCount(), 0u);
}

TEST(VekCommandLineTest, WordsAreKeptAsTypedAndUpperCased) {
    VekCommandLine line;
    line.parse("dir Caf\xc3\xa9 ?");
    EXPECT_EQ(*line.word(1, 0), "Caf\xc3\xa9");
    // The C mapping leaves bytes above 127 alone.
    EXPECT_EQ(*line.word(1, 1), "CAF\xc3\xa9");
    // word(index, upper) gives null past the last word in either form.
    EXPECT_EQ(line.word(3, 0), nullptr);
    EXPECT_EQ(line.word(3, 1), nullptr);

    const std::string upper = "CAF\xc3\xa9";
    // The second argument picks the upper-cased or the as-typed words; the upper-cased name
    // matches word 1 only among the upper-cased ones.
    EXPECT_EQ(line.indexOfWord(&upper, 1), 1);
    EXPECT_EQ(line.indexOfWord(&upper, 0), -1);
    EXPECT_EQ(line.indexOfWord(nullptr, 1), -1);

    // A help request is exactly a command word and "?".
    EXPECT_EQ(line.isHelpRequest(), 0);
    // Surrounding spaces don't count: two words with "?" second is a help request, while "?" alone
    // or three words is not.
    line.parse(" dir  ? ");
    EXPECT_EQ(line.isHelpRequest(), 1);
    line.parse("?");
    EXPECT_EQ(line.isHelpRequest(), 0);
}

TEST(VekCommandLineTest, ValidateChecksTheWordsAgainstTheTemplate) {
    struct Case {
        const char* templ;
        const char* line;
        int32_t result;
        const char* error;
    };
    // Word 0 is the command and is never checked, so "LIST" and an empty line pass; numbers may be
    // signed decimals such as "-2.5" but "1.2.3" fails, and unknown words are reported
    // upper-cased.
    const Case cases[] = {
        {"COUNT/K/N, QUIET/S", "LIST COUNT 5 QUIET", Valid, ""},
        {"COUNT/K/N, QUIET/S", "list count 5 quiet", Valid, ""},
        {"COUNT/K/N, QUIET/S", "LIST COUNT", BadValue, "COUNT"},
        {"COUNT/K/N, QUIET/S", "LIST COUNT X", BadValue, "COUNT"},
        {"COUNT/K/N, QUIET/S", "LIST COUNT QUIET", BadValue, "COUNT"},
        {"COUNT/K/N, QUIET/S", "LIST COUNT -2.5", Valid, ""},
        {"COUNT/K/N, QUIET/S", "LIST COUNT 1.2.3", BadValue, "COUNT"},
        {"COUNT/K/N, QUIET/S", "LIST FOO", UnknownWord, "FOO"},
        {"COUNT/K/N, QUIET/S", "LIST COUNT 5 foo", UnknownWord, "FOO"},
        {"COUNT/K/N, QUIET/S", "LIST", Valid, ""},
        {"COUNT/K/N, QUIET/S", "", Valid, ""},
        // Required options are checked first, in template order, before any word.
        {"QUIET/S, FROM/A/K, TO/A/K", "COPY FOO", MissingRequired, "FROM"},
        {"QUIET/S, FROM/A/K, TO/A/K", "COPY FROM a", MissingRequired, "TO"},
        {"QUIET/S, FROM/A/K, TO/A/K", "", MissingRequired, "FROM"},
        {"QUIET/S, FROM/A/K, TO/A/K", "COPY to b from a quiet", Valid, ""},
        // A final switch must be the last word.
        {"ALL/S/F, QUIET/S", "LIST QUIET ALL", Valid, ""},
        {"ALL/S/F, QUIET/S", "LIST ALL QUIET", BadValue, "ALL"},
        // A final keyword needs its value as the last word.
        {"TO/K/F, QUIET/S", "COPY QUIET TO x", Valid, ""},
        {"TO/K/F, QUIET/S", "COPY TO x QUIET", BadValue, "TO"},
        {"TO/K/F, QUIET/S", "COPY TO", BadValue, "TO"},
        // With "/M" every remaining word is a value, so a final one is always last.
        {"TO/K/M/F, QUIET/S", "COPY TO a b QUIET", Valid, ""},
        {"TO/K/M, QUIET/S", "COPY QUIET TO a b c", Valid, ""},
        {"TO/K/M, QUIET/S", "COPY QUIET TO", BadValue, "TO"},
        {"SUM/K/N/M", "ADD SUM 1 -2 3.5", Valid, ""},
        {"SUM/K/N/M", "ADD SUM 1 x 3", BadValue, "SUM"},
        {"SUM/K/N/M", "ADD SUM 1 2 SUM", BadValue, "SUM"},
        // The empty template knows no words.
        {"", "LIST", Valid, ""},
        {"", "LIST FOO", UnknownWord, "FOO"},
    };
    for (const Case& c : cases) {
        VekCommandLine line;
        ASSERT_GE(line.readTemplate(c.templ), 0) << c.templ;
        line.parse(c.line);
        // Seeded with text so the test sees validate overwrite it, with an empty string when the
        // line is valid.
        std::string error = "stale";
        EXPECT_EQ(line.validate(&error), c.result) << c.templ << " | " << c.line;
        EXPECT_EQ(error, c.error) << c.templ << " | " << c.line;
        // A null error pointer is allowed and gives the same result.
        EXPECT_EQ(line.validate(nullptr), c.result) << c.templ << " | " << c.line;
    }
}

TEST(VekCommandLineTest, ReadingATemplateRefusesMalformedTextWhole) {
    struct Case {
        const char* text;
        int32_t result; // the option count, or a refusal
        const char* built;
    };
    const Case cases[] = {
        {"COUNT/K/N, QUIET/S", 2, "COUNT/K/N, QUIET/S"},
        {"NAME/A/K/S/N/M/F", 1, "NAME/A/K/S/N/M/F"},
        {"count/K, Caf\xc3\xa9", 2, "COUNT/K, CAF\xc3\xa9"},
        {"A/N/K", 1, "A/K/N"},
        {"  X/S ,Y  ", 2, "X/S, Y"},
        {"", 0, "(none)"},
        {"   ", 0, "(none)"},
        {"A,", Malformed, nullptr},
        {", A", Malformed, nullptr},
        {"A,,B", Malformed, nullptr},
        {"A, , B", Malformed, nullptr},
        {"/K", Malformed, nullptr},
        {"A/", Malformed, nullptr},
        {"A//K", Malformed, nullptr},
        {"A/k", Malformed, nullptr},
        {"A/X", Malformed, nullptr},
        {"A/KN", Malformed, nullptr},
        {"A B", Malformed, nullptr},
        {"A /K", Malformed, nullptr},
        {"A/K, a", RepeatedName, nullptr},
        {"A/K, B, A/S", RepeatedName, nullptr},
    };
    for (const Case& c : cases) {
        VekCommandLine line;
        ASSERT_EQ(line.readTemplate("KEEP/S"), 1);
        // A refused text leaves the previous template in place, which is why KEEP/S is read first;
        // an accepted one returns its option count, with names upper-cased and flags rebuilt in
        // the order A, K, S, N, M, F, so "A/N/K" builds as "A/K/N".
        EXPECT_EQ(line.readTemplate(c.text), c.result) << c.text;
        EXPECT_EQ(templateText(line), c.built ? c.built : "KEEP/S") << c.text;
        // What was built reads back to the same text.
        if (c.result > 0) {
            VekCommandLine again;
            again.readTemplate(c.built);
            EXPECT_EQ(templateText(again), c.built);
        }
    }
    VekCommandLine line;
    // A null text is refused as a bad argument rather than read as an empty template.
    EXPECT_EQ(line.readTemplate(nullptr), BadArgument);
}

TEST(VekCommandLineTest, AddOptionStoresUpperCaseNamesOnce) {
    VekCommandLine line;
    std::string text = "stale";
    // A null placeholder gives an empty string for an empty template, replacing what the string
    // held.
    line.buildTemplate(text, nullptr);
    EXPECT_EQ(text, "");

    // addOption returns the new option's index and stores the name upper-cased, so "Count" repeats
    // "count"; a flag value of 64 is refused, as is a name holding '/' or a space, and refusals
    // add nothing to the template.
    EXPECT_EQ(line.addOption("count", Keyword | Number), 0);
    EXPECT_EQ(line.addOption("QUIET", Switch), 1);
    EXPECT_EQ(line.addOption("Count", Switch), RepeatedName);
    EXPECT_EQ(line.addOption(nullptr, Switch), BadArgument);
    EXPECT_EQ(line.addOption("", Switch), BadArgument);
    EXPECT_EQ(line.addOption("BIG", 64), BadArgument);
    EXPECT_EQ(line.addOption("A/K", 0), Malformed);
    EXPECT_EQ(line.addOption("A B", 0), Malformed);
    EXPECT_EQ(templateText(line), "COUNT/K/N, QUIET/S");

    // Parsing a line leaves the template alone.
    line.parse("list Count 3");
    // The template still holds after parsing, so "list Count 3" validates.
    EXPECT_EQ(line.validate(nullptr), 0);
    EXPECT_EQ(templateText(line), "COUNT/K/N, QUIET/S");
}

TEST(VekCommandLineTest, AHugeLineIsSplitAndCheckedInOnePass) {
    // A hundred thousand values of one multiple option, then as many separate switches, a few
    // megabytes each: a walk that rescans the rest of the line per word would not finish.
    const int Words = 100000;
    std::string values = "ADD  SUM";
    std::string switches = "LIST";
    for (int i = 0; i < Words; ++i) {
        // Each value is a number such as "7919.25"; the largest product, 99999 * 7919, still fits
        // in an int.
        values += "   " + std::to_string(i * 7919) + ".25";
        switches += i % 2 ? " quiet" : "   QUIET";
    }
    // A trailing megabyte of spaces adds no word, so the count stays Words + 2 for ADD, SUM and
    // the values.
    values.append(size_t(1) << 20, ' ');

    VekCommandLine line;
    ASSERT_EQ(line.readTemplate("SUM/K/N/M, QUIET/S, TAB/S"), 3);
    EXPECT_EQ(line.parse(values.c_str()), Words + 2);
    EXPECT_EQ(line.validate(nullptr), Valid);
    // Turning the last space into 'x' adds one word, which is not a number, so the multiple option
    // SUM fails.
    values.back() = 'x';
    EXPECT_EQ(line.parse(values.c_str()), Words + 3);
    std::string error;
    EXPECT_EQ(line.validate(&error), BadValue);
    EXPECT_EQ(error, "SUM");

    // LIST and Words switches in alternating case; repeating a switch is still valid.
    EXPECT_EQ(line.parse(switches.c_str()), Words + 1);
    EXPECT_EQ(line.validate(nullptr), Valid);
    // The tab stays in the word, so "TAB\t" is unknown though TAB is an option.
    switches += " tab\t";
    EXPECT_EQ(line.parse(switches.c_str()), Words + 2);
    EXPECT_EQ(line.validate(&error), UnknownWord);
    EXPECT_EQ(error, "TAB\t");
}

} // namespace
