#pragma once

// Sections (Launcher.cpp): construction and the first activation; layout; the frame; the
// controls and their preferences; the size lists; the butterfly; the drifting squares.

#include "core/math/VekScreenMode.h"
#include "core/math/VekSize2US.h"
#include "demo/launcher/LauncherApp.h"
#include "demo/show/BaseActivity.h"

#include <array>
#include <cstdint>
#include <vector>

class VekDrawTextStyle;
class VekObject3D;
class VekScene3D;
class VekSprite2D;
class VekTexture;
class VekUIButton;
class VekUICheckBox;
class VekUIControl;
class VekUICycleButton;
class VekUILabel;
class VekUIScrollView;
class VekUIView;
class VekUpdater;

// The settings screen of the 600 x 320 launcher window. The left half shows the title, the
// credits line ticking in from the right and the version line; the right half a column of
// controls bound to the preferences: the size button (opening the list of screen modes or of
// window sizes, modal over the column while open), full screen or window, the music mode, four
// switches (fps counter, report, looped end scroller, save settings), START and QUIT. Every
// control writes its preference at once; START and QUIT leave through the application's ids 2
// and 4. Behind the interface the butterfly of resource 4 (when there is one) flaps on a spinning
// part, and two layers of soft squares (resource 5) drift up and down, additively. Fonts 1 to 3
// and the theme style the texts; without them the controls are there but draw no text. Owns one
// reference to the scene, the wings, the panels, the lists, the list text style, the texture and
// every square; the controls are held by the panel (borrowed pointers here).
class Launcher : public BaseActivity {
public:
    static constexpr int32_t StartActivity = LauncherApp::StartDemoActivity;
    static constexpr int32_t QuitActivity = LauncherApp::QuitActivity;
    static constexpr size_t MaxSprites = 10;
    static constexpr uint32_t FlapIndex = 16000;
    static constexpr uint32_t PauseIndex = 17000;
    static constexpr uint32_t ReversePauseIndex = 18000;
    static constexpr int32_t TitleTag = 200;
    static constexpr int32_t CreditsTag = 201;
    // Screen modes of this depth and more, and this aspect range, are offered.
    static constexpr uint8_t MinimumDepth = 16;
    static constexpr double MinimumAspect = 1.0;
    static constexpr double MaximumAspect = 3.0;

    Launcher();
    ~Launcher() override;

    // The first activation builds the screen (in the order its views stack) and starts the
    // butterfly and the squares.
    int32_t activate(bool firstTime) override;
    int8_t frame(double dt) override;
    void willLayoutRootView() override;
    void didLayoutRootView() override;
    // The flap's angle (index FlapIndex) turns the wings; everything else is ignored.
    void setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                             const void* value) override;

    // Every control set from the preferences.
    void refreshControls();
    // The screen modes and window sizes from the display database, and the preferences snapped
    // to them (an empty list leaves its preferences alone). Nothing before the first activation.
    void collectScreenModes();
    // One button per list entry.
    void buildSizeLists();
    // Modes, lists and controls again, once activated.
    void reloadDisplayModes();
    // Opens the list of the current display mode, making it modal, or closes it.
    void toggleSizeList();

    // Control actions (click): each writes its preference and returns 1.
    int32_t displayModeChanged(VekUIControl* control, uint32_t event, const void* data);
    int32_t musicChanged(VekUIControl* control, uint32_t event, const void* data);
    int32_t fpsChanged(VekUIControl* control, uint32_t event, const void* data);
    int32_t reportChanged(VekUIControl* control, uint32_t event, const void* data);
    int32_t loopedChanged(VekUIControl* control, uint32_t event, const void* data);
    int32_t saveChanged(VekUIControl* control, uint32_t event, const void* data);
    int32_t startClicked(VekUIControl* control, uint32_t event, const void* data);
    int32_t quitClicked(VekUIControl* control, uint32_t event, const void* data);
    int32_t sizeClicked(VekUIControl* control, uint32_t event, const void* data);
    int32_t screenEntryChosen(VekUIControl* control, uint32_t event, const void* data);
    int32_t windowEntryChosen(VekUIControl* control, uint32_t event, const void* data);

    // Updater listeners.
    void flapPauseFinished(uint32_t code, VekUpdater* updater);
    void spriteFinished(uint32_t code, VekUpdater* updater);
    void spawnTick(uint32_t code, VekUpdater* updater);

    // The version line: "ver. <version> (<build date>) for <system>" (no " for" part without a
    // system name).
    static std::string versionText();
    // The credits line: our own words, then the keys.
    static const char* creditsText();

    // Borrowed; null before the first activation (or when memory ran out).
    const std::vector<VekScreenMode>& screenModes() const { return screenModes_; }
    const std::vector<VekSize2US>& windowSizes() const { return windowSizes_; }
    VekScene3D* scene() const { return scene_; }
    VekUIView* leftPanel() const { return leftPanel_; }
    VekUIView* rightPanel() const { return rightPanel_; }
    VekUIButton* sizeButton() const { return sizeButton_; }
    VekUICycleButton* displayModeButton() const { return displayModeButton_; }
    VekUICycleButton* musicButton() const { return musicButton_; }
    VekUICheckBox* fpsCheckBox() const { return fpsCheckBox_; }
    VekUICheckBox* reportCheckBox() const { return reportCheckBox_; }
    VekUICheckBox* loopedCheckBox() const { return loopedCheckBox_; }
    VekUICheckBox* saveCheckBox() const { return saveCheckBox_; }
    VekUIButton* startButton() const { return startButton_; }
    VekUIButton* quitButton() const { return quitButton_; }
    VekUIScrollView* screenSizeList() const { return screenSizeList_; }
    VekUIScrollView* windowSizeList() const { return windowSizeList_; }
    size_t spriteCount(size_t layer) const { return layer < 2 ? sprites_[layer].size() : 0; }

private:
    void buildTexts(VekDrawTextStyle* textStyle);
    void buildControls(VekDrawTextStyle* textStyle);
    VekUIScrollView* makeList();
    void setUpButterfly();
    void scheduleFlap(bool reverse);
    void spawnSprite(size_t layer);
    void closeSizeList(VekUIScrollView* list);
    // The list the size button opens for the current display mode.
    VekUIScrollView* currentSizeList() const;

    VekScene3D* scene_ = nullptr;
    VekObject3D* leftWing_ = nullptr;
    VekObject3D* rightWing_ = nullptr;
    VekUIView* leftPanel_ = nullptr;
    VekUIView* rightPanel_ = nullptr;
    VekUIScrollView* screenSizeList_ = nullptr;
    VekUIScrollView* windowSizeList_ = nullptr;
    VekDrawTextStyle* listTextStyle_ = nullptr;
    VekUIButton* sizeButton_ = nullptr;
    VekUICycleButton* displayModeButton_ = nullptr;
    VekUICycleButton* musicButton_ = nullptr;
    VekUICheckBox* fpsCheckBox_ = nullptr;
    VekUICheckBox* loopedCheckBox_ = nullptr;
    VekUICheckBox* reportCheckBox_ = nullptr;
    VekUICheckBox* saveCheckBox_ = nullptr;
    VekUIButton* startButton_ = nullptr;
    VekUIButton* quitButton_ = nullptr;
    std::vector<VekScreenMode> screenModes_;
    std::vector<VekSize2US> windowSizes_;
    bool listsMade_ = false;
    // What the column was last placed by: widest control, heights, the panel's content size.
    std::array<float, 4> columnInputs_{};
    VekTexture* spriteTexture_ = nullptr;
    std::array<std::vector<VekSprite2D*>, 2> sprites_;
};
