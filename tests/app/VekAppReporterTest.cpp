// Frame statistics: the once-a-second counter and keyed frame samples.
#include "app/VekAppReporter.h"
#include "app/VekObjectUpdateManager.h"

#include <gtest/gtest.h>

namespace {

// At 0.25 s per update, the fourth update ends the first whole second: it publishes 4 frames as 4
// fps and resets the frame count. Before that the published value stays 0.
TEST(VekAppReporterTest, CounterPublishesOncePerSecond) {
    VekAppReporter reporter;
    EXPECT_EQ(reporter.update(nullptr, 0.25), 0); // nothing switched on
    ASSERT_EQ(reporter.start(VekAppReporter::MeasureFps, true), 0);
    VekFpsCounter* counter = reporter.fpsCounter();
    ASSERT_NE(counter, nullptr);
    const float expected[] = {0, 0, 0, 4, 4, 4, 4, 4};
    for (float value : expected) {
        // update returns 1 as long as some measurement is running.
        EXPECT_EQ(reporter.update(nullptr, 0.25), 1);
        EXPECT_EQ(counter->fps, value);
    }
    EXPECT_EQ(counter->frames, 0u); // the eighth frame completed the second period
    // Stopping with false keeps the counter object and stopping with true frees it. Either way
    // updates then return 0.
    reporter.stop(VekAppReporter::MeasureFps, false);
    EXPECT_EQ(reporter.fpsCounter(), counter);
    EXPECT_EQ(reporter.update(nullptr, 0.25), 0);
    reporter.stop(VekAppReporter::MeasureFps, true);
    EXPECT_EQ(reporter.fpsCounter(), nullptr);
}

// A new sample starts at -1 seconds, and its first update only starts it. Three 0.5 s updates
// therefore give 1.0 s and 2 frames, which averages 2 fps.
TEST(VekAppReporterTest, SamplesStartOnTheirFirstFrameAndCommitInOrder) {
    auto* reporter = new VekAppReporter;
    ASSERT_EQ(reporter->start(VekAppReporter::MeasureSamples, true), 0);
    reporter->currentSample()->key = 7;
    for (int i = 0; i < 3; ++i)
        reporter->update(nullptr, 0.5);
    VekFrameSample* first = reporter->currentSample();
    EXPECT_EQ(first->seconds, 1.0);
    EXPECT_EQ(first->frames, 2u);
    EXPECT_EQ(VekAppReporter::sampleAverageFps(first), 2.0f);

    // Committed with samples still on: a fresh sample starts at once.
    EXPECT_EQ(reporter->commitSample(), 1);
    ASSERT_NE(reporter->currentSample(), nullptr);
    EXPECT_NE(reporter->currentSample(), first);
    EXPECT_EQ(reporter->currentSample()->seconds, -1.0);
    reporter->currentSample()->key = 9;
    reporter->update(nullptr, 0.1);
    reporter->stop(VekAppReporter::MeasureSamples, false);
    // The second sample had a single 0.1 s update, which only started it, so its time is 0 and its
    // average is 0.
    EXPECT_EQ(reporter->commitSample(), 1);
    EXPECT_EQ(reporter->currentSample(), nullptr); // samples are off: none follows
    EXPECT_EQ(reporter->commitSample(), 0);
    EXPECT_EQ(reporter->sampleCount(), 2u);
    EXPECT_EQ(reporter->sampleAt(0), first);
    // An index at or past the count returns null, just as an unknown key does in findSample.
    EXPECT_EQ(reporter->sampleAt(2), nullptr);
    EXPECT_EQ(reporter->findSample(9), reporter->sampleAt(1));
    EXPECT_EQ(reporter->findSample(3), nullptr);
    EXPECT_EQ(VekAppReporter::sampleAverageFps(reporter->sampleAt(1)), 0.0f); // seconds 0

    // Runs in an update manager, which keeps it while update returns 1.
    reporter->start(VekAppReporter::MeasureSamples, true);
    // Storage already exists from before, so this returns 1 rather than 0.
    EXPECT_EQ(reporter->createSampleStorage(), 1);
    auto* manager = new VekObjectUpdateManager;
    manager->addObject(reporter, true);
    manager->update(nullptr, 0.5);
    manager->update(nullptr, 0.5);
    // The first manager pass starts the sample and the second counts one frame.
    EXPECT_EQ(reporter->currentSample()->frames, 1u);
    // The manager holds its own reference from addObject, so the reporter stays alive until the
    // manager is released.
    vekRelease(reporter);
    vekRelease(manager); // the sanitizer checks every sample was freed
}

TEST(VekAppReporterTest, FreeingAndRecreating) {
    VekAppReporter reporter(VekAppReporter::MeasureFps | VekAppReporter::MeasureSamples);
    EXPECT_EQ(reporter.update(nullptr, 0.1), 1); // flags set but nothing made: measures nothing
    // Each create function returns 0 when it makes its object and 1 when the object already
    // exists.
    EXPECT_EQ(reporter.createFpsCounter(), 0);
    EXPECT_EQ(reporter.createFpsCounter(), 1);
    EXPECT_EQ(reporter.createSampleStorage(), 0);
    EXPECT_EQ(reporter.createSampleStorage(), 1);
    reporter.commitSample();
    // Stopping samples with true frees the current sample and clears the samples flag, which
    // leaves only MeasureFps.
    reporter.stop(VekAppReporter::MeasureSamples, true);
    EXPECT_EQ(reporter.currentSample(), nullptr);
    EXPECT_EQ(reporter.sampleCount(), 1u); // committed samples survive a stop
    EXPECT_EQ(reporter.measureFlags(), VekAppReporter::MeasureFps);
    // freeSamples drops the committed samples as well, and clear then frees the fps counter.
    reporter.freeSamples();
    EXPECT_EQ(reporter.samples(), nullptr);
    EXPECT_EQ(reporter.sampleCount(), 0u);
    reporter.clear();
    EXPECT_EQ(reporter.fpsCounter(), nullptr);
}

} // namespace
