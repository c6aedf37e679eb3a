#include "ui/VekUIView.h"

#include "app/VekDevice.h"
#include "app/VekMouseState.h"
#include "core/object/VekWeakReference.h"
#include "platform/VekGL.h"
#include "render/VekMatrixStack.h"

#include <algorithm>
#include <cmath>
#include <new>

using namespace VekUIViewFlags;

namespace {

// The focused view's weak block, with one count of its own.
VekWeakReference* focusSlot = nullptr;

void emptyFocusSlot() {
    VekWeakReference* block = focusSlot;
    focusSlot = nullptr;
    VekWeakReference::drop(block);
}

bool roundedEqual(const VekRect2F& a, const VekRect2F& b) {
    return std::lround(a.x()) == std::lround(b.x()) && std::lround(a.y()) == std::lround(b.y()) &&
           std::lround(a.width()) == std::lround(b.width()) &&
           std::lround(a.height()) == std::lround(b.height());
}

} // namespace

VekUIView::VekUIView() = default;

VekUIView::VekUIView(uint32_t flags) : flags_(flags | NeedsLayout) {}

VekUIView::VekUIView(const VekRect2F& frame, uint32_t flags)
    : frame_(frame), flags_(flags | NeedsLayout) {}

VekUIView::~VekUIView() {
    while (!children_.empty())
        removeChild(children_.front());
    delete margins_;
    delete padding_;
    delete maxSize_;
    if (parent_)
        parent_->removeChild(this);
}

int32_t VekUIView::release() {
    if (retainCount() == 1 && focusedView() == this)
        setFocusedView(nullptr);
    return VekObject::release();
}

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
        setOuterSize(*static_cast<const float*>(value), outerHeight());
        break;
    case VekAnimatedPropertyId::Height:
        setOuterSize(outerWidth(), *static_cast<const float*>(value));
        break;
    case VekAnimatedPropertyId::PositionX:
        frame_.setX(*static_cast<const float*>(value) + marginLeft());
        break;
    case VekAnimatedPropertyId::PositionY:
        frame_.setY(*static_cast<const float*>(value) + marginTop());
        break;
    case VekAnimatedPropertyId::Hide:
        setHidden(*static_cast<const int8_t*>(value));
        break;
    default:
        break;
    }
}

int32_t VekUIView::isFocused() {
    return focusedView() == this ? 1 : 0;
}

VekUIView* VekUIView::childAt(uint32_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

void VekUIView::addChild(VekUIView* child) {
    if (!child)
        return;
    child->retain();
    if (child->parent_)
        child->parent_->removeChild(child);
    children_.push_back(child);
    child->parent_ = this;
    constexpr uint32_t parentMask = SizeToFitWidth | SizeToFitHeight | ChildrenLeft |
                                    ChildrenCenterX | ChildrenRight | ChildrenTop |
                                    ChildrenCenterY | ChildrenBottom | LayoutAgainAfterChildren;
    constexpr uint32_t childMask =
        AlignTop | AlignCenterY | AlignBottom | AlignLeft | AlignCenterX | AlignRight;
    if (hasAnyFlag(parentMask) || child->hasAnyFlag(childMask))
        setNeedsLayout(1);
    childrenChanged();
    child->addedToParent();
}

void VekUIView::removeChild(VekUIView* child) {
    if (!child)
        return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end())
        return;
    if (focusedView() == child)
        setFocusedView(nullptr);
    detachChildAt(size_t(it - children_.begin()));
}

void VekUIView::detachChildAt(size_t index) {
    VekUIView* child = children_[index];
    children_.erase(children_.begin() + std::ptrdiff_t(index));
    child->parent_ = nullptr;
    child->removedFromParent(this);
    childRemoved(child);
    vekRelease(child);
    if (hasAnyFlag(SizeToFitWidth | SizeToFitHeight | ChildrenLeft | ChildrenCenterX |
                   ChildrenRight | ChildrenTop | ChildrenCenterY | ChildrenBottom))
        setNeedsLayout(1);
}

void VekUIView::removeAllChildren() {
    while (!children_.empty())
        removeChild(children_.front());
}

void VekUIView::removeFromParent() {
    if (parent_)
        parent_->removeChild(this);
}

void VekUIView::addFlags(uint32_t bits) {
    flags_ |= bits;
    setNeedsLayout(1);
}

void VekUIView::clearFlags(uint32_t bits) {
    flags_ &= ~bits;
    setNeedsLayout(1);
}

int32_t VekUIView::setNeedsLayout(int32_t on) {
    uint32_t old = flags_;
    if (on)
        flags_ |= NeedsLayout;
    else
        flags_ &= ~NeedsLayout;
    return old != flags_ ? 1 : 0;
}

void VekUIView::setNeedsLayoutRecursive(int32_t on) {
    setNeedsLayout(on);
    for (VekUIView* child : children_)
        if (child)
            child->setNeedsLayoutRecursive(on);
}

void VekUIView::setHidden(int32_t value) {
    if (value == 0) {
        flags_ &= ~Hidden;
        return;
    }
    if (value < 0 && (flags_ & Hidden)) {
        flags_ &= ~Hidden;
        return;
    }
    if (focusedView() == this)
        setFocusedView(nullptr);
    flags_ |= Hidden;
}

void VekUIView::setFrameSize(float width, float height) {
    width = std::max(width, 0.0f);
    height = std::max(height, 0.0f);
    if (width != frame_.width() || height != frame_.height())
        setNeedsLayout(1);
    frame_.setSize(width, height);
}

void VekUIView::setFrame(const VekRect2F& frame) {
    if (frame.width() != frame_.width() || frame.height() != frame_.height())
        setNeedsLayout(1);
    frame_ = frame;
}

void VekUIView::setOrigin(float outerX, float outerY) {
    frame_.setOrigin(outerX + marginLeft(), outerY + marginTop());
}

VekRect2F VekUIView::outerFrame() const {
    return VekRect2F(outerX(), outerY(), outerWidth(), outerHeight());
}

void VekUIView::setOuterFrame(const VekRect2F* outer) {
    if (!outer) {
        delete margins_;
        margins_ = nullptr;
        setFrameSize(0.0f, 0.0f);
        frame_.setOrigin(0.0f, 0.0f);
        return;
    }
    frame_.setOrigin(outer->x() + marginLeft(), outer->y() + marginTop());
    setFrameSize(outer->width() - marginLeft() - marginRight(),
                 outer->height() - marginTop() - marginBottom());
}

void VekUIView::setOuterSize(float width, float height) {
    setFrameSize(width - marginLeft() - marginRight(), height - marginTop() - marginBottom());
}

void VekUIView::setMargins(const VekMargins* margins) {
    if (!margins) {
        delete margins_;
        margins_ = nullptr;
        return;
    }
    if (!margins_)
        margins_ = new (std::nothrow) VekMargins(*margins);
    else
        *margins_ = *margins;
}

void VekUIView::setPadding(const VekMargins* padding) {
    if (!padding) {
        delete padding_;
        padding_ = nullptr;
    } else if (!padding_) {
        padding_ = new (std::nothrow) VekMargins(*padding);
        if (!padding_)
            return;
    } else {
        *padding_ = *padding;
    }
    setNeedsLayout(1);
}

VekRect2F VekUIView::contentRect() const {
    return VekRect2F(frame_.x() + paddingLeft(), frame_.y() + paddingTop(), contentWidth(),
                     contentHeight());
}

void VekUIView::setContentRect(const VekRect2F* content) {
    if (!content) {
        delete padding_;
        padding_ = nullptr;
        setFrameSize(0.0f, 0.0f);
        frame_.setOrigin(0.0f, 0.0f);
        return;
    }
    frame_.setOrigin(content->x() - paddingLeft(), content->y() - paddingTop());
    setFrameSize(content->width() + paddingLeft() + paddingRight(),
                 content->height() + paddingTop() + paddingBottom());
}

VekPoint2F VekUIView::absoluteOrigin() const {
    if (parent_) {
        VekPoint2F origin = parent_->absoluteOrigin();
        return VekPoint2F(origin.x() + parent_->paddingLeft() + frame_.x(),
                          origin.y() + parent_->paddingTop() + frame_.y());
    }
    return VekPoint2F(frame_.x(), frame_.y());
}

int32_t VekUIView::applyFillSize() {
    if (!hasAnyFlag(FillParentWidth | FillParentHeight))
        return 0;
    VekSize2F available;
    if (parent_)
        available.set(parent_->contentWidth(), parent_->contentHeight());
    else if (VekDevice* device = VekDevice::shared())
        available = device->displaySizeInUnits();
    VekRect2F outer = outerFrame();
    VekRect2F filled = outer;
    if (flags_ & FillParentWidth) {
        filled.setX(0.0f);
        filled.setWidth(available.width());
    }
    if (flags_ & FillParentHeight) {
        filled.setY(0.0f);
        filled.setHeight(available.height());
    }
    if (roundedEqual(filled, outer))
        return 0;
    setOuterFrame(&filled);
    return 1;
}

namespace {

// The first bit of the group present in the word, in priority order; 0 when none.
uint32_t firstOf(uint32_t word, uint32_t a, uint32_t b, uint32_t c) {
    if (word & a)
        return a;
    if (word & b)
        return b;
    if (word & c)
        return c;
    return 0;
}

} // namespace

int32_t VekUIView::alignChildren() {
    if (children_.empty())
        return 0;
    float w = contentWidth();
    float h = contentHeight();
    if (flags_ & AlignToDisplay) {
        if (VekDevice* device = VekDevice::shared()) {
            w = device->displayWidthInUnits();
            h = device->displayHeightInUnits();
        }
    }
    bool placed = false;
    uint32_t imposedX = firstOf(flags_, ChildrenLeft, ChildrenCenterX, ChildrenRight);
    uint32_t imposedY = firstOf(flags_, ChildrenTop, ChildrenCenterY, ChildrenBottom);
    for (VekUIView* child : children_) {
        if (!child || child->isHidden())
            continue;
        if (!(flags_ & StackHorizontally)) {
            uint32_t own = firstOf(child->flags_, AlignLeft, AlignCenterX, AlignRight);
            bool left = imposedX ? imposedX == ChildrenLeft : own == AlignLeft;
            bool center = imposedX ? imposedX == ChildrenCenterX : own == AlignCenterX;
            bool right = imposedX ? imposedX == ChildrenRight : own == AlignRight;
            if (left)
                child->frame_.setX(child->marginLeft());
            else if (center)
                child->frame_.setX(w * 0.5f - child->outerWidth() * 0.5f + child->marginLeft());
            else if (right)
                child->frame_.setX(w - child->outerWidth() + child->marginLeft());
            placed = placed || left || center || right;
        }
        if (!(flags_ & StackVertically)) {
            uint32_t own = firstOf(child->flags_, AlignTop, AlignCenterY, AlignBottom);
            bool top = imposedY ? imposedY == ChildrenTop : own == AlignTop;
            bool center = imposedY ? imposedY == ChildrenCenterY : own == AlignCenterY;
            bool bottom = imposedY ? imposedY == ChildrenBottom : own == AlignBottom;
            if (top)
                child->frame_.setY(child->marginTop());
            else if (center)
                child->frame_.setY(h * 0.5f - child->outerHeight() * 0.5f + child->marginTop());
            else if (bottom)
                child->frame_.setY(h - child->outerHeight() + child->marginTop());
            placed = placed || top || center || bottom;
        }
    }
    bool horizontal = flags_ & StackHorizontally;
    bool vertical = !horizontal && (flags_ & StackVertically);
    if (!horizontal && !vertical)
        return placed ? 1 : 0;

    // A row or a column: the same walk on one axis.
    uint32_t alignment =
        horizontal ? (imposedX ? imposedX : ChildrenLeft) : (imposedY ? imposedY : ChildrenTop);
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
    if (flags_ & StackReversed) {
        float p = extent;
        for (VekUIView* child : children_) {
            if (!child || child->isHidden())
                continue;
            p -= outer(child);
            setPos(child, p + leading(child));
        }
        shift = atStart ? -p : atEnd ? 0.0f : -(p * 0.5f);
    } else {
        float p = 0.0f;
        for (VekUIView* child : children_) {
            if (!child || child->isHidden())
                continue;
            p += leading(child);
            setPos(child, p);
            p = pos(child) + size(child) + trailing(child);
        }
        shift = atEnd ? extent - p : atStart ? 0.0f : (extent - p) * 0.5f;
    }
    if (shift != 0.0f)
        for (VekUIView* child : children_)
            if (child && !child->isHidden())
                setPos(child, pos(child) + shift);
    return 1;
}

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
        if (first) {
            minX = outer.x();
            minY = outer.y();
            maxX = outer.x() + outer.width();
            maxY = outer.y() + outer.height();
            first = false;
            continue;
        }
        if (fitWidth) {
            minX = std::min(minX, outer.x());
            maxX = std::max(maxX, outer.x() + outer.width());
        }
        if (fitHeight) {
            minY = std::min(minY, outer.y());
            maxY = std::max(maxY, outer.y() + outer.height());
        }
    }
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
    if (minX != 0.0f || minY != 0.0f)
        for (VekUIView* child : children_)
            if (child && !child->isHidden())
                child->frame_.setOrigin(child->frame_.x() - minX, child->frame_.y() - minY);
    return changed;
}

int32_t VekUIView::layoutIfNeeded() {
    if (isHidden())
        return 0;
    int32_t needed = needsLayout();
    if (needed)
        layoutSubviews();
    bool childChanged = false;
    // Children may be added by layoutSubviews; index anew every step.
    for (size_t i = 0; i < children_.size(); ++i) {
        VekUIView* child = children_[i];
        if (!child || child->isHidden())
            continue;
        if (child->needsLayout())
            child->applyFillSize();
        if (child->layoutIfNeeded())
            childChanged = true;
    }
    if (childChanged) {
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
    if (needed) {
        alignChildren();
        if (sizeToFit())
            layoutSubviews();
        setNeedsLayout(0);
        return 1;
    }
    return 0;
}

void VekUIView::updateTree(double dt) {
    if (isHidden())
        return;
    advance(dt);
    for (size_t i = 0; i < children_.size(); ++i) {
        VekUIView* child = children_[i];
        if (child && !child->isHidden())
            child->updateTree(dt);
    }
}

void VekUIView::drawTree(const VekPoint2F* parentOrigin, const VekRect2F*, uint8_t state) {
    if (isHidden())
        return;
    if (state == 255)
        state = this->state();
    VekRect2F content = contentRect();
    VekPoint2F origin(content.x(), content.y());
    if (parentOrigin)
        origin.set(parentOrigin->x() + content.x(), parentOrigin->y() + content.y());
    // Without a 2D camera nothing is clipped.
    drawBackground(state);
    drawContent(state);
    if (children_.empty())
        return;
    VekMatrixStack::pushCurrent();
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(content.x(), -content.y(), 0.0f);
    for (size_t i = 0; i < children_.size(); ++i) {
        VekUIView* child = children_[i];
        if (child && !child->isHidden())
            child->drawTree(&origin, nullptr, state);
    }
    VekMatrixStack::popCurrent();
}

int32_t VekUIView::pointerMoved(int32_t, VekMouseState*) {
    return 0;
}

int32_t VekUIView::dispatchToChildren(int32_t button, VekMouseState* mouse,
                                      int32_t (VekUIView::*handler)(int32_t, VekMouseState*)) {
    for (size_t i = children_.size(); i-- > 0;) {
        if (i >= children_.size())
            continue;
        VekUIView* child = children_[i];
        if (!child || child->hasAnyFlag(Hidden | IgnorePointer))
            continue;
        if ((child->*handler)(button, mouse) > 0)
            return 1;
    }
    return 0;
}

int32_t VekUIView::pointerDown(int32_t button, VekMouseState* mouse) {
    if (children_.empty())
        return 0;
    if ((flags_ & ClipsChildren) && mouse) {
        VekPoint2F origin = absoluteOrigin();
        VekRect2F bounds(origin.x(), origin.y(), frame_.width(), frame_.height());
        if (!bounds.containsPoint(float(mouse->x()), float(mouse->y())))
            return 0;
    }
    return dispatchToChildren(button, mouse, &VekUIView::pointerDown);
}

int32_t VekUIView::pointerUp(int32_t button, VekMouseState* mouse) {
    return dispatchToChildren(button, mouse, &VekUIView::pointerUp);
}

int32_t VekUIView::pointerDragged(int32_t button, VekMouseState* mouse) {
    return dispatchToChildren(button, mouse, &VekUIView::pointerDragged);
}

VekUIView* VekUIView::focusedView() {
    return focusSlot ? static_cast<VekUIView*>(focusSlot->object) : nullptr;
}

int32_t VekUIView::setFocusedView(VekUIView* view) {
    if (focusSlot) {
        VekUIView* old = static_cast<VekUIView*>(focusSlot->object);
        if (old && old == view)
            return 0;
        VekWeakReference* block = focusSlot;
        if (old)
            old->focusLost();
        // focusLost may have emptied or replaced the slot itself.
        if (focusSlot == block)
            emptyFocusSlot();
    }
    if (!view || !view->acceptsFocus())
        return 0;
    VekWeakReference* block = view->weakReference();
    if (!block)
        return 0;
    ++block->count;
    emptyFocusSlot();
    focusSlot = block;
    return view->focusGained();
}

void VekUIView::dropFocusSlot() {
    emptyFocusSlot();
}
