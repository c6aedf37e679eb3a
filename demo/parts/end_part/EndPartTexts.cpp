/*
 * Holds the end scroller's text as a fixed table of entries, each with a style, an alignment, a
 * fill kind and a printf-style text whose fill kind says which value goes into its conversions.
 * entries() hands out the whole table in order. format() writes one entry into the caller's
 * buffer, putting in the shown count, the butterfly count, the build date, the engine version, the
 * contact lines or the version. counterText() rewrites only the first entry's line for a new
 * count. Neither keeps state between calls: each result lives in the buffer the caller passed.
 */
#include "demo/parts/end_part/EndPartTexts.h"

#include "core/text/VekUtils.h"
#include "demo/show/BuildInfo.h"

#include <cstdio>
#include <string>

namespace EndPartTexts {

namespace {

// Separator text that several entries share; its leading newlines put blank lines above the
// dashes.
constexpr const char* Rule = "\n\n-   -  - - -- --- ------------ --- -- - -  -   -";

// The handles are made up for this show: neither names anyone.
constexpr Entry Entries[] = {
    {Style::Body, CentreTop, Fill::Counter,
     "You have been watching %d butterflies\nin demo called\n"},
    {Style::Title, CentreTop, Fill::None, "F L U T T E R I N E"},
    {Style::Body, CentreTop, Fill::BuildDate, "\nThis build was made on\n%s"},
    {Style::Body, CentreTop, Fill::None, "\n\n\ncode, engine, design, gfx 2D, gfx 3D, anim"},
    {Style::Handle, CentreTop, Fill::None, "XRQ"},
    {Style::Body, CentreTop, Fill::None, "\n\nmusic"},
    {Style::Handle, CentreTop, Fill::None, "ZMV"},
    {Style::Notice, CentreTop, Fill::None, "\n\nEvery butterfly in it was made of numbers."},
    {Style::Body, CentreTop, Fill::None, "\n\n\n-   -  - - -- --- ------------ --- -- - -  -   -"},
    {Style::Heading, LeftTop, Fill::None, "\n\n\nA few words from the programmer:"},
    {Style::Body, LeftTop, Fill::None, "\nThanks to everyone who keeps small demos alive."},
    {Style::Body, LeftTop, Fill::None,
     "\nThanks to the people behind the free libraries this show stands on."},
    {Style::Body, LeftTop, Fill::None,
     "\nThanks to the makers of SDL, cJSON, FreeType and Mesa,\n"
     "whose work lets one small program run on many machines."},
    {Style::Body, LeftTop, Fill::None,
     "\nThanks to everyone who watched the same butterflies\n"
     "over and over again and still said they liked them."},
    {Style::Body, LeftTop, Fill::None,
     "\nAnd thanks to you for watching to the very end.\n"
     "We hope you enjoyed the show\n"
     "as much as we enjoyed making it."},
    {Style::Body, CentreTop, Fill::None, Rule},
    {Style::Body, LeftTop, Fill::None,
     "\n\nZMV's music was never recorded:\nthe data generator renders it from its score."},
    {Style::Body, CentreTop, Fill::None, Rule},
    {Style::Small, LeftTop, Fill::None,
     "\n\n\nA few (un)interesting facts about the Flutterine..."},
    {Style::Small, LeftTop, Fill::ButterflyCount,
     "\n%d butterflies were involved in the creation of this production.\n"
     "No butterflies were harmed in the making of this demo."},
    {Style::Small, LeftTop, Fill::None,
     "\nIt was made on ordinary PCs running Linux.\n"
     "No graphics card was needed: every frame you saw\n"
     "can be drawn by Mesa's software rasteriser,\n"
     "which spreads its work over the processor's cores.\n"
     "The show is built to keep 60 frames a second\n"
     "at 1920 x 1080 that way."},
    {Style::Small, LeftTop, Fill::None,
     "\nEvery 3D model was built by code in the project's own data generator, not in a "
     "modelling tool."},
    {Style::Small, LeftTop, Fill::None,
     "\nThe textures and pictures were painted by the same generator,\n"
     "pixel by pixel, with letters rendered through FreeType\n"
     "from the DejaVu fonts; it also composes and renders the music."},
    {Style::Small, LeftTop, Fill::None,
     "\nThe code is C++20, built with CMake and GCC,\n"
     "tested with GoogleTest under the address and undefined-behaviour sanitizers\n"
     "and timed with Google Benchmark."},
    {Style::Small, LeftTop, Fill::None,
     "\nEveryday tools:\n"
     "git for every step of the work,\n"
     "clang-format for a tidy layout,\n"
     "ctest to run the tests,\n"
     "the sanitizers to find the mistakes,\n"
     "a private X server and a screenshot tool\n"
     "to look at the frames as a viewer sees them,\n"
     "SDL2 and SDL_mixer for the window and the sound,\n"
     "cJSON for every data file,\n"
     "and a text editor for everything else."},
    {Style::Small, LeftTop, Fill::EngineVersion,
     "\nThe Vekora Engine %s is the show's own small engine, written for it in C++20: "
     "reference-counted objects, tweens and time lines, cameras, textures, bitmap fonts, meshes, "
     "3D object trees and scenes, particle systems and a user-interface toolkit, on top of SDL2, "
     "OpenGL's fixed-function pipeline, GLU and cJSON."},
    {Style::Body, CentreTop, Fill::None, Rule},
    {Style::Body, CentreTop, Fill::Contact, "\n\nContact\n\n%s\n%s"},
    {Style::Body, CentreTop, Fill::None,
     "\n\n\nSee you in our next productions...\n\n\n"
     "-   -  - - -- --- ------------ --- -- - -  -   -"},
    {Style::Small, RightTop, Fill::Version, "\n\n\nver. %s (%s) "},
};

// Pins the table's length, so adding or removing an entry fails to compile until this count is
// changed with it.
static_assert(std::size(Entries) == 30);

// "Mmm dd yyyy" with the day's padding dropped: "Dec  5 2026" reads "Dec 5 2026".
std::string buildDate() {
    // Looks only at the first double space and removes one of its two characters. A date without
    // one, such as "Dec 15 2026", comes back unchanged.
    std::string date = BuildInfo::date();
    if (const size_t padding = date.find("  "); padding != std::string::npos)
        date.erase(padding, 1);
    return date;
}

} // namespace

// The table in display order; the span views static storage, so it never dangles.
std::span<const Entry> entries() {
    return Entries;
}

// Uses the first entry's text as the format, so that entry's single %d must stay first in the
// table.
const char* counterText(int32_t n, char* buffer, size_t size) {
    // With no buffer or no room, returns a static empty string rather than writing, so callers
    // must use the return value and not the buffer.
    if (!buffer || size == 0)
        return "";
    // snprintf cuts the text to size - 1 characters and always terminates it. The int32_t is cast
    // to int to match %d.
    std::snprintf(buffer, size, Entries[0].text, int(n));
    return buffer;
}

// Same buffer rules as counterText. Each fill kind passes exactly the arguments its entry's
// conversions ask for.
const char* format(const Entry& entry, int32_t shownCount, int32_t butterflyCount, char* buffer,
                   size_t size) {
    if (!buffer || size == 0)
        return "";
    switch (entry.fill) {
    case Fill::Counter:
        std::snprintf(buffer, size, entry.text, int(shownCount));
        break;
    case Fill::BuildDate:
        // The date comes from buildDate(), with the day's padding dropped; the temporary string
        // lives until the call ends.
        std::snprintf(buffer, size, entry.text, buildDate().c_str());
        break;
    case Fill::ButterflyCount:
        std::snprintf(buffer, size, entry.text, int(butterflyCount));
        break;
    case Fill::EngineVersion:
        std::snprintf(buffer, size, entry.text, VekUtils::engineVersion(true).c_str());
        break;
    case Fill::Contact:
        std::snprintf(buffer, size, entry.text, BuildInfo::Contact, BuildInfo::Web);
        break;
    case Fill::Version:
        // Unlike Fill::BuildDate, the date is taken as BuildInfo gives it, with any padding kept.
        std::snprintf(buffer, size, entry.text, VekUtils::applicationVersion(true).c_str(),
                      BuildInfo::date());
        break;
    case Fill::None:
        // Passes the text as an argument, not as the format, so a '%' in a plain entry is printed
        // as written.
        std::snprintf(buffer, size, "%s", entry.text);
        break;
    }
    return buffer;
}

} // namespace EndPartTexts
