#pragma once

#include "ui/VekUIControl.h"

#include <cstdint>
#include <vector>

class VekStringU16;
class VekUIImage;
class VekUILabel;

// A control that steps through a list of text items: each click selects the next item (from the
// last back to the first) and shows it before its action hears of the click. A small picture
// (tag 1, the current theme's cycle-button picture, when it has one) stands before the label
// (tag 2) in a row centred vertically. The selected index is -1 while there are no items; at
// most MaxItems items are taken. Owns its items.
class VekUICycleButton : public VekUIControl {
public:
    static constexpr int32_t ImageTag = 1;
    static constexpr int32_t LabelTag = 2;
    // The largest count whose every index a 16-bit selection can hold.
    static constexpr uint32_t MaxItems = 32767;
    // What addItem returns for an item past MaxItems (the list is left as it was).
    static constexpr int16_t Refused = -2;

    VekUICycleButton();
    explicit VekUICycleButton(uint32_t viewFlags);
    ~VekUICycleButton() override;

    // Appends the item (8-bit text decoded with the escapes) and selects the current index again,
    // so the first item becomes selected and shown. The selected index, or Refused.
    int16_t addItem(const char* text, uint32_t escapes);
    // An index past the end selects the last item, a negative one the first (-1 without items).
    // A new selection shows its item and marks the button. The selected index.
    int16_t selectIndex(int32_t index);
    int16_t selectedIndex() const { return selected_; }
    uint32_t itemCount() const { return uint32_t(items_.size()); }
    // Borrowed (the button owns it); null past the count.
    const VekStringU16* itemAt(uint32_t index) const;

    // Borrowed (the child list holds them); null when absent.
    VekUILabel* labelView() const;
    VekUIImage* imageView() const;
    // The child marked for layout with the button, for changing; null and nothing marked when
    // it is absent.
    VekUILabel* editLabelView();
    VekUIImage* editImageView();

    void clickAction() override;
    void layoutSubviews() override;
    // The theme's cycle-button background; the label its cycle-button text (else the label
    // text), the picture its cycle-button image style (else the image style). The label's font
    // stays.
    void applyTheme(VekUITheme* theme, int32_t recurse) override;
    VekUIViewType viewType() const override { return VekUIViewType::CycleButton; }

private:
    void makeChildren();

    int16_t selected_ = -1;
    // Each holds one reference.
    std::vector<VekStringU16*> items_;
};
