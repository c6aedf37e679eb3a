/*
 * Builds an input dialog whose content view is an edit text, made as the dialog is constructed,
 * and reads the typed text back through any view inside that dialog. Each constructor builds the
 * base dialog first and then runs createEditText, which hands the field to setContentView before
 * dropping its own reference. editText and the static readers check the content view's type before
 * casting, so a content view the owner replaced gives null rather than a wrong cast.
 * layoutSubviews sizes the field before the dialog lays out, and applyTheme themes the field
 * itself and leaves it out of the recursive pass.
 */
#include "ui/VekUIInputDialog.h"

#include "core/math/VekMargins.h"
#include "core/text/VekCharCodec.h"
#include "core/text/VekStringU16.h"
#include "render/VekFont.h"
#include "ui/VekUIEditText.h"
#include "ui/VekUILabel.h"
#include "ui/VekUITheme.h"

#include <new>

using namespace VekUIViewFlags;

VekUIInputDialog::VekUIInputDialog() {
    createEditText();
}

VekUIInputDialog::VekUIInputDialog(uint8_t value) : VekUIDialog(value) {
    createEditText();
}

VekUIInputDialog::VekUIInputDialog(uint8_t value, uint32_t viewFlags)
    : VekUIDialog(value, viewFlags) {
    createEditText();
}

VekUIInputDialog::~VekUIInputDialog() = default;

void VekUIInputDialog::createEditText() {
    // On allocation failure the dialog has no edit text; editText then gives null, which
    // layoutSubviews and applyTheme both check for.
    auto* field = new (std::nothrow) VekUIEditText(
        VekUIEditTextFlags::KeepGlyphCache, ClipsChildren | FillParentWidth | MatchParentHeight);
    if (!field)
        return;
    // Fixed margins and padding around the field; the theme does not change them.
    const VekMargins margins(0.0f, 0.0f, 6.0f, 6.0f);
    const VekMargins padding(4.0f, 4.0f, 4.0f, 4.0f);
    field->setMargins(&margins);
    field->setPadding(&padding);
    setContentView(field);
    // Dropped only after setContentView, so the dialog's hold is what keeps the field alive.
    vekRelease(field);
}

VekUIEditText* VekUIInputDialog::editText() const {
    VekUIView* content = contentView();
    return content && content->viewType() == VekUIViewType::EditText
               ? static_cast<VekUIEditText*>(content)
               : nullptr;
}

const VekStringU16* VekUIInputDialog::editTextOfDialog(VekUIView* view) {
    // Searched from the given view, e.g. a button inside the dialog; any view of type Dialog is
    // taken to be a VekUIDialog.
    VekUIView* dialog = view ? view->ancestorOfViewType(VekUIViewType::Dialog) : nullptr;
    VekUIView* content = dialog ? static_cast<VekUIDialog*>(dialog)->contentView() : nullptr;
    if (!content || content->viewType() != VekUIViewType::EditText)
        return nullptr;
    return static_cast<VekUIEditText*>(content)->text();
}

void VekUIInputDialog::textOfDialog(std::string& out, VekUIView* view) {
    const VekStringU16* text = editTextOfDialog(view);
    // A missing text clears out rather than leaving its previous contents.
    out = text ? text->toString(EscapeUnicode) : std::string();
}

void VekUIInputDialog::layoutSubviews() {
    VekUIEditText* field = editText();
    // Set before the base layout, so the dialog places a field that is already one line tall;
    // without a font the field keeps its previous height.
    if (field && field->font())
        field->setContentHeight(field->font()->getLineHeight(field->textStyle()));
    VekUIDialog::layoutSubviews();
}

void VekUIInputDialog::applyTheme(VekUITheme* theme, int32_t recurse) {
    if (!theme)
        return;
    // Passing 0 stops the base class from theming the children, which this method does itself
    // below, minus the exclusions.
    VekUIDialog::applyTheme(theme, 0);
    VekUIEditText* field = editText();
    if (field) {
        field->setFont(theme->font(VekUIThemeFontRole::ProportionalMedium));
        VekDrawTextStyle* text = theme->textStyle(VekUIThemeStyle::InputDialogEditTextText);
        // The input-dialog styles win; the theme's general edit-text ones are used when the theme
        // has none.
        field->setTextStyle(text ? text : theme->textStyle(VekUIThemeStyle::EditTextText));
        VekDrawStyle* background = theme->style(VekUIThemeStyle::InputDialogEditTextBackground);
        field->setBackgroundStyle(background ? background
                                             : theme->style(VekUIThemeStyle::EditTextBackground));
    }
    if (recurse)
        for (int32_t i = 0; i < childCount(); ++i) {
            VekUIView* child = childAt(uint32_t(i));
            // Skipped here: the field keeps the styles set above, and the label and bar are left
            // to the base dialog's theming.
            if (child && child != messageLabel() && child != buttonBar() && child != field)
                child->applyTheme(theme, recurse);
        }
    // A new font and styles change the field's line height, so the dialog lays out again.
    setNeedsLayout(1);
}
