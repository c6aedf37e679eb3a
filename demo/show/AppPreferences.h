#pragma once

#include "core/io/VekPreferences.h"
#include "core/math/VekScreenMode.h"
#include "core/math/VekSize2US.h"

#include <cstdint>
#include <string>
#include <vector>

// Every setting of the demo: volumes, sound mode, language, display mode and size, window size,
// full screen, frame counter, report, looped end scroller and launcher. Kept in the file
// "vekora_flutterine.vpf" in the preferences directory; the command line changes it in place.
// One shared instance, created by the host at start-up.
class AppPreferences : public VekPreferences {
public:
    static AppPreferences* create();
    static AppPreferences* instance();
    static void destroyInstance();

    // Loads the file at path over the defaults. A file that does not load leaves the defaults
    // and makes the preferences read-only (a first start writes nothing until allowed).
    explicit AppPreferences(const char* path);
    ~AppPreferences() override;

    std::string fileBaseName() const override;
    void setDefaults() override;
    // 1 when the help was printed and the program should stop, else 0.
    int32_t parseCommandLine(const std::vector<std::string>& arguments) override;
    cJSON* toJSON() const override;
    // -1 no document, -2 no "preferences" object, else 0.
    int32_t fromJSON(const cJSON* document) override;
    static void printHelp();
    // Whether any argument asks for the help ("-help", "-h" or "?", in any case).
    static bool asksForHelp(const std::vector<std::string>& arguments);
    // Defaults, then the own file again, with the first-start handling of the constructor.
    int32_t resetAndReload();

    // Setters mark the preferences modified only when the stored value changes.
    float sfxVolume() const { return float(sfxVolume_) / 100.0f; }
    // Stores the value times 100 as a percentage, clamped to 0..100.
    void setSfxVolume(float volume);
    float musicVolume() const { return float(musicVolume_) / 100.0f; }
    void setMusicVolume(float volume);
    // 0 off, 1 music from memory, 2 music streamed from its file.
    int8_t sound() const { return sound_; }
    void setSound(int32_t sound);
    const std::string& languageCode() const { return languageCode_; }
    // Null or a code that is not a plain folder name changes nothing.
    void setLanguageCode(const char* code);
    const std::string& lastAppVersion() const { return lastAppVersion_; }
    // 1 when it changed.
    int32_t setLastAppVersion(const char* version);
    int8_t firstAppStart() const { return int8_t(firstAppStart_); }
    void setFirstAppStart(int32_t value);
    const VekSize2US* screenSize() const { return &screenMode_.size(); }
    const VekScreenMode* screenMode() const { return &screenMode_; }
    void setScreenSize(uint16_t width, uint16_t height);
    void setScreenWidth(uint16_t width);
    void setScreenHeight(uint16_t height);
    const VekSize2US* windowSize() const { return &windowSize_; }
    void setWindowSize(uint16_t width, uint16_t height);
    void setWindowWidth(uint16_t width);
    void setWindowHeight(uint16_t height);
    uint8_t screenDepth() const { return screenMode_.depth(); }
    void setScreenDepth(uint8_t depth);
    uint32_t screenModeId() const { return screenMode_.modeId(); }
    void setScreenModeId(uint32_t modeId);
    int8_t fullscreen() const { return int8_t(fullscreen_); }
    void setFullscreen(int32_t value);
    int8_t fpsCounter() const { return int8_t(fpsCounter_); }
    void setFpsCounter(int32_t value);
    int8_t report() const { return int8_t(report_); }
    void setReport(int32_t value);
    int8_t loopedEndScroller() const { return int8_t(loopedEndScroller_); }
    void setLoopedEndScroller(int32_t value);
    // Set only by the command line and the file.
    int8_t launcher() const { return int8_t(launcher_); }

private:
    // Defaults, first start, read-only: what a file that does not load leaves.
    void useDefaultsForFirstStart();
    void setPercent(int8_t& field, int32_t percent);
    void setFlag(uint8_t& field, int32_t value);
    // Applies -config options; a file that does not load leaves the path as it was.
    void loadConfigFiles(const std::vector<std::string>& arguments);

    int8_t sfxVolume_ = 0;
    int8_t musicVolume_ = 0;
    int8_t sound_ = 0;
    std::string languageCode_;
    std::string lastAppVersion_;
    uint8_t firstAppStart_ = 0;
    VekScreenMode screenMode_{0, 0, 0, VekScreenMode::noModeId};
    VekSize2US windowSize_;
    uint8_t fullscreen_ = 0;
    uint8_t fpsCounter_ = 0;
    uint8_t report_ = 0;
    uint8_t loopedEndScroller_ = 0;
    uint8_t launcher_ = 0;

    static inline AppPreferences* sharedInstance_ = nullptr;
};
