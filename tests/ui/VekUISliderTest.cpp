// The slider's value, listeners and handle layout (drags go through real events elsewhere).
#include "ui/VekUISlider.h"
#include "UITestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace VekUIViewFlags;

namespace {

using UITest::settle;

// The shared log of every Listener's reports, in the order they arrive; each check clears it
// first.
std::vector<std::string> told;

// Logs "name id value" when told, then runs its script.
class Listener : public VekObject {
public:
    explicit Listener(std::string name) : name_(std::move(name)) {}
    // The slider reports a value change through this call, with an id the tests expect to be 47
    // while vertical and 46 while horizontal.
    void setAnimatedProperty(VekObject*, uint32_t id, uint32_t, const void* value) override {
        told.push_back(name_ + " " + std::to_string(id) + " " +
                       std::to_string(*static_cast<const float*>(value)));
        // The script runs after the report is logged, so any change it makes to the listener list
        // shows only in later reports.
        if (script)
            script();
    }
    std::function<void()> script;

private:
    std::string name_;
};

TEST(VekUISliderTest, ValueChangesMarkAndTellTheListeners) {
    auto* slider = new VekUISlider(VekRect2F(0, 0, 14, 104));
    Listener log("log");
    slider->addListener(&log);
    settle(slider);
    VekUIView* handle = slider->handle();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->tag(), VekUISlider::HandleTag);
    told.clear();

    // Setting the value the slider already holds is no change: it returns 0, marks nothing for
    // layout and tells no one.
    EXPECT_EQ(slider->setValue(0.0f), 0);
    EXPECT_FALSE(slider->needsLayout());
    EXPECT_TRUE(told.empty());

    EXPECT_EQ(slider->setValue(0.5f), 1);
    EXPECT_TRUE(slider->needsLayout());
    EXPECT_TRUE(handle->needsLayout());
    EXPECT_EQ(told, (std::vector<std::string>{"log 47 0.500000"}));
    settle(slider);

    // updateValue returns 1 for a change yet leaves the slider unmarked; across it and the two
    // handle-size calls only one more report reaches the log.
    EXPECT_EQ(slider->updateValue(0, 0.75f), 1);
    EXPECT_FALSE(slider->needsLayout());
    // setHandleSize returns 1 for a new size and 0 for the same one, and a change marks the handle
    // for layout.
    EXPECT_EQ(slider->setHandleSize(0.25f), 1);
    EXPECT_EQ(slider->setHandleSize(0.25f), 0);
    EXPECT_TRUE(handle->needsLayout());
    EXPECT_EQ(told.size(), 2u);

    // Only the slider's own axis moves it.
    float value = 0.2f;
    // A vertical slider ignores ScrollX and takes ScrollY, reporting the new value as setValue
    // does.
    slider->setAnimatedProperty(nullptr, uint32_t(VekAnimatedPropertyId::ScrollX), 0, &value);
    EXPECT_EQ(slider->value(), 0.75f);
    slider->setAnimatedProperty(nullptr, uint32_t(VekAnimatedPropertyId::ScrollY), 0, &value);
    EXPECT_EQ(slider->value(), 0.2f);
    EXPECT_EQ(told.back(), "log 47 0.200000");

    // Turned horizontal, the slider reports under the other id and ignores ScrollY.
    slider->setHorizontal(1);
    told.clear();
    slider->setValue(1.0f);
    EXPECT_EQ(told, (std::vector<std::string>{"log 46 1.000000"}));
    slider->setAnimatedProperty(nullptr, uint32_t(VekAnimatedPropertyId::ScrollY), 0, &value);
    EXPECT_EQ(slider->value(), 1.0f);
    vekRelease(slider);
}

TEST(VekUISliderTest, ListenerBookkeeping) {
    auto* slider = new VekUISlider;
    Listener a("a");
    Listener b("b");
    EXPECT_EQ(slider->removeAllListeners(), 0);
    // Null and a second add of the same listener are not listed, so b sits at index 1.
    slider->addListener(nullptr);
    slider->addListener(&a);
    slider->addListener(&a);
    slider->addListener(&b);
    EXPECT_EQ(slider->indexOfListener(nullptr), -1);
    EXPECT_EQ(slider->indexOfListener(&b), 1);
    EXPECT_EQ(slider->removeListener(nullptr), -1);
    // removeListener returns -1 for null, 1 when it removed the listener and 0 when it was not
    // there; removeAllListeners returns how many it dropped.
    EXPECT_EQ(slider->removeListener(&a), 1);
    EXPECT_EQ(slider->removeListener(&a), 0);
    EXPECT_EQ(slider->indexOfListener(&a), -1);
    EXPECT_EQ(slider->indexOfListener(&b), 0);
    EXPECT_EQ(slider->removeAllListeners(), 1);
    EXPECT_EQ(slider->indexOfListener(&b), -1);
    vekRelease(slider);
}

struct ListenerCase {
    const char* name;
    // Given the slider and the three listeners, sets up the middle one's script.
    std::function<void(VekUISlider*&, Listener*, Listener*, Listener*)> arrange;
    std::vector<std::string> first;  // told by the first change
    std::vector<std::string> second; // told by a second change (when the slider lives)
};

TEST(VekUISliderTest, ListenersMayChangeTheListOrReleaseTheSliderWhileTold) {
    Listener extra("d");
    const ListenerCase cases[] = {
        {"one removes an earlier one",
         [](VekUISlider*& s, Listener* a, Listener* b, Listener*) {
             // a was told before b acts, so only the second change misses it.
             b->script = [s, a] { s->removeListener(a); };
         },
         {"a 47 1.000000", "b 47 1.000000", "c 47 1.000000"},
         {"b 47 2.000000", "c 47 2.000000"}},
        {"one removes itself",
         [](VekUISlider*& s, Listener*, Listener* b, Listener*) {
             b->script = [s, b] { s->removeListener(b); };
         },
         {"a 47 1.000000", "b 47 1.000000", "c 47 1.000000"},
         {"a 47 2.000000", "c 47 2.000000"}},
        {"one adds another, told from the next change on",
         [&extra](VekUISlider*& s, Listener*, Listener* b, Listener*) {
             // The added listener is not told during the change that added it.
             b->script = [s, &extra] { s->addListener(&extra); };
         },
         {"a 47 1.000000", "b 47 1.000000", "c 47 1.000000"},
         {"a 47 2.000000", "b 47 2.000000", "c 47 2.000000", "d 47 2.000000"}},
        {"one removes them all",
         [](VekUISlider*& s, Listener*, Listener* b, Listener*) {
             // c comes after b, so it is not told even in the first change.
             b->script = [s] { s->removeAllListeners(); };
         },
         {"a 47 1.000000", "b 47 1.000000"},
         {}},
        {"one releases the slider",
         [](VekUISlider*& s, Listener*, Listener* b, Listener*) {
             // The script keeps its own copy of the pointer before the shared one is cleared; c is
             // still expected to be told after the release in the same round.
             VekUISlider* slider = s;
             s = nullptr;
             b->script = [slider] { vekRelease(slider); };
         },
         {"a 47 1.000000", "b 47 1.000000", "c 47 1.000000"},
         {}},
    };
    for (const ListenerCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* slider = new VekUISlider;
        Listener a("a"), b("b"), cc("c");
        for (Listener* l : {&a, &b, &cc})
            slider->addListener(l);
        VekUISlider* handle = slider;
        c.arrange(handle, &a, &b, &cc);
        told.clear();
        slider->setValue(1.0f);
        EXPECT_EQ(told, c.first);
        if (!handle)
            continue; // released by its listener
        b.script = nullptr;
        told.clear();
        slider->setValue(2.0f);
        EXPECT_EQ(told, c.second);
        slider->removeAllListeners();
        vekRelease(slider);
    }

    // A listener that died is skipped and dropped; the next live one is still told.
    auto* slider = new VekUISlider;
    // Allocated on the heap so that vekRelease can end it while it is still in the list.
    auto* gone = new Listener("gone");
    Listener next("next");
    slider->addListener(gone);
    slider->addListener(&next);
    vekRelease(gone);
    told.clear();
    slider->setValue(1.0f);
    EXPECT_EQ(told, (std::vector<std::string>{"next 47 1.000000"}));
    // next moves to index 0, showing the dead entry was removed and not only skipped.
    EXPECT_EQ(slider->indexOfListener(&next), 0);
    vekRelease(slider);
}

// A track of 104 units has a content box of 100 by 10. A handle of size 0.25 is 25 long and
// travels over the 75 left, so value 0.5 puts it at 37.5; a size above 1 fills the track, and size
// 0 at value 1 sits at 100 with no length. Vertically, value 1 puts the handle at the bottom end.
TEST(VekUISliderTest, TheHandleSitsAtTheValueAlongTheTrack) {
    struct Case {
        bool horizontal;
        float size;
        float value;
        VekRect2F handle; // outer frame in the track's content box
    } cases[] = {
        {true, 0.25f, 0.5f, VekRect2F(37.5f, 0, 25, 10)},
        {true, 1.5f, 0.5f, VekRect2F(0, 0, 100, 10)}, // fills the track
        {true, 0.0f, 1.0f, VekRect2F(100, 0, 0, 10)},
        {false, 0.5f, 1.0f, VekRect2F(0, 50, 10, 50)},
        {false, 0.5f, 0.0f, VekRect2F(0, 0, 10, 50)},
    };
    for (const Case& c : cases) {
        auto* slider =
            new VekUISlider(c.horizontal ? VekRect2F(0, 0, 104, 14) : VekRect2F(0, 0, 14, 104));
        slider->setHorizontal(c.horizontal ? 1 : 0);
        slider->setHandleSize(c.size);
        slider->setValue(c.value);
        settle(slider);
        VekRect2F outer = slider->handle()->outerFrame();
        EXPECT_TRUE(outer.isEqual(&c.handle))
            << c.horizontal << " " << c.size << " " << c.value << ": " << outer.x() << ","
            << outer.y() << " " << outer.width() << "x" << outer.height();
        // The handle's flags follow the orientation.
        uint32_t expected =
            c.horizontal ? (AlignTop | FillParentHeight) : (AlignLeft | FillParentWidth);
        // A horizontal handle is aligned to the top and fills the track's height; a vertical one
        // is aligned left and fills its width.
        EXPECT_EQ(slider->handle()->flags() & (OwnAlignmentMask | SizingMask), expected);
        vekRelease(slider);
    }
}

} // namespace
