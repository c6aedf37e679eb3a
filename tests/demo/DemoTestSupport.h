#pragma once

#include "FakePlatform.h"
#include "TempDir.h"

#include "app/VekDevice.h"
#include "app/VekObjectUpdateManager.h"
#include "core/io/VekFileSystem.h"
#include "demo/show/AppPreferences.h"
#include "demo/show/Application.h"
#include "render/VekSprite2D.h"

#include <gtest/gtest.h>

#include <string>

// The show's application started without a host: the fake platform (no sound device), the
// preferences and the data directory in a folder of the test's own (no resource list unless the
// test writes one before start), a 320 x 180 display.
class DemoAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        VekPlatform::setShared(&platform);
        platform.preferencesPath = dir.path();
        savedPreferences_ = VekFileSystem::preferencesDirectory();
        savedData_ = VekFileSystem::resourcesDirectory();
        VekFileSystem::setPreferencesDirectory(dir.path());
        VekFileSystem::setDataDirectory(dir.path());
        if (VekDevice* device = VekDevice::shared())
            device->setDisplaySize(320.0f, 180.0f);
        preferences = AppPreferences::create();
        ASSERT_NE(preferences, nullptr);
        preferences->setSound(0);
        preferences->setFullscreen(0);
    }
    void TearDown() override {
        stop();
        AppPreferences::destroyInstance();
        VekFileSystem::setPreferencesDirectory(savedPreferences_);
        VekFileSystem::setDataDirectory(savedData_);
        VekPlatform::setShared(nullptr);
    }

    // Constructs and initialises the application; the resource list's complaint, if any, is
    // captured rather than printed.
    Application* start() {
        application = new Application;
        testing::internal::CaptureStderr();
        const int32_t result = application->init({});
        startErrors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, 0);
        return application;
    }
    void stop() {
        if (!application)
            return;
        EXPECT_EQ(application->terminate(), 0);
        vekRelease(application);
        application = nullptr;
    }
    // The overlay's alpha (its one colour).
    float overlayAlpha() const { return application->overlay()->colors()[3]; }
    // One pass of the application's own update manager, as its step runs it.
    void runUpdates(double dt) {
        if (VekObjectUpdateManager* manager = application->updateManager(false))
            manager->update(application, dt);
    }

    FakePlatform platform;
    TempDir dir;
    AppPreferences* preferences = nullptr;
    Application* application = nullptr;
    std::string startErrors;

private:
    std::string savedPreferences_;
    std::string savedData_;
};
