#pragma once

#include "core/object/VekObject.h"

#include <cstdint>
#include <string>
#include <vector>

// Template flags of a command-line option, written "/A", "/K", "/S", "/N", "/M", "/F".
namespace VekCommandLineFlags {
constexpr uint8_t Required = 1;  // the name must appear among the words
constexpr uint8_t Keyword = 2;   // the word after the name is its value
constexpr uint8_t Switch = 4;    // a name without a value
constexpr uint8_t Number = 8;    // the value must be a number
constexpr uint8_t Multiple = 16; // with Keyword: every remaining word is a value
constexpr uint8_t Final = 32;    // nothing may follow the option (or its value)
constexpr uint8_t All = 63;
} // namespace VekCommandLineFlags

// Results of VekCommandLine::validate.
namespace VekCommandLineStatus {
constexpr int32_t Valid = 0;
constexpr int32_t MissingRequired = -1;
constexpr int32_t UnknownWord = -2;
constexpr int32_t BadValue = -3;
} // namespace VekCommandLineStatus

// Results of VekCommandLine::addOption and VekCommandLine::readTemplate.
namespace VekCommandLineTemplateStatus {
constexpr int32_t BadArgument = -1; // null text, an empty name or flags outside the six
constexpr int32_t Malformed = -2;   // an empty item or name, or an unknown flag letter
constexpr int32_t RepeatedName = -3;
} // namespace VekCommandLineTemplateStatus

// One option of a template: an upper-case name and its template flags.
struct VekCommandLineOption {
    std::string name;
    uint8_t flags = 0;
};

// One typed command line split into words, checked against an argument template. The words are
// kept as typed and upper-cased; the first is the command word. Options are matched against the
// upper-cased words, so their names are stored upper case. Parsing leaves the template alone.
// Every step is linear in the line.
class VekCommandLine : public VekObject {
public:
    VekCommandLine() = default;
    ~VekCommandLine() override;

    // Splits the line at spaces (runs of spaces count as one; tabs and every other byte belong to
    // the words). Returns the number of words: 0 for a null, empty or all-space line.
    int32_t parse(const char* line);

    uint32_t wordCount() const { return uint32_t(words_.size()); }
    // The words as typed (upper 0) or upper-cased (upper non-zero).
    const std::vector<std::string>& words(uint32_t upper) const {
        return upper ? upperWords_ : words_;
    }
    // Borrowed (the line holds it until the next parse); null past the last word.
    const std::string* word(uint32_t index, uint32_t upper) const;
    // The first word of the chosen list equal to name (case-sensitive); -1 when none or for null.
    int32_t indexOfWord(const std::string* name, uint32_t upper) const;
    // 1 when the line is exactly a command word and "?".
    uint8_t isHelpRequest() const;

    // Adds an option; the name is stored upper case. Returns its index, BadArgument for a null or
    // empty name or flags beyond the six, Malformed for a name holding a space, ',' or '/' (it
    // could never be matched or read back), RepeatedName when the name is already there.
    int32_t addOption(const char* name, uint8_t flags);
    // Replaces the template with the one the text describes, in the form buildTemplate writes:
    // "COUNT/K/N, QUIET/S". Spaces around items are skipped; names are stored upper case; flag
    // letters are the six capitals. The empty text is the empty template. Returns the number of
    // options; a null text (BadArgument), an empty item, name or flag, an unknown flag letter
    // (Malformed) or a repeated name (RepeatedName) refuse the whole text and keep the template.
    int32_t readTemplate(const char* text);
    // The template as text: each option's name and flags, joined by ", ". With no options the
    // text is textWhenEmpty (null gives an empty text).
    void buildTemplate(std::string& out, const char* textWhenEmpty) const;

    // Checks the words after the command word against the template; a VekCommandLineStatus.
    // errorOut (may be null) gets the missing option's name or the offending word, else "".
    int32_t validate(std::string* errorOut) const;

private:
    int32_t findOption(const std::string& upperName) const;

    std::vector<std::string> words_;
    std::vector<std::string> upperWords_;
    std::vector<VekCommandLineOption> options_;
};
