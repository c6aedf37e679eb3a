#pragma once

#include "ui/VekUIDialog.h"

#include <cstdint>
#include <string>

class VekStringU16;
class VekUIEditText;

// A dialog whose content view is a single-line edit text (with a glyph cache, filling the
// dialog's width, one line high), and the static readers of the text typed into the dialog of a
// view, e.g. the button whose action is running. The edit text's maximum length starts at 0, so
// its owner sets one before anything can be typed.
class VekUIInputDialog : public VekUIDialog {
public:
    VekUIInputDialog();
    explicit VekUIInputDialog(uint8_t value);
    VekUIInputDialog(uint8_t value, uint32_t viewFlags);
    ~VekUIInputDialog() override;

    // Borrowed (the dialog holds it); null when the content view is not an edit text.
    VekUIEditText* editText() const;

    // The text of the edit text that is the content view of the view's dialog (the view or its
    // nearest ancestor); borrowed, null without a dialog, an edit-text content or a text.
    static const VekStringU16* editTextOfDialog(VekUIView* view);
    // That text as 8-bit text, units above 127 written "\u" and four hex digits; empty when
    // there is none.
    static void textOfDialog(std::string& out, VekUIView* view);

    // The edit text is one line of its font high.
    void layoutSubviews() override;
    // The dialog's theme, then the input-dialog styles (else the edit-text ones) and the labels'
    // font for the edit text.
    void applyTheme(VekUITheme* theme, int32_t recurse) override;

private:
    void createEditText();
};
