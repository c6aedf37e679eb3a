#pragma once

#include "ui/VekUIView.h"

#include <cstdint>

class VekTexture;
class VekVertexArrayData;

// Bits of an image view's flag byte.
namespace VekUIImageFlags {
// Fit the picture inside the content box, centred, keeping its aspect; else fill the box.
constexpr uint8_t KeepAspect = 1;
} // namespace VekUIImageFlags

// The base of the views that show a picture in their content box: the image flags, the drawing
// rectangle the layout computes (in units, relative to the content box's origin) and the image
// style (retained; colours, fill and blending of the picture, per state). The picture itself
// belongs to the subclasses (VekUIBitmapImage, VekUIVectorImage); here the picture setters do
// nothing and the getters give null.
class VekUIImage : public VekUIView {
public:
    VekUIImage();
    explicit VekUIImage(uint8_t imageFlags);
    VekUIImage(uint8_t imageFlags, uint32_t viewFlags);
    explicit VekUIImage(const VekRect2F& frame);
    VekUIImage(const VekRect2F& frame, uint32_t viewFlags);
    VekUIImage(const VekRect2F& frame, uint8_t imageFlags, uint32_t viewFlags);
    ~VekUIImage() override;

    int32_t keepsAspect() const { return (imageFlags_ & VekUIImageFlags::KeepAspect) ? 1 : 0; }
    uint8_t imageFlags() const { return imageFlags_; }
    // Where the picture is drawn, relative to the content box's origin; zero until laid out.
    const VekRect2F& drawingRect() const { return drawingRect_; }

    // The same style again does nothing; else retained (null removes it) and a layout mark.
    void setImageStyle(VekDrawStyle* style);
    // Borrowed (this view holds it); null when none.
    VekDrawStyle* imageStyle() const { return imageStyle_; }
    // Marks for layout and returns the style for changing (borrowed).
    VekDrawStyle* editImageStyle();
    // The style takes the colour (null removes its colours); without a style a flat-colour one
    // is made, unless the colour is null.
    void setImageColor(const VekColor4F* colour);

    // Retained by the subclass that shows such a picture.
    virtual void setTexture(VekTexture*) {}
    // Borrowed; null here.
    virtual VekTexture* texture() const { return nullptr; }
    virtual void setVectorImage(VekVertexArrayData*) {}
    virtual VekVertexArrayData* vectorImage() const { return nullptr; }

    int32_t sizeToFit() override { return 0; }
    // The theme's image background and image style.
    void applyTheme(VekUITheme* theme, int32_t recurse) override;
    VekUIViewType viewType() const override { return VekUIViewType::Image; }

protected:
    // The subclasses' layout: the picture's size fitted to the content box (or the box itself).
    // A size not above 0 on either side (a 0 x 0 texture, a picture without bounds) cannot be
    // fitted: the drawing rectangle becomes zero and nothing is drawn.
    void fitPicture(const VekSize2F& pictureSize);
    // The subclasses' size to fit: the content size becomes the picture's on the fitting axes.
    int32_t fitContentTo(const VekSize2F& pictureSize);
    // The drawing rectangle in the parent's content coordinates, where drawing happens.
    VekRect2F placedDrawingRect() const;
    static bool isDrawable(const VekSize2F& pictureSize) {
        return pictureSize.width() > 0.0f && pictureSize.height() > 0.0f;
    }

private:
    uint8_t imageFlags_ = VekUIImageFlags::KeepAspect;
    VekRect2F drawingRect_;
    VekDrawStyle* imageStyle_ = nullptr;
};
