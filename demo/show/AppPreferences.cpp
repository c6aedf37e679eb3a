/*
 * Keeps the application's settings in one shared instance and moves them between the command line,
 * a JSON preferences file and the rest of the program. Construction applies defaults, partly taken
 * from the desktop's screen mode, then reloads the file. When the file cannot be loaded, the
 * defaults stay and the preferences are made read-only. Command-line options are applied after any
 * -config files, so they win over the files' values. Each setter stores a value only when it
 * differs from the current one, and then marks the preferences modified.
 */
#include "demo/show/AppPreferences.h"

#include "app/VekDisplay.h"
#include "core/io/VekFileHelpers.h"
#include "core/io/VekFileSystem.h"
#include "core/text/VekStringManager.h"
#include "core/text/VekUtils.h"
#include "demo/show/BuildInfo.h"
#include "demo/show/ShowRatio.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>

namespace {

constexpr const char* FileBaseName = "vekora_flutterine";

// A decimal number as atoi reads it (leading digits, 0 without), without atoi's undefined
// overflow: held within the range of a 32-bit number, signed or not.
int64_t parseNumber(const std::string& text) {
    // strtoll reads an optional sign and leading digits, and gives 0 when there are none. "42px"
    // reads 42, "abc" reads 0, "5000000000" is held at 4294967295 and "-5000000000" at INT32_MIN.
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value < INT32_MIN)
        return INT32_MIN;
    if (value > int64_t(UINT32_MAX))
        return int64_t(UINT32_MAX);
    return value;
}

int32_t asInt(int64_t value) {
    // Caps values that parseNumber lets through above INT32_MAX: 4294967295 becomes 2147483647 for
    // sizes, volumes and flags.
    return value > INT32_MAX ? INT32_MAX : int32_t(value);
}

bool addBool(cJSON* object, const char* key, uint8_t value) {
    return cJSON_AddBoolToObject(object, key, value ? 1 : 0) != nullptr;
}

bool addSize(cJSON* object, const char* key, const VekSize2US& size) {
    cJSON* array = cJSON_AddArrayToObject(object, key);
    if (!array)
        return false;
    cJSON* width = cJSON_CreateNumber(double(size.width()));
    cJSON* height = cJSON_CreateNumber(double(size.height()));
    // An item that was not added is deleted here, since only items in the array are freed with the
    // document. The caller deletes the whole root on a false result.
    bool added = width && cJSON_AddItemToArray(array, width);
    if (!added)
        cJSON_Delete(width);
    bool both = added && height && cJSON_AddItemToArray(array, height);
    if (!both)
        cJSON_Delete(height);
    return both;
}

// A mode id is written as an unsigned 32-bit number; it reads back whole, so "none"
// (4294967295) stays none. Negative numbers keep their 32-bit pattern, larger ones are none.
// Earlier builds stored 0 when no mode was chosen; no mode has that id (it would be 0 x 0), so it
// reads as none rather than as a stored mode the display does not know.
uint32_t modeIdOf(const cJSON* item) {
    double value = item->valuedouble;
    // A stored 0 reads as none.
    if (value == 0.0)
        return VekScreenMode::noModeId;
    if (value >= 0.0 && value <= 4294967295.0)
        return uint32_t(value);
    if (value > 4294967295.0)
        return VekScreenMode::noModeId;
    // For a negative value, cJSON's valueint gives the 32-bit pattern: -1 reads as 4294967295,
    // which is none, and -2 reads as 4294967294.
    return uint32_t(item->valueint);
}

} // namespace

AppPreferences* AppPreferences::create() {
    sharedInstance_ = nullptr;
    std::string path = VekFileSystem::joinPath(
        "vpf", {VekFileSystem::preferencesDirectory().c_str(), FileBaseName});
    // With std::nothrow a failed allocation leaves sharedInstance_ null, and create returns null.
    sharedInstance_ = new (std::nothrow) AppPreferences(path.c_str());
    return sharedInstance_;
}

AppPreferences* AppPreferences::instance() {
    // Created on first use. Later calls return the same object until destroyInstance.
    if (!sharedInstance_)
        create();
    return sharedInstance_;
}

void AppPreferences::destroyInstance() {
    AppPreferences* old = sharedInstance_;
    // Cleared before the release, so a later instance() builds a new object rather than returning
    // the released one.
    sharedInstance_ = nullptr;
    vekRelease(old);
}

AppPreferences::AppPreferences(const char* path) : VekPreferences(path) {
    // Defaults come first, so anything reload does not set keeps a default value.
    setDefaults();
    const int32_t status = reload();
    if (status == 0)
        return;
    // No file is a first start. A file that is there but does not load stays untouched (the
    // defaults come read-only), and the user learns why the settings are gone.
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be checked counts as absent and
    // prints nothing.
    if (path && *path && std::filesystem::exists(path, error))
        std::fprintf(stderr,
                     "flutterine: could not load the preferences file \"%s\" (%d); using the "
                     "defaults and leaving the file as it is\n",
                     path, int(status));
    useDefaultsForFirstStart();
}

AppPreferences::~AppPreferences() = default;

void AppPreferences::useDefaultsForFirstStart() {
    // setDefaults resets readOnly_ to 0, so read-only has to be set after it.
    setDefaults();
    setFirstAppStart(1);
    setReadOnly(1);
}

std::string AppPreferences::fileBaseName() const {
    return FileBaseName;
}

void AppPreferences::setDefaults() {
    VekPreferences::setDefaults();
    readOnly_ = 0;
    VekScreenMode workbench;
    // The display is asked first, but its answer is read only after the common defaults are set.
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
    // Mode ids here are never 0, so the query's failure (no display to ask) leaves no id: a
    // full-screen start then takes the desktop's mode rather than an id nobody knows.
    if (!known) {
        screenMode_.set(800, 450, 32, VekScreenMode::noModeId);
        windowSize_.set(400, 225);
        return;
    }
    // A display that answers with a zero width or height gets the same sizes as no display, but
    // keeps its depth and mode id.
    if (workbench.width() == 0 || workbench.height() == 0) {
        screenMode_.setSize(800, 450);
        windowSize_.set(400, 225);
    } else {
        screenMode_.setSize(workbench.width(), workbench.height());
        int32_t halfWidth = workbench.width() / 2;
        // Half the desktop width, and that width over ShowAspect: a 1920-wide desktop gives a
        // window 960 wide and 960 / ShowAspect high.
        windowSize_.set(uint16_t(halfWidth), uint16_t(int32_t(float(halfWidth) / ShowAspect)));
    }
    // A depth of 8 bits or less falls back to 32.
    screenMode_.setDepth(workbench.depth() > 8 ? workbench.depth() : 32);
    screenMode_.setModeId(workbench.modeId());
}

void AppPreferences::loadConfigFiles(const std::vector<std::string>& arguments) {
    // The bound i + 1 < size keeps a trailing -config, which has no path, from being read.
    for (size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (VekUtils::toLowerCopy(arguments[i]) != "-config")
            continue;
        // The ++i steps past the path, so this pass goes on after it.
        const std::string& file = arguments[++i];
        // Keep the new path only when its file is a preferences document: a later save must
        // not overwrite a file that was never ours.
        std::string previous = path_;
        bool hadPath = hasPath_;
        setPath(file.c_str());
        int32_t status = reload();
        if (status != 0) {
            // Puts back the old path, or none when there was none, so a later save goes where it
            // went before.
            setPath(hadPath ? previous.c_str() : nullptr);
            std::fprintf(stderr,
                         "flutterine: could not load the preferences file \"%s\" (%d); keeping "
                         "\"%s\"\n",
                         file.c_str(), int(status), hadPath ? previous.c_str() : "");
        }
    }
}

bool AppPreferences::asksForHelp(const std::vector<std::string>& arguments) {
    // Looks at every argument, in any case, so "-HELP" anywhere on the line also counts.
    return std::any_of(arguments.begin(), arguments.end(), [](const std::string& argument) {
        const std::string option = VekUtils::toLowerCopy(argument);
        return option == "-help" || option == "-h" || option == "?";
    });
}

int32_t AppPreferences::parseCommandLine(const std::vector<std::string>& arguments) {
    // Help is checked before anything else and returns 1, without loading a file or applying any
    // option.
    if (asksForHelp(arguments)) {
        printHelp();
        return 1;
    }
    // Config files are loaded before the options below, so an option wins over a file value
    // wherever it stands on the line.
    loadConfigFiles(arguments);

    int32_t width = 0;
    int32_t height = 0;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string option = VekUtils::toLowerCopy(arguments[i]);
        if (option == "-fullscreen" || option == "-screen") {
            setFullscreen(1);
        } else if (option == "-window") {
            setFullscreen(0);
        } else if (option == "-noloopedendscroller" || option == "-noloop") {
            setLoopedEndScroller(0);
        } else if (option == "-fps" || option == "-fpscounter") {
            setFpsCounter(1);
        } else if (option == "-report") {
            setReport(1);
        } else if (option == "-width" || option == "-height" || option == "-depth" ||
                   option == "-screenmodeid" || option == "-language" || option == "-sfxvolume" ||
                   option == "-musicvolume" || option == "-sound" || option == "-launcher") {
            // An option without its value ends the pass.
            if (i + 1 >= arguments.size())
                break;
            const std::string& value = arguments[++i];
            // Every valued option is parsed as a number, even -language, whose number goes unused.
            int64_t number = parseNumber(value);
            if (option == "-width") {
                width = asInt(number);
            } else if (option == "-height") {
                height = asInt(number);
            } else if (option == "-depth") {
                // 0 and negative numbers leave the depth as it is.
                if (number > 0)
                    setScreenDepth(uint8_t(number));
            } else if (option == "-screenmodeid") {
                // The number keeps its 32-bit pattern: -1 becomes 4294967295, the no-mode id.
                setScreenModeId(uint32_t(number));
            } else if (option == "-language") {
                // Only the warning is printed here; setLanguageCode itself refuses an invalid
                // code, so the current language stays.
                if (!VekStringManager::isValidLanguageCode(value.c_str()))
                    std::fprintf(stderr, "flutterine: ignoring the language code \"%s\"\n",
                                 value.c_str());
                setLanguageCode(value.c_str());
            } else if (option == "-sfxvolume") {
                // Held to 0..100 by setPercent: "-sfxvolume 150" stores 100.
                setPercent(sfxVolume_, asInt(number));
            } else if (option == "-musicvolume") {
                setPercent(musicVolume_, asInt(number));
            } else if (option == "-sound") {
                // Held to 0..2 by setSound: "-sound 7" stores 2.
                setSound(asInt(number));
            } else if (option == "-launcher") {
                setFlag(launcher_, asInt(number));
            }
        }
    }
    // Sizes go to the screen or the window that the options chose, whatever their order.
    if (width > 0) {
        // fullscreen_ is read only after the whole pass, so "-width 640 -window" and "-window
        // -width 640" both size the window.
        if (fullscreen_ == 1)
            setScreenWidth(uint16_t(width));
        else
            setWindowWidth(uint16_t(width));
    }
    if (height > 0) {
        if (fullscreen_ == 1)
            setScreenHeight(uint16_t(height));
        else
            setWindowHeight(uint16_t(height));
    }
    // 0 means start normally; 1 comes only after printing help.
    return 0;
}

void AppPreferences::printHelp() {
    std::string version = VekUtils::applicationVersion(true);
    std::printf("%s ver. %s (%s)\n%s\ncontact: %s\n%s\n\n", BuildInfo::Title, version.c_str(),
                BuildInfo::date(), BuildInfo::Notice, BuildInfo::Contact, BuildInfo::Web);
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
        "-language <language_symbol> - set text language (e.g.: en, de)",
    };
    for (const char* line : lines)
        std::printf("%s\n", line);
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
    std::fflush(stdout);
}

cJSON* AppPreferences::toJSON() const {
    cJSON* root = cJSON_CreateObject();
    if (!root)
        return nullptr;
    // The type tag and version lead the document. If either cannot be written, nothing else is
    // added.
    bool ok = VekFileHelpers::writeDataType(root, "VEKPRF") == 0 &&
              VekFileHelpers::writeVersion(root, "2.0") == 0;
    // From here ok chains every write. The first failure skips the rest, and the partial tree is
    // deleted below.
    cJSON* preferences = ok ? cJSON_AddObjectToObject(root, "preferences") : nullptr;
    ok = preferences != nullptr;
    ok = ok && cJSON_AddNumberToObject(preferences, "sfx_volume", sfxVolume_);
    ok = ok && cJSON_AddNumberToObject(preferences, "music_volume", musicVolume_);
    ok = ok && cJSON_AddNumberToObject(preferences, "sound", sound_);
    // An empty string is not written, so reading the file back leaves that field's current value.
    if (ok && !languageCode_.empty())
        ok = cJSON_AddStringToObject(preferences, "language_code", languageCode_.c_str());
    if (ok && !lastAppVersion_.empty())
        ok = cJSON_AddStringToObject(preferences, "last_app_version", lastAppVersion_.c_str());
    ok = ok && addBool(preferences, "first_app_start", firstAppStart_);
    ok = ok && addSize(preferences, "window_size", windowSize_);
    ok = ok && addSize(preferences, "screen_size", screenMode_.size());
    ok = ok && cJSON_AddNumberToObject(preferences, "screen_depth", screenMode_.depth());
    // Written as a double, which holds any 32-bit id exactly, so modeIdOf reads 4294967295 back as
    // none.
    ok = ok && cJSON_AddNumberToObject(preferences, "screen_mode_id", double(screenMode_.modeId()));
    ok = ok && addBool(preferences, "fullscreen", fullscreen_);
    ok = ok && addBool(preferences, "fps_counter", fpsCounter_);
    ok = ok && addBool(preferences, "report", report_);
    ok = ok && addBool(preferences, "looped_end_scroller", loopedEndScroller_);
    ok = ok && addBool(preferences, "launcher", launcher_);
    if (!ok) {
        cJSON_Delete(root);
        return nullptr;
    }
    return root;
}

int32_t AppPreferences::fromJSON(const cJSON* document) {
    // -1 for no document and -2 when it has no preferences object. Otherwise 0, however many keys
    // were found.
    if (!document)
        return -1;
    const cJSON* preferences = cJSON_GetObjectItem(document, "preferences");
    if (!cJSON_IsObject(preferences))
        return -2;
    // cJSON_GetObjectItem matches keys without regard to case. An absent key leaves its field
    // unchanged.
    auto item = [&](const char* key) { return cJSON_GetObjectItem(preferences, key); };

    if (const cJSON* value = item("sfx_volume"); cJSON_IsNumber(value))
        setPercent(sfxVolume_, value->valueint);
    if (const cJSON* value = item("music_volume"); cJSON_IsNumber(value))
        setPercent(musicVolume_, value->valueint);
    // sound takes a number, held to 0..2, or a boolean. Any other type reads as 0.
    if (const cJSON* value = item("sound"))
        setSound(cJSON_IsNumber(value) ? value->valueint : (cJSON_IsTrue(value) ? 1 : 0));
    if (const cJSON* value = item("language_code"); cJSON_IsString(value))
        setLanguageCode(value->valuestring);
    if (const cJSON* value = item("last_app_version"); cJSON_IsString(value))
        setLastAppVersion(value->valuestring);
    // Each flag reads 1 only from JSON true; false, numbers and strings all give 0.
    if (const cJSON* value = item("first_app_start"))
        setFirstAppStart(cJSON_IsTrue(value) ? 1 : 0);
    // Either half of a size pair may be missing or not a number; only the number half is applied.
    if (const cJSON* value = item("window_size"); cJSON_IsArray(value)) {
        const cJSON* width = cJSON_GetArrayItem(value, 0);
        const cJSON* height = cJSON_GetArrayItem(value, 1);
        if (cJSON_IsNumber(width))
            setWindowWidth(uint16_t(width->valueint));
        if (cJSON_IsNumber(height))
            setWindowHeight(uint16_t(height->valueint));
    }
    if (const cJSON* value = item("screen_size"); cJSON_IsArray(value)) {
        const cJSON* width = cJSON_GetArrayItem(value, 0);
        const cJSON* height = cJSON_GetArrayItem(value, 1);
        if (cJSON_IsNumber(width))
            setScreenWidth(uint16_t(width->valueint));
        if (cJSON_IsNumber(height))
            setScreenHeight(uint16_t(height->valueint));
    }
    if (const cJSON* value = item("screen_depth"); cJSON_IsNumber(value))
        setScreenDepth(uint8_t(value->valueint));
    // modeIdOf turns a stored 0 or an out-of-range value into the no-mode id.
    if (const cJSON* value = item("screen_mode_id"); cJSON_IsNumber(value))
        setScreenModeId(modeIdOf(value));
    if (const cJSON* value = item("fullscreen"))
        setFullscreen(cJSON_IsTrue(value) ? 1 : 0);
    if (const cJSON* value = item("fps_counter"))
        setFpsCounter(cJSON_IsTrue(value) ? 1 : 0);
    if (const cJSON* value = item("report"))
        setReport(cJSON_IsTrue(value) ? 1 : 0);
    if (const cJSON* value = item("looped_end_scroller"))
        setLoopedEndScroller(cJSON_IsTrue(value) ? 1 : 0);
    if (const cJSON* value = item("launcher"))
        setFlag(launcher_, cJSON_IsTrue(value) ? 1 : 0);
    return 0;
}

int32_t AppPreferences::resetAndReload() {
    languageCode_.clear();
    lastAppVersion_.clear();
    setDefaults();
    // A failed reload falls back to the read-only first-start defaults, and 0 is returned either
    // way.
    if (reload() != 0)
        useDefaultsForFirstStart();
    return 0;
}

void AppPreferences::setPercent(int8_t& field, int32_t percent) {
    // Clamped before the int8_t conversion: 150 stores 100 and -3 stores 0. Only a change marks
    // the preferences modified.
    int8_t value = int8_t(std::clamp(percent, 0, 100));
    if (field != value) {
        field = value;
        markModified();
    }
}

void AppPreferences::setFlag(uint8_t& field, int32_t value) {
    // Any nonzero value is stored as 1.
    uint8_t flag = value != 0 ? 1 : 0;
    if (field != flag) {
        field = flag;
        markModified();
    }
}

void AppPreferences::setSfxVolume(float volume) {
    // Clamped before the conversion: a huge or NaN float has no integer value.
    float percent = volume * 100.0f;
    // 0.5 stores 50, 0.333 stores 33 (truncated) and 1.2 stores 100. NaN fails percent > 0 and
    // stores 0.
    setPercent(sfxVolume_, percent > 0.0f ? (percent < 100.0f ? int32_t(percent) : 100) : 0);
}

void AppPreferences::setMusicVolume(float volume) {
    float percent = volume * 100.0f;
    // Same conversion as setSfxVolume.
    setPercent(musicVolume_, percent > 0.0f ? (percent < 100.0f ? int32_t(percent) : 100) : 0);
}

void AppPreferences::setSound(int32_t sound) {
    // 0, 1 or 2; anything outside is held to the nearer end.
    int8_t value = int8_t(std::clamp(sound, 0, 2));
    if (sound_ != value) {
        sound_ = value;
        markModified();
    }
}

void AppPreferences::setLanguageCode(const char* code) {
    // The code names a folder of string tables: only plain codes are taken.
    if (!VekStringManager::isValidLanguageCode(code) || languageCode_ == code)
        return;
    languageCode_ = code;
    markModified();
}

int32_t AppPreferences::setLastAppVersion(const char* version) {
    // Returns 1 only when the stored version changed; null or an equal string returns 0.
    if (!version || lastAppVersion_ == version)
        return 0;
    lastAppVersion_ = version;
    markModified();
    return 1;
}

void AppPreferences::setFirstAppStart(int32_t value) {
    setFlag(firstAppStart_, value);
}

void AppPreferences::setScreenSize(uint16_t width, uint16_t height) {
    // Each half compares and marks modified on its own, so changing only one dimension still marks
    // the preferences.
    setScreenWidth(width);
    setScreenHeight(height);
}

void AppPreferences::setScreenWidth(uint16_t width) {
    // Comparing first keeps an unchanged value from marking the preferences modified; the other
    // size, depth and mode setters do the same.
    if (screenMode_.width() != width) {
        screenMode_.setWidth(width);
        markModified();
    }
}

void AppPreferences::setScreenHeight(uint16_t height) {
    if (screenMode_.height() != height) {
        screenMode_.setHeight(height);
        markModified();
    }
}

void AppPreferences::setWindowSize(uint16_t width, uint16_t height) {
    setWindowWidth(width);
    setWindowHeight(height);
}

void AppPreferences::setWindowWidth(uint16_t width) {
    if (windowSize_.width() != width) {
        windowSize_.setWidth(width);
        markModified();
    }
}

void AppPreferences::setWindowHeight(uint16_t height) {
    if (windowSize_.height() != height) {
        windowSize_.setHeight(height);
        markModified();
    }
}

void AppPreferences::setScreenDepth(uint8_t depth) {
    if (screenMode_.depth() != depth) {
        screenMode_.setDepth(depth);
        markModified();
    }
}

void AppPreferences::setScreenModeId(uint32_t modeId) {
    if (screenMode_.modeId() != modeId) {
        screenMode_.setModeId(modeId);
        markModified();
    }
}

void AppPreferences::setFullscreen(int32_t value) {
    setFlag(fullscreen_, value);
}

void AppPreferences::setFpsCounter(int32_t value) {
    setFlag(fpsCounter_, value);
}

void AppPreferences::setReport(int32_t value) {
    setFlag(report_, value);
}

void AppPreferences::setLoopedEndScroller(int32_t value) {
    setFlag(loopedEndScroller_, value);
}
