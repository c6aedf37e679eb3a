// The view tree. Sections:
//   construction, release and properties
//   theme and background
//   lookups and children
//   flags
//   geometry
//   layout: fill, alignment, size to fit, the pass
//   per-frame step and drawing
//   pointer dispatch
//   focus
#include "ui/VekUIView.h"

#include "app/VekDevice.h"
#include "app/VekMouseState.h"
#include "core/math/VekColor4F.h"
#include "core/object/VekWeakReference.h"
#include "platform/VekGL.h"
#include "render/VekCamera.h"
#include "render/VekDrawStyle.h"
#include "render/VekMatrixStack.h"
#include "render/VekQuadBatch.h"
#include "render/VekShapes.h"
#include "ui/VekUIKit.h"
#include "ui/VekUIScissor.h"
#include "ui/VekUITheme.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

using namespace VekUIViewFlags;

namespace {

// The focused view's weak block, with one count of its own.
VekWeakReference* focusSlot = nullptr;

// Nulls the global first and then drops the count the slot held. With an empty slot, drop receives
// null.
void emptyFocusSlot() {
    VekWeakReference* block = focusSlot;
    focusSlot = nullptr;
    VekWeakReference::drop(block);
}

// Each field is rounded to the nearest integer before comparing, so x values of 10.2 and 9.8 both
// give 10 and count as equal. Layout uses this to skip resizing for sub-unit drift.
bool roundedEqual(const VekRect2F& a, const VekRect2F& b) {
    return std::lround(a.x()) == std::lround(b.x()) && std::lround(a.y()) == std::lround(b.y()) &&
           std::lround(a.width()) == std::lround(b.width()) &&
           std::lround(a.height()) == std::lround(b.height());
}

// Additions to a view with these bits (or a child with its own alignment) change its layout.
constexpr uint32_t AddMarksParent =
    SizeToFitWidth | SizeToFitHeight | ChildrenAlignmentMask | LayoutAgainAfterChildren;
// Insertions and removals mark without LayoutAgainAfterChildren.
constexpr uint32_t ChangeMarksParent = SizeToFitWidth | SizeToFitHeight | ChildrenAlignmentMask;

} // namespace

// ---- construction, release and properties ----

VekUIView::ModelViewScope::ModelViewScope() : stacked_(VekMatrixStack::current() != nullptr) {
    // With a matrix stack current, the save goes through that stack. Without one, GL's own
    // model-view stack holds the copy. stacked_ records which path was taken so the destructor
    // undoes the same one.
    if (stacked_)
        VekMatrixStack::pushCurrent();
    glMatrixMode(GL_MODELVIEW);
    if (!stacked_)
        glPushMatrix();
}

// Restores through the path chosen at construction, so a scope must not outlive a change of the
// current matrix stack.
VekUIView::ModelViewScope::~ModelViewScope() {
    if (stacked_) {
        VekMatrixStack::popCurrent();
    } else {
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
    }
}

VekUIView::VekUIView() = default;

// The flagged constructors start with NeedsLayout set, so the first layoutIfNeeded runs
// layoutSubviews for the view.
VekUIView::VekUIView(uint32_t flags) : flags_(flags | NeedsLayout) {}

VekUIView::VekUIView(const VekRect2F& frame, uint32_t flags)
    : frame_(frame), flags_(flags | NeedsLayout) {}

// The background is released first. Then each child leaves through removeChild, which clears a
// focused child's focus, calls its removal hooks and drops this view's count on it.
VekUIView::~VekUIView() {
    vekReleaseAndClear(background_);
    // Each removeChild shortens the list, so the loop ends once every child is gone.
    while (!children_.empty())
        removeChild(children_.front());
    if (parent_) {
        // Deleted while still listed, after one release too many: the entry goes without the
        // release removeChild would make, which would delete this view a second time.
        std::vector<VekUIView*>& siblings = parent_->children_;
        auto it = std::find(siblings.begin(), siblings.end(), this);
        if (it != siblings.end())
            siblings.erase(it);
        parent_ = nullptr;
    }
}

// When the count about to be dropped is the last one and this view holds focus, focus is cleared
// first. focusLost then runs on a live view, and the slot stops naming it.
int32_t VekUIView::release() {
    if (retainCount() == 1 && focusedView() == this)
        setFocusedView(nullptr);
    return VekObject::release();
}

// Null values and ids above Hide are ignored. The position ids take an outer position: a PositionX
// of 5 with a left margin of 3 puts the frame x at 8. Like setOrigin, moving sets no layout mark.
void VekUIView::setAnimatedProperty(VekObject*, uint32_t propertyId, uint32_t, const void* value) {
    if (!value || propertyId > uint32_t(VekAnimatedPropertyId::Hide))
        return;
    switch (VekAnimatedPropertyId(propertyId)) {
    case VekAnimatedPropertyId::Point2F:
    case VekAnimatedPropertyId::PositionXY: {
        const auto* point = static_cast<const VekPoint2F*>(value);
        setOrigin(point->x(), point->y());
        break;
    }
    case VekAnimatedPropertyId::Size2F: {
        const auto* size = static_cast<const VekSize2F*>(value);
        setOuterSize(size->width(), size->height());
        break;
    }
    case VekAnimatedPropertyId::Width:
        setWidth(*static_cast<const float*>(value));
        break;
    case VekAnimatedPropertyId::Height:
        setHeight(*static_cast<const float*>(value));
        break;
    case VekAnimatedPropertyId::PositionX:
        frame_.setX(*static_cast<const float*>(value) + marginLeft());
        break;
    case VekAnimatedPropertyId::PositionY:
        frame_.setY(*static_cast<const float*>(value) + marginTop());
        break;
    case VekAnimatedPropertyId::Hide:
        // The value reaches setHidden as is, so a negative value toggles the hidden state.
        setHidden(*static_cast<const int8_t*>(value));
        break;
    default:
        break;
    }
}

// 1 or 0 rather than a bool, comparing against the single global focus slot.
int32_t VekUIView::isFocused() {
    return focusedView() == this ? 1 : 0;
}

// ---- theme and background ----

void VekUIView::applyTheme(VekUITheme* theme, int32_t recurse) {
    // A null theme changes nothing. The main background slot is applied even when it is empty,
    // which clears the background. With recurse, children are themed before this view is marked
    // for layout.
    if (!theme)
        return;
    setBackgroundStyle(theme->style(VekUIThemeStyle::MainBackground));
    if (recurse)
        for (size_t i = 0; i < children_.size(); ++i)
            if (VekUIView* child = children_[i])
                child->applyTheme(theme, recurse);
    setNeedsLayout(1);
}

// Without a current theme, nothing changes.
void VekUIView::applyCurrentTheme(int32_t recurse) {
    if (VekUITheme* theme = VekUITheme::current())
        applyTheme(theme, recurse);
}

// Returning early for the same style avoids a release and retain of one object and a needless
// layout mark.
void VekUIView::setBackgroundStyle(VekDrawStyle* style) {
    if (style == background_)
        return;
    vekAssignRetained(background_, style);
    setNeedsLayout(1);
}

// The mark is set before the style is handed out, because the caller may change it through the
// pointer. The result is null without a background.
VekDrawStyle* VekUIView::editBackgroundStyle() {
    setNeedsLayout(1);
    return background_;
}

// With a background, the colours go to that style, a null colour included. Without one, a null
// colour does nothing. Otherwise a flat-colour style is made, retained through setBackgroundStyle,
// and its creation count is dropped, leaving the view's count.
void VekUIView::setBackgroundColor(const VekColor4F* colour) {
    if (background_) {
        background_->setColors(colour);
        return;
    }
    if (!colour)
        return;
    auto* style = new (std::nothrow) VekDrawStyle(VekFillMode::FlatColor, colour);
    if (!style)
        return;
    setBackgroundStyle(style);
    vekRelease(style);
}

// Fills the frame rectangle with the sub-style for the given state. The flag tells the shape code
// whether the current camera is 2D.
void VekUIView::drawBackground(uint8_t state) {
    if (background_)
        VekShapes::drawRectWithStyle(&frame_, background_->getSubStyle(state),
                                     VekCamera::isCurrent2D() != 0);
}

// ---- lookups and children ----

VekUIView* VekUIView::childAt(uint32_t index) const {
    // An index past the end gives null rather than failing.
    return index < children_.size() ? children_[index] : nullptr;
}

VekUIView* VekUIView::childWithTag(int32_t tag) const {
    for (VekUIView* child : children_)
        if (child && child->tag_ == tag)
            return child;
    return nullptr;
}

// Three kinds of result: -1 for a null child or an empty list, -2 when the view is not a child,
// otherwise its position.
int32_t VekUIView::indexOfChild(const VekUIView* child) const {
    if (!child || children_.empty())
        return -1;
    auto it = std::find(children_.begin(), children_.end(), child);
    return it == children_.end() ? -2 : int32_t(it - children_.begin());
}

// The walk starts at this view, so a view of the requested type finds itself.
VekUIView* VekUIView::ancestorOfViewType(VekUIViewType type) {
    for (VekUIView* view = this; view; view = view->parent_)
        if (view->viewType() == type)
            return view;
    return nullptr;
}

// Retained before leaving its old parent, so a child held only by that parent survives the move.
// Re-adding a child to this same parent removes it and appends it, which moves it to the end.
void VekUIView::addChild(VekUIView* child) {
    if (!child)
        return;
    child->retain();
    if (child->parent_)
        child->parent_->removeChild(child);
    children_.push_back(child);
    child->parent_ = this;
    // Layout is marked when this view sizes or aligns by its children, relayouts after them, or
    // when the child brings its own alignment.
    if (hasAnyFlag(AddMarksParent) || child->hasAnyFlag(OwnAlignmentMask))
        setNeedsLayout(1);
    childrenChanged();
    child->addedToParent();
}

// An empty list goes through addChild, which marks layout in more cases than an insertion does.
void VekUIView::insertChild(VekUIView* child, uint32_t index) {
    if (!child)
        return;
    if (children_.empty()) {
        addChild(child);
        return;
    }
    child->retain();
    if (child->parent_)
        child->parent_->removeChild(child);
    // The index is clamped: 10 in a list of 3 appends. A child already in this list was removed
    // first, so later indices have shifted by one.
    size_t at = std::min(size_t(index), children_.size());
    children_.insert(children_.begin() + std::ptrdiff_t(at), child);
    child->parent_ = this;
    if (hasAnyFlag(ChangeMarksParent))
        setNeedsLayout(1);
    childrenChanged();
    child->addedToParent();
}

// A view that is not a child is ignored. Only focus held by the child itself is cleared here, not
// focus held by one of its descendants.
void VekUIView::removeChild(VekUIView* child) {
    if (!child)
        return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end())
        return;
    if (focusedView() == child)
        setFocusedView(nullptr);
    // focusLost may have changed the list.
    it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end())
        detachChildAt(size_t(it - children_.begin()), true);
}

// The entry is erased and the parent link is nulled before the hooks run, so removedFromParent and
// childRemoved see the tree without the child. The release comes last because it may delete the
// child. With freeEmptied, an emptied list also gives back its storage.
void VekUIView::detachChildAt(size_t index, bool freeEmptied) {
    VekUIView* child = children_[index];
    children_.erase(children_.begin() + std::ptrdiff_t(index));
    child->parent_ = nullptr;
    child->removedFromParent(this);
    childRemoved(child);
    vekRelease(child);
    if (hasAnyFlag(ChangeMarksParent))
        setNeedsLayout(1);
    if (freeEmptied && children_.empty())
        std::vector<VekUIView*>().swap(children_);
}

// An index past the end is ignored. Unlike removeChild, this does not clear focus held by the
// child, and the list keeps its storage.
void VekUIView::removeChildAt(uint32_t index) {
    if (index < children_.size())
        detachChildAt(index, false);
}

// Only the first child with a matching tag is removed.
void VekUIView::removeChildWithTag(int32_t tag) {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i] && children_[i]->tag_ == tag) {
            detachChildAt(i, true);
            return;
        }
    }
}

// The index advances only when the child stays, because erasing shifts the next child into the
// same place.
void VekUIView::removeHiddenChildren() {
    for (size_t i = 0; i < children_.size();) {
        if (children_[i] && children_[i]->isHidden())
            detachChildAt(i, false);
        else
            ++i;
    }
}

// Goes through removeChild, so focus is cleared and the list's storage is freed once it is empty.
void VekUIView::removeAllChildren() {
    while (!children_.empty())
        removeChild(children_.front());
}

void VekUIView::removeFromParent() {
    if (parent_)
        parent_->removeChild(this);
}

void VekUIView::setChildrenHidden(int32_t value) {
    for (size_t i = 0; i < children_.size(); ++i)
        if (VekUIView* child = children_[i])
            child->setHidden(value);
}

void VekUIView::setChildrenState(uint8_t state) {
    for (size_t i = 0; i < children_.size(); ++i)
        if (VekUIView* child = children_[i])
            child->setState(state);
}

// Only direct children are changed, and only from Pressed to Normal. Every other state is left as
// it is.
void VekUIView::cancelPressedChildren() {
    for (size_t i = 0; i < children_.size(); ++i)
        if (VekUIView* child = children_[i])
            if (child->state() == VekUIControlState::Pressed)
                child->setState(VekUIControlState::Normal);
}

// One line per view, indented two spaces per depth, with its address, tag and retain count.
// Children follow depth-first.
std::string VekUIView::dumpTree(uint32_t depth) const {
    char line[96];
    std::snprintf(line, sizeof(line), "ptr=%p, tag=%d, ref=%d\n", static_cast<const void*>(this),
                  int(tag_), int(retainCount()));
    std::string text(size_t(depth) * 2, ' ');
    text += line;
    for (const VekUIView* child : children_)
        if (child)
            text += child->dumpTree(depth + 1);
    return text;
}

// ---- flags ----

void VekUIView::addFlags(uint32_t bits) {
    // Marks layout even when every bit was already set.
    flags_ |= bits;
    setNeedsLayout(1);
}

void VekUIView::clearFlags(uint32_t bits) {
    flags_ &= ~bits;
    setNeedsLayout(1);
}

// Only the bits inside SizingMask are replaced, and any bits of the argument outside it are
// dropped.
void VekUIView::setSizingFlags(uint32_t bits) {
    flags_ = (flags_ & ~SizingMask) | (bits & SizingMask);
    setNeedsLayout(1);
}

// Sets no layout mark. The flag is read by drawTree and pointerDown.
void VekUIView::setClipsChildren(int32_t on) {
    if (on)
        flags_ |= ClipsChildren;
    else
        flags_ &= ~ClipsChildren;
}

// Returns 1 only when the bit actually changed, so a caller can tell a fresh mark from an existing
// one.
int32_t VekUIView::setNeedsLayout(int32_t on) {
    uint32_t old = flags_;
    if (on)
        flags_ |= NeedsLayout;
    else
        flags_ &= ~NeedsLayout;
    return old != flags_ ? 1 : 0;
}

// Marks or clears this view and its whole subtree.
void VekUIView::setNeedsLayoutRecursive(int32_t on) {
    setNeedsLayout(on);
    setChildrenNeedLayout(on);
}

void VekUIView::setChildrenNeedLayout(int32_t on) {
    for (VekUIView* child : children_)
        if (child)
            child->setNeedsLayoutRecursive(on);
}

void VekUIView::disableChildrenPointerEvents() {
    for (VekUIView* child : children_)
        if (child)
            child->disablePointerEvents();
}

void VekUIView::enableChildrenPointerEvents() {
    for (VekUIView* child : children_)
        if (child)
            child->enablePointerEvents();
}

// 0 shows the view. A negative value toggles: it shows a hidden view and hides a shown one. A
// positive value hides it. Hiding a focused view drops its focus first. Showing a view sets no
// layout mark.
void VekUIView::setHidden(int32_t value) {
    if (value == 0 || (value < 0 && (flags_ & Hidden))) {
        flags_ &= ~Hidden;
        return;
    }
    if (focusedView() == this)
        setFocusedView(nullptr);
    flags_ |= Hidden;
}

// ---- geometry ----

VekRect2F* VekUIView::editFrame() {
    // Marks layout before handing out the frame, because the caller may resize through the
    // pointer.
    setNeedsLayout(1);
    return &frame_;
}

// Negative sizes clamp to 0, and only a real change of size marks layout. The origin is untouched.
void VekUIView::setFrameSize(float width, float height) {
    width = std::max(width, 0.0f);
    height = std::max(height, 0.0f);
    if (width != frame_.width() || height != frame_.height())
        setNeedsLayout(1);
    frame_.setSize(width, height);
}

// A change of origin alone leaves the layout mark as it was.
void VekUIView::setFrame(const VekRect2F& frame) {
    if (frame.width() != frame_.width() || frame.height() != frame_.height())
        setNeedsLayout(1);
    frame_ = frame;
}

void VekUIView::setFrame(const VekRect2F* frame) {
    if (frame)
        setFrame(*frame);
}

// An outer origin of (10,20) with a left margin of 4 and a top margin of 2 gives a frame origin of
// (14,22). No layout mark is set.
void VekUIView::setOrigin(float outerX, float outerY) {
    frame_.setOrigin(outerX + marginLeft(), outerY + marginTop());
}

VekRect2F VekUIView::outerFrame() const {
    return VekRect2F(outerX(), outerY(), outerWidth(), outerHeight());
}

// An outer width of 100 with margins of 5 and 5 gives a frame width of 90. A result below zero
// clamps to 0.
void VekUIView::setWidth(float outerWidth) {
    setFrameSize(outerWidth - marginLeft() - marginRight(), frame_.height());
}

void VekUIView::setHeight(float outerHeight) {
    setFrameSize(frame_.width(), outerHeight - marginTop() - marginBottom());
}

void VekUIView::setOuterSize(float width, float height) {
    setFrameSize(width - marginLeft() - marginRight(), height - marginTop() - marginBottom());
}

// Null drops the margins and zeroes the frame. Otherwise the origin is set before the size, both
// shifted inward by the margins.
void VekUIView::setOuterFrame(const VekRect2F* outer) {
    if (!outer) {
        margins_.reset();
        setFrameSize(0.0f, 0.0f);
        frame_.setOrigin(0.0f, 0.0f);
        return;
    }
    frame_.setOrigin(outer->x() + marginLeft(), outer->y() + marginTop());
    setFrameSize(outer->width() - marginLeft() - marginRight(),
                 outer->height() - marginTop() - marginBottom());
}

// Margins set no layout mark here.
void VekUIView::setMargins(const VekMargins* margins) {
    if (margins)
        margins_ = *margins;
    else
        margins_.reset();
}

void VekUIView::setPadding(const VekMargins* padding) {
    if (padding)
        padding_ = *padding;
    else
        padding_.reset();
    setNeedsLayout(1);
}

// Sides are numbered 0 for left, 1 for right, 2 for top, and any other value for bottom. Writing
// the value the side already has returns without a mark.
void VekUIView::setPaddingSide(int side, float value) {
    // Without padding storage, a zero value would change nothing, so none is created. The first
    // nonzero value creates all-zero padding and then sets its side.
    if (!padding_) {
        if (value == 0.0f)
            return;
        padding_.emplace(0.0f, 0.0f, 0.0f, 0.0f);
    }
    VekMargins& p = *padding_;
    float current = side == 0 ? p.left() : side == 1 ? p.right() : side == 2 ? p.top() : p.bottom();
    if (current == value)
        return;
    if (side == 0)
        p.setLeft(value);
    else if (side == 1)
        p.setRight(value);
    else if (side == 2)
        p.setTop(value);
    else
        p.setBottom(value);
    setNeedsLayout(1);
}

void VekUIView::setPaddingLeft(float value) {
    setPaddingSide(0, value);
}

void VekUIView::setPaddingRight(float value) {
    setPaddingSide(1, value);
}

void VekUIView::setPaddingTop(float value) {
    setPaddingSide(2, value);
}

void VekUIView::setPaddingBottom(float value) {
    setPaddingSide(3, value);
}

VekRect2F VekUIView::contentRect() const {
    return VekRect2F(contentX(), contentY(), contentWidth(), contentHeight());
}

void VekUIView::setContentWidth(float width) {
    setFrameSize(width + paddingLeft() + paddingRight(), frame_.height());
}

void VekUIView::setContentHeight(float height) {
    setFrameSize(frame_.width(), height + paddingTop() + paddingBottom());
}

void VekUIView::setContentRect(const VekRect2F* content) {
    if (!content) {
        padding_.reset();
        setFrameSize(0.0f, 0.0f);
        frame_.setOrigin(0.0f, 0.0f);
        return;
    }
    frame_.setOrigin(content->x() - paddingLeft(), content->y() - paddingTop());
    setFrameSize(content->width() + paddingLeft() + paddingRight(),
                 content->height() + paddingTop() + paddingBottom());
}

void VekUIView::setMaxSize(const VekSize2F* size) {
    if (size)
        maxSize_ = *size;
    else
        maxSize_.reset();
    setNeedsLayout(1);
}

// A value not above 0 means no limit on that side. When both sides would have no limit, the
// storage is dropped. New storage starts with the other side at -1. For example, a maximum of
// (-1,50) given width 0 keeps (0,50), because the height still limits.
void VekUIView::setMaxWidth(float width) {
    if (maxSize_) {
        if (width > 0.0f || maxSize_->height() > 0.0f)
            maxSize_->setWidth(width);
        else
            maxSize_.reset();
    } else {
        if (!(width > 0.0f))
            return;
        maxSize_.emplace(width, -1.0f);
    }
    setNeedsLayout(1);
}

void VekUIView::setMaxHeight(float height) {
    if (maxSize_) {
        if (height > 0.0f || maxSize_->width() > 0.0f)
            maxSize_->setHeight(height);
        else
            maxSize_.reset();
    } else {
        if (!(height > 0.0f))
            return;
        maxSize_.emplace(-1.0f, height);
    }
    setNeedsLayout(1);
}

// Adds each ancestor's frame origin and left and top padding up to the root. For example, a root
// with a left padding of 10 and a child at x 5 give 15, before the viewport offset.
VekPoint2F VekUIView::absoluteOrigin() const {
    if (parent_) {
        VekPoint2F origin = parent_->absoluteOrigin();
        return VekPoint2F(origin.x() + parent_->paddingLeft() + frame_.x(),
                          origin.y() + parent_->paddingTop() + frame_.y());
    }
    // At the root, the camera's viewport origin, converted from pixels to units when a device
    // exists, is added so the result is in window units.
    VekPoint2F origin(frame_.x(), frame_.y());
    if (const VekCamera* camera = VekCamera::current()) {
        VekPoint2F viewport = *camera->getViewportOrigin();
        if (const VekDevice* device = VekDevice::shared())
            viewport = device->pointPixelsToUnits(viewport);
        origin.set(origin.x() + viewport.x(), origin.y() + viewport.y());
    }
    return origin;
}

VekRect2F VekUIView::absoluteFrame() const {
    VekPoint2F origin = absoluteOrigin();
    return VekRect2F(origin.x(), origin.y(), frame_.width(), frame_.height());
}

// ---- layout: fill, alignment, size to fit, the pass ----

int32_t VekUIView::applyFillSize() {
    // Returns 0 without fill flags. Otherwise returns 1 only when the outer frame actually
    // changed.
    if (!hasAnyFlag(FillParentWidth | FillParentHeight))
        return 0;
    // The space to fill is the parent's content size. Without a parent, it is the current camera's
    // viewport converted to units, or else the display size.
    VekSize2F available;
    VekDevice* device = VekDevice::shared();
    if (parent_)
        available.set(parent_->contentWidth(), parent_->contentHeight());
    else if (const VekCamera* camera = VekCamera::current())
        available = device->sizePixelsToUnits(*camera->getViewportSize());
    else
        available = device->displaySizeInUnits();
    VekRect2F outer = outerFrame();
    VekRect2F filled = outer;
    // A filled axis puts the outer origin at 0 and the outer size to the whole available space. A
    // non-filled axis keeps its values.
    if (flags_ & FillParentWidth) {
        filled.setX(0.0f);
        filled.setWidth(available.width());
    }
    if (flags_ & FillParentHeight) {
        filled.setY(0.0f);
        filled.setHeight(available.height());
    }
    // The rounded comparison keeps sub-unit differences from resizing the view on every pass.
    if (roundedEqual(filled, outer))
        return 0;
    setOuterFrame(&filled);
    return 1;
}

// Places children on each axis that is not stacked, then lays out a stacked row or column. Returns
// 1 when anything was positioned.
int32_t VekUIView::alignChildren() {
    if (children_.empty())
        return 0;
    float w = contentWidth();
    float h = contentHeight();
    // AlignToDisplay measures against the display instead of the content box, when a device
    // exists.
    if (flags_ & AlignToDisplay) {
        if (VekDevice* device = VekDevice::shared()) {
            w = device->displayWidthInUnits();
            h = device->displayHeightInUnits();
        }
    }
    bool placed = false;
    // An alignment imposed by this view's flags overrides each child's own alignment. For example,
    // centring a child of outer width 40 with a left margin of 5 in a width of 100 gives x = 50 -
    // 20 + 5 = 35.
    uint32_t imposedX = VekUIKit::imposedHorizontalAlignment(flags_, 0);
    uint32_t imposedY = VekUIKit::imposedVerticalAlignment(flags_, 0);
    for (VekUIView* child : children_) {
        if (!child || child->isHidden())
            continue;
        if (!(flags_ & StackHorizontally)) {
            uint32_t x = imposedX ? imposedX : VekUIKit::ownHorizontalAlignment(child->flags_, 0);
            if (x == AlignLeft)
                child->frame_.setX(child->marginLeft());
            else if (x == AlignCenterX)
                child->frame_.setX(w * 0.5f - child->outerWidth() * 0.5f + child->marginLeft());
            else if (x == AlignRight)
                child->frame_.setX(w - child->outerWidth() + child->marginLeft());
            placed = placed || x != 0;
        }
        if (!(flags_ & StackVertically)) {
            uint32_t y = imposedY ? imposedY : VekUIKit::ownVerticalAlignment(child->flags_, 0);
            if (y == AlignTop)
                child->frame_.setY(child->marginTop());
            else if (y == AlignCenterY)
                child->frame_.setY(h * 0.5f - child->outerHeight() * 0.5f + child->marginTop());
            else if (y == AlignBottom)
                child->frame_.setY(h - child->outerHeight() + child->marginTop());
            placed = placed || y != 0;
        }
    }
    // When both stacking flags are set, the horizontal one wins.
    bool horizontal = flags_ & StackHorizontally;
    bool vertical = !horizontal && (flags_ & StackVertically);
    if (!horizontal && !vertical)
        return placed ? 1 : 0;

    // A row or a column: the same walk on one axis.
    uint32_t alignment = horizontal ? VekUIKit::childrenHorizontalAlignment(flags_, ChildrenLeft)
                                    : VekUIKit::childrenVerticalAlignment(flags_, ChildrenTop);
    // Any alignment other than start or end centres the run.
    bool atStart = alignment == (horizontal ? ChildrenLeft : ChildrenTop);
    bool atEnd = alignment == (horizontal ? ChildrenRight : ChildrenBottom);
    float extent = horizontal ? contentWidth() : contentHeight();
    auto leading = [&](VekUIView* v) { return horizontal ? v->marginLeft() : v->marginTop(); };
    auto trailing = [&](VekUIView* v) { return horizontal ? v->marginRight() : v->marginBottom(); };
    auto outer = [&](VekUIView* v) { return horizontal ? v->outerWidth() : v->outerHeight(); };
    auto size = [&](VekUIView* v) { return horizontal ? v->frame_.width() : v->frame_.height(); };
    auto setPos = [&](VekUIView* v, float p) {
        if (horizontal)
            v->frame_.setX(p);
        else
            v->frame_.setY(p);
    };
    auto pos = [&](VekUIView* v) { return horizontal ? v->frame_.x() : v->frame_.y(); };
    float shift = 0.0f;
    // Reversed stacking places children from the far end back, in list order, so the first child
    // ends up at the far end.
    if (flags_ & StackReversed) {
        float p = extent;
        for (VekUIView* child : children_) {
            if (!child || child->isHidden())
                continue;
            p -= outer(child);
            setPos(child, p + leading(child));
        }
        // p is the space left before the run. For example, with an extent of 100 and children of
        // outer size 30 and 20, p is 50. The start shift of -50 puts the first child at 20 to 50
        // and the second at 0 to 20.
        shift = atStart ? -p : atEnd ? 0.0f : -(p * 0.5f);
    } else {
        // After each child, p becomes the end of its frame plus its trailing margin, so margins
        // add up along the run.
        float p = 0.0f;
        for (VekUIView* child : children_) {
            if (!child || child->isHidden())
                continue;
            p += leading(child);
            setPos(child, p);
            p = pos(child) + size(child) + trailing(child);
        }
        // For example, children of outer size 30 and 20 in an extent of 100 give p = 50. The end
        // shift is then 50 and the centre shift 25.
        shift = atEnd ? extent - p : atStart ? 0.0f : (extent - p) * 0.5f;
    }
    if (shift != 0.0f)
        for (VekUIView* child : children_)
            if (child && !child->isHidden())
                setPos(child, pos(child) + shift);
    // Stacking reports 1 even when no child moved.
    return 1;
}

// Fits the content box to the union of the visible children's outer frames on the flagged axes,
// capped by the maximum size. The children are then shifted so the union starts at the content
// origin.
int32_t VekUIView::sizeToFit() {
    bool fitWidth = flags_ & SizeToFitWidth;
    bool fitHeight = flags_ & SizeToFitHeight;
    if (!fitWidth && !fitHeight)
        return 0;
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
    bool first = true;
    for (VekUIView* child : children_) {
        if (!child || child->isHidden())
            continue;
        VekRect2F outer = child->outerFrame();
        // The first visible child seeds both axes even when only one is fitted. The unfitted
        // axis's minimum is reset to 0 below, so it causes no shift.
        if (first) {
            minX = outer.x();
            minY = outer.y();
            maxX = outer.maxX();
            maxY = outer.maxY();
            first = false;
            continue;
        }
        if (fitWidth) {
            minX = std::min(minX, outer.x());
            maxX = std::max(maxX, outer.maxX());
        }
        if (fitHeight) {
            minY = std::min(minY, outer.y());
            maxY = std::max(maxY, outer.maxY());
        }
    }
    // Children that are all hidden give 0 with nothing changed. With no children at all, the
    // fitted axes shrink to 0.
    if (!children_.empty() && first)
        return 0;
    VekRect2F content = contentRect();
    VekRect2F fitted = content;
    if (fitWidth)
        fitted.setWidth(maxX - minX);
    else
        minX = 0.0f;
    if (fitHeight)
        fitted.setHeight(maxY - minY);
    else
        minY = 0.0f;
    // Only limits above 0 cap the size: a width limit of -1 leaves the width free.
    if (maxSize_) {
        if (maxSize_->width() > 0.0f && fitted.width() > maxSize_->width())
            fitted.setWidth(maxSize_->width());
        if (maxSize_->height() > 0.0f && fitted.height() > maxSize_->height())
            fitted.setHeight(maxSize_->height());
    }
    int32_t changed = 0;
    if (!roundedEqual(fitted, content)) {
        setContentRect(&fitted);
        changed = 1;
    }
    // For example, children spanning x 10 to 50 and 20 to 80 give a width of 70, and each child
    // moves left by 10. The content origin itself stays where it was.
    if (minX != 0.0f || minY != 0.0f)
        for (VekUIView* child : children_)
            if (child && !child->isHidden())
                child->frame_.setOrigin(child->frame_.x() - minX, child->frame_.y() - minY);
    return changed;
}

// Returns 1 when this view was laid out or changed, which tells the parent to realign and refit. A
// hidden view returns 0 and keeps its mark for later.
int32_t VekUIView::layoutIfNeeded() {
    if (isHidden())
        return 0;
    // The view's own layoutSubviews runs before its children, so it can add or resize them in the
    // same pass.
    int32_t needed = needsLayout();
    if (needed)
        layoutSubviews();
    bool childChanged = false;
    // Children may be added by layoutSubviews; index anew every step.
    for (size_t i = 0; i < children_.size(); ++i) {
        VekUIView* child = children_[i];
        if (!child || child->isHidden())
            continue;
        // Fill sizes are applied only to children that are marked, just before their own pass.
        if (child->needsLayout())
            child->applyFillSize();
        if (child->layoutIfNeeded())
            childChanged = true;
    }
    // When a child changed, this view realigns and refits. layoutSubviews runs again when the fit
    // changed the size or the view asks to relayout after its children.
    if (childChanged) {
        // The flags are copied before alignment and fitting. The final setNeedsLayout(0) also
        // clears any mark the fit set through setFrameSize.
        uint32_t word = flags_;
        alignChildren();
        if (sizeToFit() || (word & LayoutAgainAfterChildren)) {
            layoutSubviews();
            setNeedsLayout(0);
            return 1;
        }
        setNeedsLayout(0);
        return needed;
    }
    // A marked view with unchanged children still aligns and fits once, because its own size or
    // flags may have changed.
    if (needed) {
        alignChildren();
        if (sizeToFit())
            layoutSubviews();
        setNeedsLayout(0);
        return 1;
    }
    return 0;
}

// ---- per-frame step and drawing ----

void VekUIView::updateTree(double dt) {
    // A hidden view skips its whole subtree. A view advances before its children, and the index is
    // checked against the size at each step because the list may change.
    if (isHidden())
        return;
    advance(dt);
    for (size_t i = 0; i < children_.size(); ++i) {
        VekUIView* child = children_[i];
        if (child && !child->isHidden())
            child->updateTree(dt);
    }
}

namespace {

// Nesting of drawTree calls (GL thread only): the outermost one switches the scissor test off.
int drawDepth = 0;

} // namespace

void VekUIView::drawTree(const VekPoint2F* parentOrigin, const VekRect2F* clip, uint8_t state) {
    if (isHidden())
        return;
    // Normal lets each view use its own state. A non-normal state from the parent overrides the
    // state of every descendant.
    if (state == VekUIControlState::Normal)
        state = this->state();
    const VekRect2F content = contentRect();
    VekPoint2F origin(content.x(), content.y());
    if (parentOrigin)
        origin.set(parentOrigin->x() + content.x(), parentOrigin->y() + content.y());

    // The children's clip lives here, on the stack: no heap work per view and frame.
    VekRect2F childClip;
    const VekRect2F* childClipPointer = nullptr;
    const bool clips = flags_ & ClipsChildren;
    // Nested calls from drawChildren see a depth above 0, so only the outermost call opens and
    // closes the batch and the scissor session.
    const bool outermost = drawDepth == 0;
    // Runs of fills and label pictures draw as one; the outermost call opens the batch.
    const bool batching = outermost && VekQuadBatch::begin();
    if (outermost)
        VekUIScissor::begin();
    // Each view says which scissor state its drawing wants; it reaches GL only where a draw
    // needs it (VekUIScissor). Changing the box or the test between draws has the driver
    // rebuild its state.
    const VekRect2F shown(origin.x() - paddingLeft(), origin.y() - paddingTop(), frame_.width(),
                          frame_.height());
    VekRect2I shownBounds;
    // When the window bounds cannot be computed, prepare gets null instead of the shown rectangle.
    const bool shownKnown = VekUIScissor::windowBounds(shown, &shownBounds);
    // Three cases follow: a non-2D camera draws everything without scissoring; a clip draws this
    // view only where it intersects the clip; no clip draws everything and scissors children only
    // when this view clips them.
    if (!VekCamera::isCurrent2D()) {
        // Scissor boxes are window rectangles: meaningless under a perspective projection.
        VekUIScissor::want(false, VekRect2I());
        VekUIScissor::prepare(nullptr);
        drawBackground(state);
        prepareContentClip();
        drawContent(state);
    } else if (clip) {
        VekUIScissor::want(true, scissorBox(*clip));
        // A view outside the clip skips its own drawing, but its children are still walked because
        // they may lie elsewhere.
        const bool visible = shown.intersects(clip);
        if (visible) {
            VekUIScissor::prepare(shownKnown ? &shownBounds : nullptr);
            drawBackground(state);
        }
        childClipPointer = clip;
        // A clipping view narrows its children's clip to its content box.
        if (clips) {
            const VekRect2F box(origin.x(), origin.y(), content.width(), content.height());
            childClip.setIntersection(clip, &box);
            childClipPointer = &childClip;
            VekUIScissor::want(true, scissorBox(childClip));
        }
        if (visible) {
            prepareContentClip();
            drawContent(state);
        }
    } else {
        // Without a clip, this view draws unscissored. A clip for the children comes only from
        // ClipsChildren.
        VekUIScissor::want(false, VekRect2I());
        VekUIScissor::prepare(shownKnown ? &shownBounds : nullptr);
        drawBackground(state);
        if (clips) {
            childClip.set(origin.x(), origin.y(), content.width(), content.height());
            childClipPointer = &childClip;
            VekUIScissor::want(true, scissorBox(childClip));
        }
        prepareContentClip();
        drawContent(state);
    }
    if (!children_.empty())
        drawChildren(content, origin, childClipPointer, state);
    // The outermost call leaves the test off.
    if (batching)
        VekQuadBatch::end();
    if (outermost)
        VekUIScissor::end();
}

// Applies the wanted scissor state before content draws, with no bounds of the view's own.
void VekUIView::prepareContentClip() {
    VekUIScissor::prepare(nullptr);
}

// Draws the visible children in list order, so later children draw on top.
void VekUIView::drawChildren(const VekRect2F& content, const VekPoint2F& origin,
                             const VekRect2F* clip, uint8_t state) {
    // Raising the depth keeps the children's drawTree calls from opening a second batch or scissor
    // session.
    ++drawDepth;
    bool stacked = VekMatrixStack::current() != nullptr;
    VekMatrixStack::pushCurrent();
    glMatrixMode(GL_MODELVIEW);
    // The y offset is negated because GL's y runs up while view y runs down.
    glTranslatef(content.x(), -content.y(), 0.0f);
    for (size_t i = 0; i < children_.size(); ++i) {
        VekUIView* child = children_[i];
        if (child && !child->isHidden())
            child->drawTree(&origin, clip, state);
    }
    if (stacked) {
        VekMatrixStack::popCurrent();
    } else {
        // No stack to restore from: undo the translation so siblings do not inherit it.
        glMatrixMode(GL_MODELVIEW);
        glTranslatef(-content.x(), content.y(), 0.0f);
    }
    --drawDepth;
}

// Without a camera, the viewport origin is (0,0). The display height in pixels is taken from the
// shared device.
VekRect2I VekUIView::scissorBox(const VekRect2F& clip) {
    VekPoint2F viewportOrigin;
    if (const VekCamera* camera = VekCamera::current())
        viewportOrigin = *camera->getViewportOrigin();
    return scissorBoxForClip(clip, viewportOrigin, VekDevice::shared()->displayHeight());
}

namespace {

// Far beyond any window, and small enough that x + width still fits GL's integers.
constexpr double GLCoordinateLimit = double(1 << 30);

// NaN becomes 0, and clamping keeps the conversion to int32_t within range.
int32_t toGLInt(double value) {
    if (std::isnan(value))
        return 0;
    return int32_t(std::clamp(value, -GLCoordinateLimit, GLCoordinateLimit));
}

} // namespace

// Converts units to pixels (units are used as they are when there is no device), offsets by the
// viewport origin, and flips y to GL's bottom-up window space. Negative sizes become 0.
VekRect2I VekUIView::scissorBoxForClip(const VekRect2F& clip, const VekPoint2F& viewportOrigin,
                                       float displayHeightPixels) {
    VekDevice* device = VekDevice::shared();
    auto pixels = [device](float units) {
        return double(device ? device->unitsToPixels(units) : units);
    };
    double x = pixels(clip.x()) + viewportOrigin.x();
    // For example, a display height of 800 pixels, a clip maxY of 100 units at 2 pixels per unit,
    // and a viewport y of 0 give y = 800 - 200 = 600.
    double y = double(displayHeightPixels) - (pixels(clip.maxY()) + viewportOrigin.y());
    return VekRect2I(toGLInt(x), toGLInt(y), std::max(toGLInt(pixels(clip.width())), 0),
                     std::max(toGLInt(pixels(clip.height())), 0));
}

// ---- pointer dispatch ----

int32_t VekUIView::pointerMoved(int32_t, VekMouseState*) {
    // The base view consumes no movement.
    return 0;
}

// Asks each visible child that takes pointer events, topmost first, and stops at the first handler
// that returns above 0. Returns 1 in that case and 0 otherwise.
int32_t VekUIView::dispatchToChildren(int32_t button, VekMouseState* mouse,
                                      int32_t (VekUIView::*handler)(int32_t, VekMouseState*)) {
    // Last to first: the topmost child is asked first. A child's call may change the list, so
    // the index is checked again before each step.
    size_t i = children_.size();
    while (i > 0) {
        --i;
        // When a handler shortened the list below the index, the walk restarts from the new last
        // child.
        if (i >= children_.size()) {
            i = children_.size();
            continue;
        }
        VekUIView* child = children_[i];
        if (!child || child->hasAnyFlag(Hidden | IgnorePointer))
            continue;
        // Holds the child so that it stays alive while its handler runs, even if the handler
        // removes it.
        Hold hold(child);
        if ((child->*handler)(button, mouse) > 0)
            return 1;
    }
    return 0;
}

// Returns 0 without children. A clipping view refuses a press outside its absolute frame, so
// clipped-off children are not hit. A null mouse skips this test. pointerUp and pointerDragged
// have no such test.
int32_t VekUIView::pointerDown(int32_t button, VekMouseState* mouse) {
    if (children_.empty())
        return 0;
    if ((flags_ & ClipsChildren) && mouse &&
        !absoluteFrame().containsPoint(float(mouse->x()), float(mouse->y())))
        return 0;
    return dispatchToChildren(button, mouse, &VekUIView::pointerDown);
}

int32_t VekUIView::pointerUp(int32_t button, VekMouseState* mouse) {
    return dispatchToChildren(button, mouse, &VekUIView::pointerUp);
}

int32_t VekUIView::pointerDragged(int32_t button, VekMouseState* mouse) {
    return dispatchToChildren(button, mouse, &VekUIView::pointerDragged);
}

// ---- focus ----

VekUIView* VekUIView::focusedView() {
    return focusSlot ? static_cast<VekUIView*>(focusSlot->object) : nullptr;
}

// Returns 0 when the view already has focus, when focus is cleared, or when the view refuses
// focus. Otherwise it returns focusGained's result. The old view hears focusLost while it is held
// alive.
int32_t VekUIView::setFocusedView(VekUIView* view) {
    VekUIView* old = focusedView();
    if (old && old == view)
        return 0;
    // Emptied before the old view hears of it: a focusLost that clears the focus itself (a
    // control leaving the marked state) then finds nothing to clear, so the loss is told once.
    emptyFocusSlot();
    if (old) {
        Hold hold(old);
        old->focusLost();
    }
    // A view that refuses focus, or has no weak block, leaves focus empty after the old view has
    // lost it.
    if (!view || !view->acceptsFocus())
        return 0;
    VekWeakReference* block = view->weakReference();
    if (!block)
        return 0;
    // The slot takes a count of its own on the block, and emptyFocusSlot drops that count later.
    ++block->count;
    // Emptied again because focusLost may have put another view into the slot.
    emptyFocusSlot();
    focusSlot = block;
    return view->focusGained();
}

// Clears focus without calling focusLost on the focused view.
void VekUIView::dropFocusSlot() {
    emptyFocusSlot();
}
