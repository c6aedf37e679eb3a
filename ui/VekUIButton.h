#pragma once

#include "ui/VekUIControl.h"

#include <cstdint>

class VekFont;
class VekTexture;
class VekUIImage;
class VekUILabel;

// Bits of a button's flag byte: which children it made.
namespace VekUIButtonFlags {
constexpr uint8_t HasLabel = 1;
constexpr uint8_t HasImage = 2;
} // namespace VekUIButtonFlags

// A control made of an optional picture (a bitmap image, tag 1) and an optional text (a label,
// tag 2), children it makes itself and keeps in that order, side by side (StackHorizontally) or
// one above the other (StackVertically). Its background and children draw in its state, so a
// pressed button shows the pressed sub-styles. On an axis where the button shrink-wraps its
// children measure themselves; on the others they take its content size (MatchParentWidth,
// MatchParentHeight), which its own layout gives them.
class VekUIButton : public VekUIControl {
public:
    static constexpr int32_t ImageTag = 1;
    static constexpr int32_t LabelTag = 2;

    VekUIButton();
    explicit VekUIButton(const VekRect2F& frame);
    VekUIButton(uint8_t buttonFlags, uint32_t viewFlags);
    VekUIButton(const VekRect2F& frame, uint8_t buttonFlags, uint32_t viewFlags);

    // The sizing flags a button, check box or cycle button gives a child it makes: size to fit
    // on the axes where the parent fits, match the parent's content on the others.
    static uint32_t childSizingFlags(uint32_t parentFlags);
    // The text alignment of such a child label: left and top, centre and top in a column, left
    // and middle in a row, right and middle in a reversed row.
    static uint8_t childLabelAlignment(uint32_t parentFlags);

    // 1 when the child exists already; else it is made, added (the image before the label) and
    // the button marked: 0.
    int32_t createImageView(VekTexture* texture, uint8_t imageFlags);
    int32_t createLabelView(VekFont* font, uint16_t labelFlags);
    // Gives the image child the texture, making a bitmap image first when there is none or the
    // child is another kind of image. Marks the button.
    void setImage(VekTexture* texture);
    uint8_t buttonFlags() const { return buttonFlags_; }

    // Borrowed (the child list holds them); null when absent.
    VekUILabel* labelView() const;
    VekUIImage* imageView() const;
    // The child marked for layout with the button, for changing; null and nothing marked when
    // it is absent.
    VekUILabel* editLabelView();
    VekUIImage* editImageView();
    // The image child keeps this frame size: its sizing flags are cleared. Nothing without one.
    void setImageSize(const VekSize2F& size);

    void layoutSubviews() override;
    // The theme's button background; the label takes the small font under a picture (else the
    // medium one), the label background and the button text (else the label text); the image
    // child its own theme.
    void applyTheme(VekUITheme* theme, int32_t recurse) override;
    VekUIViewType viewType() const override { return VekUIViewType::Button; }

private:
    void makeChildren();
    // The image child back before the label when it is after it.
    void putImageBeforeLabel();

    uint8_t buttonFlags_ = 0;
};
