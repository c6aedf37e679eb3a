#pragma once

#include "demo/parts/end_part/EndPartTexts.h"
#include "demo/show/BaseActivity.h"
#include "demo/show/DemoResourceId.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class VekCamera3D;
class VekDrawTextStyle;
class VekFont;
class VekObject3D;
class VekPoint1FUpdater;
class VekScene3D;
class VekTimeUpdater;
class VekUILabel;
class VekUIScrollView;
class VekUIView;
class VekUpdater;

// The show's last part: a column of text (EndPartTexts) scrolls up, about one screen height
// every 9 seconds after a 2 s wait, over a butterfly (scene 7, seen through "camera_2" at 16:9)
// that turns about y and beats its wings at random; the root view's black background fades to
// 0.7 over 20 s so the butterfly shows through. The first line counts the show's butterflies
// as it rises; a key hint at the top fades out after 8 s. The left button or Space pauses and
// resumes the scroll (only the scroll). With the looped preference the scroll starts again from
// below for ever; without it the part ends the show (Application::finishDemo) once the text has
// passed. Not a scene part: no scene delegate, no scene clock, the scene's objects are moved by
// code alone.
//
// Lengths are display units of the root view: R its height, W its width, D its diagonal; fh the
// font's height in pixels. Degenerate sizes are skipped, never divided by: a root view of no
// height starts or re-times no scroll (the first layout with a height starts it), an empty
// scroll view moves no counter, a missing font scales no style. Missing data (no resource
// manager, scene 7, "camera_2", the five butterfly objects, font 6, picture 8) is skipped and
// named in one stderr line at the first activation; the text scrolls whatever is missing.
//
// Holds one reference to each of: the scene, its camera, the two wings, the pivot, the font, the
// six styles, the scroll view, the content, the counter label, the hint label, the scroll updater
// and the four wing-beat updaters (two beats and their pauses, set up once and re-armed, so a
// steady frame allocates nothing).
class EndPart : public BaseActivity {
public:
    static constexpr const char* ReportName = "part 14 (end scroller)";
    static constexpr uint32_t FontId = DemoResourceId::EndScrollerFont;
    static constexpr uint32_t SceneId = DemoResourceId::EndScene;
    static constexpr uint32_t PictureId = DemoResourceId::EndPictureTexture;
    static constexpr const char* CameraName = "camera_2";
    static constexpr int32_t ButterflyCount = 33;

    // Updater indices, which setAnimatedProperty and wingPauseEnded go by.
    static constexpr uint32_t ScrollIndex = 15000;
    static constexpr uint32_t WingIndex = 16000;
    // The pause after an opening beat (then the wings close), and after a closing one.
    static constexpr uint32_t PauseAfterOpeningIndex = 17000;
    static constexpr uint32_t PauseAfterClosingIndex = 18000;

    // Seconds: the wait before the scroll, the time to scroll one root-view height, the hint's
    // wait and fade, the background's fade, the butterfly's turn.
    static constexpr float ScrollDelay = 2.0f;
    static constexpr float SecondsPerScreen = 9.0f;
    static constexpr float HintDelay = 8.0f;
    static constexpr float HintFade = 2.5f;
    static constexpr float BackgroundFade = 20.0f;
    static constexpr float BackgroundAlpha = 0.7f;
    static constexpr float TurnSeconds = 12.0f;
    // The counter is full when the content's top has risen this share of the scroll view.
    static constexpr float CounterRise = 0.55f;

    EndPart();
    ~EndPart() override;

    // 16000: the wings' angle from a beat's value; 15000 with property 18: the content's y.
    void setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                             const void* value) override;
    // Base frame (clear, views, updaters), counter, scene, then the view tree without depth.
    int8_t frame(double dt) override;
    // Scales the text to the root view (layoutText).
    void willLayoutRootView() override;
    // Re-times the scroll to the new sizes, keeping its fraction; starts it when the activation
    // could not (no root-view height then).
    void didLayoutRootView() override;
    // The left button toggles the pause; every button is taken.
    int8_t mouseButtonDown(int32_t button, VekMouseState* mouse) override;
    // Space toggles the pause; no key is taken, so Escape and Return still end the show.
    int32_t keyDown(const VekKey& key) override;
    // 1 when the base refused; else, on the first activation, builds what prepareAhead has not
    // yet, names what is missing and starts the motion, the fades and the scroll: 0.
    int32_t activate(bool firstTime) override;
    // Once, before the part shows (the preload calls it): the scene put together, the styles,
    // the column's labels and the hint made, and the root view laid out at the display's size,
    // with no clock started and the current camera left alone. Its missing items are named at
    // the first activation.
    void prepareAhead() override;
    // Draws the text once as the frame would, so that the labels' pictures (and the page that
    // holds them) are made now, then clears the frame to black; the current camera is kept.
    // Nothing before prepareAhead, or without the camera.
    void drawAhead() override;
    bool isPreparedAhead() const { return prepared_; }

    // Listeners, with the finished updater.
    void scrollFinished(uint32_t code, VekUpdater* updater);
    void hintFadedOut(uint32_t code, VekUpdater* updater);
    void wingPauseEnded(uint32_t code, VekUpdater* updater);

    // A label of the text column: caller owns one reference; null when memory ran out.
    static VekUILabel* createLabel(const char* text, VekDrawTextStyle* style, VekFont* font,
                                   uint8_t alignment);
    // Pauses or resumes the scroll; nothing before the scroll updater exists.
    void togglePause();

    // Borrowed (the part holds them); null until made or when missing.
    VekScene3D* scene() const { return scene_; }
    VekCamera3D* camera() const { return camera_; }
    VekObject3D* leftWing() const { return leftWing_; }
    VekObject3D* rightWing() const { return rightWing_; }
    VekFont* font() const { return font_; }
    VekDrawTextStyle* style(EndPartTexts::Style which) const { return styles_[size_t(which)]; }
    VekUIScrollView* scrollView() const { return scrollView_; }
    VekUIView* contentView() const { return content_; }
    VekUILabel* counterLabel() const { return counterLabel_; }
    VekUILabel* hintLabel() const { return hintLabel_; }
    VekPoint1FUpdater* scrollUpdater() const { return scrollUpdater_; }
    int32_t shownCount() const { return shownCount_; }
    int32_t butterflyCount() const { return butterflyCount_; }
    // The scroll's length in seconds for the current sizes; 0 without a root-view height.
    float scrollSeconds() const;
    // Everything the first activation found missing, as its line says; empty when nothing was.
    const std::string& missing() const { return missing_; }

private:
    void noteMissing(const std::string& what);
    // The scene, its camera and the butterfly put together on its pivot.
    void takeScene();
    // The pivot's turn and the first wing beat.
    void startMotion();
    // Runs work with the part's camera current (when there is one), then gives the current
    // camera back.
    void withOwnCamera(const std::function<void()>& work);
    void buildText();
    void makeStyles();
    // Styles, picture, hint and content padding to the root view's size.
    void layoutText();
    // Lays the root view out now, as the frame would, so the scroll starts at the real sizes.
    void layoutRootView();
    void startScroll();
    // The next beat: opening (phase false, pi to 2 pi) or closing (2 pi to pi), then a pause.
    void scheduleWingBeat(bool phase);
    // The counter line's text for the shown count, in a buffer of its own (no allocation).
    void updateCounterText();
    void updateCounter();
    void drawScene(double dt);

    VekScene3D* scene_ = nullptr;
    VekCamera3D* camera_ = nullptr;
    VekObject3D* leftWing_ = nullptr;
    VekObject3D* rightWing_ = nullptr;
    // The pivot the butterfly turns on.
    VekObject3D* processor_ = nullptr;
    VekFont* font_ = nullptr;
    std::array<VekDrawTextStyle*, EndPartTexts::StyleCount> styles_{};
    VekUIScrollView* scrollView_ = nullptr;
    VekUIView* content_ = nullptr;
    VekUIView* pictureView_ = nullptr;
    VekUILabel* counterLabel_ = nullptr;
    VekUILabel* hintLabel_ = nullptr;
    VekPoint1FUpdater* scrollUpdater_ = nullptr;
    // Index 0 opens (phase false), 1 closes; each beat has its pause as next updater.
    std::array<VekPoint1FUpdater*, 2> beats_{};
    std::array<VekTimeUpdater*, 2> pauses_{};
    int32_t shownCount_ = 0;
    int32_t butterflyCount_ = ButterflyCount;
    std::array<char, EndPartTexts::CounterBufferSize> counterBuffer_{};
    // Collecting the missing items until the first activation prints them.
    bool collecting_ = false;
    bool prepared_ = false;
    std::string missing_;
};
