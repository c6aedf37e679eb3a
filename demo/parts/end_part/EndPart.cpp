// Sections: construction and the first activation (scene, text, hint, fades); layout and the
// scroll's timing; the frame and the counter; wing beats; input.
#include "demo/parts/end_part/EndPart.h"

#include "anim/VekColor1FUpdater.h"
#include "anim/VekPoint1FTrans.h"
#include "anim/VekPoint1FUpdater.h"
#include "anim/VekProgress.h"
#include "anim/VekTimeUpdater.h"
#include "app/VekObjectUpdateManager.h"
#include "core/math/VekColor4F.h"
#include "core/math/VekMargins.h"
#include "core/math/VekMath.h"
#include "core/math/VekRandomizer.h"
#include "core/object/VekAnimatedPropertyId.h"
#include "core/object/VekKey.h"
#include "core/text/VekCharCodec.h"
#include "demo/show/AppPreferences.h"
#include "demo/show/Application.h"
#include "demo/show/ShowRatio.h"
#include "platform/VekGL.h"
#include "render/VekCamera.h"
#include "render/VekCamera3D.h"
#include "render/VekDrawTextStyle.h"
#include "render/VekFont.h"
#include "render/VekTexture.h"
#include "scene/object/VekObject3D.h"
#include "scene/resources/VekResourceManager.h"
#include "scene/world/VekScene3D.h"
#include "ui/VekUIBitmapImage.h"
#include "ui/VekUILabel.h"
#include "ui/VekUIScrollView.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <new>

using EndPartTexts::Style;

namespace {

constexpr uint16_t PositionY = uint16_t(VekAnimatedPropertyId::PositionY);
constexpr uint16_t RotationY = uint16_t(VekAnimatedPropertyId::RotationY);
constexpr uint16_t Alpha = uint16_t(VekAnimatedPropertyId::Alpha);
constexpr uint16_t Point1F = uint16_t(VekAnimatedPropertyId::Point1F);
// The colour slot that the styles set, the hint fade animates and hintFadedOut restores.
constexpr uint8_t MainColour = 255;
// Longest pause between beats, and the range of a beat's sweep, in seconds.
constexpr float LongestPause = 3.0f;
// scheduleWingBeat draws each beat's sweep duration from this range.
constexpr float ShortestBeat = 0.4f;
constexpr float LongestBeat = 2.5f;
// A sweep shorter than this may swing three times.
constexpr float QuickBeat = 0.7f;

// Main colour and scale factor (of D / fh) per style, in EndPartTexts::Style order.
struct StyleLook {
    float grey;
    // Multiplied by the frame's diagonal and divided by the font height in layoutText to give the
    // style's scale.
    float scale;
};
// Indexed by the same position as styles_, one entry per style.
constexpr StyleLook StyleLooks[EndPartTexts::StyleCount] = {
    {0.85f, 0.022f}, {0.8f, 0.03f}, {1.0f, 0.03f}, {0.85f, 0.04f}, {1.0f, 0.04f}, {1.0f, 0.055f}};

// Label flags of the column and of the hint; view flags of a full-width label at the top.
constexpr uint16_t ColumnLabelFlags =
    VekUILabelFlags::KeepGlyphCache | VekUILabelFlags::TickerStopped;
constexpr uint32_t TopLabelFlags = VekUIViewFlags::SizeToFitHeight |
                                   VekUIViewFlags::FillParentWidth | VekUIViewFlags::AlignTop |
                                   VekUIViewFlags::AlignLeft;

// Casts a member function to the callback type that setListener takes.
VekUpdaterCallback callback(void (EndPart::*member)(uint32_t, VekUpdater*)) {
    return static_cast<VekUpdaterCallback>(member);
}

} // namespace

// ---- Construction and the first activation ----

EndPart::EndPart() {
    auto* root = new (std::nothrow)
        VekUIView(VekUIViewFlags::FillParentWidth | VekUIViewFlags::FillParentHeight);
    // Once the activity has the root, the creation reference is dropped.
    setRootView(root);
    vekRelease(root);
    setClearFlags(VekActivityFlags::ClearColor | VekActivityFlags::ClearDepth);
}

EndPart::~EndPart() {
    vekReleaseAndClear(scrollUpdater_);
    for (VekPoint1FUpdater*& beat : beats_)
        vekReleaseAndClear(beat);
    for (VekTimeUpdater*& pause : pauses_)
        vekReleaseAndClear(pause);
    vekReleaseAndClear(hintLabel_);
    vekReleaseAndClear(counterLabel_);
    vekReleaseAndClear(pictureView_);
    vekReleaseAndClear(content_);
    vekReleaseAndClear(scrollView_);
    for (VekDrawTextStyle*& style : styles_)
        vekReleaseAndClear(style);
    vekReleaseAndClear(font_);
    vekReleaseAndClear(leftWing_);
    vekReleaseAndClear(rightWing_);
    vekReleaseAndClear(processor_);
    vekReleaseAndClear(camera_);
    vekReleaseAndClear(scene_);
}

// While preparation runs, names are joined into missing_ with ", " (for example "A" then "B" gives
// "A, B") and printed once at the first activation; at any other time they are printed at once.
void EndPart::noteMissing(const std::string& what) {
    if (collecting_) {
        missing_ += missing_.empty() ? what : ", " + what;
        return;
    }
    std::fprintf(stderr, "flutterine: %s: missing %s\n", ReportName, what.c_str());
}

void EndPart::prepareAhead() {
    if (prepared_)
        return;
    // Set before any work is done, so a preparation that fails partway is not tried again.
    prepared_ = true;
    AppPreferences* preferences = AppPreferences::instance();
    // One more butterfly is counted when the launcher preference is set.
    butterflyCount_ = ButterflyCount + (preferences && preferences->launcher() ? 1 : 0);
    collecting_ = true;
    if (!VekResourceManager::shared())
        noteMissing("the resources");
    else
        takeScene();
    // Runs even without a resources manager; buildText checks for the manager itself and notes
    // what it lacks.
    buildText();
    collecting_ = false;

    VekUIView* root = rootView();
    if (root) {
        const VekColor4F black(0.0f, 0.0f, 0.0f, 1.0f);
        root->setBackgroundColor(&black);
        if (hintLabel_)
            root->addChild(hintLabel_);
        if (scrollView_)
            root->addChild(scrollView_);
    }
    // Laid out against the part's own camera, as the frame lays it out.
    withOwnCamera([this] { layoutRootView(); });
}

// The previous camera is held across the switch and made current again afterwards. If there was
// none, the part's camera stays current.
void EndPart::withOwnCamera(const std::function<void()>& work) {
    VekCamera* previous = VekCamera::current();
    if (previous)
        previous->retain();
    if (camera_)
        camera_->makeCurrent();
    work();
    if (previous)
        previous->makeCurrent();
    vekRelease(previous);
}

void EndPart::drawAhead() {
    if (!camera_ || !rootView())
        return;
    // Drawn as the frame draws the text, so the pictures match what it will ask for; the camera
    // and the cleared frame are given back.
    withOwnCamera([this] {
        camera_->applyOrtho();
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        drawUserInterface();
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
    });
    // The scissor test is turned off first so that the clear covers the whole frame and not a
    // leftover scissor box.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

int32_t EndPart::activate(bool firstTime) {
    // A positive result from the base activation is passed on as 1, and later activations stop
    // after the base call.
    if (VekActivity::activate(firstTime) > 0)
        return 1;
    if (!firstTime)
        return 0;
    // Does nothing if the preparation has already run.
    prepareAhead();
    if (!missing_.empty())
        std::fprintf(stderr, "flutterine: %s: missing %s\n", ReportName, missing_.c_str());
    if (camera_)
        camera_->makeCurrent();
    // Runs only at the first activation, so the turn and the chain of wing beats are created once.
    startMotion();

    // The butterfly behind the text shows through more and more.
    if (VekUIView* root = rootView())
        VekColor1FUpdater::createOnce(Alpha, MainColour, root->backgroundStyle(), BackgroundFade,
                                      1.0f, BackgroundAlpha);
    // The hint fades after a while, and every small label with it until it is hidden.
    if (VekDrawTextStyle* small = style(Style::Small)) {
        auto* fade = new (std::nothrow) VekColor1FUpdater(Alpha, MainColour, HintFade, 1.0f, 0.0f);
        VekTimeUpdater* wait =
            VekTimeUpdater::create(updateManager(true), 1, 0, nullptr, nullptr, nullptr, HintDelay);
        // The fade is chained after the wait only when both exist; the part's own reference to the
        // fade is dropped either way.
        if (fade && wait) {
            fade->addTarget(small);
            fade->setListener(this, callback(&EndPart::hintFadedOut));
            wait->addNextUpdater(fade);
        }
        vekRelease(fade);
    }
    // Laid out again only when the display changed size since it was laid out ahead.
    if (VekUIView* root = rootView(); root && root->applyFillSize())
        layoutRootView();
    // Does nothing when there is no height yet; didLayoutRootView tries again after a layout.
    startScroll();
    return 0;
}

void EndPart::takeScene() {
    // Only called once prepareAhead has found the shared manager.
    VekObject* object = VekResourceManager::shared()->preparedResource(SceneId);
    scene_ = dynamic_cast<VekScene3D*>(object);
    if (!scene_) {
        vekRelease(object);
        noteMissing("scene " + std::to_string(SceneId));
        return;
    }
    scene_->removeCameraByName("camera_1");
    camera_ = dynamic_cast<VekCamera3D*>(scene_->findCameraByName(CameraName));
    if (camera_) {
        camera_->retain();
        camera_->setFixedAspect(ShowAspect);
        camera_->removeFeatures(VekCameraFlags::ProjectionFrustum | VekCameraFlags::WorldFrustum);
        camera_->setAutoFit(true);
        camera_->fitToDisplay();
    } else {
        noteMissing(std::string("camera \"") + CameraName + "\"");
    }

    // Every name that is not found is noted as missing and comes back as null.
    auto find = [this](const char* name) {
        VekObject3D* found = scene_->findObjectByName(name);
        if (!found)
            noteMissing(std::string("object \"") + name + "\"");
        return found;
    };
    leftWing_ = find("butterfly_left_wing");
    rightWing_ = find("butterfly_right_wing");
    VekObject3D* torso = find("butterfly_torso");
    VekObject3D* legs = find("butterfly_legs");
    VekObject3D* processor = find("processor");
    // The wings hinge on the torso; without it they stay where the scene put them.
    VekObject3D* wings[2] = {leftWing_, rightWing_};
    // Each wing is placed 0.01 to one side of the torso with zero rotation before it becomes the
    // torso's child.
    const float side[2] = {-0.01f, 0.01f};
    for (int i = 0; i < 2; ++i) {
        if (!wings[i])
            continue;
        // The part's reference, released in the destructor, is taken even when there is no torso
        // to hinge on.
        wings[i]->retain();
        if (!torso)
            continue;
        // Taken out of the scene's top-level list so that it is only drawn as part of the torso;
        // the reference taken above keeps it alive.
        scene_->removeObject(wings[i]);
        wings[i]->setPositionXYZ(side[i], 0.0f, 0.0f);
        wings[i]->setRotation(0.0f, 0.0f, 0.0f);
        torso->addChild(wings[i]);
    }
    if (processor) {
        // Pieces that were not found come through as null and are skipped.
        for (VekObject3D* piece : {torso, legs}) {
            if (!piece)
                continue;
            // Held while it moves from the scene's list to the pivot's.
            piece->retain();
            processor->addChild(piece);
            scene_->removeObject(piece);
            vekRelease(piece);
        }
        // Kept only when the pivot exists; the torso and legs then turn with it.
        processor_ = processor;
        processor_->retain();
    }
}

void EndPart::startMotion() {
    // One full turn from 0 to 360 every TurnSeconds, with no end.
    if (processor_)
        VekPoint1FUpdater::create(updateManager(true), RotationY, processor_, 0,
                                  VekProgressFlag::Endless, nullptr, nullptr, TurnSeconds, 0.0f,
                                  360.0f);
    // Either wing alone is enough to start the beats; setAnimatedProperty checks each wing
    // separately.
    if (leftWing_ || rightWing_)
        scheduleWingBeat(false);
}

void EndPart::makeStyles() {
    for (size_t i = 0; i < styles_.size(); ++i) {
        auto* style = new (std::nothrow)
            VekDrawTextStyle(VekFillMode::FlatColor, nullptr, VekDrawStyleFlags::Shadow);
        // A failed allocation leaves its slot null, and layoutText skips null slots.
        if (!style)
            continue;
        const float grey = StyleLooks[i].grey;
        style->setColor(MainColour, VekColor4F(grey, grey, grey, 1.0f));
        // Every style casts a black shadow at 0.6 alpha.
        style->setColor(VekDrawStyleColor::Shadow, VekColor4F(0.0f, 0.0f, 0.0f, 0.6f));
        styles_[i] = style;
    }
}

VekUILabel* EndPart::createLabel(const char* text, VekDrawTextStyle* style, VekFont* font,
                                 uint8_t alignment) {
    auto* label = new (std::nothrow) VekUILabel(ColumnLabelFlags, TopLabelFlags);
    if (!label)
        return nullptr;
    label->setLineMode(VekUILabelLineMode::AllLines);
    label->setWordWrap(1);
    label->setClipsChildren(0);
    label->setTextStyle(style);
    label->setFont(font);
    label->setText(text, VekTextEscapes::EscapeUnicode);
    label->setTextAlignment(alignment);
    return label;
}

void EndPart::buildText() {
    VekResourceManager* manager = VekResourceManager::shared();
    VekObject* object = manager ? manager->preparedResource(FontId) : nullptr;
    font_ = dynamic_cast<VekFont*>(object);
    // A missing font is noted, but the text is still built, with a null font.
    if (!font_) {
        vekRelease(object);
        noteMissing("font " + std::to_string(FontId));
    }
    makeStyles();

    content_ = new (std::nothrow)
        VekUIView(VekUIViewFlags::NeedsLayout | VekUIViewFlags::SizeToFitHeight |
                  VekUIViewFlags::FillParentWidth | VekUIViewFlags::StackVertically |
                  VekUIViewFlags::ChildrenCenterY);
    scrollView_ = new (std::nothrow)
        VekUIScrollView(VekUIViewFlags::ClipsChildren | VekUIViewFlags::FillParentWidth |
                        VekUIViewFlags::FillParentHeight);
    // Without either view nothing more is built, and that includes the hint.
    if (!content_ || !scrollView_)
        return;
    scrollView_->setContentView(content_);
    scrollView_->setHorizontalScrollEnabled(0);
    // Scrolling by hand is turned off; only the scroll updater moves the content.
    scrollView_->setVerticalScrollEnabled(0);

    char buffer[EndPartTexts::BufferSize];
    const std::span<const EndPartTexts::Entry> entries = EndPartTexts::entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const EndPartTexts::Entry& entry = entries[i];
        // An entry's text may include the shown and total butterfly counts.
        const char* text =
            EndPartTexts::format(entry, shownCount_, butterflyCount_, buffer, sizeof buffer);
        VekUILabel* label = createLabel(text, style(entry.style), font_, entry.alignment);
        if (label) {
            content_->addChild(label);
            // The first entry's label becomes the counter, which updateCounterText rewrites; the
            // extra reference taken here is released in the destructor.
            if (i == 0) {
                label->retain();
                counterLabel_ = label;
            }
            vekRelease(label);
        }
        // The picture goes into the column right after the entry at PictureAfter.
        if (i == EndPartTexts::PictureAfter) {
            pictureView_ = new (std::nothrow)
                VekUIView(VekUIViewFlags::SizeToFitWidth | VekUIViewFlags::SizeToFitHeight |
                          VekUIViewFlags::AlignTop | VekUIViewFlags::AlignCenterX);
            auto* image = new (std::nothrow) VekUIBitmapImage(0, VekUIViewFlags::MatchParentWidth);
            if (pictureView_ && image) {
                object = manager ? manager->preparedResource(PictureId) : nullptr;
                // A texture whose file was missing stays registered without a size.
                auto* texture = dynamic_cast<VekTexture*>(object);
                // A texture with a zero width or height counts as missing, and the image is left
                // without a texture.
                if (texture && texture->getWidth() > 0 && texture->getHeight() > 0)
                    image->setTexture(texture);
                else
                    noteMissing("picture " + std::to_string(PictureId));
                // The lookup reference is released whether or not the texture was used.
                vekRelease(object);
                pictureView_->addChild(image);
                content_->addChild(pictureView_);
            }
            vekRelease(image);
        }
    }
    // The content starts at the scroll view's outer height, the same starting value that
    // startScroll uses.
    content_->setContentY(scrollView_->outerHeight());

    hintLabel_ = new (std::nothrow) VekUILabel(0, TopLabelFlags);
    if (!hintLabel_)
        return;
    hintLabel_->setLineMode(VekUILabelLineMode::AllLines);
    if (font_) {
        // This margin only lasts until layoutText replaces it with a smaller one once the font has
        // a height.
        VekMargins margins(0.0f, 0.0f, 0.25f * font_->getLineHeight(style(Style::Small)), 0.0f);
        hintLabel_->setMargins(&margins);
    }
    hintLabel_->applyCurrentTheme(1);
    hintLabel_->setTextAlignment(4);
    hintLabel_->setClipsChildren(0);
    hintLabel_->setTextStyle(style(Style::Small));
    hintLabel_->setFont(font_);
    hintLabel_->setText(EndPartTexts::KeyHint, VekTextEscapes::EscapeUnicode);
}

// ---- Layout and the scroll's timing ----

void EndPart::willLayoutRootView() {
    BaseActivity::willLayoutRootView();
    // The sizes are scaled from the root frame before the layout pass measures anything.
    layoutText();
}

void EndPart::layoutText() {
    VekUIView* root = rootView();
    if (!root)
        return;
    const float width = root->frame()->width();
    const float height = root->frame()->height();
    // Example: an 800 x 600 root has a diagonal of 1000, so a style with scale 0.03 and a font
    // height of 20 gets a scale of 1.5.
    const float diagonal = std::sqrt(width * width + height * height);
    if (pictureView_) {
        // Example: at a width of 800, the image is 352 x 176 with 14.08 of padding above it.
        pictureView_->setPaddingTop(0.44f * width * 0.04f);
        if (VekUIView* image = pictureView_->childAt(0))
            image->setFrame(VekRect2F(0.0f, 0.0f, 0.44f * width, 0.44f * width * 0.5f));
    }
    // Without a font there is no height to scale by, and nothing is drawn anyway.
    const float fontHeight = font_ ? font_->getHeight() : 0.0f;
    if (fontHeight > 0.0f) {
        for (size_t i = 0; i < styles_.size(); ++i)
            if (styles_[i])
                styles_[i]->setScale(diagonal * StyleLooks[i].scale / fontHeight);
        if (hintLabel_) {
            VekMargins margins(0.0f, 0.0f, 0.125f * font_->getLineHeight(style(Style::Small)),
                               0.0f);
            hintLabel_->setMargins(&margins);
        }
    }
    if (content_) {
        // Example: at a width of 800, each side gets 64 of padding.
        content_->setPaddingLeft(0.08f * width);
        content_->setPaddingRight(0.08f * width);
    }
    // Marks the whole tree so that the new scales and paddings are laid out again.
    root->setNeedsLayoutRecursive(1);
}

void EndPart::layoutRootView() {
    VekUIView* root = rootView();
    if (!root || root->isHidden())
        return;
    root->applyFillSize();
    willLayoutRootView();
    // Repeats while the layout still reports changes, up to 64 passes, so a layout that never
    // settles cannot hang the call.
    for (int pass = 0; pass < 64 && root->layoutIfNeeded(); ++pass) {
    }
}

float EndPart::scrollSeconds() const {
    const VekUIView* root = rootView();
    const float rootHeight = root ? root->frame()->height() : 0.0f;
    // A zero or NaN root height gives 0, which the callers take as no scroll yet.
    if (!(rootHeight > 0.0f) || !content_)
        return 0.0f;
    // Example: with a root of 600 and content of 1800, the scroll lasts (600 + 1800) / 600 = 4
    // times SecondsPerScreen, covering the distance from below the view until the content has
    // passed fully above it.
    return (rootHeight + content_->outerHeight()) * SecondsPerScreen / rootHeight;
}

void EndPart::startScroll() {
    // Only one scroll updater is ever made; once it exists, resizes only retime it.
    if (scrollUpdater_ || !scrollView_ || !content_)
        return;
    const float seconds = scrollSeconds();
    if (!(seconds > 0.0f))
        return;
    AppPreferences* preferences = AppPreferences::instance();
    // When looped, the run is endless; otherwise it runs once and ends with scrollFinished.
    const bool looped = preferences && preferences->loopedEndScroller();
    const float from = scrollView_->outerHeight();
    // Example: a view of 600 and content of 1800 scroll from 600 down to -1800.
    const float to = -content_->outerHeight();
    scrollUpdater_ = new (std::nothrow)
        VekPoint1FUpdater(0, looped ? VekProgressFlag::Endless : 0, seconds, from, to);
    if (!scrollUpdater_)
        return;
    scrollUpdater_->setPropertyId(PositionY);
    scrollUpdater_->setIndex(ScrollIndex);
    // Values come back to the part through setAnimatedProperty with PositionY and ScrollIndex.
    scrollUpdater_->addTarget(this);
    scrollUpdater_->setListener(this, callback(&EndPart::scrollFinished));
    // The content is placed at the start now, so it stays out of sight during the delay before the
    // scroll.
    content_->setY(from);
    VekTimeUpdater* wait =
        VekTimeUpdater::create(updateManager(true), 1, 0, nullptr, nullptr, nullptr, ScrollDelay);
    if (wait)
        wait->addNextUpdater(scrollUpdater_);
}

void EndPart::didLayoutRootView() {
    BaseActivity::didLayoutRootView();
    // If there is no scroll yet, it is started here, but only after the activation has happened.
    if (!scrollUpdater_) {
        // The activation had no height to time the scroll by.
        if (wasActivated())
            startScroll();
        return;
    }
    const float seconds = scrollSeconds();
    VekPoint1FTrans* tween = scrollUpdater_->tween();
    if (!(seconds > 0.0f) || !tween || !scrollView_ || !content_)
        return;
    // On a resize, the new endpoints and duration are set and the content is moved to the tween's
    // value at once, without waiting for the next update.
    tween->setFromTo(scrollView_->outerHeight(), -content_->outerHeight());
    scrollUpdater_->setDuration(seconds);
    scrollUpdater_->refresh();
    content_->setY(tween->value());
}

void EndPart::scrollFinished(uint32_t, VekUpdater*) {
    if (Application* application = Application::shared())
        application->finishDemo();
}

void EndPart::hintFadedOut(uint32_t, VekUpdater*) {
    if (hintLabel_)
        hintLabel_->setHidden(1);
    // Restoring the Small style's alpha after the hint is hidden makes the other small labels
    // visible again.
    if (VekDrawTextStyle* small = style(Style::Small))
        small->setAlpha(MainColour, 1.0f);
}

// ---- The frame and the counter ----

void EndPart::setAnimatedProperty(VekObject*, uint32_t propertyId, uint32_t index,
                                  const void* value) {
    if (!value)
        return;
    // The value is read as a float for both indices.
    const float v = *static_cast<const float*>(value);
    if (index == WingIndex) {
        // Example: v = pi gives cos -1 and an angle of 15, v = 2pi gives cos 1 and 75, so the
        // wings move between 15 and 75 degrees, the right wing mirrored.
        const float angle = 15.0f + 60.0f * (std::cos(v) + 1.0f) * 0.5f;
        if (leftWing_)
            leftWing_->setRotationY(angle);
        if (rightWing_)
            rightWing_->setRotationY(-angle);
    } else if (index == ScrollIndex && propertyId == PositionY) {
        if (content_)
            content_->setY(v);
    }
}

void EndPart::updateCounterText() {
    if (!counterLabel_)
        return;
    EndPartTexts::counterText(shownCount_, counterBuffer_.data(), counterBuffer_.size());
    counterLabel_->setText(counterBuffer_.data(), 0);
}

void EndPart::updateCounter() {
    // Stops once the shown count has reached the total.
    if (shownCount_ >= butterflyCount_ || !scrollView_ || !content_ || !counterLabel_)
        return;
    const float height = scrollView_->frame()->height();
    // An empty scroll view has nothing to count against.
    if (!(height > 0.0f))
        return;
    // How far the counter label has risen into the view. Example: with a height of 600 and a label
    // at y 0, content at y 600 gives 0 and content at y -300 gives 900.
    const float rise = height - content_->frame()->y() + counterLabel_->frame()->y();
    // The count grows in proportion to the rise and reaches the total once the label has risen
    // CounterRise view heights. Example: with 10 butterflies, half that rise gives 5.
    const float share = float(butterflyCount_) * rise / (CounterRise * height);
    int32_t count = 0;
    if (share >= float(butterflyCount_))
        count = butterflyCount_;
    else if (share > 0.0f)
        count = int32_t(share);
    // Only a new number changes the label (and lays the column out again).
    if (count == shownCount_)
        return;
    shownCount_ = count;
    updateCounterText();
}

void EndPart::drawScene(double dt) {
    if (!scene_ || !camera_)
        return;
    // The order matters: scene update, projection, object update, view matrix, then drawing.
    scene_->update(this, dt);
    camera_->applyProjection();
    scene_->updateObjects(this, nullptr, nullptr, dt);
    camera_->applyViewMatrix();
    scene_->drawObjects();
}

int8_t EndPart::frame(double dt) {
    const int8_t status = VekActivity::frame(dt);
    clearFirstFrame();
    glShadeModel(GL_FLAT);
    // Updated before drawing so that the label shows this frame's count.
    updateCounter();
    drawScene(dt);
    // The text is drawn in pixels whatever the scene left, or the part before when there is none.
    if (VekCamera* current = VekCamera::current())
        current->applyOrtho();
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    drawUserInterface();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    return status;
}

// ---- Wing beats ----

void EndPart::scheduleWingBeat(bool phase) {
    VekRandomizer* random = VekRandomizer::shared();
    VekObjectUpdateManager* manager = updateManager(true);
    if (!random || !manager)
        return;
    // One reusable beat and pause per phase, each built once and restarted on every call.
    const size_t which = phase ? 1 : 0;
    if (!beats_[which]) {
        auto* pause = new (std::nothrow) VekTimeUpdater(LongestPause);
        auto* beat = new (std::nothrow) VekPoint1FUpdater(1, VekProgressFlag::PingPong, 1.0f,
                                                          phase ? VekMath::TwoPi : VekMath::Pi,
                                                          phase ? VekMath::Pi : VekMath::TwoPi);
        // If anything fails, both objects are released and the slot stays null, so a later call
        // builds them again.
        if (!pause || !beat || !pause->progress() || !beat->tween()) {
            vekRelease(pause);
            vekRelease(beat);
            return;
        }
        pause->setIndex(phase ? PauseAfterClosingIndex : PauseAfterOpeningIndex);
        pause->setListener(this, callback(&EndPart::wingPauseEnded));
        beat->setPropertyId(Point1F);
        beat->setIndex(WingIndex);
        beat->addTarget(this);
        // The pause follows its beat, and its listener schedules the beat of the other phase.
        beat->addNextUpdater(pause);
        pauses_[which] = pause;
        beats_[which] = beat;
    }
    // The pause lasts 0 to 3 seconds and the sweep 0.4 to 2.5 seconds.
    const float pause = random->random(0.0f, LongestPause);
    const float seconds = random->random(ShortestBeat, LongestBeat);
    uint16_t loops = 1;
    // A sweep of 0.7 seconds or less gets 3 loops unless the integer draw is 0; any other sweep
    // gets 1.
    if (!(seconds > QuickBeat))
        loops = random->randomInt(0, 4) > 0 ? 3 : 1;

    VekTimeUpdater* timer = pauses_[which];
    // Both reused updaters are reset so that they run from the start again.
    timer->progress()->setCurrentLoop(0);
    timer->progress()->setDuration(pause);
    timer->restart();
    VekPoint1FUpdater* beat = beats_[which];
    VekProgress* progress = beat->tween()->progress();
    progress->setFlags(VekProgressFlag::PingPong);
    progress->setLoopCount(loops);
    progress->setCurrentLoop(0);
    beat->setDuration(seconds);
    beat->restart();
    // Only the beat is added to the manager; the pause follows it through addNextUpdater.
    manager->addObject(beat, false);
}

void EndPart::wingPauseEnded(uint32_t, VekUpdater* updater) {
    // A pause that ended after the opening-phase beat schedules the other phase, so the two phases
    // alternate; a null updater gives the opening phase.
    scheduleWingBeat(updater && updater->index() == PauseAfterOpeningIndex);
}

// ---- Input ----

void EndPart::togglePause() {
    if (!scrollUpdater_)
        return;
    // The space key and mouse button 0 both toggle pause on the scroll only; the wings and the
    // turn keep moving.
    scrollUpdater_->setPaused(!scrollUpdater_->isPaused());
}

int8_t EndPart::mouseButtonDown(int32_t button, VekMouseState*) {
    if (button == 0)
        togglePause();
    return 1;
}

int32_t EndPart::keyDown(const VekKey& key) {
    if (key.code() == VekKeyCode::Space)
        togglePause();
    return 0;
}
