#pragma once

#include "../render/TGATestSupport.h"
#include "DemoTestSupport.h"
#include "TestGL.h"

#include "anim/VekTimePoint.h"
#include "app/VekCoreClock.h"
#include "app/VekDevice.h"
#include "core/math/VekRandomizer.h"
#include "demo/DemoParts.h"
#include "demo/DemoTimeLine.h"
#include "platform/VekGL.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

// A part of the show played through the real application on the offscreen GL context: a data
// folder of the test's own (a 36-entry resource list of the slots the test fills, the rest
// empty), the show started, preloaded and moved on to the part by its time line, then frame
// after frame with chosen dt. What the run prints on stderr is kept in `errors`.
class PartFixture : public DemoAppTest {
protected:
    static constexpr int32_t Width = 320;
    static constexpr int32_t Height = 180;

    void SetUp() override {
        DemoAppTest::SetUp();
        ASSERT_TRUE(TestGL::ensure(Width, Height));
        setDisplay(Width, Height);
    }
    void TearDown() override {
        DemoAppTest::TearDown();
        setDisplay(Width, Height);
    }

    void setDisplay(int32_t width, int32_t height) {
        if (VekDevice* device = VekDevice::shared())
            device->setDisplaySize(float(width), float(height));
    }

    // A file under the data folder ("scenes/x.vsc"), its folders made.
    std::string writeData(const std::string& relative, const std::string& bytes) {
        std::filesystem::create_directories(
            std::filesystem::path(dir.file("data/" + relative)).parent_path());
        return dir.write("data/" + relative, bytes);
    }
    // The resource list: slot id holds the element given, every other slot is empty.
    void writeList(const std::map<uint32_t, std::string>& slots) {
        std::string text = R"({"resources": [)";
        for (uint32_t i = 0; i < 36; ++i) {
            const auto found = slots.find(i);
            text += std::string(i ? ", " : "") + (found != slots.end() ? found->second : "{}");
        }
        writeData("res.vrs", text + "]}");
    }
    static std::string entry(const char* type, const char* folder, const char* fileName) {
        return std::string(R"({"type": ")") + type + R"(", "folder": ")" + folder +
               R"(", "file_name": ")" + fileName + R"("})";
    }
    // A 2 x 2 texture of one colour (0xRRGGBBAA) under textures/.
    void writeTexture(const std::string& name, uint32_t rgba) {
        TGATest::Header header;
        header.type = 2;
        header.depth = 32;
        header.width = 2;
        header.height = 2;
        header.descriptor = 0x28;
        std::string bytes = TGATest::header(header);
        for (int i = 0; i < 4; ++i)
            bytes += {char(rgba >> 8), char(rgba >> 16), char(rgba >> 24), char(rgba)};
        writeData("textures/" + name + ".tga", bytes);
    }

    // Starts the show and plays it up to the part of that activity: the time line is moved to
    // the part's switch, fires it (and what it skipped) in a step of `late` seconds, and the
    // next step shows the part with its first frame of dt. The overlay's fades are put out, so
    // the part's own picture shows.
    void playTo(int32_t activityId, double late = 0.02, double dt = 0.02) {
        VekCoreClock::setSeconds(clock_);
        start();
        errors = startErrors;
        testing::internal::CaptureStderr();
        step(0.0);
        step(0.0);
        step(0.0);
        DemoTimeLine* timeLine = application->timeLine();
        uint32_t index = 0;
        while (timeLine && index < timeLine->pointCount() &&
               int32_t(timeLine->pointAt(int32_t(index))->tag()) + 3 != activityId)
            ++index;
        if (timeLine && index < timeLine->pointCount()) {
            timeLine->seekToPoint(index);
            step(late);
            step(dt);
            application->hideOverlay();
        }
        errors += testing::internal::GetCapturedStderr();
        ASSERT_NE(timeLine, nullptr);
        ASSERT_EQ(application->currentActivityId(), activityId);
    }
    // One step of the application, its clock moved on by dt first.
    int8_t step(double dt) {
        clock_ += dt;
        VekCoreClock::setSeconds(clock_);
        return application->step();
    }
    // Frames of dt; what they print is added to errors.
    void frames(int count, double dt) {
        testing::internal::CaptureStderr();
        for (int i = 0; i < count; ++i)
            step(dt);
        errors += testing::internal::GetCapturedStderr();
    }
    // The colour at (x, y) of the last frame, 0xRRGGBBAA (GL rows bottom up).
    static uint32_t pixel(int32_t x, int32_t y) { return TestGL::pixel(x, y); }
    // Each channel of a pixel within tolerance of the grey level (0 to 255).
    static bool isGrey(uint32_t rgba, int level, int tolerance = 2) {
        for (int shift : {24, 16, 8}) {
            const int channel = int((rgba >> shift) & 0xFF);
            if (std::abs(channel - level) > tolerance)
                return false;
        }
        return true;
    }

    std::string errors;

private:
    double clock_ = 100.0;
};
