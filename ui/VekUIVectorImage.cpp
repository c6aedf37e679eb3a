/*
 * Implements the vector image view. setVectorImage retains a vertex-array picture and records its
 * natural size from the maximum corner of its 2D bounds. Layout and size-to-fit pass that size to
 * the base image view's fitting. drawContent flushes the quad batch and then draws the picture's
 * elements under a translated and scaled model-view matrix. On a 2D camera the y axis is flipped.
 */
#include "ui/VekUIVectorImage.h"

#include "core/math/VekColor4F.h"
#include "core/math/VekPoint2F.h"
#include "platform/VekGL.h"
#include "render/VekCamera.h"
#include "render/VekDrawStyle.h"
#include "render/VekQuadBatch.h"
#include "render/VekVertexArrayData.h"

VekUIVectorImage::VekUIVectorImage(uint8_t imageFlags, uint32_t viewFlags)
    : VekUIImage(imageFlags, viewFlags) {}

VekUIVectorImage::VekUIVectorImage(const VekRect2F& frame, uint32_t viewFlags)
    : VekUIImage(frame, viewFlags) {}

VekUIVectorImage::VekUIVectorImage(const VekRect2F& frame, uint8_t imageFlags, uint32_t viewFlags)
    : VekUIImage(frame, imageFlags, viewFlags) {}

VekUIVectorImage::~VekUIVectorImage() {
    vekReleaseAndClear(picture_);
}

void VekUIVectorImage::setVectorImage(VekVertexArrayData* picture) {
    if (picture == picture_)
        return;
    vekAssignRetained(picture_, picture);
    VekPoint2F max;
    // Only the maximum corner counts, so space before a picture's minimum corner stays part of it:
    // bounds from (2,2) to (10,6) give a natural size of 10 by 6.
    if (picture_ && picture_->getBounds2D(nullptr, &max) == 0)
        naturalSize_.set(max.x(), max.y());
    else
        naturalSize_.setZero();
    setNeedsLayout(1);
}

void VekUIVectorImage::layoutSubviews() {
    if (picture_)
        fitPicture(naturalSize_);
}

int32_t VekUIVectorImage::sizeToFit() {
    return picture_ ? fitContentTo(naturalSize_) : 0;
}

void VekUIVectorImage::drawContent(uint8_t state) {
    if (!picture_ || !isDrawable(naturalSize_))
        return;
    const VekRect2F& rect = drawingRect();
    // The scale maps the natural size onto the drawing rectangle: a 10 by 6 picture in a 40 by 12
    // rectangle gives sx 4 and sy 2.
    float sx = rect.width() / naturalSize_.width();
    float sy = rect.height() / naturalSize_.height();
    // Only the drawing rectangle's size counts: a fitted picture starts at the content origin.
    float x = contentX();
    float y = contentY();
    if (VekCamera::isCurrent2D()) {
        // Picture y runs down like the views'; GL's runs up.
        y = VekCamera::current()->flipY(y);
        sy = -sy;
    }
    // After the rectangles the tree's batch gathered before this picture.
    VekQuadBatch::flush();
    ModelViewScope scope;
    glTranslatef(x, y, 0.0f);
    if (sx != 1.0f || sy != 1.0f)
        glScalef(sx, sy, 1.0f);
    // Vertex colours take precedence. Without them, the current GL colour becomes the image
    // style's main colour for this state, or opaque white when there is no style or colour.
    if (!picture_->getArray(VekVertexArraySlot::Colors)) {
        const VekDrawStyle* style = imageStyle() ? imageStyle()->getSubStyle(state) : nullptr;
        const VekColor4F* colour = style ? style->getColor(VekDrawStyleColor::Main) : nullptr;
        if (colour)
            glColor4f(colour->red(), colour->green(), colour->blue(), colour->alpha());
        else
            glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    }
    picture_->applyArrays();
    picture_->drawElements();
}
