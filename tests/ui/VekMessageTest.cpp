// On-screen messages, their factories and the manager, on a real activity whose update manager
// runs the manager and the fades, stepped with fixed frame times, and drawn into the shared 2D
// context with the tiny font of a theme written to a temporary data directory.
#include "UITestSupport.h"

#include "app/VekActivity.h"
#include "app/VekObjectUpdateManager.h"
#include "core/text/VekStringU16.h"
#include "render/VekDrawTextStyle.h"
#include "ui/VekMessageFactoryFadeInOut.h"
#include "ui/VekMessageFactoryHScroll.h"
#include "ui/VekMessageFadeInOut.h"
#include "ui/VekMessageHScroll.h"
#include "ui/VekMessageManager.h"
#include "ui/VekUILabel.h"
#include "ui/VekUITheme.h"

#include <cmath>
#include <string>
#include <vector>

using namespace UITest;
using namespace VekUIViewFlags;

namespace {

// An eighth of a second: fades of 0.5 s are four frames, exactly.
constexpr double Dt = 0.125;

class VekMessageTest : public Canvas2D {
protected:
    void SetUp() override {
        Canvas2D::SetUp();
        ASSERT_EQ(theme->load(data.writeWidgetTheme().c_str()), VekUIThemeLoadStatus::Loaded);
        font = theme->font(VekUIThemeFontRole::ProportionalMedium);
        white = theme->textStyle(VekUIThemeStyle::LabelText);
        ASSERT_NE(font, nullptr);
        ASSERT_NE(white, nullptr);
        activity = new VekActivity;
        root = new VekUIView(FillParentWidth | FillParentHeight);
        activity->setRootView(root);
        VekActivity::setCurrent(activity);
        manager = new VekMessageManager;
        ASSERT_EQ(manager->attachTo(root), 0);
        activity->updateManager(true)->addObject(manager, true);
        activity->frame(Dt); // a new activity skips its first frame
        fades = new VekMessageFactoryFadeInOut(font, white);
        scrolls = new VekMessageFactoryHScroll(font, white);
    }
    void TearDown() override {
        vekReleaseAndClear(fades);
        vekReleaseAndClear(scrolls);
        vekReleaseAndClear(manager);
        VekActivity::setCurrent(nullptr);
        vekReleaseAndClear(root);
        vekReleaseAndClear(activity);
        VekUITheme::releaseCurrent();
        Canvas2D::TearDown();
    }
    // Frames of the activity: the tickers and the update manager (the message manager first,
    // then the fades), then the layout and drawing.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            activity->frame(Dt);
            clear();
            activity->drawUserInterface();
        }
    }
    // The message shown n-th (0 the first); borrowed.
    VekMessage* active(size_t n) {
        std::vector<VekMessage*> list;
        manager->messages(list, 1, 0);
        VekMessage* found = n < list.size() ? list[n] : nullptr;
        for (VekMessage* message : list)
            vekRelease(message);
        return found;
    }
    VekUIView* container() const { return manager->containerView(); }

    DataDirectory data;
    Held<VekUITheme> theme{new VekUITheme};
    VekFont* font = nullptr;
    VekDrawTextStyle* white = nullptr;
    VekActivity* activity = nullptr;
    VekUIView* root = nullptr;
    VekMessageManager* manager = nullptr;
    VekMessageFactoryFadeInOut* fades = nullptr;
    VekMessageFactoryHScroll* scrolls = nullptr;
};

TEST_F(VekMessageTest, AFadeInOutMessageShowsForThreeSecondsFadingThroughItsAlpha) {
    ASSERT_EQ(fades->addMessage("Hi", 0, manager), 0); // the default 2.0 s
    step();
    auto* message = static_cast<VekMessageFadeInOut*>(active(0));
    ASSERT_NE(message, nullptr);
    auto* label = static_cast<VekUILabel*>(message->view());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->parent(), container());
    // The label's style is the message's own copy: the factory's stays opaque.
    EXPECT_NE(label->textStyle(), white);
    struct Moment {
        int frames; // after the one that showed the message
        float alpha;
        uint32_t pixel; // inside the first letter, centred at the top: x 72 to 80
    } moments[] = {
        {0, 0.0f, 0x000000},  {2, 0.5f, 0x808080},  {4, 1.0f, 0xFFFFFF},
        {12, 1.0f, 0xFFFFFF}, {20, 1.0f, 0xFFFFFF}, {22, 0.5f, 0x808080},
    };
    int done = 0;
    for (const Moment& m : moments) {
        step(m.frames - done);
        done = m.frames;
        const VekColor4F* colour = label->textStyle()->getColor(VekDrawStyleColor::Main);
        ASSERT_NE(colour, nullptr);
        EXPECT_NEAR(colour->alpha(), m.alpha, 1e-4) << m.frames;
        EXPECT_FLOAT_EQ(colour->red(), 1.0f) << m.frames;
        EXPECT_TRUE(near(at(75, 4), m.pixel)) << m.frames;
        EXPECT_FALSE(message->isFinished()) << m.frames;
    }
    EXPECT_EQ(white->getColor(VekDrawStyleColor::Main)->alpha(), 1.0f);
    step(23 - done);
    EXPECT_FALSE(message->isFinished());
    VekWeakHolder watch(message);
    step(); // 3.0 s after the show
    EXPECT_TRUE(message->isFinished());
    EXPECT_EQ(message->update(nullptr, Dt), 2);
    step(); // the manager lets it go, and its label leaves the screen
    EXPECT_EQ(watch.get(), nullptr);
    EXPECT_EQ(manager->activeCount(), 0u);
    EXPECT_EQ(container()->childCount(), 0);
    EXPECT_TRUE(near(at(75, 4), 0x000000));
}

TEST_F(VekMessageTest, ScrollMessagesPauseInTheCentreAsTheirModeSays) {
    // The display's diagonal is 200 units: speeds 10 (A) and 20 (B) units a second.
    EXPECT_FLOAT_EQ(scrolls->speedA(), 10.0f);
    EXPECT_FLOAT_EQ(scrolls->speedB(), 20.0f);
    const std::string longText(24, 'x'); // 192 units, wider than the 160 of the line
    struct Case {
        uint8_t mode;
        std::string text;
        bool pauses;
    } cases[] = {
        {1, "Hi", true}, {0, "Hi", false},     {1, longText, true},
        {2, "Hi", true}, {2, longText, false},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(scrolls->configure(c.mode, 40.0f, 80.0f), 0);
        ASSERT_EQ(scrolls->addMessage(c.text.c_str(), 0, manager, 1.0f), 0);
        step();
        auto* message = static_cast<VekMessageHScroll*>(active(0));
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->mode(), c.mode);
        EXPECT_EQ(message->pausesInCentre(), c.pauses) << int(c.mode) << c.text;
        auto* label = static_cast<VekUILabel*>(message->view());
        ASSERT_NE(label, nullptr);
        ASSERT_NE(label->ticker(), nullptr);
        EXPECT_FLOAT_EQ(label->ticker()->speed, c.pauses ? 80.0f : 40.0f);
        EXPECT_EQ((label->labelFlags() & VekUILabelFlags::TickerEased) != 0, c.pauses);
        // Entering from the right, the text is out of sight at first.
        EXPECT_GT(-label->ticker()->offset, 150.0f);
        // Frames the text stood still, and whether it was seen centred meanwhile.
        VekWeakHolder watch(message);
        int still = 0, frames = 0;
        bool centred = false;
        float last = label->ticker()->offset;
        while (watch.get() && frames < 400) {
            step();
            ++frames;
            if (!watch.get())
                break;
            const float offset = label->ticker()->offset;
            if (offset == last) {
                ++still;
                const float middle = (label->ticker()->textLength - 160.0f) * 0.5f;
                centred = std::fabs(offset - middle) < 0.01f;
                if (c.text == "Hi") {
                    EXPECT_TRUE(near(at(75, 4), 0xFFFFFF)); // 72 to 88
                }
            }
            last = offset;
        }
        EXPECT_EQ(watch.get(), nullptr) << "never left the line: " << int(c.mode) << c.text;
        EXPECT_EQ(container()->childCount(), 0);
        // A pause of the 1.0 s duration: eight frames standing in the middle.
        EXPECT_NEAR(still, c.pauses ? 8 : 0, c.pauses ? 1 : 0) << int(c.mode) << c.text;
        EXPECT_EQ(centred, c.pauses);
    }
}

TEST_F(VekMessageTest, SpeedsSetOnAShownMessageReachItsTickerOnlyForTheSpeedItRuns) {
    struct Case {
        uint8_t mode;
        float a, b; // set after the show
        float ticker;
    } cases[] = {
        {0, 30.0f, 5.0f, 30.0f}, // runs through at A
        {1, 30.0f, 5.0f, 5.0f},  // eases at B
    };
    for (const Case& c : cases) {
        scrolls->configure(c.mode, 40.0f, 80.0f);
        scrolls->addMessage("Hi", 0, manager, 1.0f);
        step(3);
        auto* message = static_cast<VekMessageHScroll*>(active(0));
        ASSERT_NE(message, nullptr);
        auto* label = static_cast<VekUILabel*>(message->view());
        const float position = label->ticker()->position;
        EXPECT_GT(position, 0.0f);
        message->setSpeedA(c.a);
        message->setSpeedB(c.b);
        EXPECT_FLOAT_EQ(message->speedA(), c.a);
        EXPECT_FLOAT_EQ(message->speedB(), c.b);
        EXPECT_FLOAT_EQ(label->ticker()->speed, c.ticker);
        EXPECT_EQ(message->pausesInCentre(), c.mode == 1);
        step();
        // The ticker goes on from its place at the new speed.
        EXPECT_NEAR(label->ticker()->position, position + c.ticker * float(Dt), 1e-3);
        manager->clearAll();
        step();
    }
    // Speeds in lines of the font (8 units): -1 without a font.
    EXPECT_EQ(scrolls->setSpeedAInLines(2.0f), 0);
    EXPECT_FLOAT_EQ(scrolls->speedA(), 16.0f);
    scrolls->setFont(nullptr);
    EXPECT_EQ(scrolls->setSpeedBInLines(2.0f), -1);
    EXPECT_FLOAT_EQ(scrolls->speedB(), 80.0f);
}

TEST_F(VekMessageTest, TheManagerStartsOneMessageAnUpdateWithinItsFactorysLimit) {
    struct Case {
        uint16_t maxActive;
        std::vector<uint32_t> shown; // after each update, five messages queued
    } cases[] = {
        {3, {1, 2, 3, 3, 3}},
        {0, {1, 2, 3, 4, 5}}, // no limit
        {1, {1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        fades->setMaxActive(c.maxActive);
        for (int i = 0; i < 5; ++i)
            ASSERT_EQ(fades->addMessage("Hi", 0, manager, 10.0f), 0);
        for (size_t i = 0; i < c.shown.size(); ++i) {
            step();
            EXPECT_EQ(manager->activeCount(), c.shown[i]) << c.maxActive << " update " << i;
            EXPECT_EQ(manager->queuedCount(), 5 - c.shown[i]);
            EXPECT_EQ(uint32_t(container()->childCount()), c.shown[i]);
        }
        manager->clearAll();
        EXPECT_EQ(container()->childCount(), 0);
    }
}

TEST_F(VekMessageTest, AHeldBackMessageStartsOneUpdateAfterASlotFrees) {
    // The first message is short (1.0 s in all), the next two long; the fourth waits.
    fades->addMessage("A", 0, manager, 0.0f);
    fades->addMessage("B", 0, manager, 10.0f);
    fades->addMessage("C", 0, manager, 10.0f);
    fades->addMessage("D", 0, manager, 10.0f);
    step(3);
    ASSERT_EQ(manager->activeCount(), 3u);
    int frames = 0;
    while (manager->activeCount() == 3 && frames++ < 40)
        step();
    // The update that let the first go read the count before it did: nothing started.
    ASSERT_EQ(manager->activeCount(), 2u);
    EXPECT_EQ(manager->queuedCount(), 1u);
    step();
    EXPECT_EQ(manager->activeCount(), 3u);
    EXPECT_EQ(manager->queuedCount(), 0u);
    ASSERT_NE(active(2), nullptr);
    EXPECT_EQ(active(2)->text()->toString(0), "D");
}

TEST_F(VekMessageTest, TheQueueAndItsListsKeepOrderLimitsAndReferences) {
    // A full queue refuses and does not keep the message.
    Held<VekMessageManager> small(new VekMessageManager(2));
    Held<VekMessage> extra(new VekMessageFadeInOut("x", 0, 0, fades, 1.0f));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(fades->addMessage("x", 0, small.get()), 0);
    EXPECT_EQ(fades->addMessage("x", 0, small.get()), -1);
    EXPECT_EQ(scrolls->addMessage("x", 0, small.get()), -1);
    EXPECT_EQ(small->addMessage(extra.get()), -1);
    EXPECT_EQ(extra->retainCount(), 1);
    EXPECT_EQ(small->addMessage(nullptr), -1);
    EXPECT_EQ(small->queuedCount(), 2u);
    EXPECT_EQ(manager->queueLimit(), 256);
    // Without a manager nothing is made.
    EXPECT_EQ(fades->addMessage("x", 0, nullptr), -1);
    EXPECT_EQ(scrolls->addMessage("x", 0, 3u, nullptr, 1.0f), -1);

    // Two shown (types 1 and 2), two queued (types 2 and 3).
    fades->setMaxActive(2);
    fades->addMessage("a", 0, 1u, manager);
    fades->addMessage("b", 0, 2u, manager);
    fades->addMessage("c", 0, 2u, manager);
    fades->addMessage("d", 0, 3u, manager);
    step(3);
    auto texts = [&](uint32_t includeActive, uint32_t includeQueued) {
        std::vector<VekMessage*> list;
        manager->messages(list, includeActive, includeQueued);
        std::string out;
        for (VekMessage* message : list) {
            out += message->text()->toString(0);
            vekRelease(message);
        }
        return out;
    };
    struct Listing {
        uint32_t active, queued;
        const char* texts;
    } listings[] = {{1, 1, "abcd"}, {1, 0, "ab"}, {0, 1, "cd"}, {0, 0, ""}};
    for (const Listing& l : listings)
        EXPECT_EQ(texts(l.active, l.queued), l.texts) << l.active << l.queued;

    // Removal: 1 shown, 2 queued, 0 neither; a shown message's label leaves the container.
    VekMessage* shown = active(0);
    std::vector<VekMessage*> all;
    manager->messages(all, 0, 1);
    VekMessage* waiting = all.at(0);
    EXPECT_EQ(manager->removeMessage(shown), VekMessageRemoval::WasActive);
    EXPECT_EQ(container()->childCount(), 1);
    EXPECT_EQ(manager->removeMessage(waiting), VekMessageRemoval::WasQueued);
    EXPECT_EQ(manager->removeMessage(waiting), VekMessageRemoval::NotFound);
    EXPECT_EQ(manager->removeMessage(extra.get()), VekMessageRemoval::NotFound);
    EXPECT_EQ(manager->removeMessage(nullptr), VekMessageRemoval::NotFound);
    for (VekMessage* message : all)
        vekRelease(message); // the last reference of the removed waiting one
    EXPECT_EQ(texts(1, 1), "bd");
    // By type, shown and queued alike.
    fades->addMessage("e", 0, 2u, manager);
    manager->removeMessagesOfType(2);
    EXPECT_EQ(texts(1, 1), "d");
    EXPECT_EQ(container()->childCount(), 0);
    manager->clearQueue();
    EXPECT_EQ(texts(1, 1), "");
}

TEST_F(VekMessageTest, AMessageThatBuiltNoViewFinishesAndFreesItsSlot) {
    // Each way show can build nothing, with a factory limit of 1: a message stuck without a
    // view would hold the next one back for ever.
    struct Case {
        const char* what;
        bool scroll, font, style, activity, text;
    } cases[] = {
        {"fade without a text style", false, true, false, true, true},
        {"fade without a font", false, false, true, true, true},
        {"fade without a current activity", false, true, true, false, true},
        {"scroll without a font", true, false, true, true, true},
        {"scroll without a text", true, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VekFont* f = c.font ? font : nullptr;
        VekDrawTextStyle* style = c.style ? white : nullptr;
        Held<VekMessageFactoryFadeInOut> fade(new VekMessageFactoryFadeInOut(f, style));
        Held<VekMessageFactoryHScroll> scroll(new VekMessageFactoryHScroll(f, style));
        fade->setMaxActive(1);
        scroll->setMaxActive(1);
        const char* text = c.text ? "Hi" : nullptr;
        for (int i = 0; i < 2; ++i)
            ASSERT_EQ(c.scroll ? scroll->addMessage(text, 0, manager)
                               : fade->addMessage(text, 0, manager),
                      0);
        if (!c.activity)
            VekActivity::setCurrent(nullptr);
        // Shown, finished (the slot still counted in that update), then the next one.
        const uint32_t counts[][2] = {{1, 1}, {0, 1}, {1, 0}, {0, 0}};
        for (const auto& count : counts) {
            manager->update(nullptr, Dt);
            EXPECT_EQ(manager->activeCount(), count[0]);
            EXPECT_EQ(manager->queuedCount(), count[1]);
            if (VekMessage* shown = active(0)) {
                EXPECT_TRUE(shown->wasShown());
                EXPECT_EQ(shown->view(), nullptr);
            }
        }
        if (!c.activity)
            VekActivity::setCurrent(activity);
        EXPECT_EQ(container()->childCount(), 0);
    }
}

TEST_F(VekMessageTest, AMessageWhoseFactoryHasGoneIsUnlimitedAndFinishes) {
    auto* gone = new VekMessageFactoryFadeInOut(font, white);
    gone->setMaxActive(1);
    for (int i = 0; i < 3; ++i)
        gone->addMessage("Hi", 0, manager);
    std::vector<VekMessage*> queued;
    manager->messages(queued, 0, 1);
    vekRelease(gone);
    EXPECT_EQ(queued.at(0)->factory(), nullptr);
    // One start an update, no limit held against them, each gone at the update after its show.
    const uint32_t counts[][2] = {{1, 2}, {1, 1}, {1, 0}, {0, 0}};
    for (const auto& count : counts) {
        manager->update(nullptr, Dt);
        EXPECT_EQ(manager->activeCount(), count[0]);
        EXPECT_EQ(manager->queuedCount(), count[1]);
    }
    EXPECT_EQ(queued.at(0)->view(), nullptr);
    EXPECT_EQ(queued.at(0)->update(nullptr, Dt), 2);
    for (VekMessage* message : queued)
        vekRelease(message);
}

TEST_F(VekMessageTest, AMessageRemovedWhileItsFadesRunLeavesTheFadesNothingToWrite) {
    fades->addMessage("Hi", 0, manager);
    fades->addMessage("Ho", 0, manager);
    step(2); // the first fading in, the second just shown
    ASSERT_EQ(manager->activeCount(), 2u);
    VekWeakHolder first(active(0));
    manager->removeMessage(active(0));
    EXPECT_EQ(first.get(), nullptr);
    // Its fades end without a target; the other message runs its three seconds.
    const size_t updaters = activity->updateManager(false)->activeObjects().size();
    EXPECT_GE(updaters, 2u);
    step(30);
    EXPECT_EQ(manager->activeCount(), 0u);
    EXPECT_EQ(activity->updateManager(false)->activeObjects().size(), 1u); // the manager
    // And the whole manager dropped while a message fades.
    fades->addMessage("Hi", 0, manager);
    step(3);
    activity->updateManager(false)->removeObject(manager, true);
    vekReleaseAndClear(manager);
    EXPECT_EQ(root->childCount(), 0);
    step(30);
    EXPECT_EQ(activity->updateManager(false)->activeObjects().size(), 0u);
}

} // namespace
