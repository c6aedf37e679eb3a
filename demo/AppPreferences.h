/*
 * Declares the demo's single shared settings object, reached through instance() and held in
 * sharedInstance_. The constructor is private, so only create can make one. Volumes are stored as
 * whole percentages and returned as floats from 0.0 to 1.0. Flags are stored unsigned and returned
 * as int8_t. The screen size, screen mode and window size are returned as pointers into the
 * object.
 */
#pragma once

#include "core/VekObject.h"
#include "core/VekScreenMode.h"
#include "core/VekSize2US.h"

#include <cstdint>
#include <string>
#include <vector>

// Every setting of the demo. Until the preferences file and the full option set are read, it
// holds the defaults and understands the help options.
class AppPreferences : public VekObject {
public:
    // Makes a new instance and stores it as the shared one; null when memory runs out.
    static AppPreferences* create();
    // Makes the instance on first use.
    static AppPreferences* instance();
    static void destroyInstance();

    void setDefaults();
    // 1 when the help was printed and the program should stop, else 0.
    virtual int32_t parseCommandLine(const std::vector<std::string>& arguments);
    static void printHelp();

    // 100 gives 1.0 and 50 gives 0.5.
    float sfxVolume() const { return float(sfxVolume_) / 100.0f; }
    float musicVolume() const { return float(musicVolume_) / 100.0f; }
    int8_t sound() const { return sound_; }
    const std::string& languageCode() const { return languageCode_; }
    int8_t firstAppStart() const { return int8_t(firstAppStart_); }
    // Points into the member, so it stays valid as long as this object lives.
    const VekSize2US* screenSize() const { return &screenMode_.size(); }
    const VekScreenMode* screenMode() const { return &screenMode_; }
    const VekSize2US* windowSize() const { return &windowSize_; }
    uint8_t screenDepth() const { return screenMode_.depth(); }
    uint32_t screenModeId() const { return screenMode_.modeId(); }
    int8_t fullscreen() const { return int8_t(fullscreen_); }
    int8_t fpsCounter() const { return int8_t(fpsCounter_); }
    int8_t report() const { return int8_t(report_); }
    int8_t loopedEndScroller() const { return int8_t(loopedEndScroller_); }
    int8_t launcher() const { return int8_t(launcher_); }

private:
    AppPreferences();

    // int8_t holds the percentages 0 to 100.
    int8_t sfxVolume_ = 0;
    int8_t musicVolume_ = 0;
    int8_t sound_ = 0;
    std::string languageCode_;
    std::string lastAppVersion_;
    uint8_t firstAppStart_ = 0;
    // setDefaults in the constructor replaces every part of this starting value.
    VekScreenMode screenMode_{0, 0, 0, 0xFFFFFFFF};
    VekSize2US windowSize_;
    uint8_t fullscreen_ = 0;
    uint8_t fpsCounter_ = 0;
    uint8_t report_ = 0;
    uint8_t loopedEndScroller_ = 0;
    uint8_t launcher_ = 0;

    // An inline static member: one pointer for the whole program, with no definition needed in a
    // source file.
    static inline AppPreferences* sharedInstance_ = nullptr;
};
