#pragma once

#include "ui/VekUIControl.h"

#include <cstdint>

class VekDrawStyle;
class VekDrawTextStyle;
class VekFont;
class VekRect2F;
class VekSize2F;
class VekTexture;
class VekUIButton;
class VekUIScrollView;

// The user interface's process-wide pieces: the UI scale (the display diagonal in units times
// 0.005, 0 until a kit is made; the drag threshold of scroll views and sliders), the focus slot's
// release at shutdown, the alignment pickers and the factories of ready-made widgets. The
// application owns one.
class VekUIKit {
public:
    VekUIKit();
    // Drops the focus slot without telling the focused view.
    ~VekUIKit();
    VekUIKit(const VekUIKit&) = delete;
    VekUIKit& operator=(const VekUIKit&) = delete;

    static float scale() { return scale_; }

    // Text alignment. The first of left (1), centre (4), right (2) set in flags; the default
    // otherwise.
    static uint8_t horizontalAlignmentFlag(uint32_t flags, uint8_t defaultFlag);
    // The first of 8, 16, 32, 64, 128 set in flags; the default otherwise.
    static uint8_t verticalAlignmentFlag(uint32_t flags, uint8_t defaultFlag);

    // View alignment, on a view's flag word: the first bit of the group found (left before
    // centre before right, top before centre before bottom), or the default when none is set.
    static uint32_t ownHorizontalAlignment(uint32_t flags, uint32_t defaultFlag);
    static uint32_t ownVerticalAlignment(uint32_t flags, uint32_t defaultFlag);
    static uint32_t childrenHorizontalAlignment(uint32_t flags, uint32_t defaultFlag);
    static uint32_t childrenVerticalAlignment(uint32_t flags, uint32_t defaultFlag);
    // The alignment a view imposes on its children, as the children's own bit (ChildrenLeft
    // gives AlignLeft, and so on).
    static uint32_t imposedHorizontalAlignment(uint32_t flags, uint32_t defaultFlag);
    static uint32_t imposedVerticalAlignment(uint32_t flags, uint32_t defaultFlag);

    // A button with the frame (0, 0, size) (a null size gives 0 x 0), the flags, the style and,
    // with HasLabel, a clipping label with the text (decoded with the escapes), text style and
    // font, and with HasImage a picture of the texture that takes the button's content size.
    // The action fires on clicks. Caller owns one reference; null when memory ran out.
    static VekUIButton* createButton(const char* text, uint32_t escapes, VekTexture* texture,
                                     const VekSize2F* size, uint8_t buttonFlags, uint32_t viewFlags,
                                     VekObject* target, VekUIControlAction action,
                                     VekDrawStyle* background, VekDrawTextStyle* textStyle,
                                     VekFont* font);
    template <class T>
    static VekUIButton*
    createButton(const char* text, uint32_t escapes, VekTexture* texture, const VekSize2F* size,
                 uint8_t buttonFlags, uint32_t viewFlags, T* target,
                 int32_t (T::*member)(VekUIControl*, uint32_t, const void*),
                 VekDrawStyle* background, VekDrawTextStyle* textStyle, VekFont* font) {
        VekUIControlAction action;
        if (member)
            action = [member](VekObject* live, VekUIControl* control, uint32_t event,
                              const void* data) {
                return (static_cast<T*>(live)->*member)(control, event, data);
            };
        return createButton(text, escapes, texture, size, buttonFlags, viewFlags, target,
                            std::move(action), background, textStyle, font);
    }
    // A clipping scroll view with the frame over a content view that stacks its children: a
    // vertical list with StackVertically in flags (the content fills the width, children aligned
    // by the first of ChildrenLeft, ChildrenCenterX, ChildrenRight in flags), else a horizontal
    // one (by ChildrenTop, ChildrenCenterY, ChildrenBottom). Only the list's axis scrolls; with
    // fitAcross the scroll view fits its content across. Caller owns one reference; null when
    // memory ran out.
    static VekUIScrollView* createScrollView(const VekRect2F& frame, uint32_t flags,
                                             int32_t fitAcross);

private:
    static inline float scale_ = 0.0f;
};
