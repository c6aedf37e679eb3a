// Events with owned payloads, and listener lists of weak references.
#include "core/object/VekEvent.h"
#include "core/math/VekColor3F.h"
#include "core/math/VekColor4F.h"
#include "core/math/VekPoint3F.h"
#include "core/object/VekListenerManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records every call it gets.
class Recorder : public VekObject {
public:
    explicit Recorder(std::vector<std::string>* log, const char* name) : log_(log), name_(name) {}
    // Logs the name, id and index, and marks whether source and value were non-null, so tests can
    // compare call order and arguments as plain strings.
    void setAnimatedProperty(VekObject* source, uint32_t id, uint32_t index,
                             const void* value) override {
        log_->push_back(name_ + " " + std::to_string(id) + " " + std::to_string(index) +
                        (source ? " src" : "") + (value ? " val" : ""));
    }

private:
    // The log is not owned and must outlive the recorder.
    std::vector<std::string>* log_;
    std::string name_;
};

TEST(VekEventTest, PayloadIsAnOwnedCopyOfTheLastSetterType) {
    VekEvent event(41, 3);
    EXPECT_EQ(event.type(), 41);
    EXPECT_EQ(event.code(), 3u);
    EXPECT_EQ(event.payload(), nullptr);
    // Each setter stores a new copy of its argument and frees the previous payload. payload
    // returns an untyped pointer, so the reader must cast it to the type last set.
    event.setPayloadFloat(2.5f);
    EXPECT_EQ(*static_cast<const float*>(event.payload()), 2.5f);
    event.setPayloadByte(1); // the float is freed (the sanitizer would report a leak)
    EXPECT_EQ(*static_cast<const int8_t*>(event.payload()), 1);
    event.setPayloadDouble(-1.25);
    EXPECT_EQ(*static_cast<const double*>(event.payload()), -1.25);
    event.setPayloadUInt32(0xDEADBEEF);
    EXPECT_EQ(*static_cast<const uint32_t*>(event.payload()), 0xDEADBEEFu);
    event.setPayloadInt16(-3);
    EXPECT_EQ(*static_cast<const int16_t*>(event.payload()), -3);

    VekColor4F colour(0.1f, 0.2f, 0.3f, 0.4f);
    // The colour is copied, so changing the local red afterwards leaves the stored red at 0.1.
    event.setPayloadColor4F(colour);
    colour.setRed(1.0f);
    const auto* stored = static_cast<const VekColor4F*>(event.payload());
    EXPECT_EQ(stored->red(), 0.1f);
    EXPECT_EQ(stored->alpha(), 0.4f);
    event.setPayloadColor3F(VekColor3F(0.5f, 0.6f, 0.7f));
    EXPECT_EQ(static_cast<const VekColor3F*>(event.payload())->green(), 0.6f);
    event.setPayloadPoint3F(VekPoint3F(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(static_cast<const VekPoint3F*>(event.payload())->z(), 3.0f);
}

TEST(VekListenerManagerTest, NotifiesLiveListenersInOrderAndForgetsDeadOnes) {
    std::vector<std::string> log;
    auto* list = new VekListenerManager;
    auto* a = new Recorder(&log, "a");
    auto* b = new Recorder(&log, "b");
    list->addListener(a);
    list->addListener(b);
    list->addListener(a); // already there
    // Adding the same listener twice keeps one entry.
    EXPECT_EQ(list->entryCount(), 2u);
    int value = 0;
    // Each live listener's setAnimatedProperty gets the source, id, index and value, in the order
    // the listeners were added.
    list->notify(list, 51, 0, &value);
    EXPECT_EQ(log, (std::vector<std::string>{"a 51 0 src val", "b 51 0 src val"}));

    // A dead listener is dropped and its weak block freed by the next walk.
    vekRelease(a);
    log.clear();
    // A null source and a null value drop the src and val marks.
    list->notify(nullptr, 51, 2, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"b 51 2"}));
    EXPECT_EQ(list->entryCount(), 1u);
    vekRelease(b);
    list->notify(nullptr, 51, 0, nullptr);
    // Once b dies, the next walk removes the last entry.
    EXPECT_EQ(list->entryCount(), 0u);
    // The list is already empty, so removeAll finds nothing and returns 0.
    EXPECT_EQ(list->removeAll(true), 0);
    vekRelease(list);
}

TEST(VekListenerManagerTest, RemovingLeavesOrErasesTheEntry) {
    std::vector<std::string> log;
    VekListenerManager list;
    auto* a = new Recorder(&log, "a");
    auto* b = new Recorder(&log, "b");
    list.addListener(a);
    list.addListener(nullptr); // an empty entry
    EXPECT_EQ(list.entryCount(), 2u);
    list.addListener(b); // its search drops the empty entry on the way
    EXPECT_EQ(list.entryCount(), 2u);
    EXPECT_EQ(list.hasListener(nullptr), 0);
    // removeListener with false empties the entry and returns 1. A second call finds nothing and
    // returns 0, and its search erases the empty entry.
    EXPECT_EQ(list.removeListener(a, false), 1);
    EXPECT_EQ(list.entryCount(), 2u); // emptied, still there
    EXPECT_EQ(list.removeListener(a, false), 0);
    EXPECT_EQ(list.entryCount(), 1u); // the search removed it
    EXPECT_EQ(list.hasListener(b), 1);
    // removeListener with true erases the entry at once.
    EXPECT_EQ(list.removeListener(b, true), 1);
    EXPECT_EQ(list.entryCount(), 0u);

    list.addListener(a);
    list.addListener(b);
    // removeAll with false empties the entries but keeps them; the next notify calls nobody and
    // drops them.
    EXPECT_EQ(list.removeAll(false), 1);
    EXPECT_EQ(list.entryCount(), 2u);
    list.notify(nullptr, 1, 0, nullptr);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(list.entryCount(), 0u);
    vekRelease(a);
    vekRelease(b);
}

// A listener that removes itself and adds another while being told.
class SelfRemover : public VekObject {
public:
    SelfRemover(VekListenerManager* list, VekObject* other) : list_(list), other_(other) {}
    // Runs while the list is being walked, so the walk must survive its current entry being
    // removed and a new entry being appended.
    void setAnimatedProperty(VekObject*, uint32_t, uint32_t, const void*) override {
        ++calls;
        list_->removeListener(this, true);
        list_->addListener(other_);
    }
    int calls = 0;

private:
    VekListenerManager* list_;
    VekObject* other_;
};

TEST(VekListenerManagerTest, ListenersChangingTheListDuringNotifyAreSafe) {
    std::vector<std::string> log;
    VekListenerManager list;
    auto* late = new Recorder(&log, "late");
    auto* remover = new SelfRemover(&list, late);
    list.addListener(remover);
    list.notify(nullptr, 7, 0, nullptr);
    // The remover is called once and is gone afterwards, and the listener it added is still in the
    // list.
    EXPECT_EQ(remover->calls, 1);
    EXPECT_EQ(list.hasListener(remover), 0);
    EXPECT_EQ(list.hasListener(late), 1);
    vekRelease(remover);
    vekRelease(late);
}

} // namespace
