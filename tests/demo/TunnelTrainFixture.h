#pragma once

#include "DemoTestSupport.h"
#include "TestGL.h"

#include "app/VekCoreClock.h"
#include "demo/Application.h"
#include "demo/DemoTimeLine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

// The show's application over a small data folder of the test's own, on the real offscreen GL
// context (320 x 180, the display's size), played frame by frame on a clock the test moves.
class TunnelTrainFixture : public DemoAppTest {
protected:
    void SetUp() override {
        DemoAppTest::SetUp();
        ASSERT_TRUE(TestGL::ensure(320, 180));
        VekCoreClock::setSeconds(0.0);
    }

    // "data/res.vrs" of 36 slots: the given ones (JSON items by id), every other one empty.
    void writeList(const std::map<int, std::string>& items) {
        std::string text = R"({"resources": [)";
        for (int id = 0; id < 36; ++id) {
            const auto found = items.find(id);
            text += (id ? "," : "") + (found == items.end() ? std::string("{}") : found->second);
        }
        writeData("res.vrs", text + "]}");
    }
    // A file below "data/", its folders made.
    void writeData(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories(
            std::filesystem::path(dir.file("data/" + relative)).parent_path());
        dir.write("data/" + relative, text);
    }
    // A 2 x 2 TGA of one colour (32-bit, bottom row first).
    void writeTexture(const std::string& name, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        std::string tga(18, '\0');
        tga[2] = 2;
        tga[12] = 2;
        tga[14] = 2;
        tga[16] = 32;
        tga[17] = 8;
        for (int i = 0; i < 4; ++i)
            tga += std::string{char(b), char(g), char(r), char(a)};
        writeData("textures/" + name + ".tga", tga);
    }

    // One step of the application dt seconds after the last.
    void advance(double dt) {
        now_ += dt;
        VekCoreClock::setSeconds(now_);
        application->step();
    }
    // Starts the show with stderr captured and plays it until the part whose time-line event
    // is tag shows: the time line passes the event by late seconds, and the switch is applied
    // in a frame of no length, the part's first.
    void playFrom(uint32_t tag, double late = 0.03) {
        errors();
        printed_.clear();
        start();
        testing::internal::CaptureStderr();
        capturing_ = true;
        advance(0.0); // the cleared frame
        advance(0.0); // the preload
        advance(0.0); // the time line and the music start
        advance(partStart(tag) + late);
        advance(0.0);
    }
    static double partStart(uint32_t tag) {
        for (const DemoTimeLineEvent& event : DemoTimeLine::events())
            if (event.event == tag)
                return event.time;
        return 0.0;
    }
    void frames(int count, double dt = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i)
            advance(dt);
    }
    // What the show printed on stderr since the last playFrom (start-up's own complaints are
    // in startErrors).
    std::string errors() {
        if (capturing_) {
            printed_ += testing::internal::GetCapturedStderr();
            capturing_ = false;
        }
        return printed_;
    }
    void TearDown() override {
        errors();
        DemoAppTest::TearDown();
    }

    // The pixel at a fraction of the display (from its bottom-left corner).
    static uint32_t pixelAt(float fx, float fy) {
        return TestGL::pixel(int32_t(fx * 320.0f), int32_t(fy * 180.0f));
    }
    static int red(uint32_t rgba) { return int(rgba >> 24); }
    static int green(uint32_t rgba) { return int((rgba >> 16) & 0xFF); }
    static int blue(uint32_t rgba) { return int((rgba >> 8) & 0xFF); }

private:
    double now_ = 0.0;
    bool capturing_ = false;
    std::string printed_;
};
