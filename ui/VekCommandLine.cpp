/*
 * Splits a typed line into words, keeps an upper-cased copy of each, and checks those words
 * against a template of named options with flag letters. parse fills words_ and upperWords_;
 * addOption and readTemplate fill options_, which buildTemplate writes back as text in the form
 * readTemplate reads. validate reads only upperWords_ and options_, so its answer depends on the
 * last parse and the current template together. The helpers in the unnamed namespace read one
 * template item at a time, and FlagLetters ties each letter to its bit.
 */
#include "ui/VekCommandLine.h"

#include "core/math/VekMath.h"
#include "core/text/VekUtils.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <unordered_set>

namespace {

// Flag letters in the order the template text writes them, bit i for letter i.
constexpr char FlagLetters[] = "AKSNMF";

// A name ends at the string's end, a space, a comma or a slash; readItem and addOption both use
// this set.
bool endsName(char c) {
    return c == '\0' || c == ' ' || c == ',' || c == '/';
}

const char* skipSpaces(const char* p) {
    while (*p == ' ')
        ++p;
    return p;
}

// Reads one item, "NAME/K/N", at p; on success p is left after it.
bool readItem(const char*& p, VekCommandLineOption& option) {
    const char* start = p;
    while (!endsName(*p))
        ++p;
    // An empty name, as in a leading ',' or '/', fails the item.
    if (p == start)
        return false;
    option.name = VekUtils::toUpperCopy(std::string(start, size_t(p - start)));
    option.flags = 0;
    while (*p == '/') {
        // A flag is '/', one of the six letters, then a name end; p[1] is tested first because
        // strchr would also find the terminator. "COUNT/K/N" sets bit 1, then bit 3: flags 10.
        const char* letter = p[1] ? std::strchr(FlagLetters, p[1]) : nullptr;
        // "/KN" fails because the character after 'K' is 'N', not a name end.
        if (!letter || !endsName(p[2]))
            return false;
        // The letter's position is its bit, so A=1, K=2, S=4, N=8, M=16 and F=32 match
        // VekCommandLineFlags.
        option.flags |= uint8_t(1u << (letter - FlagLetters));
        p += 2;
    }
    return true;
}

} // namespace

VekCommandLine::~VekCommandLine() = default;

// Splits in one pass without touching the line or any hidden tokenizer state.
int32_t VekCommandLine::parse(const char* line) {
    // Both lists are cleared first, so a null line leaves no words from the previous parse.
    words_.clear();
    upperWords_.clear();
    if (!line)
        return 0;
    // Spaces between words are skipped one at a time: "  copy a  b" gives "copy", "a" and "b".
    for (const char* p = line; *p;) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        const char* start = p;
        while (*p && *p != ' ')
            ++p;
        words_.emplace_back(start, size_t(p - start));
    }
    // upperWords_ matches words_ index for index.
    upperWords_.reserve(words_.size());
    for (const std::string& word : words_)
        upperWords_.push_back(VekUtils::toUpperCopy(word));
    // The count is clamped so the int32 result cannot wrap.
    return int32_t(std::min<size_t>(words_.size(), INT32_MAX));
}

const std::string* VekCommandLine::word(uint32_t index, uint32_t upper) const {
    const std::vector<std::string>& list = words(upper);
    // Out of range gives null; the pointer is valid until the next parse clears the list.
    return index < list.size() ? &list[index] : nullptr;
}

int32_t VekCommandLine::indexOfWord(const std::string* name, uint32_t upper) const {
    if (!name)
        return -1;
    const std::vector<std::string>& list = words(upper);
    const auto found = std::find(list.begin(), list.end(), *name);
    return found == list.end() ? -1 : int32_t(found - list.begin());
}

uint8_t VekCommandLine::isHelpRequest() const {
    // "dir ?" is a help request; "dir ? x" is not.
    return words_.size() == 2 && words_[1] == "?" ? 1 : 0;
}

int32_t VekCommandLine::addOption(const char* name, uint8_t flags) {
    // Flags with any bit above All, such as 64, are refused.
    if (!name || !*name || (flags & ~VekCommandLineFlags::All))
        return VekCommandLineTemplateStatus::BadArgument;
    const char* end = name;
    // The whole name must be free of name ends: "A B" stops at the space and is Malformed.
    while (!endsName(*end))
        ++end;
    if (*end)
        return VekCommandLineTemplateStatus::Malformed;
    std::string upper = VekUtils::toUpperCopy(name);
    // The duplicate test runs on the upper-cased name, so "count" repeats "COUNT".
    if (findOption(upper) >= 0)
        return VekCommandLineTemplateStatus::RepeatedName;
    options_.push_back({std::move(upper), flags});
    return int32_t(options_.size() - 1);
}

int32_t VekCommandLine::readTemplate(const char* text) {
    if (!text)
        return VekCommandLineTemplateStatus::BadArgument;
    // Items collect into a local list and name set, so any failure returns before options_
    // changes.
    std::vector<VekCommandLineOption> read;
    std::unordered_set<std::string> names;
    const char* p = skipSpaces(text);
    while (*p) {
        VekCommandLineOption option;
        if (!readItem(p, option))
            return VekCommandLineTemplateStatus::Malformed;
        if (!names.insert(option.name).second)
            return VekCommandLineTemplateStatus::RepeatedName;
        read.push_back(std::move(option));
        p = skipSpaces(p);
        // After an item only a comma or the end may follow: "A B" leaves 'B' there and is
        // Malformed.
        if (*p == ',') {
            p = skipSpaces(p + 1);
            // A comma promises another item.
            if (!*p)
                return VekCommandLineTemplateStatus::Malformed;
        } else if (*p) {
            return VekCommandLineTemplateStatus::Malformed;
        }
    }
    options_ = std::move(read);
    return int32_t(options_.size());
}

void VekCommandLine::buildTemplate(std::string& out, const char* textWhenEmpty) const {
    out.clear();
    if (options_.empty()) {
        if (textWhenEmpty)
            out = textWhenEmpty;
        return;
    }
    for (const VekCommandLineOption& option : options_) {
        // A separator goes before every option except the first.
        if (&option != &options_.front())
            out += ", ";
        out += option.name;
        // Letters are written in bit order, so "X/N/K" reads back as "X/K/N".
        for (int bit = 0; FlagLetters[bit]; ++bit) {
            if (option.flags & (1u << bit)) {
                out += '/';
                out += FlagLetters[bit];
            }
        }
    }
}

int32_t VekCommandLine::findOption(const std::string& upperName) const {
    for (size_t i = 0; i < options_.size(); ++i) {
        if (options_[i].name == upperName)
            return int32_t(i);
    }
    return -1;
}

int32_t VekCommandLine::validate(std::string* errorOut) const {
    using namespace VekCommandLineFlags;
    auto fail = [errorOut](const std::string& text, int32_t status) {
        if (errorOut)
            *errorOut = text;
        return status;
    };
    // Required names are checked before any word is walked.
    for (const VekCommandLineOption& option : options_) {
        // The search covers all words, so a required name passes even as the command word or as a
        // keyword's value.
        if ((option.flags & Required) &&
            std::find(upperWords_.begin(), upperWords_.end(), option.name) == upperWords_.end())
            return fail(option.name, VekCommandLineStatus::MissingRequired);
    }
    const size_t count = upperWords_.size();
    // Starts after the command word; each step consumes an option name and, for a keyword, its
    // values.
    for (size_t i = 1; i < count;) {
        const std::string& word = upperWords_[i];
        const int32_t found = findOption(word);
        // A word in option position must name an option; only a keyword's values are skipped over.
        if (found < 0)
            return fail(word, VekCommandLineStatus::UnknownWord);
        const uint8_t flags = options_[size_t(found)].flags;
        const bool isLast = i + 1 == count;
        // A name without Keyword takes no value; with Final it must be the last word.
        if (!(flags & Keyword)) {
            if ((flags & Final) && !isLast)
                return fail(word, VekCommandLineStatus::BadValue);
            ++i;
            continue;
        }
        // A keyword needs a value, so as the last word it is a BadValue.
        if (isLast)
            return fail(word, VekCommandLineStatus::BadValue);
        // A Final single keyword must end the line right after its value: with OUT/K/F, "cmd OUT
        // x" has i=1 and count=3, so i+2 equals count and passes; one more word fails.
        if ((flags & Final) && !(flags & Multiple) && i + 2 != count)
            return fail(word, VekCommandLineStatus::BadValue);
        // A multiple option takes every remaining word as a value.
        const size_t valuesEnd = (flags & Multiple) ? count : i + 2;
        if (flags & Number) {
            for (size_t v = i + 1; v < valuesEnd; ++v) {
                // Every consumed value is tested, upper-cased; "cmd COUNT 5" passes with
                // COUNT/K/N.
                if (!VekMath::isFloatString(upperWords_[v].c_str()))
                    return fail(word, VekCommandLineStatus::BadValue);
            }
        }
        // Jumps past the option and all its values.
        i = valuesEnd;
    }
    // Success also sets errorOut to the empty text.
    return fail(std::string(), VekCommandLineStatus::Valid);
}
