/*
 * Builds the launcher screen shown before the show. A left panel holds the title, the scrolling
 * credits and the version line, and a right column holds controls bound to the stored preferences.
 * Behind them sit a spinning butterfly scene and grey squares drifting in two layers. The first
 * activation creates all of this, and the layout hooks size the panels and spread the column over
 * the right panel's height. Each control's action writes its preference and then reloads every
 * control from the preferences. Timers and updaters call back into this class to spawn squares and
 * flap the wings, and START and QUIT save any changes before switching activity.
 */
#include "demo/launcher/Launcher.h"

#include "anim/VekPoint1FUpdater.h"
#include "anim/VekTimeUpdater.h"
#include "app/VekApplication.h"
#include "app/VekDevice.h"
#include "app/VekDisplay.h"
#include "core/math/VekColor4F.h"
#include "core/math/VekMargins.h"
#include "core/math/VekMath.h"
#include "core/math/VekRandomizer.h"
#include "core/math/VekSize2F.h"
#include "core/object/VekAnimatedPropertyId.h"
#include "core/text/VekUtils.h"
#include "demo/show/AppPreferences.h"
#include "demo/show/BuildInfo.h"
#include "demo/show/DemoResourceId.h"
#include "demo/show/ShowRatio.h"
#include "platform/VekGL.h"
#include "render/VekCamera3D.h"
#include "render/VekDrawStyle.h"
#include "render/VekDrawTextStyle.h"
#include "render/VekFont.h"
#include "render/VekSprite2D.h"
#include "render/VekTexture.h"
#include "scene/object/VekObject3D.h"
#include "scene/resources/VekResourceManager.h"
#include "scene/world/VekScene3D.h"
#include "ui/VekUIButton.h"
#include "ui/VekUICheckBox.h"
#include "ui/VekUICycleButton.h"
#include "ui/VekUIKit.h"
#include "ui/VekUILabel.h"
#include "ui/VekUIScrollView.h"
#include "ui/VekUITheme.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

namespace {

namespace Flags = VekUIViewFlags;

constexpr uint32_t VersionFontId = DemoResourceId::LauncherVersionFont;
constexpr uint32_t TickerFontId = DemoResourceId::LauncherTickerFont;
constexpr uint32_t ControlFontId = DemoResourceId::LauncherControlsFont;
constexpr uint32_t SceneId = DemoResourceId::LauncherScene;
constexpr uint32_t SpriteTextureId = DemoResourceId::LauncherSquareTexture;
constexpr int32_t WindowStep = 80;
constexpr double MinimumWindowWidth = 320.0;
constexpr float ControlHeight = 30.0f;
constexpr float PictureSide = 24.0f;
// Every 0.45 s each layer that is not full gets one more square.
constexpr float SpawnSeconds = 0.45f;
// One full turn of the butterfly, from 0 to 360 degrees, every 30 s.
constexpr float SpinSeconds = 30.0f;
constexpr uint8_t AlignLeftText = 1;
constexpr uint8_t AlignCentreText = 4;

// Our own words: the maker, what the demo is made of, where to write; no one's real name. The
// keys come last; they are the show's, as the launcher has its own buttons and Return starts.
constexpr const char* CreditsText =
    "Flutterine - a real-time demo by Vekora, made with the Vekora Engine.    Every picture, "
    "shape and note in it comes from the project's own code: nothing was drawn by hand or "
    "recorded.    Thanks to everyone who keeps making little worlds for the screen.    Write to "
    "vekora@example.org or look in at https://example.org/vekora.    "
    "During the show: F11 - toggle fullscreen    ESC/RETURN - end the show";

// A prepared resource of the expected kind (caller owns one reference), or null.
template <class T> T* preparedAs(uint32_t id) {
    VekResourceManager* manager = VekResourceManager::shared();
    VekObject* found = manager ? manager->preparedResource(id) : nullptr;
    T* typed = dynamic_cast<T*>(found);
    // A resource of another kind is released here, so the caller never holds a reference it cannot
    // use.
    if (!typed)
        vekRelease(found);
    return typed;
}

float randomIn(float low, float high) {
    VekRandomizer* randomizer = VekRandomizer::shared();
    // Without a randomizer the midpoint is used: randomIn(0.4, 2.5) gives 1.45.
    return randomizer ? randomizer->random(low, high) : (low + high) * 0.5f;
}

int32_t randomInt(int32_t n) {
    VekRandomizer* randomizer = VekRandomizer::shared();
    // Without a randomizer this gives 0, which makes scheduleFlap always use one loop.
    return randomizer ? randomizer->randomInt(n) : 0;
}

// Font, style and theme of a control's label; nothing without the label.
void styleLabel(VekUILabel* label, VekFont* font, VekDrawTextStyle* style) {
    if (!label)
        return;
    label->setFont(font);
    label->setTextStyle(style);
}

} // namespace

// ---- Construction and the first activation ----

Launcher::Launcher() {
    // The activity keeps the root from here on, so this local reference is dropped.
    if (auto* root =
            new (std::nothrow) VekUIView(Flags::FillParentWidth | Flags::FillParentHeight)) {
        setRootView(root);
        vekRelease(root);
    }
    setClearFlags(VekActivityFlags::ClearColor | VekActivityFlags::ClearDepth);
}

Launcher::~Launcher() {
    // The layer lists own their sprites, and each of the other members holds the one reference
    // taken when it was made or taken from the scene. The column controls are not released here,
    // because buildControls gave up its references once the right panel held them.
    for (auto& layer : sprites_)
        for (VekSprite2D*& sprite : layer)
            vekReleaseAndClear(sprite);
    vekReleaseAndClear(scene_);
    vekReleaseAndClear(leftWing_);
    vekReleaseAndClear(rightWing_);
    vekReleaseAndClear(leftPanel_);
    vekReleaseAndClear(rightPanel_);
    vekReleaseAndClear(screenSizeList_);
    vekReleaseAndClear(windowSizeList_);
    vekReleaseAndClear(listTextStyle_);
    vekReleaseAndClear(spriteTexture_);
}

const char* Launcher::creditsText() {
    return CreditsText;
}

std::string Launcher::versionText() {
    const VekDevice* device = VekDevice::shared();
    const std::string* system = device ? device->systemName() : nullptr;
    // snprintf truncates at 1023 characters, and the buffer is copied into the returned string.
    char text[1024];
    // Without a device or system name, the " for ..." tail is left empty.
    std::snprintf(text, sizeof(text), "ver. %s (%s)%s%s",
                  VekUtils::applicationVersion(false).c_str(), BuildInfo::date(),
                  system ? " for " : "", system ? system->c_str() : "");
    return text;
}

int32_t Launcher::activate(bool firstTime) {
    if (BaseActivity::activate(firstTime) > 0)
        return 1;
    if (!firstTime)
        return 0;
    // This is set before collectScreenModes, which does nothing until it is.
    listsMade_ = true;
    collectScreenModes();
    spriteTexture_ = preparedAs<VekTexture>(SpriteTextureId);
    setClearColor(0.22f, 0.3f, 0.4f, 1.0f);

    // One text style serves every label: white, with colour slot 1 set to translucent black. It is
    // released after both builders have used it.
    auto* textStyle = new (std::nothrow) VekDrawTextStyle(1, VekColor4F(1.0f, 1.0f, 1.0f, 1.0f), 1);
    if (textStyle)
        textStyle->setColor(1, VekColor4F(0.0f, 0.0f, 0.0f, 0.75f));
    buildTexts(textStyle);
    buildControls(textStyle);
    vekRelease(textStyle);

    // The left panel is added before the right one.
    if (VekUIView* root = rootView()) {
        if (leftPanel_)
            root->addChild(leftPanel_);
        if (rightPanel_)
            root->addChild(rightPanel_);
    }
    setUpButterfly();
    // buildSizeLists needs the vectors filled by collectScreenModes and the lists from
    // buildControls. refreshControls then shows the preferences that collectScreenModes may have
    // adjusted.
    buildSizeLists();
    refreshControls();

    // One square per layer appears at once; the timer adds more until both layers reach
    // MaxSprites.
    spawnSprite(0);
    spawnSprite(1);
    VekTimeUpdater::createTimer(this, static_cast<VekUpdaterCallback>(&Launcher::spawnTick),
                                SpawnSeconds);
    return 0;
}

void Launcher::buildTexts(VekDrawTextStyle* textStyle) {
    leftPanel_ = new (std::nothrow) VekUIView(Flags::AlignLeft | Flags::FillParentHeight);
    if (!leftPanel_)
        return;
    // Each font is a retained resource, or null if it is absent or of another kind; styleLabel
    // passes a null font on as it is.
    VekFont* titleFont = preparedAs<VekFont>(ControlFontId);
    VekFont* tickerFont = preparedAs<VekFont>(TickerFontId);
    VekFont* versionFont = preparedAs<VekFont>(VersionFontId);

    if (auto* title = new (std::nothrow) VekUILabel(
            VekUILabelFlags::TickerStopped,
            Flags::AlignTop | Flags::AlignLeft | Flags::FillParentWidth | Flags::SizeToFitHeight)) {
        title->setLineMode(VekUILabelLineMode::SingleLine);
        title->applyCurrentTheme(1);
        styleLabel(title, titleFont, textStyle);
        title->setTextAlignment(AlignCentreText);
        title->setText("F L U T T E R I N E", 0);
        title->setPaddingTop(5.0f);
        // The tag lets didLayoutRootView find the title and place the credits right below it.
        title->setTag(TitleTag);
        leftPanel_->addChild(title);
        vekRelease(title);
    }
    if (auto* credits = new (std::nothrow)
            VekUILabel(VekUILabelFlags::KeepGlyphCache | VekUILabelFlags::TickerEntersFromOutside |
                           VekUILabelFlags::NoWordWrap,
                       Flags::AlignLeft | Flags::FillParentWidth | Flags::SizeToFitHeight |
                           Flags::ClipsChildren)) {
        credits->setTickerFactor(0.0f);
        credits->applyCurrentTheme(1);
        styleLabel(credits, tickerFont, textStyle);
        credits->setText(CreditsText, 0);
        credits->setTag(CreditsTag);
        credits->setTickerSpeedInLines(4.0f);
        credits->setPaddingBottom(2.0f);
        leftPanel_->addChild(credits);
        vekRelease(credits);
    }
    if (auto* version = new (std::nothrow)
            VekUILabel(VekUILabelFlags::KeepGlyphCache | VekUILabelFlags::NoWordWrap,
                       Flags::AlignBottom | Flags::AlignLeft | Flags::FillParentWidth |
                           Flags::SizeToFitHeight | Flags::ClipsChildren)) {
        version->applyCurrentTheme(1);
        styleLabel(version, versionFont, textStyle);
        // setText receives the buffer of a temporary string that lasts only for this call.
        version->setText(versionText().c_str(), 0);
        const VekMargins padding(6.0f, 6.0f, 0.0f, 2.0f);
        version->setPadding(&padding);
        leftPanel_->addChild(version);
        vekRelease(version);
    }
    vekRelease(titleFont);
    vekRelease(tickerFont);
    vekRelease(versionFont);
}

void Launcher::buildControls(VekDrawTextStyle* textStyle) {
    rightPanel_ = new (std::nothrow) VekUIView(Flags::AlignRight);
    if (!rightPanel_)
        return;
    rightPanel_->applyCurrentTheme(1);
    // A see-through copy of the theme's background, so the squares show behind the column.
    // Without a theme the same colour on a plain fill.
    const VekColor4F shade(0.0f, 0.0f, 0.05f, 0.4f);
    VekDrawStyle* themed = rightPanel_->backgroundStyle();
    if (VekDrawStyle* panel =
            themed ? themed->clone() : new (std::nothrow) VekDrawStyle(1, shade)) {
        panel->setColor(255, shade);
        rightPanel_->setBackgroundStyle(panel);
        vekRelease(panel);
    }
    const VekMargins panelPadding(8.0f, 8.0f, 16.0f, 4.0f);
    rightPanel_->setPadding(&panelPadding);
    // The font is released at the end, after every control has been styled.
    VekFont* font = preparedAs<VekFont>(ControlFontId);

    // The size button names the current size; its "..." text lasts only until refreshControls.
    sizeButton_ = new (std::nothrow)
        VekUIButton(1, Flags::ClipsChildren | Flags::SizeToFitWidth | Flags::SizeToFitHeight);
    if (sizeButton_) {
        sizeButton_->applyCurrentTheme(1);
        if (VekUILabel* label = sizeButton_->labelView()) {
            styleLabel(label, font, textStyle);
            label->setText("...", 0);
            label->setTextAlignment(AlignLeftText);
        }
        sizeButton_->setHeight(ControlHeight);
        sizeButton_->setPaddingLeft(8.0f);
        sizeButton_->setPaddingRight(8.0f);
        sizeButton_->setAction(this, &Launcher::sizeClicked, VekUIControlEvents::Click);
        const VekMargins margin(0.0f, 4.0f, 0.0f, 0.0f);
        sizeButton_->setMargins(&margin);
    }

    // Items are added in order, and an item's index is what refreshControls selects and the action
    // reads back.
    auto makeCycle = [&](std::initializer_list<const char*> items,
                         int32_t (Launcher::*action)(VekUIControl*, uint32_t, const void*)) {
        auto* button =
            new (std::nothrow) VekUICycleButton(Flags::SizeToFitWidth | Flags::MatchParentHeight);
        if (!button)
            return button;
        for (const char* item : items)
            button->addItem(item, 0);
        button->applyCurrentTheme(1);
        styleLabel(button->labelView(), font, textStyle);
        button->setAction(this, action, VekUIControlEvents::Click);
        button->setHeight(ControlHeight);
        button->setPaddingLeft(7.0f);
        button->setPaddingRight(8.0f);
        return button;
    };
    // Index 0 is fullscreen and 1 is window, matching refreshControls and displayModeChanged.
    displayModeButton_ = makeCycle({"fullscreen", "window"}, &Launcher::displayModeChanged);
    // The item index equals the preferences' sound value: 0 disabled, 1 from memory, 2 from file.
    musicButton_ = makeCycle({"music disabled", "music from memory", "music from file"},
                             &Launcher::musicChanged);

    auto makeCheck = [&](const char* text,
                         int32_t (Launcher::*action)(VekUIControl*, uint32_t, const void*)) {
        auto* box = new (std::nothrow)
            VekUICheckBox(VekUICheckBoxFlags::HasLabel | VekUICheckBoxFlags::HasImages,
                          Flags::ChildrenCenterY | Flags::StackHorizontally |
                              Flags::SizeToFitHeight | Flags::SizeToFitWidth);
        if (!box)
            return box;
        box->applyCurrentTheme(1);
        if (VekUILabel* label = box->labelView()) {
            styleLabel(label, font, textStyle);
            label->setText(text, 0);
        }
        box->setAction(this, action, VekUIControlEvents::Click);
        box->setImageSize(VekSize2F(PictureSide, PictureSide));
        return box;
    };
    fpsCheckBox_ = makeCheck("fps counter", &Launcher::fpsChanged);
    reportCheckBox_ = makeCheck("report", &Launcher::reportChanged);
    loopedCheckBox_ = makeCheck("looped end scroller", &Launcher::loopedChanged);
    saveCheckBox_ = makeCheck("save settings", &Launcher::saveChanged);

    // START is aligned left and QUIT right. willLayoutRootView gives each 47 % of the panel's
    // content width, and didLayoutRootView puts both on one row.
    auto makeEnd = [&](const char* text, uint32_t align,
                       int32_t (Launcher::*action)(VekUIControl*, uint32_t, const void*)) {
        auto* button = new (std::nothrow) VekUIButton(1, align | Flags::SizeToFitHeight);
        if (!button)
            return button;
        button->applyCurrentTheme(1);
        if (VekUILabel* label = button->labelView()) {
            styleLabel(label, font, textStyle);
            label->setText(text, 0);
            label->setTextAlignment(AlignCentreText);
        }
        button->setAction(this, action, VekUIControlEvents::Click);
        const VekMargins margin(0.0f, 0.0f, 6.0f, 0.0f);
        button->setMargins(&margin);
        return button;
    };
    startButton_ = makeEnd("START", Flags::AlignLeft, &Launcher::startClicked);
    quitButton_ = makeEnd("QUIT", Flags::AlignRight, &Launcher::quitClicked);
    vekRelease(font);

    // Entries in the size lists are white, and pale yellow while pressed.
    listTextStyle_ = new (std::nothrow) VekDrawTextStyle(1, VekColor4F(1.0f, 1.0f, 1.0f, 1.0f), 0);
    if (listTextStyle_)
        if (VekDrawTextStyle* pressed =
                listTextStyle_->getOrCreateSubStyle(VekUIControlState::Pressed))
            pressed->setColor(255, VekColor4F(1.0f, 1.0f, 0.5f, 1.0f));
    // Both lists start hidden; toggleSizeList opens only the one that matches the display mode.
    screenSizeList_ = makeList();
    windowSizeList_ = makeList();

    // The panel holds the controls; the pointers here are borrowed from then on.
    VekUIView* column[] = {sizeButton_,   displayModeButton_, musicButton_,
                           fpsCheckBox_,  reportCheckBox_,    loopedCheckBox_,
                           saveCheckBox_, startButton_,       quitButton_};
    // A null control is skipped. The member pointers stay set for refreshControls and layout,
    // which check each of them for null.
    for (VekUIView* view : column) {
        if (!view)
            continue;
        rightPanel_->addChild(view);
        vekRelease(view);
    }
    // The lists are added without a release, since the launcher keeps its own reference to each,
    // and the destructor releases it.
    if (screenSizeList_)
        rightPanel_->addChild(screenSizeList_);
    if (windowSizeList_)
        rightPanel_->addChild(windowSizeList_);
}

VekUIScrollView* Launcher::makeList() {
    // This builds a vertical-only scroll view with stacked entries, hidden until toggleSizeList
    // opens it.
    auto* list = new (std::nothrow) VekUIScrollView;
    if (!list)
        return nullptr;
    if (auto* content = new (std::nothrow)
            VekUIView(Flags::ChildrenLeft | Flags::StackVertically | Flags::FillParentWidth |
                      Flags::SizeToFitHeight | Flags::ClipsChildren)) {
        list->setContentView(content);
        vekRelease(content);
    }
    list->setHorizontalScrollEnabled(0);
    list->setVerticalScrollEnabled(1);
    list->setClipsChildren(1);
    list->applyCurrentTheme(1);
    // The content's own background is cleared, so that only the list's main theme background
    // shows.
    if (VekUIView* content = list->contentView())
        content->setBackgroundStyle(nullptr);
    list->setHidden(1);
    VekUITheme* theme = VekUITheme::current();
    list->setBackgroundStyle(theme ? theme->style(VekUIThemeStyle::MainBackground) : nullptr);
    const VekMargins margins(12.0f, 12.0f, 2.0f, 4.0f);
    list->setMargins(&margins);
    return list;
}

// ---- Layout ----

void Launcher::willLayoutRootView() {
    BaseActivity::willLayoutRootView();
    VekUIView* root = rootView();
    if (!root || !leftPanel_ || !rightPanel_)
        return;
    // Example: a root 1280 wide gives each panel 640, and START and QUIT then get 47 % of the
    // right panel's content width each.
    const float width = root->frame()->width();
    const float half = width * 0.5f;
    leftPanel_->setWidth(half);
    rightPanel_->setWidth(width - half);
    const float buttonWidth = rightPanel_->contentWidth() * 0.47f;
    if (startButton_)
        startButton_->setWidth(buttonWidth);
    if (quitButton_)
        quitButton_->setWidth(buttonWidth);
}

void Launcher::didLayoutRootView() {
    BaseActivity::didLayoutRootView();
    VekUIView* root = rootView();
    if (!root)
        return;
    if (leftPanel_) {
        // The credits start where the title's outer box ends, whatever height the title's font
        // gives it.
        VekUIView* title = leftPanel_->childWithTag(TitleTag);
        VekUIView* credits = leftPanel_->childWithTag(CreditsTag);
        if (title && credits)
            credits->setY(title->outerBottom());
    }
    if (!rightPanel_)
        return;
    // The right panel runs from the top down to the root's content bottom.
    rightPanel_->setY(0.0f);
    rightPanel_->setHeight(root->contentBottom());

    VekUIView* column[] = {sizeButton_,     displayModeButton_, musicButton_, fpsCheckBox_,
                           reportCheckBox_, loopedCheckBox_,    saveCheckBox_};
    float widest = 0.0f;
    // heights sums START and every control in the column. count starts at 0 with START and at -1
    // without it, so it ends as the number of gaps. Example: START plus 7 controls gives 7 gaps,
    // and 70 spare pixels give a gap of floor(70 / 7) = 10.
    float heights = startButton_ ? startButton_->outerHeight() : 0.0f;
    int32_t count = startButton_ ? 0 : -1;
    for (VekUIView* view : column) {
        if (!view)
            continue;
        widest = std::max(widest, view->outerWidth());
        heights += view->outerHeight();
        ++count;
    }
    // The column's sizes settle over a frame or two (a label is measured only once it is laid
    // out, after this step may already have run): until they stop changing, lay out again.
    const std::array<float, 4> inputs = {widest, heights, rightPanel_->contentWidth(),
                                         rightPanel_->contentHeight()};
    // The inputs are compared so that the relayout stops as soon as they repeat.
    if (inputs != columnInputs_) {
        columnInputs_ = inputs;
        root->setNeedsLayout(1);
    }
    const float gap =
        count > 0 ? std::floor((rightPanel_->contentHeight() - heights) / float(count)) : 0.0f;
    // Every control shares one x, which centres the widest in the panel's content width.
    const float x = (rightPanel_->contentWidth() - widest) * 0.5f;
    VekUIView* previous = nullptr;
    for (VekUIView* view : column) {
        if (!view)
            continue;
        // The first control sits at the top, and each later one a gap below the previous one's
        // outer bottom.
        view->setOrigin(x, previous ? previous->outerBottom() + gap : 0.0f);
        previous = view;
    }
    // START and QUIT share a row a gap below the save box; without the save box they keep their y.
    if (saveCheckBox_) {
        const float y = saveCheckBox_->outerBottom() + gap;
        if (startButton_)
            startButton_->setY(y);
        if (quitButton_)
            quitButton_->setY(y);
    }
    // The lists open just below the size button and fill the rest of the panel's content.
    const float listY = sizeButton_ ? sizeButton_->outerBottom() : 0.0f;
    for (VekUIScrollView* list : {screenSizeList_, windowSizeList_}) {
        if (!list)
            continue;
        list->setOrigin(0.0f, listY);
        list->setWidth(rightPanel_->contentWidth() - list->outerX());
        list->setHeight(rightPanel_->contentHeight() - list->outerY());
    }
}

// ---- The frame ----

int8_t Launcher::frame(double dt) {
    const int8_t status = BaseActivity::frame(dt);
    if (isFirstFrame())
        clearFirstFrame();
    // Draw order: the squares are drawn additively over the clear colour, then the butterfly with
    // the 3D projection, then the UI. Depth testing and writing are off for the 2D passes and
    // turned back on at the end.
    VekCamera* camera = VekCamera::current();
    if (scene_)
        scene_->update(this, dt);
    if (camera)
        camera->applyOrtho();
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    VekDrawStyle::applyBlendMode(VekBlendMode::Additive);
    for (auto& layer : sprites_)
        for (VekSprite2D* sprite : layer) {
            sprite->update(this, dt);
            sprite->draw();
        }
    if (scene_ && camera) {
        camera->applyProjection();
        scene_->updateObjects(this, nullptr, nullptr, dt);
        camera->applyViewMatrix();
        scene_->drawObjects();
        camera->applyOrtho();
    }
    // These are set again for the UI after the scene pass.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    drawUserInterface();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    return status;
}

// ---- The controls and their preferences ----

void Launcher::refreshControls() {
    AppPreferences* preferences = AppPreferences::instance();
    if (!preferences)
        return;
    // The size button shows the screen mode in fullscreen and the window size otherwise, as "W x
    // H".
    const bool fullscreen = preferences->fullscreen() != 0;
    if (sizeButton_)
        if (VekUILabel* label = sizeButton_->labelView())
            label->setText(fullscreen ? preferences->screenMode()->toString(" x ").c_str()
                                      : preferences->windowSize()->toString(" x ").c_str(),
                           0);
    if (displayModeButton_)
        displayModeButton_->selectIndex(fullscreen ? 0 : 1);
    if (musicButton_)
        musicButton_->selectIndex(preferences->sound());
    if (fpsCheckBox_)
        fpsCheckBox_->setChecked(preferences->fpsCounter() ? 1 : 0);
    if (reportCheckBox_)
        reportCheckBox_->setChecked(preferences->report() ? 1 : 0);
    if (loopedCheckBox_)
        loopedCheckBox_->setChecked(preferences->loopedEndScroller() ? 1 : 0);
    // The box shows the inverse of read-only.
    if (saveCheckBox_)
        saveCheckBox_->setChecked(preferences->isReadOnly() ? 0 : 1);
}

// Each of these handlers writes its preference, then reloads every control from the preferences.
int32_t Launcher::displayModeChanged(VekUIControl*, uint32_t, const void*) {
    if (AppPreferences* preferences = AppPreferences::instance(); preferences && displayModeButton_)
        preferences->setFullscreen(displayModeButton_->selectedIndex() == 0 ? 1 : 0);
    refreshControls();
    return 1;
}

int32_t Launcher::musicChanged(VekUIControl*, uint32_t, const void*) {
    if (AppPreferences* preferences = AppPreferences::instance(); preferences && musicButton_)
        preferences->setSound(musicButton_->selectedIndex());
    refreshControls();
    return 1;
}

int32_t Launcher::fpsChanged(VekUIControl*, uint32_t, const void*) {
    if (AppPreferences* preferences = AppPreferences::instance(); preferences && fpsCheckBox_)
        preferences->setFpsCounter(fpsCheckBox_->isChecked());
    refreshControls();
    return 1;
}

int32_t Launcher::reportChanged(VekUIControl*, uint32_t, const void*) {
    if (AppPreferences* preferences = AppPreferences::instance(); preferences && reportCheckBox_)
        preferences->setReport(reportCheckBox_->isChecked());
    refreshControls();
    return 1;
}

int32_t Launcher::loopedChanged(VekUIControl*, uint32_t, const void*) {
    if (AppPreferences* preferences = AppPreferences::instance(); preferences && loopedCheckBox_)
        preferences->setLoopedEndScroller(loopedCheckBox_->isChecked());
    refreshControls();
    return 1;
}

// There is no refreshControls here, since the box already shows the value just written.
int32_t Launcher::saveChanged(VekUIControl*, uint32_t, const void*) {
    // Ticking it lets the preferences be written, also on a first start.
    if (AppPreferences* preferences = AppPreferences::instance(); preferences && saveCheckBox_)
        preferences->setReadOnly(saveCheckBox_->isChecked() ? 0 : 1);
    return 1;
}

// Changed preferences are saved before switching to StartActivity.
int32_t Launcher::startClicked(VekUIControl*, uint32_t, const void*) {
    if (AppPreferences* preferences = AppPreferences::instance())
        preferences->saveIfModified();
    if (VekApplication* application = VekApplication::shared())
        application->setActivity(StartActivity, VekApplicationFlags::FinishPrevious);
    return 1;
}

// Changed preferences are saved before switching to QuitActivity.
int32_t Launcher::quitClicked(VekUIControl*, uint32_t, const void*) {
    if (AppPreferences* preferences = AppPreferences::instance())
        preferences->saveIfModified();
    if (VekApplication* application = VekApplication::shared())
        application->setActivity(QuitActivity, VekApplicationFlags::FinishPrevious);
    return 1;
}

int32_t Launcher::sizeClicked(VekUIControl*, uint32_t, const void*) {
    toggleSizeList();
    return 1;
}

// The entry's tag is its index in screenModes_, as set by buildSizeLists. A tag out of range
// changes nothing, but the controls still refresh and the list still closes.
int32_t Launcher::screenEntryChosen(VekUIControl* control, uint32_t, const void*) {
    AppPreferences* preferences = AppPreferences::instance();
    const int32_t index = control ? control->tag() : -1;
    // Only the size: the stored mode id stays as it was.
    if (preferences && index >= 0 && size_t(index) < screenModes_.size())
        preferences->setScreenSize(screenModes_[size_t(index)].width(),
                                   screenModes_[size_t(index)].height());
    refreshControls();
    closeSizeList(screenSizeList_);
    return 1;
}

// This works the same way as screenEntryChosen, against windowSizes_.
int32_t Launcher::windowEntryChosen(VekUIControl* control, uint32_t, const void*) {
    AppPreferences* preferences = AppPreferences::instance();
    const int32_t index = control ? control->tag() : -1;
    if (preferences && index >= 0 && size_t(index) < windowSizes_.size())
        preferences->setWindowSize(windowSizes_[size_t(index)].width(),
                                   windowSizes_[size_t(index)].height());
    refreshControls();
    closeSizeList(windowSizeList_);
    return 1;
}

// ---- The size lists ----

void Launcher::collectScreenModes() {
    // This does nothing before the first activation sets listsMade_.
    if (!listsMade_)
        return;
    // screenModes_ is filled with modes of at least MinimumDepth and an aspect between
    // MinimumAspect and MaximumAspect.
    VekDisplay::collectScreenModes(MinimumDepth, &screenModes_, MinimumAspect, MaximumAspect);
    windowSizes_.clear();
    const int16_t widest = VekDisplay::largestScreenModeIndex(&screenModes_);
    if (widest >= 0) {
        // The largest window keeps the widest mode's width, and its height is width / ShowAspect,
        // truncated: 1920 with an aspect of 1.6 gives 1920 x 1200.
        const uint16_t width = screenModes_[size_t(widest)].width();
        VekDisplay::buildWindowSizes(
            VekSize2US(width, uint32_t(int32_t(float(width) / ShowAspect))), WindowStep,
            &windowSizes_, MinimumWindowWidth);
    }
    AppPreferences* preferences = AppPreferences::instance();
    if (!preferences)
        return;
    // When a listed mode matches, the preferences take its exact size and mode id; otherwise they
    // stay as they were.
    const int32_t screen = VekDisplay::findScreenModeIndex(&screenModes_, preferences->screenSize(),
                                                           preferences->screenModeId());
    if (screen >= 0 && size_t(screen) < screenModes_.size()) {
        const VekScreenMode& mode = screenModes_[size_t(screen)];
        preferences->setScreenSize(mode.width(), mode.height());
        preferences->setScreenModeId(mode.modeId());
    }
    // The stored window size is snapped the same way to an entry of the built list.
    const int32_t window = VekDisplay::findSizeIndex(&windowSizes_, preferences->windowSize());
    if (window >= 0 && size_t(window) < windowSizes_.size())
        preferences->setWindowSize(windowSizes_[size_t(window)].width(),
                                   windowSizes_[size_t(window)].height());
}

void Launcher::buildSizeLists() {
    VekFont* font = preparedAs<VekFont>(TickerFontId);
    const VekSize2F none(0.0f, 0.0f);
    const VekMargins padding(8.0f, 8.0f, 1.0f, 1.0f);
    const uint32_t entryFlags =
        Flags::StackHorizontally | Flags::FillParentWidth | Flags::SizeToFitHeight;
    auto add = [&](VekUIScrollView* list, size_t index, const char* text,
                   int32_t (Launcher::*action)(VekUIControl*, uint32_t, const void*)) {
        // Each entry's tag is its index in the source vector, which the chosen handlers read back.
        VekUIView* content = list->contentView();
        VekUIButton* entry = VekUIKit::createButton(text, 0, nullptr, &none, 1, entryFlags, this,
                                                    action, nullptr, listTextStyle_, font);
        if (!entry)
            return;
        entry->setPadding(&padding);
        entry->setTag(int32_t(index));
        if (content)
            content->addChild(entry);
        vekRelease(entry);
    };
    if (screenSizeList_ && screenSizeList_->contentView()) {
        // The list is cleared first, so that reloadDisplayModes can rebuild it without duplicate
        // entries.
        screenSizeList_->contentView()->removeAllChildren();
        for (size_t i = 0; i < screenModes_.size(); ++i)
            add(screenSizeList_, i, screenModes_[i].toString(" x ").c_str(),
                &Launcher::screenEntryChosen);
    }
    if (windowSizeList_ && windowSizeList_->contentView()) {
        windowSizeList_->contentView()->removeAllChildren();
        for (size_t i = 0; i < windowSizes_.size(); ++i) {
            // A percentage of the first (largest) entry; bounded like every list text.
            char text[64];
            // Example: entries 1920 and 1440 wide give 100 % and 75 %; the cast truncates.
            const int32_t percent =
                int32_t(float(windowSizes_[i].width()) / float(windowSizes_[0].width()) * 100.0f);
            std::snprintf(text, sizeof(text), "%s (%d%%)", windowSizes_[i].toString(" x ").c_str(),
                          percent);
            add(windowSizeList_, i, text, &Launcher::windowEntryChosen);
        }
    }
    vekRelease(font);
}

void Launcher::reloadDisplayModes() {
    // This works only after activation, when the lists and controls exist.
    if (!wasActivated())
        return;
    collectScreenModes();
    buildSizeLists();
    refreshControls();
}

VekUIScrollView* Launcher::currentSizeList() const {
    AppPreferences* preferences = AppPreferences::instance();
    // The screen list is chosen only when fullscreen is exactly 1; any other value, or no
    // preferences, picks the window list.
    return preferences && preferences->fullscreen() == 1 ? screenSizeList_ : windowSizeList_;
}

void Launcher::toggleSizeList() {
    VekUIScrollView* list = currentSizeList();
    if (!list || !rightPanel_)
        return;
    // A second click on the size button closes the open list.
    if (!list->isHidden()) {
        closeSizeList(list);
        return;
    }
    // Modal: only the size button and the list take the pointer while it is open.
    rightPanel_->disableChildrenPointerEvents();
    if (sizeButton_)
        sizeButton_->enablePointerEvents();
    list->enablePointerEvents();
    list->setHidden(0);
}

void Launcher::closeSizeList(VekUIScrollView* list) {
    if (!list)
        return;
    // Pointer events come back on for the whole panel, undoing what toggleSizeList did.
    list->disablePointerEvents();
    list->setHidden(1);
    if (rightPanel_)
        rightPanel_->enableChildrenPointerEvents();
}

// ---- The butterfly ----

void Launcher::setUpButterfly() {
    // This reshapes the launcher scene. Only camera_1 is kept, and the wings are lifted out and
    // hung on the torso. Torso and legs go under the object named processor, which a repeating
    // updater turns about y.
    scene_ = preparedAs<VekScene3D>(SceneId);
    if (!scene_)
        return;
    scene_->removeCameraByName("camera_2");
    if (auto* camera = dynamic_cast<VekCamera3D*>(scene_->findCameraByName("camera_1"))) {
        // Fitted to the window, without culling: the butterfly is all there is.
        camera->removeFeatures(3);
        camera->makeCurrent();
        camera->setAutoFit(true);
    }
    // take retains an object before removing it from the scene, so the caller owns the reference
    // that keeps it alive; it returns null when the name is absent.
    auto take = [&](const char* name) {
        VekObject3D* object = scene_->findObjectByName(name);
        if (object) {
            object->retain();
            scene_->removeObject(object);
        }
        return object;
    };
    leftWing_ = take("butterfly_3_left_wing");
    rightWing_ = take("butterfly_3_right_wing");
    // The torso is only found here, not taken. When processor exists it is taken below, still
    // carrying the wings.
    VekObject3D* torso = scene_->findObjectByName("butterfly_3_torso");
    if (leftWing_) {
        // The wings sit 0.01 either side of the torso's origin with no rotation, and
        // setAnimatedProperty then sets only their y rotation.
        leftWing_->setPositionXYZ(-0.01f, 0.0f, 0.0f);
        leftWing_->setRotation(0.0f, 0.0f, 0.0f);
        if (torso)
            torso->addChild(leftWing_);
    }
    if (rightWing_) {
        rightWing_->setPositionXYZ(0.01f, 0.0f, 0.0f);
        rightWing_->setRotation(0.0f, 0.0f, 0.0f);
        if (torso)
            torso->addChild(rightWing_);
    }
    // Without processor, the torso and legs stay in the scene and nothing spins.
    if (VekObject3D* processor = scene_->findObjectByName("processor")) {
        for (const char* name : {"butterfly_3_torso", "butterfly_3_legs"})
            if (VekObject3D* part = take(name)) {
                processor->addChild(part);
                vekRelease(part);
            }
        VekPoint1FUpdater::createRepeat(uint16_t(VekAnimatedPropertyId::RotationY), processor, 0, 8,
                                        SpinSeconds, 0.0f, 360.0f);
    }
    // This starts the cycle: a forward flap, a pause, a reverse flap, a pause, and so on.
    scheduleFlap(false);
}

void Launcher::scheduleFlap(bool reverse) {
    // The pause is chained after the flap, and its index records which direction just ran.
    auto* pause = new (std::nothrow) VekTimeUpdater(randomIn(0.0f, 3.0f));
    if (!pause)
        return;
    pause->setListener(this, static_cast<VekUpdaterCallback>(&Launcher::flapPauseFinished));
    pause->setIndex(reverse ? ReversePauseIndex : PauseIndex);
    const float duration = randomIn(0.4f, 2.5f);
    // A flap of 0.7 s or less repeats three times when randomInt(4) is above 0; a longer flap runs
    // once.
    const uint16_t loops = duration <= 0.7f && randomInt(4) > 0 ? 3 : 1;
    VekPoint1FUpdater* flap = VekPoint1FUpdater::createRepeatNotify(
        uint16_t(VekAnimatedPropertyId::Point1F), this, loops, 1, nullptr, nullptr, duration,
        reverse ? VekMath::TwoPi : VekMath::Pi, reverse ? VekMath::Pi : VekMath::TwoPi);
    if (flap) {
        flap->setIndex(FlapIndex);
        flap->addNextUpdater(pause);
    }
    // If the flap could not be made, the pause is never chained and the flapping stops.
    vekRelease(pause);
}

// A pause after a forward flap (PauseIndex) schedules a reverse flap. A pause after a reverse
// flap, or a call with no updater, schedules a forward one.
void Launcher::flapPauseFinished(uint32_t, VekUpdater* updater) {
    // The direction alternates.
    scheduleFlap(updater && updater->index() == PauseIndex);
}

void Launcher::setAnimatedProperty(VekObject*, uint32_t, uint32_t index, const void* value) {
    if (index != FlapIndex || !value)
        return;
    const float v = *static_cast<const float*>(value);
    // The value maps to a wing angle between 15 and 75 degrees: pi gives cos -1 and 15, 1.5 pi
    // gives 45, and 2 pi gives 75.
    const float angle = std::fmaf((std::cos(v) + 1.0f) * 0.5f, 60.0f, 15.0f);
    if (leftWing_)
        leftWing_->setRotationY(angle);
    // The right wing mirrors the left by turning through the negative angle.
    if (rightWing_)
        rightWing_->setRotationY(-angle);
}

// ---- The drifting squares ----

void Launcher::spawnSprite(size_t layer) {
    // A layer 0 square moves from y = -side/2 to height + side/2. A layer 1 square is half the
    // size, 0.6 times as bright and 1.5 times slower, and moves the other way.
    const VekDevice* device = VekDevice::shared();
    if (layer >= sprites_.size() || !device)
        return;
    const float width = device->displayWidth();
    const float height = device->displayHeight();
    // The side is 15 to 25 % of the display diagonal: 1920 x 1080 has a diagonal of about 2203,
    // which gives sides of about 330 to 551.
    float side = std::hypot(width, height) * randomIn(0.15f, 0.25f);
    float grey = randomIn(0.03f, 0.1f);
    float duration = randomIn(1.5f, 4.5f);
    const float x = randomIn(0.0f, width);
    const float top = -side * 0.5f;
    const float bottom = height - top;
    float from = top;
    float to = bottom;
    if (layer == 1) {
        side *= 0.5f;
        grey *= 0.6f;
        duration *= 1.5f;
        from = bottom;
        to = top;
    }
    auto* sprite = new (std::nothrow) VekSprite2D;
    if (!sprite)
        return;
    sprite->setSize(side, side);
    sprite->setPivot(0.5f, 0.5f);
    sprite->setColor(grey, grey, grey, 1.0f);
    sprite->setPosition(x, from);
    sprite->setTexture(spriteTexture_);
    // The whole texture, flipped: a sprite has no coordinates until given some, and flipping
    // none would leave four zero points, every corner showing the texture's dark corner texel.
    sprite->resetTexCoords();
    sprite->flipTexCoords(false, true);
    // The move calls spriteFinished when done; its index carries the layer, and its first target
    // is the sprite.
    VekPoint1FUpdater* move = VekPoint1FUpdater::createOnceNotify(
        uint16_t(VekAnimatedPropertyId::PositionY), sprite, this,
        static_cast<VekUpdaterCallback>(&Launcher::spriteFinished), duration, from, to);
    // Without its move the square would never be removed from a list, so it is released at once.
    if (!move) {
        vekRelease(sprite);
        return;
    }
    move->setIndex(uint32_t(layer));
    // The layer list keeps the reference made by new.
    sprites_[layer].push_back(sprite);
}

void Launcher::spriteFinished(uint32_t, VekUpdater* updater) {
    // This removes the finished square from its layer and releases it.
    if (!updater || updater->index() >= sprites_.size())
        return;
    const size_t layer = updater->index();
    std::vector<VekSprite2D*>& list = sprites_[layer];
    auto found = std::find(list.begin(), list.end(), updater->targetAt(0));
    if (found != list.end()) {
        VekSprite2D* sprite = *found;
        list.erase(found);
        vekRelease(sprite);
    }
    // A finished square is replaced at once while its layer is below MaxSprites, so a full layer
    // keeps circulating.
    if (list.size() < MaxSprites)
        spawnSprite(layer);
}

// Each tick adds at most one square per layer and re-arms the timer while any layer is short. Once
// both layers are full the timer stops, and spriteFinished alone keeps them topped up.
void Launcher::spawnTick(uint32_t, VekUpdater*) {
    bool short_ = false;
    for (size_t layer = 0; layer < sprites_.size(); ++layer) {
        if (sprites_[layer].size() < MaxSprites)
            spawnSprite(layer);
        short_ = short_ || sprites_[layer].size() < MaxSprites;
    }
    if (short_)
        VekTimeUpdater::createTimer(this, static_cast<VekUpdaterCallback>(&Launcher::spawnTick),
                                    SpawnSeconds);
}
