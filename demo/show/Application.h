#pragma once

// Sections (sources): Application.cpp start-up, frame, keys, music and shutdown;
// ApplicationTimeLine.cpp the time-line handler and fades; ApplicationSwitching.cpp activity
// switching, preload and the way out; ApplicationWarmUp.cpp the driver's warm-up;
// ApplicationReport.cpp the report text.

#include "app/VekApplication.h"
#include "app/VekAudioDelegate.h"
#include "core/object/VekWeakReference.h"
#include "demo/show/DemoActivityId.h"
#include "demo/show/DemoResourceId.h"
#include "demo/show/FrameFence.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DemoTimeLine;
class VekActivity;
class VekAppReporter;
class VekCamera;
class VekDrawTextStyle;
class VekFont;
class VekParticlesSystem;
class VekSound;
class VekSprite2D;
class VekStringU16;
class VekUpdater;

// The show's application. It preloads every resource group, starts the music and the show's time
// line together, switches the fourteen parts at the time line's events, fades to and from black
// with a full-screen overlay, draws the frame rate when asked and ends in the report or quits.
// The time line runs on the application's dt (the clock's difference between steps, never fixed
// or clamped), so a long frame is made up at once and the show stays with the music.
// Everything below is owned (one reference each) from init to terminate, or to release when
// terminate never ran; null when not made.
class Application : public VekApplication, public VekAudioDelegate {
public:
    // The fps text's height as a fraction of the display's smaller side.
    static constexpr float FpsTextHeight = 0.035f;
    static constexpr uint32_t MusicId = DemoResourceId::Music;
    static constexpr uint32_t FontId = DemoResourceId::FpsFont;
    static constexpr const char* ReportFileName = "vekora_flutterine_report.txt";

    Application();
    ~Application() override;

    // The show's UI theme in the data directory; the launcher loads the same.
    static std::string themePath();

    // Borrowed: the running show's application, or null (none, or the launcher runs).
    static Application* shared();
    virtual Application* self() { return this; }

    // ---- Start-up, frame, input, shutdown ----
    // 0, or -1 when the base failed.
    int32_t init(const std::vector<std::string>& arguments) override;
    // The base step, then the overlay and the fps text over the frame, then the end-of-frame
    // flush, waiting for the driver to finish the frame before (frameFence); a step that drew
    // nothing (or finished) returns at once.
    int8_t step() override;
    // Escape and Return end the show when nothing else took them.
    int8_t keyDown(const VekKey& key) override;
    int8_t keyUp(const VekKey& key) override;
    int32_t event17() override;
    int32_t event18() override;
    int32_t windowActivated() override;
    int32_t windowDeactivated() override;
    int32_t willEnterFullscreen() override;
    int32_t didEnterFullscreen() override;
    int32_t willLeaveFullscreen() override;
    int32_t didLeaveFullscreen() override;
    int32_t displayResized(double oldWidth, double oldHeight, double oldAspect, double newWidth,
                           double newHeight, double newAspect) override;
    // Stops the music and gives back the parts, their resource groups and every singleton init
    // made. Once only: a second call does nothing.
    int32_t terminate() override;
    void channelFinished(VekAudioChannel* channel) override;

    // The overlay sized to the display and the fps text scaled to it.
    void layoutOverlays();
    void scaleFpsText();

    // ---- Music ----
    // The prepared resource played with the music volume: 0, or -1 when it gives no sound.
    int32_t playMusic(uint32_t resourceId, bool loop, bool notify);
    void stopMusic(bool release);

    // ---- Time line and fades ----
    // The time line's events: tags 1 to 14 switch parts, 15 to 22 drive the overlay; the
    // property id is not looked at.
    void setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                             const void* value) override;
    // Overlay shown and faded to black (stays black), or from black (then hidden).
    void fadeOut(float duration);
    void fadeIn(float duration);
    void fadeInFinished(uint32_t code, VekUpdater* updater);
    // Hidden at alpha 0, with any fade of it stopped.
    void hideOverlay();

    // ---- Switching ----
    void showActivity(int32_t activityId) override;
    void activityFinished(int32_t activityId) override;
    // One use of every group (the application's first, then the parts' by id), with texture
    // uploads held back; then every group prepared (scene steps and uploads), the driver's
    // warm-up and the parts made ahead. unloadAll releases the same uses.
    void preloadAll();
    // Makes the activities of the parts the part table marks as made ahead and has them prepare
    // and draw ahead (BaseActivity::prepareAhead, drawAhead); they wait in their slots for
    // their turn.
    void prepareAhead();
    // Draws every pipeline state the show uses once into a 2 x 2 corner of the back buffer
    // (cleared to black again), so that a software GL compiles its shaders now rather than in a
    // part's first frame. Makes and deletes its own tiny textures, uploads none of the show's and
    // leaves the GL state as it found it. Needs the current GL context.
    static void warmUpDriver();
    // Presents the black back buffer once and clears it black again. The first frame a window
    // system shows at a new size costs it tens of milliseconds (under X the server maps the
    // whole shared image); shown in the preload, that falls before the music starts, not in the
    // first part's first frame.
    static void presentBlackFrame();
    void unloadAll();
    void createTimeLine();
    // The common way out: to the report when it is on and can show, else quit. No further
    // time-line events fire.
    void finishDemo();

    // ---- Report ----
    // The report's text: header (program, engine, machine, display, sound) and/or performance
    // (each part's frame rate in show order, and the average). Appended to out, which is cleared
    // first; separators add the blank lines between blocks.
    static std::string& buildReportText(std::string& out, Application* application, bool header,
                                        bool performance, bool separators);

    // Borrowed; null when not made.
    DemoTimeLine* timeLine() const { return timeLine_; }
    VekAppReporter* reporter() const { return reporter_; }
    VekSprite2D* overlay() const { return overlay_; }
    VekSound* music() const { return music_; }
    VekFont* fpsFont() const { return fpsFont_; }
    const VekStringU16* fpsText() const { return fpsText_; }
    const FrameFence& frameFence() const { return frameFence_; }
    // The activity of an id 4 to 18 while it exists; null otherwise.
    VekActivity* activityAt(int32_t activityId) const;

private:
    static constexpr size_t ActivitySlots = DemoActivityId::Report - DemoActivityId::FirstPart + 1;

    // Draws the overlay over everything, neither testing nor writing depth; leaves the depth
    // test and depth writes on.
    void drawOverlay();
    void drawFpsText();
    // Shows the overlay at the alpha and starts a tween of it; the listener is told at its end.
    void startFade(float duration, float from, float to, bool notify);

    std::array<VekActivity*, ActivitySlots> activities_{};
    VekCamera* camera_ = nullptr;
    DemoTimeLine* timeLine_ = nullptr;
    std::unique_ptr<VekParticlesSystem> particlesSystem_;
    FrameFence frameFence_;
    VekAppReporter* reporter_ = nullptr;
    VekFont* fpsFont_ = nullptr;
    VekDrawTextStyle* fpsTextStyle_ = nullptr;
    VekStringU16* fpsText_ = nullptr;
    // The value fpsText_ shows.
    float shownFps_ = 0.0f;
    VekSprite2D* overlay_ = nullptr;
    VekSound* music_ = nullptr;
    // The latest fade of the overlay, which may still wait to join the update manager.
    VekWeakHolder lastFade_;
    bool terminated_ = false;
};
