#pragma once

#include "core/math/VekMargins.h"
#include "core/math/VekPoint2F.h"
#include "core/math/VekRect2F.h"
#include "core/math/VekRect2I.h"
#include "core/math/VekSize2F.h"
#include "core/object/VekObject.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class VekColor4F;
class VekDrawStyle;
class VekKey;
class VekMouseState;
class VekUITheme;

// Bits of a view's flag word. Where several bits of one alignment group are set, the first in
// this order wins (left before centre before right, top before centre before bottom).
namespace VekUIViewFlags {
constexpr uint32_t NeedsLayout = 0x1;
constexpr uint32_t ClipsChildren = 0x2;
constexpr uint32_t Hidden = 0x4;
constexpr uint32_t SizeToFitWidth = 0x8;
constexpr uint32_t SizeToFitHeight = 0x10;
constexpr uint32_t FillParentWidth = 0x20;
constexpr uint32_t FillParentHeight = 0x40;
constexpr uint32_t MatchParentWidth = 0x80;
constexpr uint32_t MatchParentHeight = 0x100;
constexpr uint32_t StackHorizontally = 0x200;
constexpr uint32_t StackVertically = 0x400;
constexpr uint32_t StackReversed = 0x800;
constexpr uint32_t ChildrenLeft = 0x1000;
constexpr uint32_t ChildrenCenterX = 0x2000;
constexpr uint32_t ChildrenRight = 0x4000;
constexpr uint32_t ChildrenTop = 0x8000;
constexpr uint32_t ChildrenCenterY = 0x10000;
constexpr uint32_t ChildrenBottom = 0x20000;
constexpr uint32_t AlignTop = 0x40000;
constexpr uint32_t AlignCenterY = 0x80000;
constexpr uint32_t AlignBottom = 0x100000;
constexpr uint32_t AlignLeft = 0x200000;
constexpr uint32_t AlignCenterX = 0x400000;
constexpr uint32_t AlignRight = 0x800000;
constexpr uint32_t AlignToDisplay = 0x1000000;
constexpr uint32_t IgnorePointer = 0x2000000;
constexpr uint32_t LayoutAgainAfterChildren = 0x4000000;

// Size to fit, fill and match: the group setSizingFlags replaces.
constexpr uint32_t SizingMask = 0x1F8;
constexpr uint32_t ChildrenAlignmentMask = 0x3F000;
constexpr uint32_t OwnAlignmentMask = 0xFC0000;
} // namespace VekUIViewFlags

// What a view is, for lookups up the tree (ancestorOfViewType).
enum class VekUIViewType : uint8_t {
    View = 0,
    Label = 1,
    Image = 2,
    BitmapImage = 3,
    VectorImage = 4,
    ScrollView = 5,
    Control = 6,
    Button = 7,
    EditText = 8,
    Dialog = 9,
    CheckBox = 10,
    Slider = 11,
    CycleButton = 12,
};

// A view's state byte. The same values pick a draw style's state sub-style, so they stay bytes.
namespace VekUIControlState {
constexpr uint8_t Normal = 255;
constexpr uint8_t Disabled = 0;
constexpr uint8_t Pressed = 1;
constexpr uint8_t Marked = 2; // selected; a control that accepts the focus takes it
} // namespace VekUIControlState

// The base of every on-screen element. A view owns its children (each retained, in drawing
// order: the last is topmost) and knows its parent (not retained). Coordinates are floats in
// display units (pixels at the host's pixel aspect of 1), y growing downwards; a frame is in the
// parent's content coordinates (the parent's frame less its padding), margins lie outside it.
// Missing margins, padding and maximum size count as zero, zero and none. Null view, rectangle
// and record arguments are ignored unless a function says otherwise. A root view's frame is
// relative to the current camera's viewport. The background style is retained.
class VekUIView : public VekObject {
public:
    // Keeps a view alive for a scope: dispatch calls views whose actions may remove or release
    // them, or their parents. Null holds nothing.
    class Hold {
    public:
        explicit Hold(VekUIView* view) : view_(view) {
            if (view_)
                view_->retain();
        }
        ~Hold() { vekRelease(view_); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        VekUIView* view_;
    };

    // Saves the model-view matrix for a scope: on the current matrix stack, or on GL's own stack
    // when there is none, so a translation or scale drawn under it never piles up. GL is left in
    // model-view mode.
    class ModelViewScope {
    public:
        ModelViewScope();
        ~ModelViewScope();
        ModelViewScope(const ModelViewScope&) = delete;
        ModelViewScope& operator=(const ModelViewScope&) = delete;

    private:
        bool stacked_;
    };

    VekUIView();
    explicit VekUIView(uint32_t flags);
    explicit VekUIView(const VekRect2F& frame, uint32_t flags = 0);
    // Removes the children, then takes itself out of a parent that still lists it.
    ~VekUIView() override;

    VekUIView* retain() {
        VekObject::retain();
        return this;
    }
    // Clears the focus first when this release is about to delete a focused view.
    int32_t release() override;
    // Moves (2, 20, 17, 18: no layout mark), sizes (4, 6, 7) or hides (41) the view.
    void setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                             const void* value) override;

    // Overridable behaviour; the base versions are the plain view's.
    virtual void layoutSubviews() {}
    virtual int32_t acceptsFocus() { return 0; }
    virtual int32_t isFocused();
    virtual void becomeFocused() { setFocusedView(this); }
    virtual int32_t focusGained() { return 0; }
    virtual int32_t focusLost() { return 0; }
    virtual int32_t isEnabled() { return 0; }
    // Non-zero marks a control after a click.
    virtual int32_t clicked() { return 0; }
    virtual void childrenChanged() {}
    virtual void addedToParent() {}
    virtual void childRemoved(VekUIView*) {}
    virtual void removedFromParent(VekUIView*) {}
    // Shrink-wraps the children; 1 when the frame changed.
    virtual int32_t sizeToFit();
    // The frame in the background style's sub-style for the state (the style itself when the
    // sub-style is missing), in the parent's content coordinates; nothing without a style. An
    // override draws within the frame: drawTree lets it keep a scissor box that holds the frame.
    virtual void drawBackground(uint8_t state);
    // Drawing through the engine's shapes, fonts and render targets keeps its order with the
    // tree's VekQuadBatch; an override that draws with GL itself calls VekQuadBatch::flush first.
    virtual void drawContent(uint8_t) {}
    // Sets the scissor drawContent needs before drawTree calls it: the wanted clip exactly. A
    // view whose content knows its own bounds overrides this to do nothing and calls
    // VekUIScissor::prepare itself before each draw.
    virtual void prepareContentClip();
    virtual void advance(double) {}
    // 1 when the bit changed.
    virtual int32_t setNeedsLayout(int32_t on);
    // 0 shows, a negative value toggles, a positive one hides (and clears the view's focus).
    // Neither marks for layout.
    virtual void setHidden(int32_t value);
    // Nothing for a null theme; else the theme's main background (none when it has none), the
    // children too when recurse is set, then a layout mark.
    virtual void applyTheme(VekUITheme* theme, int32_t recurse);
    virtual void setState(uint8_t) {}
    virtual uint8_t state() const { return VekUIControlState::Normal; }
    virtual int32_t isDisabled() { return 1; }
    virtual VekUIViewType viewType() const { return VekUIViewType::View; }
    // Pointer events return a positive value when they consumed the event.
    virtual int32_t pointerMoved(int32_t button, VekMouseState* mouse);
    virtual int32_t pointerDown(int32_t button, VekMouseState* mouse);
    virtual int32_t pointerUp(int32_t button, VekMouseState* mouse);
    virtual int32_t pointerDragged(int32_t button, VekMouseState* mouse);
    virtual int32_t keyDown(const VekKey&) { return 0; }
    virtual int32_t keyUp(const VekKey&) { return 0; }
    virtual int32_t keyEvent3(const VekKey&) { return 0; }

    // The current theme, when there is one.
    void applyCurrentTheme(int32_t recurse);

    // Background. The same style again does nothing; null removes it. Marks for layout.
    void setBackgroundStyle(VekDrawStyle* style);
    // Borrowed (this view holds it); null when none.
    VekDrawStyle* backgroundStyle() const { return background_; }
    // Marks for layout and returns the style for changing; borrowed, null when none.
    VekDrawStyle* editBackgroundStyle();
    // The style takes the colour (null removes its colours); without a style a flat-colour one
    // is made, unless the colour is null.
    void setBackgroundColor(const VekColor4F* colour);

    // Tag and lookups. Returned views are borrowed (this view or the tree holds them).
    void setTag(int32_t tag) { tag_ = tag; }
    int32_t tag() const { return tag_; }
    int32_t childCount() const { return int32_t(children_.size()); }
    VekUIView* childAt(uint32_t index) const;
    // The first child with the tag, or null.
    VekUIView* childWithTag(int32_t tag) const;
    // -1 for null or a view without children, -2 when it is not a child.
    int32_t indexOfChild(const VekUIView* child) const;
    // This view or its nearest ancestor of that type; null when none.
    VekUIView* ancestorOfViewType(VekUIViewType type);
    VekUIView* parent() const { return parent_; }

    // Children. Adding retains and takes the child from its old parent (adding a child again
    // moves it to the end); removing releases.
    void addChild(VekUIView* child);
    // Before position index; an index past the end appends.
    void insertChild(VekUIView* child, uint32_t index);
    // Clears the focus when the child holds it.
    void removeChild(VekUIView* child);
    // These three leave the focus alone.
    void removeChildAt(uint32_t index);
    void removeChildWithTag(int32_t tag);
    void removeHiddenChildren();
    void removeAllChildren();
    void removeFromParent();
    void setChildrenHidden(int32_t value);
    void setChildrenState(uint8_t state);
    // Pressed children back to normal: a drag that scrolls must not end in a click.
    void cancelPressedChildren();
    // One line per view, indented by depth: address, tag and reference count. A debugging aid.
    std::string dumpTree(uint32_t depth) const;

    // Flags. addFlags, clearFlags and setSizingFlags mark for layout.
    uint32_t flags() const { return flags_; }
    int32_t hasFlags(uint32_t mask) const { return (flags_ & mask) == mask ? 1 : 0; }
    int32_t hasAnyFlag(uint32_t mask) const { return (flags_ & mask) != 0 ? 1 : 0; }
    void addFlags(uint32_t bits);
    void clearFlags(uint32_t bits);
    // Replaces the size-to-fit, fill and match bits.
    void setSizingFlags(uint32_t bits);
    int32_t needsLayout() const { return hasFlags(VekUIViewFlags::NeedsLayout); }
    int32_t isHidden() const { return hasFlags(VekUIViewFlags::Hidden); }
    void setClipsChildren(int32_t on);
    int32_t clipsChildren() const { return hasFlags(VekUIViewFlags::ClipsChildren); }
    // This view and every descendant, depth first.
    void setNeedsLayoutRecursive(int32_t on);
    void setChildrenNeedLayout(int32_t on);
    int32_t acceptsPointerEvents() const { return hasFlags(VekUIViewFlags::IgnorePointer) ? 0 : 1; }
    void disablePointerEvents() { flags_ |= VekUIViewFlags::IgnorePointer; }
    void enablePointerEvents() { flags_ &= ~VekUIViewFlags::IgnorePointer; }
    void disableChildrenPointerEvents();
    void enableChildrenPointerEvents();

    // Geometry. Changing a size marks for layout; moving does not.
    const VekRect2F* frame() const { return &frame_; }
    // Marks for layout: the caller is about to change the frame.
    VekRect2F* editFrame();
    void setFrame(const VekRect2F& frame);
    void setFrame(const VekRect2F* frame);
    // The frame's own origin, margins aside, without a layout mark.
    void setFrameOrigin(float x, float y) { frame_.setOrigin(x, y); }
    // Outer positions: the frame's origin less the margins.
    void setX(float outerX) { frame_.setX(outerX + marginLeft()); }
    void setY(float outerY) { frame_.setY(outerY + marginTop()); }
    void setOrigin(float outerX, float outerY);
    float outerX() const { return frame_.x() - marginLeft(); }
    float outerY() const { return frame_.y() - marginTop(); }
    VekPoint2F outerOrigin() const { return VekPoint2F(outerX(), outerY()); }
    float outerWidth() const { return frame_.width() + marginLeft() + marginRight(); }
    float outerHeight() const { return frame_.height() + marginTop() + marginBottom(); }
    VekSize2F outerSize() const { return VekSize2F(outerWidth(), outerHeight()); }
    float outerRight() const { return frame_.maxX() + marginRight(); }
    float outerBottom() const { return frame_.maxY() + marginBottom(); }
    VekRect2F outerFrame() const;
    // Outer sizes; the frame keeps no negative side.
    void setWidth(float outerWidth);
    void setHeight(float outerHeight);
    void setOuterSize(float width, float height);
    // Null removes the margins and zeroes the frame.
    void setOuterFrame(const VekRect2F* outer);

    // Margins (outside the frame) and padding (inside it), each left, right, top, bottom.
    // Null removes the record; owned by the view.
    const VekMargins* margins() const { return margins_ ? &*margins_ : nullptr; }
    const VekMargins* padding() const { return padding_ ? &*padding_ : nullptr; }
    // Does not mark for layout.
    void setMargins(const VekMargins* margins);
    void setPadding(const VekMargins* padding);
    // An unchanged side does nothing; a 0 without a record creates none.
    void setPaddingLeft(float value);
    void setPaddingRight(float value);
    void setPaddingTop(float value);
    void setPaddingBottom(float value);
    float marginLeft() const { return margins_ ? margins_->left() : 0.0f; }
    float marginRight() const { return margins_ ? margins_->right() : 0.0f; }
    float marginTop() const { return margins_ ? margins_->top() : 0.0f; }
    float marginBottom() const { return margins_ ? margins_->bottom() : 0.0f; }
    float paddingLeft() const { return padding_ ? padding_->left() : 0.0f; }
    float paddingRight() const { return padding_ ? padding_->right() : 0.0f; }
    float paddingTop() const { return padding_ ? padding_->top() : 0.0f; }
    float paddingBottom() const { return padding_ ? padding_->bottom() : 0.0f; }
    VekPoint2F marginOffset() const { return VekPoint2F(marginLeft(), marginTop()); }
    VekPoint2F paddingOffset() const { return VekPoint2F(paddingLeft(), paddingTop()); }

    // The content box: the frame less the padding.
    VekRect2F contentRect() const;
    VekPoint2F contentOrigin() const { return VekPoint2F(contentX(), contentY()); }
    float contentX() const { return frame_.x() + paddingLeft(); }
    float contentY() const { return frame_.y() + paddingTop(); }
    float contentWidth() const { return frame_.width() - paddingLeft() - paddingRight(); }
    float contentHeight() const { return frame_.height() - paddingTop() - paddingBottom(); }
    VekSize2F contentSize() const { return VekSize2F(contentWidth(), contentHeight()); }
    float contentRight() const { return frame_.maxX() - paddingRight(); }
    float contentBottom() const { return frame_.maxY() - paddingBottom(); }
    void setContentX(float x) { frame_.setX(x - paddingLeft()); }
    void setContentY(float y) { frame_.setY(y - paddingTop()); }
    void setContentOrigin(float x, float y) {
        frame_.setOrigin(x - paddingLeft(), y - paddingTop());
    }
    void setContentWidth(float width);
    void setContentHeight(float height);
    // Null removes the padding and zeroes the frame.
    void setContentRect(const VekRect2F* content);

    // The bound size-to-fit keeps the content size under; a side not above 0 is no bound.
    void setMaxSize(const VekSize2F* size);
    void setMaxWidth(float width);
    void setMaxHeight(float height);
    // -1 without a bound.
    float maxWidth() const { return maxSize_ ? maxSize_->width() : -1.0f; }
    float maxHeight() const { return maxSize_ ? maxSize_->height() : -1.0f; }

    // The frame's top-left corner in display units, where the pointer is: a root's frame is
    // moved by the current camera's viewport origin.
    VekPoint2F absoluteOrigin() const;
    // The frame on the display: absoluteOrigin and the frame size.
    VekRect2F absoluteFrame() const;

    // Layout, driven by the activity once per frame: applyFillSize on a marked root, then
    // layoutIfNeeded until it returns 0. Each returns 1 when something changed.
    int32_t applyFillSize();
    int32_t alignChildren();
    int32_t layoutIfNeeded();
    int32_t layout() { return layoutIfNeeded(); }

    // Per-frame step and drawing of the tree. A hidden view skips its subtree. The state 255
    // takes the view's own; the resolved state is handed to the children. The clip is in
    // viewport units; under a 2D camera it and ClipsChildren cut the drawing with GL's scissor,
    // under any other camera nothing is clipped. Leaves the scissor test off and the model-view
    // matrix (and the current matrix stack's depth) as they were.
    void updateTree(double dt);
    void drawTree(const VekPoint2F* parentOrigin, const VekRect2F* clip, uint8_t state);

    // A clip in display units as a GL scissor box in window pixels (y up from the bottom of a
    // display of that height). Truncated towards zero; NaN gives 0 and every value is clamped,
    // widths and heights to 0 and above, so no float can overflow GL's integers.
    static VekRect2I scissorBoxForClip(const VekRect2F& clip, const VekPoint2F& viewportOrigin,
                                       float displayHeightPixels);

    // The single focused view, held weakly; borrowed, null when none.
    static VekUIView* focusedView();
    // Tells the old view once (focusLost, after the slot is emptied) and gives the focus to a
    // view that accepts it (focusGained's result); null or a refusing view leaves none.
    static int32_t setFocusedView(VekUIView* view);
    // Drops the focus slot without telling the view (used at shutdown).
    static void dropFocusSlot();

private:
    // The scissor box of the clip, under the current camera's viewport.
    static VekRect2I scissorBox(const VekRect2F& clip);
    // drawTree's walk over the children, each under clip, moved to the content's origin.
    void drawChildren(const VekRect2F& content, const VekPoint2F& origin, const VekRect2F* clip,
                      uint8_t state);
    void setFrameSize(float width, float height);
    // Takes the child out of the list and releases it; focus is the caller's business.
    void detachChildAt(size_t index, bool freeEmptied);
    // side: 0 left, 1 right, 2 top, 3 bottom.
    void setPaddingSide(int side, float value);
    int32_t dispatchToChildren(int32_t button, VekMouseState* mouse,
                               int32_t (VekUIView::*handler)(int32_t, VekMouseState*));

    VekRect2F frame_;
    std::optional<VekSize2F> maxSize_;
    std::optional<VekMargins> margins_;
    std::optional<VekMargins> padding_;
    int32_t tag_ = 0;
    std::vector<VekUIView*> children_;
    uint32_t flags_ = VekUIViewFlags::NeedsLayout;
    VekUIView* parent_ = nullptr;
    VekDrawStyle* background_ = nullptr;
};
