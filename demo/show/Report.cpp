/*
 * Builds and runs the report screen. The first activation fits the camera and takes font 0. It
 * then creates two text columns from the application's report text, a hidden divider and a hint
 * bar, lays them out, and starts the hint's fade and a long countdown updater. Each countdown tick
 * comes back through setAnimatedProperty. The ticks reveal the left column, then restart the same
 * updater for the right column while the divider fades in, and finally remove the updater. layout
 * sizes everything from the root view's frame, and keyUp and saveToFile write the collected text
 * to disk.
 */
#include "demo/show/Report.h"

#include "anim/VekColor1FUpdater.h"
#include "anim/VekTimeUpdater.h"
#include "app/VekDisplay.h"
#include "app/VekObjectUpdateManager.h"
#include "core/io/VekFileHelpers.h"
#include "core/math/VekColor4F.h"
#include "core/math/VekMargins.h"
#include "core/object/VekAnimatedPropertyId.h"
#include "core/object/VekKey.h"
#include "core/text/VekUtils.h"
#include "demo/show/Application.h"
#include "demo/show/ReportTextLabel.h"
#include "demo/show/ShowRatio.h"
#include "platform/VekGL.h"
#include "render/VekCamera.h"
#include "render/VekDrawStyle.h"
#include "render/VekDrawTextStyle.h"
#include "render/VekFont.h"
#include "render/VekSplitStringU16.h"
#include "scene/resources/VekResourceManager.h"
#include "ui/VekUIView.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

// Length in seconds of both the hint fade and the divider fade.
constexpr float FadeSeconds = 3.0f;
// The alpha the divider fades up to from 0.
constexpr float DividerAlpha = 0.25f;
// Fractions of the root view's size.
constexpr float TextHeight = 0.046f;
constexpr float SideMargin = 0.04f;
constexpr float TopMargin = 0.02f;
// Height of the hint band. The columns use it as their bottom margin, so their text stays above
// the bar.
constexpr float BottomBand = 0.07f;
constexpr float ColumnWidth = 0.42f;
// Alpha of a style element, as the updaters drive it.
constexpr uint32_t AllElements = 255;

// Pale green column text, drawn opaque over the dark green background.
const VekColor4F TextColour(0.7f, 1.0f, 0.7f, 1.0f);

} // namespace

// A null name is stored as an empty string, so c_str can be used on it in keyUp. The local
// reference to the root view is released once the view is handed to setRootView.
Report::Report(const char* defaultFileName)
    : defaultFileName_(defaultFileName ? defaultFileName : "") {
    if (auto* root = new (std::nothrow)
            VekUIView(VekUIViewFlags::FillParentWidth | VekUIViewFlags::FillParentHeight)) {
        setRootView(root);
        vekRelease(root);
    }
    setClearFlags(VekActivityFlags::ClearColor | VekActivityFlags::ClearDepth);
}

// Drops the one reference this activity holds on each column, the hint and the divider, and nulls
// each pointer.
Report::~Report() {
    for (ReportTextLabel*& column : columns_)
        vekReleaseAndClear(column);
    vekReleaseAndClear(hint_);
    vekReleaseAndClear(divider_);
}

// A positive base result is passed on as 1 and stops the build. Later activations return 0 without
// rebuilding, so everything below runs only once.
int32_t Report::activate(bool firstTime) {
    if (VekActivity::activate(firstTime) > 0)
        return 1;
    if (!firstTime)
        return 0;
    // The camera keeps the show's aspect and fits it to the display, so the report is framed like
    // the parts.
    if (VekCamera* camera = VekCamera::current()) {
        camera->setFixedAspect(ShowAspect);
        camera->setAutoFit(true);
        camera->fitToDisplay();
    }
    VekFont* font = nullptr;
    if (VekResourceManager* manager = VekResourceManager::shared()) {
        // A looked-up object that is not a font is released at once. A font is released at the end
        // of activate, after the labels and the hint have taken it.
        VekObject* found = manager->preparedResource(Application::FontId);
        font = dynamic_cast<VekFont*>(found);
        if (!font)
            vekRelease(found);
    }

    // Element 1 is set to black after all elements take the text colour, so the second call
    // changes only that element.
    auto* columnStyle = new (std::nothrow) VekDrawTextStyle(1, nullptr, 1);
    if (columnStyle) {
        columnStyle->setColor(255, TextColour);
        columnStyle->setColor(1, VekColor4F(0.0f, 0.0f, 0.0f, 1.0f));
    }
    const VekColor4F green(0.0f, 0.15f, 0.0f, 1.0f);
    auto* background = new (std::nothrow) VekDrawStyle(1, &green);

    VekUIView* root = rootView();
    const uint32_t common = VekUIViewFlags::NeedsLayout | VekUIViewFlags::ClipsChildren |
                            VekUIViewFlags::SizeToFitHeight | VekUIViewFlags::AlignTop;
    std::string text;
    // Column 0 gets the header text and column 1 the performance text, from the same call with the
    // two flags swapped. reportText_ collects both, with the rule line between them, for saving.
    for (size_t i = 0; i < columns_.size(); ++i) {
        Application::buildReportText(text, Application::shared(), i == 0, i == 1, true);
        if (i == 1)
            reportText_ += ColumnRule;
        reportText_ += text;
        reportText_ += "\n";
        // The performance column keeps each part's line whole: the layout fits its scale to the
        // widest line, so it neither wraps nor scrolls.
        const uint16_t labelFlags = i == 0 ? VekUILabelFlags::KeepGlyphCache
                                           : VekUILabelFlags::KeepGlyphCache |
                                                 VekUILabelFlags::NoWordWrap |
                                                 VekUILabelFlags::TickerStopped;
        // A column that cannot be created is skipped, but its text is already in reportText_, so a
        // save still contains it.
        auto* column = new (std::nothrow) ReportTextLabel(
            labelFlags, common | (i == 0 ? VekUIViewFlags::AlignLeft : VekUIViewFlags::AlignRight));
        if (!column)
            continue;
        column->setFullText(text);
        column->applyCurrentTheme(1);
        column->setTextStyle(columnStyle);
        column->setLineMode(VekUILabelLineMode::AllLines);
        // The label starts empty; revealStep later puts the full text on screen a piece at a time.
        column->setText(nullptr, 0);
        column->setFont(font);
        // The widest line is divided by the style's current scale, giving its width at scale 1.
        // layout relies on this value to fit the column.
        if (i == 1 && font && columnStyle && columnStyle->getScaleX() > 0.0f) {
            const VekSplitStringU16 lines(text.c_str(), 0);
            performanceWidth_ =
                font->widestLineWidth(&lines, columnStyle, true, 0) / columnStyle->getScaleX();
        }
        // The column is kept even without a root view, so layout and the reveal still reach it.
        columns_[i] = column;
        if (root)
            root->addChild(column);
    }

    // A 2-unit-wide strip at full height, centred between the columns.
    divider_ = new (std::nothrow) VekUIView(
        VekRect2F(0.0f, 0.0f, 2.0f, 0.0f),
        VekUIViewFlags::FillParentHeight | VekUIViewFlags::AlignTop | VekUIViewFlags::AlignCenterX);
    if (divider_) {
        // The divider is text-coloured but starts transparent, so the later alpha fade is what
        // shows it.
        const VekColor4F hidden(TextColour.red(), TextColour.green(), TextColour.blue(), 0.0f);
        divider_->setBackgroundColor(&hidden);
        if (root)
            root->addChild(divider_);
    }
    if (root)
        root->setBackgroundStyle(background);
    // Each style was made with one reference, which is dropped here once the views hold the style.
    vekRelease(columnStyle);
    vekRelease(background);

    auto* hintStyle = new (std::nothrow) VekDrawTextStyle(1, nullptr, 0);
    if (hintStyle)
        hintStyle->setColor(255, VekColor4F(0.32f, 0.6f, 0.32f, 0.0f));
    const VekColor4F band(0.0f, 0.1f, 0.0f, 1.0f);
    auto* hintBackground = new (std::nothrow) VekDrawStyle(1, &band);
    hint_ = new (std::nothrow)
        VekUILabel(0, VekUIViewFlags::FillParentWidth | VekUIViewFlags::AlignBottom |
                          VekUIViewFlags::AlignLeft);
    if (hint_) {
        hint_->setTextStyle(hintStyle);
        hint_->setTextAlignment(0x24);
        hint_->setBackgroundStyle(hintBackground);
        hint_->setLineMode(VekUILabelLineMode::SingleLine);
        hint_->setFont(font);
        hint_->setClipsChildren(0);
        hint_->setText(HintText, 0);
        if (root)
            root->addChild(hint_);
    }
    vekRelease(hintStyle);
    vekRelease(hintBackground);
    vekRelease(font);

    // Layout runs before any fade or reveal starts, so the text scale is set before anything
    // shows.
    layout();
    if (hint_ && hint_->textStyle())
        VekColor1FUpdater::createOnce(uint16_t(VekAnimatedPropertyId::Alpha), AllElements,
                                      hint_->textStyle(), FadeSeconds, 0.0f, 1.0f);
    // The countdown runs from 86400 s and reports each tick to this activity. Its index tells
    // setAnimatedProperty which column the tick drives.
    if (VekTimeUpdater* reveal =
            VekTimeUpdater::createOnce(this, ReportTextLabel::CountdownSeconds))
        reveal->setIndex(RevealLeft);
    return 0;
}

// The base frame's status is returned unchanged. The first-frame flag is only cleared here,
// because the report has no scene clock to align.
int8_t Report::frame(double dt) {
    const int8_t status = VekActivity::frame(dt);
    if (isFirstFrame())
        clearFirstFrame();
    // Flat text over the show's last frame: no depth, restored afterwards.
    glShadeModel(GL_FLAT);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    if (VekCamera* camera = VekCamera::current())
        camera->applyOrtho();
    drawUserInterface();
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    return status;
}

void Report::willLayoutRootView() {
    BaseActivity::willLayoutRootView();
    layout();
}

// For example, with a root of 800×600 and a font height of 32, scale = 600 × 0.046 / 32 = 0.8625.
// With a performanceWidth_ of 20, the fitted scale is min(0.8625, 336 / 640) = 0.525 for both
// columns, while the hint keeps 0.8625. The margins come to left 32, top 12 and bottom 42, and the
// content width is 336.
void Report::layout() {
    VekUIView* root = rootView();
    if (!root)
        return;
    const float width = root->frame()->width();
    const float height = root->frame()->height();
    // Without column 0's font, or with one of no height, the text keeps its scale.
    const VekFont* font = columns_[0] ? columns_[0]->font() : nullptr;
    if (font && font->getHeight() > 0.0f) {
        const float scale = height * TextHeight / font->getHeight();
        // A performance line too wide for its column at that scale shrinks both columns' text
        // until it fits, so the two stay alike.
        const float fitted =
            performanceWidth_ > 0.0f
                ? std::min(scale, width * ColumnWidth / (performanceWidth_ * font->getHeight()))
                : scale;
        for (ReportTextLabel* column : columns_)
            if (column && column->textStyle())
                column->textStyle()->setScale(fitted);
        if (hint_ && hint_->textStyle())
            hint_->textStyle()->setScale(scale);
    }
    // The left column is inset from the left edge and the right column from the right edge; both
    // keep the hint band clear.
    const VekMargins left(width * SideMargin, 0.0f, height * TopMargin, height * BottomBand);
    const VekMargins right(0.0f, width * SideMargin, height * TopMargin, height * BottomBand);
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (!columns_[i])
            continue;
        columns_[i]->setMargins(i == 0 ? &left : &right);
        columns_[i]->setContentWidth(width * ColumnWidth);
    }
    // The hint bar is exactly as tall as the band the columns leave free.
    if (hint_)
        hint_->setContentHeight(height * BottomBand);
}

// The countdown reports its remaining seconds as a float. Under RevealLeft the left column
// advances; once it is whole or absent, the same updater switches to RevealRight and restarts, and
// the divider's fade begins. Under RevealRight the right column advances; once it is whole or
// absent, the updater is removed from the update manager, which ends the ticks.
void Report::setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                                 const void* value) {
    if (propertyId != uint32_t(VekAnimatedPropertyId::Time) || !value)
        return;
    const float remaining = *static_cast<const float*>(value);
    // A source that is not an updater can still drive the reveal, but it cannot be switched to the
    // other column or removed.
    auto* updater = dynamic_cast<VekUpdater*>(source);
    if (index == RevealLeft) {
        if (!columns_[0] || columns_[0]->revealStep(remaining) == 1) {
            if (updater) {
                updater->setIndex(RevealRight);
                updater->restart();
            }
            if (divider_ && divider_->backgroundStyle())
                VekColor1FUpdater::createOnce(uint16_t(VekAnimatedPropertyId::Alpha), AllElements,
                                              divider_->backgroundStyle(), FadeSeconds, 0.0f,
                                              DividerAlpha);
        }
        return;
    }
    // A missing right column counts as finished, so the updater is removed on its first
    // RevealRight tick.
    if (!columns_[1] || columns_[1]->revealStep(remaining) == 1)
        if (VekObjectUpdateManager* manager = updateManager(false); manager && updater)
            manager->removeObject(updater, false);
}

// Only S is handled, and it returns 1 even when the request is cancelled. Every other key returns
// 0, so the application still receives Escape and Return.
int32_t Report::keyUp(const VekKey& key) {
    if (key.code() != VekKeyCode::LetterS)
        return 0;
    // In fullscreen the request is made with its last flag false, and the display is brought to
    // the front again after it returns.
    const bool screen = VekDisplay::isFullscreen();
    std::string path;
    VekUtils::requestFile(path, "Select the report file path", "", defaultFileName_.c_str(), "",
                          true, !screen);
    if (screen)
        VekDisplay::bringScreenToFront();
    // A cancelled request gives no path: nothing is written.
    if (!path.empty())
        saveToFile(path.c_str());
    return 1;
}

// A null or empty path returns NoPath before the disk is touched. From writeTextFile, 1 means
// written, -2 maps to CannotCreate, and any other value maps to WriteFailed.
int8_t Report::saveToFile(const char* path) const {
    if (!path || !*path)
        return NoPath;
    const int32_t status = VekFileHelpers::writeTextFile(path, reportText_.c_str());
    if (status == 1) {
        std::printf("Report saved to %s\n", path);
        // Flushed so the saved path appears at once, even when stdout is buffered.
        std::fflush(stdout);
        return Saved;
    }
    std::fprintf(stderr, "The report could not be saved to %s: %s\n", path, std::strerror(errno));
    return status == -2 ? CannotCreate : WriteFailed;
}
