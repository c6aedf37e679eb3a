#pragma once

#include "TempDir.h"

#include "platform/sdl/VekSdlPlatform.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The SDL platform as the program uses it, with what a test of the whole show needs: a clock that
// may run faster than real time (the frame timer's waits with it) or jump to each frame's deadline
// without waiting, a display rate of the test's choice, a look at the program after every frame,
// at every swapped frame before the swap, and at every sound-end message, and frames that may be
// slowed on purpose.
class ShowPlatform : public VekSdlPlatform {
public:
    // scale: scaled seconds per real second.
    explicit ShowPlatform(double scale = 1.0);

    int64_t monotonicMicros() override;
    bool waitMessage(int64_t deadlineMicros) override;
    bool nextMessage(VekWindowMessage& out) override;
    void swapBuffers() override;
    bool modeFromId(uint32_t modeId, VekPlatformMode& out) override;

    // The clock stands still while a frame is made and jumps to the frame timer's deadline
    // when the loop would wait for it (queued messages come first): the show runs as fast as it
    // can be drawn, every frame one timer interval after the last. Set before the run.
    bool jumpToDeadlines = false;
    // The refresh rate every mode reports (mHz), which sets the frame timer's interval; 0 keeps
    // the display's own.
    uint32_t refreshMilliHz = 0;

    // After each frame (the global clock moved), before the loop waits again.
    std::function<void()> onFrame;
    // Each swapped frame, before the swap: its pixels can still be read.
    std::function<void()> onSwap;
    // A channel's end message, before the host handles it.
    std::function<void()> onAudioEnd;
    // Every pauseEvery-th swap sleeps this long (real time).
    int pauseEvery = 0;
    int pauseMillis = 0;

    // A key pressed and released, through SDL's own queue, with the modifier keys held (KMOD_*).
    static void pushKey(SDL_Scancode scancode, SDL_Keycode symbol, uint16_t modifiers = KMOD_NONE);

private:
    int64_t realMicros() const;

    double scale_;
    int64_t origin_ = 0;
    // The jumping clock's time; 0 until it is first read.
    int64_t jumpedMicros_ = 0;
    bool scaling_ = true;
    double lastFrameClock_ = -1.0;
    int swaps_ = 0;
};

// What the show's fixture folder holds.
struct ShowFixtureOptions {
    int resourceCount = 36;
    double musicSeconds = 2.0;
    // What slot 0, the frame-rate font, names: the font, a missing file or a texture.
    enum class FontZero { Font, Missing, Texture } fontZero = FontZero::Font;
    bool report = false;
    // The launcher shows first (else the demo starts at once).
    bool launcher = false;
    // Without a preferences file the program starts as on a first start.
    bool preferencesFile = true;
    // The sound preference the file gives (0 off, 1 from memory, 2 streamed).
    int sound = 1;
    // "data" is a link to the data set the build generated (beside the program) in place of the
    // small set below; resourceCount, musicSeconds and fontZero then have no effect.
    bool generatedData = false;
};

// A program folder of the test's own: FLUTTERINE_PROGDIR, XDG_CONFIG_HOME and XDG_DATA_HOME point
// into it while it lives. It holds the generated set (when asked) or the resource list (fonts for
// ids 0 to 3 and 6, a small scene for every part's scene id, the end scroller's butterfly for 7, a
// texture for the other ids, a music WAV for id 35), a small UI theme (backgrounds, and the texture
// as the check box's pictures) and, unless asked otherwise, a preferences file (window 320 x 180,
// the launcher and the report as asked).
class ShowFixture {
public:
    explicit ShowFixture(const ShowFixtureOptions& options = {});
    ~ShowFixture();
    ShowFixture(const ShowFixture&) = delete;
    ShowFixture& operator=(const ShowFixture&) = delete;

    std::string path(const std::string& relative) const { return dir_.file(relative); }
    // Where the program keeps its preferences.
    std::string preferencesPath() const { return path("config/flutterine/vekora_flutterine.vpf"); }
    // The environment entries ("NAME=value") that point a child process at the folder.
    std::vector<std::string> environment() const;

private:
    // The preferences file as asked, then the environment pointed at the folder.
    void writePreferencesAndEnvironment(const ShowFixtureOptions& options);

    TempDir dir_;
    std::vector<std::pair<std::string, std::string>> saved_;
};

// The program's entry in-process with the arguments (the program's name is added).
int32_t runProgram(VekPlatform& platform, const std::vector<std::string>& arguments);

// The arguments of a demo in a 320 x 180 window without the launcher.
std::vector<std::string> windowedShow(std::vector<std::string> more = {});
