/*
 * Shows a picture through a retained draw style inside the view's content box. setImageColor
 * either recolours the current style or builds a flat-colour one. fitPicture works out
 * drawingRect_ relative to the content box, stretched or aspect-fitted and centred, and
 * placedDrawingRect adds the content origin to it. fitContentTo resizes the content box to a
 * picture size on the axes that have a fit flag.
 */
#include "ui/VekUIImage.h"

#include "core/math/VekColor4F.h"
#include "render/VekDrawStyle.h"
#include "ui/VekUITheme.h"

#include <cmath>
#include <new>

VekUIImage::VekUIImage() = default;

VekUIImage::VekUIImage(uint8_t imageFlags) : imageFlags_(imageFlags) {}

VekUIImage::VekUIImage(uint8_t imageFlags, uint32_t viewFlags)
    : VekUIView(viewFlags), imageFlags_(imageFlags) {}

VekUIImage::VekUIImage(const VekRect2F& frame) : VekUIView(frame) {}

VekUIImage::VekUIImage(const VekRect2F& frame, uint32_t viewFlags) : VekUIView(frame, viewFlags) {}

VekUIImage::VekUIImage(const VekRect2F& frame, uint8_t imageFlags, uint32_t viewFlags)
    : VekUIView(frame, viewFlags), imageFlags_(imageFlags) {}

VekUIImage::~VekUIImage() {
    vekReleaseAndClear(imageStyle_);
}

void VekUIImage::setImageStyle(VekDrawStyle* style) {
    if (style == imageStyle_)
        return;
    vekAssignRetained(imageStyle_, style);
    setNeedsLayout(1);
}

VekDrawStyle* VekUIImage::editImageStyle() {
    setNeedsLayout(1);
    return imageStyle_;
}

void VekUIImage::setImageColor(const VekColor4F* colour) {
    // With a style, the colour goes to it as given, null included; without one, a null colour does
    // nothing.
    if (imageStyle_) {
        imageStyle_->setColors(colour);
        return;
    }
    if (!colour)
        return;
    auto* style = new (std::nothrow) VekDrawStyle(VekFillMode::FlatColor, colour);
    if (!style)
        return;
    setImageStyle(style);
    // setImageStyle retains the style, so dropping the creation reference leaves the view holding
    // it.
    vekRelease(style);
}

void VekUIImage::applyTheme(VekUITheme* theme, int32_t recurse) {
    if (!theme)
        return;
    setBackgroundStyle(theme->style(VekUIThemeStyle::ImageBackground));
    setImageStyle(theme->style(VekUIThemeStyle::Image));
    if (recurse)
        for (int32_t i = 0; i < childCount(); ++i)
            if (VekUIView* child = childAt(uint32_t(i)))
                child->applyTheme(theme, recurse);
    setNeedsLayout(1);
}

void VekUIImage::fitPicture(const VekSize2F& pictureSize) {
    const VekRect2F box(0.0f, 0.0f, contentWidth(), contentHeight());
    if (!isDrawable(pictureSize)) {
        // scaleToFit would divide by the empty side.
        drawingRect_.setZero();
        return;
    }
    if (!keepsAspect()) {
        // Without keepsAspect, the picture stretches to fill the whole box.
        drawingRect_ = box;
        return;
    }
    VekSize2F fitted = pictureSize;
    fitted.scaleToFit(box.size());
    drawingRect_.set(0.0f, 0.0f, fitted.width(), fitted.height());
    // A 200×100 picture fitted into a 100×100 box gives 100×50, which centerIn moves down to y 25.
    drawingRect_.centerIn(&box);
}

int32_t VekUIImage::fitContentTo(const VekSize2F& pictureSize) {
    const bool fitWidth = hasFlags(VekUIViewFlags::SizeToFitWidth);
    const bool fitHeight = hasFlags(VekUIViewFlags::SizeToFitHeight);
    if (!fitWidth && !fitHeight)
        return 0;
    const VekRect2F content = contentRect();
    VekRect2F fitted = content;
    if (fitWidth)
        fitted.setWidth(pictureSize.width());
    if (fitHeight)
        fitted.setHeight(pictureSize.height());
    // Sizes are compared rounded, and the result is 1 only when the content box was changed.
    if (fitted.isEqualRounded(&content))
        return 0;
    setContentRect(&fitted);
    return 1;
}

VekRect2F VekUIImage::placedDrawingRect() const {
    // drawingRect_ is relative to the content box; this places it in view coordinates.
    return VekRect2F(contentX() + drawingRect_.x(), contentY() + drawingRect_.y(),
                     drawingRect_.width(), drawingRect_.height());
}
