/*
 * Checks VekDevice display geometry and description strings, then the static VekDisplay helpers
 * that search screen modes and build window sizes. The last test installs a FakePlatform with
 * VekPlatform::setShared, so collectScreenModes, screenModeFromId and workbenchScreenMode read its
 * modes and desktop, and it clears the shared platform before its final call.
 */
#include "FakePlatform.h"

#include "app/VekDevice.h"
#include "app/VekDisplay.h"

#include <gtest/gtest.h>

namespace {

TEST(VekDeviceTest, DiagonalAndOrientationFollowTheDisplaySize) {
    VekDevice device;
    EXPECT_EQ(device.orientation(), -1);
    device.setDisplaySize(640, 480);
    // 640x480 gives sqrt(640² + 480²) = 800, and 600x320 gives sqrt(360000 + 102400) = 680.
    EXPECT_FLOAT_EQ(device.displayDiagonal(), 800.0f);
    device.setDisplaySize(600, 320);
    EXPECT_FLOAT_EQ(device.displayDiagonal(), 680.0f);
    // A size wider than it is tall gives orientation 0.
    EXPECT_EQ(device.orientation(), 0);
    device.setOrientation(-1);
    device.setDisplaySize(320, 600);
    // With orientation reset to -1, a taller-than-wide size gives 1.
    EXPECT_EQ(device.orientation(), 1);
    EXPECT_EQ(device.displaySizeDiffers(320, 600), 0);
    EXPECT_EQ(device.displaySizeDiffers(320, 601), 1);

    device.setPixelAspect(2.0f);
    // With aspect 2, pixels are halved into units and units are doubled into pixels: 320 wide is
    // 160 units, 10 units are 20 pixels, and y 4 becomes 2.
    EXPECT_FLOAT_EQ(device.displayWidthInUnits(), 160.0f);
    EXPECT_FLOAT_EQ(device.unitsToPixels(10.0f), 20.0f);
    EXPECT_FLOAT_EQ(device.pointPixelsToUnits(VekPoint2F(8, 4)).y(), 2.0f);
    device.setPixelAspect(0.0f);
    // An aspect of 0 acts as 1, so the width stays 320 instead of being divided by zero.
    EXPECT_FLOAT_EQ(device.displayWidthInUnits(), 320.0f);
}

TEST(VekDeviceTest, DescriptionsSkipWhatIsMissing) {
    VekDevice device;
    EXPECT_EQ(device.deviceDescription(), "");
    device.setDeviceName("Machine");
    EXPECT_EQ(device.deviceDescription(), "Machine");
    device.setModelName("X1");
    // Present parts are joined by one space; a null device name drops out and leaves only the
    // model.
    EXPECT_EQ(device.deviceDescription(), "Machine X1");
    device.setDeviceName(nullptr);
    EXPECT_EQ(device.deviceName(), nullptr);
    EXPECT_EQ(device.deviceDescription(), "X1");
    device.setSystemName("Linux");
    device.setSystemName(nullptr); // null keeps the name
    device.setSystemVersion("6.1");
    EXPECT_EQ(device.systemDescription(), "Linux 6.1");
}

TEST(VekDisplayTest, ScreenModeSearchesAndWindowSizes) {
    std::vector<VekScreenMode> modes{{800, 600, 32, 1}, {1280, 800, 32, 2}, {1280, 1024, 24, 3}};
    VekSize2US size(1024, 768);
    // 800x600 is too small for 1024x768, so the match is 1280x800 at index 1; a third argument of
    // 3 moves it to the 1280x1024 mode.
    EXPECT_EQ(VekDisplay::findScreenModeIndex(&modes, &size, 0), 1);
    EXPECT_EQ(VekDisplay::findScreenModeIndex(&modes, &size, 3), 2);
    EXPECT_EQ(VekDisplay::findScreenModeIndex(&modes, nullptr, 0), -1);
    VekSize2US exact(800, 600);
    EXPECT_EQ(VekDisplay::findScreenModeIndex(&modes, &exact, 0), 0);
    EXPECT_EQ(VekDisplay::findScreenModeIndex(nullptr, &size, 0), -1);
    EXPECT_EQ(VekDisplay::largestScreenModeIndex(&modes), 2);
    std::vector<VekScreenMode> none;
    EXPECT_EQ(VekDisplay::largestScreenModeIndex(&none), -1);
    EXPECT_EQ(VekDisplay::findScreenModeIndex(&none, &size, 0), -1);

    std::vector<VekSize2US> sizes;
    // Widths step down by 160 from 1280 to the 640 minimum with heights kept in proportion, so
    // 1120 wide is 630 high and 640 wide is 360 high.
    EXPECT_EQ(VekDisplay::buildWindowSizes(VekSize2US(1280, 720), 160, &sizes, 640), 5);
    ASSERT_EQ(sizes.size(), 5u);
    EXPECT_EQ(sizes[1].width(), 1120);
    EXPECT_EQ(sizes[1].height(), 630);
    EXPECT_EQ(sizes[4].width(), 640);
    EXPECT_EQ(sizes[4].height(), 360);
    // A step of 0, or a start below the 640 minimum, builds nothing.
    EXPECT_EQ(VekDisplay::buildWindowSizes(VekSize2US(1280, 720), 0, &sizes, 640), 0);
    EXPECT_EQ(VekDisplay::buildWindowSizes(VekSize2US(500, 300), 10, &sizes, 640), 0);
    VekSize2US near(1000, 560);
    // 1000x560 is nearest the 960x540 entry at index 2.
    EXPECT_EQ(VekDisplay::findSizeIndex(&sizes, &near), 2);
}

TEST(VekDisplayTest, TheDatabaseComesFromThePlatform) {
    FakePlatform platform;
    platform.modes = {{0x03200258, 800, 600, 32, 60000},
                      {0, 0, 0, 32, 0},
                      {0x05000320, 1280, 800, 16, 60000},
                      {0x05000400, 1280, 1024, 32, 75000}};
    VekPlatform::setShared(&platform);
    std::vector<VekScreenMode> modes;
    // Aspects between 1.3 and 1.7 at 24 bits or more: the 0-sized and 16-bit modes drop out.
    EXPECT_EQ(VekDisplay::collectScreenModes(24, &modes, 1.3, 1.7), 1);
    // 800x600 at aspect 1.33 stays; 1280x1024 at 1.25 is below 1.3 and is dropped as well.
    EXPECT_EQ(modes[0].width(), 800);
    EXPECT_EQ(VekDisplay::collectScreenModes(0, nullptr, 0, 10), -1);

    VekScreenMode mode;
    EXPECT_EQ(VekDisplay::screenModeFromId(0x05000400, &mode), 0);
    EXPECT_EQ(mode.height(), 1024);
    // An unknown id returns -2 but still clears the size and stores the requested id in the mode.
    EXPECT_EQ(VekDisplay::screenModeFromId(0x77777777, &mode), -2);
    EXPECT_EQ(mode.width(), 0);
    EXPECT_EQ(mode.modeId(), 0x77777777u);
    EXPECT_EQ(VekDisplay::screenModeFromId(0xFFFFFFFF, &mode), -1);
    EXPECT_EQ(VekDisplay::workbenchScreenMode(&mode), 0);
    EXPECT_EQ(mode.width(), 1920);
    // The fake desktop is 1920 wide; with its width at 0 the call fails.
    platform.desktop.width = 0;
    EXPECT_EQ(VekDisplay::workbenchScreenMode(&mode), -1);
    // The fake is a local, so the shared pointer is cleared before it goes out of scope.
    VekPlatform::setShared(nullptr);
    EXPECT_EQ(VekDisplay::requestFullscreen(), 0); // no host
}

} // namespace
