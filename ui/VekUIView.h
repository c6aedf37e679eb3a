#pragma once

#include "core/math/VekMargins.h"
#include "core/math/VekPoint2F.h"
#include "core/math/VekRect2F.h"
#include "core/math/VekSize2F.h"
#include "core/object/VekObject.h"

#include <cstdint>
#include <vector>

class VekKey;
class VekMouseState;

// Bits of a view's flag word.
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
} // namespace VekUIViewFlags

// The base of every on-screen element. A view owns its children (each retained) and knows its
// parent (not retained). Frames are in the parent's content coordinates, y growing downwards.
class VekUIView : public VekObject {
public:
    VekUIView();
    explicit VekUIView(uint32_t flags);
    explicit VekUIView(const VekRect2F& frame, uint32_t flags = 0);
    ~VekUIView() override;

    VekUIView* retain() {
        VekObject::retain();
        return this;
    }
    // Clears the focus first when this release is about to delete a focused view.
    int32_t release() override;
    void setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                             const void* value) override;

    // Overridable behaviour.
    virtual void layoutSubviews() {}
    virtual int32_t acceptsFocus() { return 0; }
    virtual int32_t isFocused();
    virtual void becomeFocused() { setFocusedView(this); }
    virtual int32_t focusGained() { return 0; }
    virtual int32_t focusLost() { return 0; }
    virtual void childrenChanged() {}
    virtual void addedToParent() {}
    virtual void childRemoved(VekUIView*) {}
    virtual void removedFromParent(VekUIView*) {}
    virtual int32_t sizeToFit();
    virtual void drawBackground(uint8_t) {}
    virtual void drawContent(uint8_t) {}
    virtual void advance(double) {}
    virtual int32_t setNeedsLayout(int32_t on);
    virtual void setHidden(int32_t value);
    virtual uint8_t state() const { return 255; }
    virtual int32_t pointerMoved(int32_t button, VekMouseState* mouse);
    virtual int32_t pointerDown(int32_t button, VekMouseState* mouse);
    virtual int32_t pointerUp(int32_t button, VekMouseState* mouse);
    virtual int32_t pointerDragged(int32_t button, VekMouseState* mouse);
    virtual int32_t keyDown(const VekKey&) { return 0; }
    virtual int32_t keyUp(const VekKey&) { return 0; }
    virtual int32_t keyEvent3(const VekKey&) { return 0; }

    // Children.
    int32_t childCount() const { return int32_t(children_.size()); }
    VekUIView* childAt(uint32_t index) const;
    VekUIView* parent() const { return parent_; }
    void addChild(VekUIView* child);
    void removeChild(VekUIView* child);
    void removeAllChildren();
    void removeFromParent();

    // Flags.
    uint32_t flags() const { return flags_; }
    int32_t hasFlags(uint32_t mask) const { return (flags_ & mask) == mask ? 1 : 0; }
    int32_t hasAnyFlag(uint32_t mask) const { return (flags_ & mask) != 0 ? 1 : 0; }
    void addFlags(uint32_t bits);
    void clearFlags(uint32_t bits);
    int32_t needsLayout() const { return hasFlags(VekUIViewFlags::NeedsLayout); }
    int32_t isHidden() const { return hasFlags(VekUIViewFlags::Hidden); }
    void setNeedsLayoutRecursive(int32_t on);
    int32_t acceptsPointerEvents() const { return hasFlags(VekUIViewFlags::IgnorePointer) ? 0 : 1; }
    void disablePointerEvents() { flags_ |= VekUIViewFlags::IgnorePointer; }
    void enablePointerEvents() { flags_ &= ~VekUIViewFlags::IgnorePointer; }

    // Geometry; missing margins and padding count as zero.
    const VekRect2F* frame() const { return &frame_; }
    void setFrame(const VekRect2F& frame);
    void setOrigin(float outerX, float outerY);
    float outerX() const { return frame_.x() - marginLeft(); }
    float outerY() const { return frame_.y() - marginTop(); }
    float outerWidth() const { return frame_.width() + marginLeft() + marginRight(); }
    float outerHeight() const { return frame_.height() + marginTop() + marginBottom(); }
    VekRect2F outerFrame() const;
    void setOuterFrame(const VekRect2F* outer);
    void setOuterSize(float width, float height);
    void setMargins(const VekMargins* margins);
    void setPadding(const VekMargins* padding);
    VekRect2F contentRect() const;
    float contentWidth() const { return frame_.width() - paddingLeft() - paddingRight(); }
    float contentHeight() const { return frame_.height() - paddingTop() - paddingBottom(); }
    void setContentRect(const VekRect2F* content);
    // The frame's top-left corner in display units.
    VekPoint2F absoluteOrigin() const;

    // Layout, driven by the activity once per frame.
    int32_t applyFillSize();
    int32_t alignChildren();
    int32_t layoutIfNeeded();

    // Per-frame step and drawing of the tree.
    void updateTree(double dt);
    void drawTree(const VekPoint2F* parentOrigin, const VekRect2F* clip, uint8_t state);

    // The single focused view (held weakly).
    static VekUIView* focusedView();
    static int32_t setFocusedView(VekUIView* view);
    // Drops the focus slot without telling the view (used at shutdown).
    static void dropFocusSlot();

private:
    float marginLeft() const { return margins_ ? margins_->left() : 0.0f; }
    float marginRight() const { return margins_ ? margins_->right() : 0.0f; }
    float marginTop() const { return margins_ ? margins_->top() : 0.0f; }
    float marginBottom() const { return margins_ ? margins_->bottom() : 0.0f; }
    float paddingLeft() const { return padding_ ? padding_->left() : 0.0f; }
    float paddingRight() const { return padding_ ? padding_->right() : 0.0f; }
    float paddingTop() const { return padding_ ? padding_->top() : 0.0f; }
    float paddingBottom() const { return padding_ ? padding_->bottom() : 0.0f; }
    void setFrameSize(float width, float height);
    void detachChildAt(size_t index);
    int32_t dispatchToChildren(int32_t button, VekMouseState* mouse,
                               int32_t (VekUIView::*handler)(int32_t, VekMouseState*));

    VekRect2F frame_;
    VekSize2F* maxSize_ = nullptr;
    VekMargins* margins_ = nullptr;
    VekMargins* padding_ = nullptr;
    std::vector<VekUIView*> children_;
    uint32_t flags_ = VekUIViewFlags::NeedsLayout;
    VekUIView* parent_ = nullptr;
};
