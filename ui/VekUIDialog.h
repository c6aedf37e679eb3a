#pragma once

#include "ui/VekUIControl.h"

#include <cstdint>

class VekStringU16;
class VekUIButton;
class VekUILabel;

// A message box: a view that centres itself in its parent (add it to a root that fills the
// display) and stacks a wrapped message label, an optional content view and a row of buttons,
// 6 units apart, shrink-wrapping them between 0.4 and 0.6 of the display width (taken at
// construction) and at most 0.9 of its height. A message that wraps into a block taller than
// three quarters of its width widens the dialog to the maximum. Not modal: it takes the pointer
// like any view. The label and the button bar are made on first use; label, content and bar are
// retained by the dialog and are also children. Dismissed by removing it, or by closeDialogOf
// from a button's action, which the dispatch makes safe: every view is held while it is called.
class VekUIDialog : public VekUIView {
public:
    // Space between the label, the content and the button bar.
    static constexpr float Gap = 6.0f;

    VekUIDialog();
    explicit VekUIDialog(uint8_t value);
    VekUIDialog(uint8_t value, uint32_t viewFlags);
    ~VekUIDialog() override;

    // Makes the label when missing and sets its text (the 8-bit form decodes the escapes).
    void setMessage(const VekStringU16* text);
    void setMessage(const char* text, uint32_t escapes);
    // Borrowed (the dialog holds it); null before the first message.
    VekUILabel* messageLabel() const { return label_; }
    // Marks the label and the dialog for layout and returns the label; null without one.
    VekUILabel* editMessageLabel();

    // Retained and added as a child in place of the old one (null leaves none).
    void setContentView(VekUIView* view);
    // Borrowed (the dialog holds it); null when none.
    VekUIView* contentView() const { return content_; }

    // A button with a label of the text (decoded with the escapes) and the tag, appended to the
    // bar; with a target and an action, the action fires on clicks.
    void addButton(const char* text, uint32_t escapes, int32_t tag, VekObject* target,
                   VekUIControlAction action);
    void addButton(const VekStringU16* text, int32_t tag, VekObject* target,
                   VekUIControlAction action);
    template <class T>
    void addButton(const char* text, uint32_t escapes, int32_t tag, T* target,
                   int32_t (T::*member)(VekUIControl*, uint32_t, const void*)) {
        addButton(text, escapes, tag, target, memberAction(member));
    }
    uint16_t buttonCount() const;
    // Borrowed (the bar holds them); null past the count, without buttons or for a bar child
    // that is not a button.
    VekUIButton* buttonAt(uint32_t index) const;
    VekUIButton* buttonWithTag(int32_t tag) const;
    // Borrowed; null before the first button.
    VekUIView* buttonBar() const { return bar_; }

    float minimumWidth() const { return minimumWidth_; }
    // The byte given to the constructor; the dialog never reads it.
    uint8_t userValue() const { return userValue_; }

    // Dismisses the dialog that is the view or its nearest ancestor: taken out of its parent (1)
    // or, without a parent, one reference released (0, deleting it when it was the last); -1
    // when there is no dialog.
    static int32_t closeDialogOf(VekUIView* view);

    void layoutSubviews() override;
    // Shrink-wraps the stack, then applies the minimum width and the widening rule; 1 only when
    // the frame ends up changed.
    int32_t sizeToFit() override;
    // The dialog's background (else the main one), the message text style and the labels' font
    // for the message, the dialog-button styles for the buttons.
    void applyTheme(VekUITheme* theme, int32_t recurse) override;
    VekUIViewType viewType() const override { return VekUIViewType::Dialog; }

protected:
    template <class T>
    static VekUIControlAction memberAction(int32_t (T::*member)(VekUIControl*, uint32_t,
                                                                const void*)) {
        if (!member)
            return nullptr;
        return [member](VekObject* live, VekUIControl* control, uint32_t event, const void* data) {
            return (static_cast<T*>(live)->*member)(control, event, data);
        };
    }

private:
    void init(uint8_t value);
    VekUILabel* ensureLabel();
    VekUIView* ensureBar();
    VekUIButton* makeButton(int32_t tag, VekObject* target, VekUIControlAction action);
    // Stacks the label, the content and the bar, and has the parts that fill the width follow
    // the dialog's.
    void stackChildren();

    VekUILabel* label_ = nullptr;
    VekUIView* content_ = nullptr;
    VekUIView* bar_ = nullptr;
    float minimumWidth_ = 0.0f;
    uint8_t userValue_ = 0;
};
