/*
 * Support for animation tests: RecordingTarget logs each animated property pushed to it, with the
 * value read into floats by property id; ListenerProbe counts finished callbacks; WithActivity
 * installs a current activity before each test and runs its update manager on demand. A test makes
 * updaters while the activity is current, lets them push into a RecordingTarget, and advances time
 * through pass.
 */
#pragma once

#include "anim/VekUpdater.h"
#include "app/VekActivity.h"
#include "app/VekObjectUpdateManager.h"
#include "core/math/VekColor3F.h"
#include "core/math/VekColor4F.h"
#include "core/math/VekPoint2F.h"
#include "core/math/VekPoint3F.h"
#include "core/math/VekQuaternion4F.h"
#include "core/math/VekSize2F.h"
#include "core/math/VekSize3F.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

// One call of setAnimatedProperty, with the value read as the property id names it.
struct Push {
    VekObject* source;
    uint32_t propertyId;
    uint32_t index;
    const void* pointer;
    std::vector<float> values;
};

// A target that records everything updaters and time lines push through the property interface.
class RecordingTarget : public VekObject {
public:
    void setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                             const void* value) override {
        // The raw pointer is kept next to a float copy of the value; a null value records an empty
        // list.
        Push push{source, propertyId, index, value, {}};
        if (value)
            push.values = read(propertyId, value);
        pushes.push_back(push);
        // onPush runs after the push has been stored, so the callback already finds it in pushes.
        if (onPush)
            onPush(push);
    }

    // The id decides how v is read: the listed ids are read as the two-point, three-point, size,
    // colour or quaternion types, 40 reads nothing, 41 one byte and 45 an int32, and any other id
    // is read as a single float.
    static std::vector<float> read(uint32_t id, const void* v) {
        switch (id) {
        case 2:
        case 20:
        case 32:
        case 50: {
            auto* p = static_cast<const VekPoint2F*>(v);
            return {p->x(), p->y()};
        }
        case 3:
        case 21:
        case 25:
        case 33: {
            auto* p = static_cast<const VekPoint3F*>(v);
            return {p->x(), p->y(), p->z()};
        }
        case 4: {
            auto* s = static_cast<const VekSize2F*>(v);
            return {s->width(), s->height()};
        }
        case 5: {
            auto* s = static_cast<const VekSize3F*>(v);
            return {s->width(), s->height(), s->depth()};
        }
        case 10: {
            auto* c = static_cast<const VekColor3F*>(v);
            return {c->red(), c->green(), c->blue()};
        }
        case 11:
        case 12: {
            auto* c = static_cast<const VekColor4F*>(v);
            return {c->red(), c->green(), c->blue(), c->alpha()};
        }
        case 28: {
            auto* q = static_cast<const VekQuaternion4F*>(v);
            return {q->x(), q->y(), q->z(), q->w()};
        }
        case 40:
            return {};
        case 41:
            return {float(*static_cast<const uint8_t*>(v))};
        case 45:
            return {float(*static_cast<const int32_t*>(v))};
        default:
            return {*static_cast<const float*>(v)};
        }
    }

    // The first value of the last push, for one-float properties.
    float last() const { return pushes.empty() ? -999.0f : pushes.back().values.at(0); }

    std::vector<Push> pushes;
    std::function<void(const Push&)> onPush;
};

// Counts listener calls and remembers the updater it was called with.
class ListenerProbe : public VekObject {
public:
    void finished(uint32_t code, VekUpdater* updater) {
        ++calls;
        lastCode = code;
        lastUpdater = updater;
    }
    int calls = 0;
    // The initial values of 99 and null show that the probe has not been called yet.
    uint32_t lastCode = 99;
    VekUpdater* lastUpdater = nullptr;
};

inline VekUpdaterCallback probeCallback() {
    // Casts the member function to the callback type so that a probe can be registered as a
    // listener.
    return static_cast<VekUpdaterCallback>(&ListenerProbe::finished);
}

// A current activity whose update manager the create helpers register with.
class WithActivity : public ::testing::Test {
protected:
    void SetUp() override {
        auto* activity = new VekActivity;
        VekActivity::setCurrent(activity);
        // The test's own reference is dropped right after setCurrent, so the activity lives on
        // only through the reference setCurrent holds until TearDown clears it.
        vekRelease(activity);
        manager = activity->updateManager(true);
    }
    void TearDown() override { VekActivity::setCurrent(nullptr); }

    // One pass of the manager with dt seconds.
    void pass(double dt) { manager->update(nullptr, dt); }

    VekObjectUpdateManager* manager = nullptr;
};
