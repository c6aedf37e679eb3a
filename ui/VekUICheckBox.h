#pragma once

#include "ui/VekUIControl.h"

#include <cstdint>

class VekFont;
class VekGraphicData;
class VekUIImage;
class VekUILabel;

// Bits of a check box's flag byte.
namespace VekUICheckBoxFlags {
constexpr uint8_t HasLabel = 1;
constexpr uint8_t HasImages = 2;
constexpr uint8_t Checked = 4;
} // namespace VekUICheckBoxFlags

// A control that toggles a checked state on each click, before its action hears of the click.
// It shows one picture per state (tag 1 checked, tag 2 unchecked; a bitmap image for a texture, a
// vector image for vector art; only the one of the current state is visible) and a label (tag 3)
// beside them, pictures first. The pictures come from the current theme at construction; without
// a theme, or for a state the theme has no picture for, there is none.
class VekUICheckBox : public VekUIControl {
public:
    static constexpr int32_t CheckedTag = 1;
    static constexpr int32_t UncheckedTag = 2;
    static constexpr int32_t LabelTag = 3;

    explicit VekUICheckBox(uint8_t flags);
    VekUICheckBox(uint8_t flags, uint32_t viewFlags);
    explicit VekUICheckBox(const VekRect2F& frame);

    // -1 for a null picture or a tag other than 1 and 2; 1 when that picture exists; else it is
    // made, added before the label, shown or hidden by the state and the box marked: 0.
    int32_t createImageView(VekGraphicData* picture, uint8_t tag, uint8_t imageFlags);
    // 1 when the label exists; else it is made and the box marked: 0.
    int32_t createLabelView(VekFont* font, uint16_t labelFlags);

    int32_t isChecked() const { return (checkFlags_ & VekUICheckBoxFlags::Checked) ? 1 : 0; }
    // 1 checks (2 when it changed), 0 unchecks (1 when it changed); no change or any other value
    // gives 0. The label's text style follows the state the next time the theme is applied.
    int32_t setChecked(int32_t value);
    uint8_t checkFlags() const { return checkFlags_; }

    // Borrowed (the child list holds them); null when absent.
    VekUILabel* labelView() const;
    VekUIImage* imageView(int32_t tag) const;
    // The child marked for layout with the box, for changing; null and nothing marked when it is
    // absent.
    VekUILabel* editCheckView();
    VekUIView* editChildWithTag(int32_t tag);
    // Both pictures keep this frame size: their sizing flags are cleared. Absent ones are
    // skipped.
    void setImageSize(const VekSize2F& size);

    void clickAction() override;
    void layoutSubviews() override;
    // No background; the label takes the medium font, no background and the check-box text of
    // its state (else of the other state, else the label text); each picture the check-box image
    // style of its state (else of the other, else the image style).
    void applyTheme(VekUITheme* theme, int32_t recurse) override;
    VekUIViewType viewType() const override { return VekUIViewType::CheckBox; }

private:
    void makeChildren();
    void updatePictures();
    void putPicturesBeforeLabel();

    uint8_t checkFlags_ = 0;
};
