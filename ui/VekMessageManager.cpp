/*
 * Keeps two lists that hold references: queue_ of waiting messages and active_ of shown ones, plus
 * a container view that holds the shown messages' views. addMessage appends to the queue. update
 * advances every shown message and releases those whose update returns 2. It then moves at most
 * one queued message to active_ and puts its view in the container. The removal and clear methods
 * take messages out of either list and release the manager's reference.
 */
#include "ui/VekMessageManager.h"

#include "ui/VekMessage.h"
#include "ui/VekMessageFactory.h"
#include "ui/VekUIView.h"

#include <algorithm>
#include <new>

using namespace VekUIViewFlags;

VekMessageManager::VekMessageManager() {
    init(DefaultQueueLimit);
}

VekMessageManager::VekMessageManager(uint16_t queueLimit) {
    init(queueLimit);
}

VekMessageManager::~VekMessageManager() {
    releaseAll(queue_);
    releaseAll(active_);
    dropContainer();
}

void VekMessageManager::init(uint16_t queueLimit) {
    queueLimit_ = queueLimit;
    dropContainer();
    // With nothrow allocation the container can be null; attachTo then fails, and shown views are
    // put in no container.
    container_ = new (std::nothrow)
        VekUIView(SizeToFitHeight | FillParentWidth | StackVertically | ChildrenLeft | ChildrenTop);
}

void VekMessageManager::dropContainer() {
    if (!container_)
        return;
    container_->removeFromParent();
    vekReleaseAndClear(container_);
}

int32_t VekMessageManager::attachTo(VekUIView* parent) {
    if (!parent || !container_)
        return -1;
    parent->addChild(container_);
    return 0;
}

// The new view is not added to any parent here; the caller attaches it, for example with attachTo.
void VekMessageManager::setContainerView(VekUIView* view) {
    if (view == container_)
        return;
    if (view)
        view->retain();
    dropContainer();
    container_ = view;
}

void VekMessageManager::releaseAll(std::vector<VekMessage*>& list) {
    // Detached first: a message's destruction takes its view out of the container.
    std::vector<VekMessage*> entries;
    entries.swap(list);
    for (VekMessage* message : entries)
        vekRelease(message);
}

int32_t VekMessageManager::addMessage(VekMessage* message) {
    // A full queue refuses the message before retaining it. The same message may be queued twice,
    // and removeMessage takes out one entry per call.
    if (!message || queue_.size() >= queueLimit_)
        return -1;
    message->retain();
    queue_.push_back(message);
    return 0;
}

int32_t VekMessageManager::removeMessage(VekMessage* message) {
    if (!message)
        return VekMessageRemoval::NotFound;
    // Shown messages are searched before queued ones.
    auto active = std::find(active_.begin(), active_.end(), message);
    if (active != active_.end()) {
        active_.erase(active);
        vekRelease(message);
        return VekMessageRemoval::WasActive;
    }
    auto queued = std::find(queue_.begin(), queue_.end(), message);
    if (queued != queue_.end()) {
        queue_.erase(queued);
        vekRelease(message);
        return VekMessageRemoval::WasQueued;
    }
    return VekMessageRemoval::NotFound;
}

void VekMessageManager::removeMessagesOfType(uint32_t type) {
    for (std::vector<VekMessage*>* list : {&active_, &queue_}) {
        std::vector<VekMessage*> dropped;
        // stable_partition keeps the remaining messages in their order. The dropped ones are
        // copied out and erased before any release, so each list is already consistent when a
        // message is destroyed.
        auto kept = std::stable_partition(list->begin(), list->end(),
                                          [type](VekMessage* m) { return m->type() != type; });
        dropped.assign(kept, list->end());
        list->erase(kept, list->end());
        for (VekMessage* message : dropped)
            vekRelease(message);
    }
}

void VekMessageManager::clearActive() {
    releaseAll(active_);
}

void VekMessageManager::clearQueue() {
    releaseAll(queue_);
}

void VekMessageManager::clearAll() {
    clearActive();
    clearQueue();
}

void VekMessageManager::messages(std::vector<VekMessage*>& out, uint32_t includeActive,
                                 uint32_t includeQueued) const {
    // Each appended message carries a reference the caller must release.
    if (includeActive)
        for (VekMessage* message : active_)
            out.push_back(static_cast<VekMessage*>(message->retain()));
    if (includeQueued)
        for (VekMessage* message : queue_)
            out.push_back(static_cast<VekMessage*>(message->retain()));
}

uint16_t VekMessageManager::limitOf(VekMessage* message) {
    VekMessageFactory* factory = message->factory();
    return factory ? factory->maxActive() : 0;
}

int32_t VekMessageManager::update(VekObject* sender, double dt) {
    // The limit is read before each message's update, so a slot freed in this pass is taken in
    // the next one.
    bool blocked = false;
    // i is not advanced after an erase, because the next message has moved into slot i.
    for (size_t i = 0; i < active_.size();) {
        VekMessage* message = active_[i];
        // Once any shown message finds the shown count at its factory's limit, no queued message
        // starts in this pass, whatever its own factory. For example, one shown message from a
        // factory with limit 1 holds back a queued message whose factory has no limit.
        if (!blocked) {
            const uint16_t limit = limitOf(message);
            blocked = limit != 0 && active_.size() >= limit;
        }
        if (message->update(sender, dt) == 2) {
            active_.erase(active_.begin() + std::ptrdiff_t(i));
            vekRelease(message);
        } else {
            ++i;
        }
    }
    if (queue_.empty() || blocked)
        return 1;
    VekMessage* next = queue_.front();
    const uint16_t limit = limitOf(next);
    // The queued message's own limit is compared with the messages still shown after this pass.
    if (limit != 0 && limit <= active_.size())
        return 1;
    queue_.erase(queue_.begin());
    // The message joins active_ before show. One whose show gives no view still stays in active_
    // until its update returns 2.
    active_.push_back(next);
    // Without a container an empty size is passed, so the message sees a container of zero width.
    const VekSize2F size = container_ ? container_->contentSize() : VekSize2F();
    if (VekUIView* view = next->show(&size))
        if (container_)
            container_->addChild(view);
    return 1;
}
