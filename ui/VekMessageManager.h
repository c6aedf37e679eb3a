#pragma once

#include "core/object/VekObject.h"

#include <cstdint>
#include <vector>

class VekMessage;
class VekUIView;

// Results of VekMessageManager::removeMessage.
namespace VekMessageRemoval {
constexpr int32_t NotFound = 0;
constexpr int32_t WasActive = 1;
constexpr int32_t WasQueued = 2;
} // namespace VekMessageRemoval

// Queues on-screen messages and shows them one start per update, as their factories' limits on
// messages shown at once allow (a limit of 0, or a factory that has gone, means no limit; the
// count compared is that of all messages shown). Shown messages put their views in a container
// the manager owns, a full-width column growing with its labels, which the owner adds to a view
// tree (attachTo); update runs once a frame, typically from an update manager. Every queued and
// shown message holds one reference of the manager's. The work of an update is linear in the
// shown messages.
class VekMessageManager : public VekObject {
public:
    static constexpr uint16_t DefaultQueueLimit = 256;

    VekMessageManager();
    explicit VekMessageManager(uint16_t queueLimit);
    // Releases every message, takes the container out of its parent and releases it.
    ~VekMessageManager() override;

    // Stores the limit and puts a new container in place of the old one.
    void init(uint16_t queueLimit);
    // Adds the container to the parent: 0; -1 without either.
    int32_t attachTo(VekUIView* parent);
    // Borrowed (the manager holds it); null when none.
    VekUIView* containerView() const { return container_; }
    // The old container leaves its parent and is released; the new one is retained (null
    // leaves none).
    void setContainerView(VekUIView* view);
    uint16_t queueLimit() const { return queueLimit_; }

    // Retains and queues the message: 0; -1 for null or a full queue (the message is then not
    // retained).
    int32_t addMessage(VekMessage* message);
    // A VekMessageRemoval; the message is released (a shown one leaves the screen when it goes).
    int32_t removeMessage(VekMessage* message);
    void removeMessagesOfType(uint32_t type);
    void clearActive();
    void clearQueue();
    void clearAll();
    // Appends the shown and then the queued messages, first to last, each retained for the
    // caller.
    void messages(std::vector<VekMessage*>& out, uint32_t includeActive,
                  uint32_t includeQueued) const;
    uint32_t activeCount() const { return uint32_t(active_.size()); }
    uint32_t queuedCount() const { return uint32_t(queue_.size()); }

    // Updates the shown messages (dropping those that finished), then starts the first queued
    // message when the limits allow. Always 1.
    int32_t update(VekObject* sender, double dt) override;

private:
    static void releaseAll(std::vector<VekMessage*>& list);
    // The factory's limit on messages shown at once; 0 for none.
    static uint16_t limitOf(VekMessage* message);
    void dropContainer();

    std::vector<VekMessage*> queue_;
    std::vector<VekMessage*> active_;
    uint16_t queueLimit_ = DefaultQueueLimit;
    VekUIView* container_ = nullptr;
};
