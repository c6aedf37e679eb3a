// The butterfly: its wings flap and its offset wanders while a hide action shows it, through
// the current activity's real update manager; stopping ends every updater it started.
#include "demo/parts/common/ButterflyObject3D.h"

#include "anim/VekUpdater.h"
#include "app/VekActivity.h"
#include "app/VekObjectUpdateManager.h"
#include "core/math/VekRandomizer.h"
#include "core/object/VekAnimatedPropertyId.h"

#include "TestGL.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr uint32_t RotationY = uint32_t(VekAnimatedPropertyId::RotationY);
constexpr uint32_t Point3F = uint32_t(VekAnimatedPropertyId::Point3F);
constexpr uint32_t Hide = uint32_t(VekAnimatedPropertyId::Hide);

class ButterflyObject3DTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The update pass captures matrices from GL.
        ASSERT_TRUE(TestGL::ensure());
        VekRandomizer::createShared(true, 1234);
        activity = new VekActivity;
        activity->makeCurrent();
        manager = activity->updateManager(true);
        butterfly = new ButterflyObject3D(ButterflyAuto::Both);
        butterfly->setMeshes(nullptr, nullptr, nullptr);
        butterfly->setFlapping(RotationY, 0.08f, -76.0f, 76.0f);
        butterfly->setWanderRadius(0.1f);
        butterfly->disable();
    }
    void TearDown() override {
        VekActivity::setCurrent(nullptr);
        vekRelease(activity);
        vekRelease(butterfly);
        VekRandomizer::destroyShared();
    }

    void setHidden(int8_t hidden) { butterfly->setAnimatedProperty(nullptr, Hide, 0, &hidden); }
    // One frame: the manager's pass, then the butterfly's own update as the scene would run it;
    // then a pass of no time, which takes in the updaters created meanwhile so they can be
    // counted.
    void frame(double dt) {
        manager->update(activity, dt);
        butterfly->update(nullptr, dt);
        manager->update(activity, 0.0);
    }
    // Active updaters of that property id (and index, unless any) still driving the target.
    int running(uint32_t propertyId, const VekObject* target, int64_t index = -1) const {
        int n = 0;
        for (VekObject* object : manager->activeObjects()) {
            auto* updater = dynamic_cast<VekUpdater*>(object);
            if (updater && updater->propertyId() == propertyId &&
                (index < 0 || updater->index() == uint32_t(index)) &&
                updater->indexOfTarget(target) >= 0)
                ++n;
        }
        return n;
    }
    int flaps() const {
        return running(RotationY, butterfly->leftWing()) +
               running(RotationY, butterfly->rightWing());
    }
    int wanderChains() const { return running(Point3F, butterfly, ButterflyObject3D::WanderIndex); }

    VekActivity* activity = nullptr;
    VekObjectUpdateManager* manager = nullptr;
    ButterflyObject3D* butterfly = nullptr;
};

TEST_F(ButterflyObject3DTest, ShowingStartsFlapAndWanderAndHidingStopsThem) {
    setHidden(0);
    frame(0.02);
    EXPECT_FALSE(butterfly->isDisabled());
    EXPECT_EQ(flaps(), 2);
    EXPECT_EQ(wanderChains(), 1);

    // Legs follow each other: always one chain, the offset within the cube.
    for (int i = 0; i < 60; ++i) {
        frame(0.03);
        ASSERT_EQ(wanderChains(), 1) << "frame " << i;
        const VekPoint3F o = butterfly->wanderOffset();
        ASSERT_LE(std::fmax(std::fabs(o.x()), std::fmax(std::fabs(o.y()), std::fabs(o.z()))),
                  0.1f + 1e-5f);
    }
    const float leftAngle = butterfly->leftWing()->rotationY();
    setHidden(1);
    frame(0.02);
    EXPECT_TRUE(butterfly->isDisabled());
    EXPECT_EQ(flaps(), 0);
    EXPECT_EQ(wanderChains(), 0);
    EXPECT_FLOAT_EQ(butterfly->leftWing()->rotationY(), leftAngle) << "wings keep their angle";

    setHidden(0);
    for (int i = 0; i < 20; ++i)
        frame(0.05);
    EXPECT_EQ(flaps(), 2);
    EXPECT_EQ(wanderChains(), 1) << "a disable then an enable leaves one chain";
}

TEST_F(ButterflyObject3DTest, OnlyRealChangesActAlsoWithinOneFrame) {
    // Shown, hidden and shown again before the manager takes the new updaters in: the ones of
    // the first start must not survive.
    setHidden(0);
    setHidden(1);
    setHidden(0);
    for (int i = 0; i < 10; ++i)
        frame(0.05);
    EXPECT_EQ(flaps(), 2);
    EXPECT_EQ(wanderChains(), 1);
    // Showing what is shown starts nothing more; so does starting the flap again.
    setHidden(0);
    EXPECT_EQ(butterfly->startFlapping(), 0);
    frame(0.01);
    EXPECT_EQ(flaps(), 2);
    EXPECT_EQ(wanderChains(), 1);
}

TEST_F(ButterflyObject3DTest, ABirdEnabledFromTheStartStaysIdle) {
    butterfly->enable();
    setHidden(0);
    frame(0.05);
    EXPECT_EQ(flaps(), 0);
    EXPECT_EQ(wanderChains(), 0);
}

TEST_F(ButterflyObject3DTest, WingsSweepInMirrorImage) {
    setHidden(0);
    float highest = -1000.0f;
    float lowest = 1000.0f;
    for (int i = 0; i < 40; ++i) {
        frame(0.013);
        const float left = butterfly->leftWing()->rotationY();
        ASSERT_FLOAT_EQ(butterfly->rightWing()->rotationY(), -left);
        ASSERT_LE(std::fabs(left), 76.0f + 1e-3f);
        highest = std::fmax(highest, left);
        lowest = std::fmin(lowest, left);
    }
    // Over about six sweeps both ends are reached closely.
    EXPECT_GT(highest, 70.0f);
    EXPECT_LT(lowest, -70.0f);
}

TEST_F(ButterflyObject3DTest, TheOffsetMovesOnlyThroughItsOwnIndex) {
    butterfly->setPositionXYZ(1.0f, 2.0f, 3.0f);
    const VekPoint3F offset(0.05f, -0.05f, 0.0f);
    butterfly->setAnimatedProperty(nullptr, Point3F, ButterflyObject3D::WanderIndex, &offset);
    EXPECT_FLOAT_EQ(butterfly->positionX(), 1.0f) << "the wander index only sets the offset";
    butterfly->enable();
    butterfly->update(nullptr, 0.02);
    butterfly->update(nullptr, 0.02);
    // Added once per update, whatever the dt.
    EXPECT_FLOAT_EQ(butterfly->positionX(), 1.1f);
    EXPECT_FLOAT_EQ(butterfly->positionY(), 1.9f);

    const VekPoint3F elsewhere(7.0f, 8.0f, 9.0f);
    butterfly->setAnimatedProperty(nullptr, Point3F, 0, &elsewhere);
    EXPECT_FLOAT_EQ(butterfly->positionX(), 7.0f) << "another index moves the object itself";
    EXPECT_FLOAT_EQ(butterfly->wanderOffset().x(), 0.05f);
}

TEST_F(ButterflyObject3DTest, WithoutSettingsOrWingsNothingStarts) {
    butterfly->setWanderRadius(0.0f);
    butterfly->setPositionXYZ(1.0f, 2.0f, 3.0f);
    setHidden(0);
    for (int i = 0; i < 5; ++i)
        frame(0.05);
    EXPECT_EQ(flaps(), 2) << "the flap does not depend on the wander";
    EXPECT_EQ(wanderChains(), 0);
    EXPECT_FLOAT_EQ(butterfly->positionX(), 1.0f) << "a radius of 0 leaves the position alone";

    auto* bare = new ButterflyObject3D(ButterflyAuto::Both);
    EXPECT_EQ(bare->startFlapping(), -1);
    EXPECT_EQ(bare->wander(), -1);
    bare->setFlapping(RotationY, 0.1f, -10.0f, 10.0f);
    EXPECT_EQ(bare->startFlapping(), -2) << "no wing children";
    bare->setWanderRadius(-1.0f);
    EXPECT_EQ(bare->wander(), -1);
    vekRelease(bare);
}

TEST(ButterflyObject3DNoActivityTest, StoppingWithoutAnActivityDoesNothing) {
    ASSERT_EQ(VekActivity::current(), nullptr);
    ButterflyObject3D* butterfly = new ButterflyObject3D(ButterflyAuto::Both);
    butterfly->setMeshes(nullptr, nullptr, nullptr);
    butterfly->setFlapping(RotationY, 0.08f, -76.0f, 76.0f);
    butterfly->setWanderRadius(0.1f);
    butterfly->stop();
    // No manager to start in: nothing is created and nothing breaks.
    butterfly->start();
    EXPECT_NE(butterfly->leftWing(), nullptr);
    vekRelease(butterfly);
}

} // namespace
