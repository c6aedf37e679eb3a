/*
 * Builds and owns the single shared preferences object and fills it with defaults, some of them
 * taken from the workbench screen mode. create makes a new instance, and instance makes one on
 * first use. destroyInstance drops it, so the next instance() call builds a fresh one. The
 * constructor runs setDefaults. parseCommandLine only looks for the help options and prints the
 * usage through printHelp.
 */
#include "demo/AppPreferences.h"

#include "app/VekDisplay.h"
#include "core/VekUtils.h"

#include <cctype>
#include <cstdio>
#include <new>

AppPreferences::AppPreferences() {
    setDefaults();
}

AppPreferences* AppPreferences::create() {
    // nothrow new gives null on failure. That null is stored and returned, so instance() tries
    // again on its next call.
    sharedInstance_ = new (std::nothrow) AppPreferences;
    return sharedInstance_;
}

AppPreferences* AppPreferences::instance() {
    if (!sharedInstance_)
        create();
    return sharedInstance_;
}

void AppPreferences::destroyInstance() {
    AppPreferences* old = sharedInstance_;
    // The pointer is cleared before the release, so instance() never hands out the object being
    // released.
    sharedInstance_ = nullptr;
    vekRelease(old);
}

void AppPreferences::setDefaults() {
    VekScreenMode workbench;
    // A return of 0 means workbench was filled in; any other value takes the fixed fallback below.
    bool known = VekDisplay::workbenchScreenMode(&workbench) == 0;
    firstAppStart_ = 1;
    sound_ = 1;
    loopedEndScroller_ = 1;
    launcher_ = 1;
    sfxVolume_ = 100;
    musicVolume_ = 100;
    languageCode_ = "en";
    lastAppVersion_ = VekUtils::applicationVersion(true);
    fullscreen_ = 1;
    fpsCounter_ = 0;
    report_ = 1;
    if (!known) {
        // With no workbench mode, the depth is 32 and the mode id is 0.
        screenMode_.set(800, 450, 32, 0);
        windowSize_.set(400, 225);
        return;
    }
    // A known mode with a zero side still passes on its depth and mode id below, but its size
    // falls back to 800 x 450.
    if (workbench.width() == 0 || workbench.height() == 0) {
        screenMode_.setSize(800, 450);
        windowSize_.set(400, 225);
    } else {
        screenMode_.setSize(workbench.width(), workbench.height());
        // The window is half the screen width, at 16:9. A 1920 x 1080 workbench gives 960 x 540.
        int32_t halfWidth = workbench.width() / 2;
        windowSize_.set(uint16_t(halfWidth), uint16_t(int32_t(float(halfWidth) / 1.7777778f)));
    }
    // Depths of 8 or less are replaced by 32.
    screenMode_.setDepth(workbench.depth() > 8 ? workbench.depth() : 32);
    screenMode_.setModeId(workbench.modeId());
}

int32_t AppPreferences::parseCommandLine(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        // Matching uses lower-cased copies, so "-HELP" and "-Help" also match. Other arguments are
        // ignored, and the result is then 0.
        std::string lower = argument;
        for (char& c : lower)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        if (lower == "-help" || lower == "-h" || lower == "?") {
            printHelp();
            return 1;
        }
    }
    return 0;
}

void AppPreferences::printHelp() {
    std::string version = VekUtils::applicationVersion(true);
    // The version comes from applicationVersion, so it follows whatever joinVersion builds there.
    std::printf("%s ver. %s (Sep 14 2023)\n%s\ncontact: %s\n%s\n\n", "Flutterine", version.c_str(),
                "A demo by Vekora.", "vekora@example.org", "https://example.org/vekora");
    static const char* const lines[] = {
        "Application parameters: ",
        "-help, -h - this help",
        "-config <preferences_file_path> - load preferences file from specified filepath",
        "-width <value> - width of screen or window",
        "-height <value> - height of screen or window",
        "-depth <value> - depth of screen",
        "-screenmodeid <value> - screen mode id",
        "-fullscreen, -screen - start application on fullscreen",
        "-window - start application on window",
        "-language <language_symbol> - set text language (e.g.: en, pl)",
    };
    for (const char* line : lines)
        std::printf("%s\n", line);
    // The range printed here, 0 to 100, is the stored percentage that the volume getters turn into
    // 0.0 to 1.0.
    std::printf("-sfxvolume <value> - volume level of sound effects (value from %d to %d)\n", 0,
                100);
    std::printf("-musicvolume <value> - volume level of music (value from %d to %d)\n", 0, 100);
    static const char* const moreLines[] = {
        "-sound <value> - 0 = disabled, 1 = play from memory, 2 = stream from a file",
        "-launcher <value> - 0 = disable, 1 = enable lanuncher with the application options",
        "-noloopedendscroller, -noloop - disable looped endscroller",
        "-fps, -fpscounter - enable counter of frames per second",
        "-report - enable report at the end of demo",
    };
    for (const char* line : moreLines)
        std::printf("%s\n", line);
    std::printf("\n");
    // The flush writes the text out even if the program ends right after.
    std::fflush(stdout);
}
