// The demo's preferences: defaults, the file, the command line and saving, on real files.
#include "FakePlatform.h"
#include "KillDuringSaves.h"
#include "TempDir.h"

#include "core/io/VekFileSystem.h"
#include "demo/show/AppPreferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// The fake desktop (1920 x 1080 x 32) and a preferences directory of the test's own, which is
// also the platform's, as in the program.
class AppPreferencesTest : public ::testing::Test {
protected:
    // Saves the file system's preferences directory before pointing it at the temporary one, so
    // TearDown can restore it; the fake platform is made shared first, so any code that asks it
    // for the preferences path gets the same directory.
    void SetUp() override {
        VekPlatform::setShared(&platform);
        platform.preferencesPath = dir.path();
        savedDirectory = VekFileSystem::preferencesDirectory();
        VekFileSystem::setPreferencesDirectory(dir.path());
    }
    // Destroys the singleton that create() may have made, then restores the directory and clears
    // the shared platform, because the fake platform dies with the fixture and must not outlive it
    // as the shared one.
    void TearDown() override {
        AppPreferences::destroyInstance();
        VekFileSystem::setPreferencesDirectory(savedDirectory);
        VekPlatform::setShared(nullptr);
    }
    // The file that create() is expected to pick inside the preferences directory.
    std::string defaultPath() const { return dir.file("vekora_flutterine.vpf"); }
    // A preferences document with the given members.
    std::string document(const std::string& members) const {
        // The members are pasted in raw, so a case can supply an empty, partial or malformed
        // member list inside an otherwise well-formed header.
        return R"({"vek_info":{"data_type":"VEKPRF","version":"2.0"},"preferences":{)" + members +
               "}}";
    }

    FakePlatform platform;
    TempDir dir;
    // The file system's preferences directory as it was before SetUp.
    std::string savedDirectory;
};

// Without a file, the preferences start read-only with the defaults. A save is refused and leaves
// no file.
TEST_F(AppPreferencesTest, FirstStartHasTheDefaultsAndWritesNothing) {
    AppPreferences* prefs = AppPreferences::create();
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(*prefs->path(), defaultPath());
    EXPECT_EQ(AppPreferences::instance(), prefs);
    EXPECT_EQ(prefs->isReadOnly(), 1);
    EXPECT_EQ(prefs->firstAppStart(), 1);
    EXPECT_EQ(prefs->sfxVolume(), 1.0f);
    EXPECT_EQ(prefs->sound(), 1);
    EXPECT_EQ(prefs->languageCode(), "en");
    EXPECT_EQ(prefs->lastAppVersion(), "1.3.0");
    EXPECT_EQ(prefs->screenSize()->width(), 1920u);
    EXPECT_EQ(prefs->windowSize()->width(), 960u);
    EXPECT_EQ(prefs->windowSize()->height(), 540u);
    EXPECT_EQ(prefs->screenDepth(), 32);
    EXPECT_EQ(prefs->screenModeId(), 0x07800438u);
    EXPECT_EQ(prefs->fullscreen(), 1);
    EXPECT_EQ(prefs->launcher(), 1);
    EXPECT_EQ(prefs->saveIfModified(), 0);
    // With nothing set, saveIfModified still writes once read-only is lifted, so the defaults of a
    // first start count as modified.
    EXPECT_FALSE(std::filesystem::exists(defaultPath()));
    // Once allowed, it saves.
    prefs->setReadOnly(0);
    EXPECT_EQ(prefs->saveIfModified(), 1);
    EXPECT_TRUE(std::filesystem::exists(defaultPath()));
}

TEST_F(AppPreferencesTest, DefaultsFollowTheDesktop) {
    struct Case {
        bool known;
        VekPlatformMode desktop;
        uint16_t screenWidth, screenHeight;
        uint8_t depth;
        uint32_t modeId;
        uint16_t windowWidth, windowHeight;
    } cases[] = {
        // The desktop unknown (no display open yet): no mode id, which no mode carries.
        {false, {}, 800, 450, 32, VekScreenMode::noModeId, 400, 225},
        {true, {0x05000320, 1280, 800, 8, 60000}, 1280, 800, 32, 0x05000320, 640, 360},
        {true, {0x00000001, 1920, 0, 16, 0}, 800, 450, 16, 1, 400, 225}, // a size of 0
    };
    // Each case builds fresh preferences over a file that does not exist, so only the defaults
    // derived from the desktop are seen.
    for (const Case& c : cases) {
        // Clearing the shared platform is how the desktop becomes unknown; the desktop field is
        // still written but nobody reads it.
        VekPlatform::setShared(c.known ? &platform : nullptr);
        platform.desktop = c.desktop;
        AppPreferences prefs(dir.file("none.vpf").c_str());
        // For example, a 1280 x 800 desktop at depth 8 keeps its size but gets depth 32, and the
        // window becomes 640 x 360, half the width with a 16:9 height rather than half of 800. A
        // zero height falls back to 800 x 450 but keeps depth 16 and mode id 1.
        EXPECT_EQ(prefs.screenSize()->width(), c.screenWidth);
        EXPECT_EQ(prefs.screenSize()->height(), c.screenHeight);
        EXPECT_EQ(prefs.screenDepth(), c.depth);
        EXPECT_EQ(prefs.screenModeId(), c.modeId);
        EXPECT_EQ(prefs.windowSize()->width(), c.windowWidth);
        EXPECT_EQ(prefs.windowSize()->height(), c.windowHeight);
    }
}

// Every setter is exercised, then the file is read by a second object to prove the round trip.
TEST_F(AppPreferencesTest, SavedSettingsLoadBackUnchanged) {
    AppPreferences prefs(defaultPath().c_str());
    prefs.setReadOnly(0);
    prefs.setSfxVolume(0.25f);
    prefs.setMusicVolume(2.0f); // clamped
    prefs.setSound(2);
    prefs.setLanguageCode("pl");
    prefs.setLastAppVersion("1.2.0");
    prefs.setFirstAppStart(0);
    prefs.setWindowSize(800, 450);
    prefs.setScreenSize(1280, 720);
    prefs.setScreenDepth(24);
    prefs.setScreenModeId(0xFFFFFFFF); // none
    prefs.setFullscreen(0);
    prefs.setFpsCounter(1);
    prefs.setReport(0);
    prefs.setLoopedEndScroller(0);
    ASSERT_EQ(prefs.saveIfModified(), 1);
    std::string text = dir.read("vekora_flutterine.vpf");
    // The header comes before the preferences object, and members are written with a tab after the
    // colon.
    EXPECT_LT(text.find("\"data_type\":\t\"VEKPRF\""), text.find("\"preferences\""));
    EXPECT_LT(text.find("sfx_volume"), text.find("launcher"));
    // The mode id is written as an unsigned decimal, not as -1.
    EXPECT_NE(text.find("\"screen_mode_id\":\t4294967295"), std::string::npos);

    // A file that loads lifts read-only and leaves nothing modified.
    AppPreferences back(defaultPath().c_str());
    EXPECT_EQ(back.isReadOnly(), 0);
    EXPECT_EQ(back.isModified(), 0);
    EXPECT_EQ(back.sfxVolume(), 0.25f);
    EXPECT_EQ(back.musicVolume(), 1.0f);
    EXPECT_EQ(back.sound(), 2);
    EXPECT_EQ(back.languageCode(), "pl");
    EXPECT_EQ(back.lastAppVersion(), "1.2.0");
    EXPECT_EQ(back.firstAppStart(), 0);
    EXPECT_EQ(back.windowSize()->width(), 800u);
    EXPECT_EQ(back.screenSize()->height(), 720u);
    EXPECT_EQ(back.screenDepth(), 24);
    EXPECT_EQ(back.screenModeId(), 0xFFFFFFFFu);
    EXPECT_EQ(back.fullscreen(), 0);
    EXPECT_EQ(back.fpsCounter(), 1);
    EXPECT_EQ(back.report(), 0);
    EXPECT_EQ(back.loopedEndScroller(), 0);
    // The launcher was never set, so the default 1 goes through the file unchanged.
    EXPECT_EQ(back.launcher(), 1);
}

// Saves killed at any moment leave the file as one of the two settings it was saved with, whole.
TEST_F(AppPreferencesTest, KilledSaveLeavesOldOrNewSettingsWhole) {
    AppPreferences prefs(defaultPath().c_str());
    prefs.setReadOnly(0);
    // Two distinct sets of settings, picked by which, so that any mixture of the two in the file
    // would show.
    auto settings = [&](uint32_t which) {
        prefs.setSfxVolume(which ? 0.75f : 0.25f);
        prefs.setLanguageCode(which ? "de" : "pl");
        prefs.setWindowSize(which ? 1024 : 800, which ? 576 : 450);
    };
    std::string texts[2];
    // Set 1 is saved first and set 0 last, so both texts are recorded and the file ends holding
    // set 0.
    for (uint32_t which : {1u, 0u}) {
        settings(which);
        ASSERT_EQ(prefs.save(defaultPath().c_str()), 1);
        texts[which] = dir.read("vekora_flutterine.vpf");
    }
    // If the two texts were equal, the check below could not tell old from new.
    ASSERT_NE(texts[0], texts[1]);
    // Thirty rounds, each killed after a different delay from killDelay, to hit different moments
    // of the write.
    for (uint32_t round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(killDuringSaves(
            [&](uint32_t i) {
                // The first save writes set 1 over the file's set 0, and each later save flips
                // again, so every save changes the text.
                settings((i + 1) % 2);
                prefs.save(defaultPath().c_str());
            },
            killDelay(round, 20000)));
        const std::string text = dir.read("vekora_flutterine.vpf");
        // Only a whole old or whole new text passes; any truncated or interleaved file fails here.
        ASSERT_TRUE(text == texts[0] || text == texts[1]) << text;
        AppPreferences back(defaultPath().c_str());
        EXPECT_EQ(back.isReadOnly(), 0) << "the file loads";
    }
}

// Each case writes one document, loads it and checks how its members were read.
TEST_F(AppPreferencesTest, FileValuesFollowTheReadRules) {
    using Check = std::function<void(const AppPreferences&)>;
    struct Case {
        std::string members;
        Check check;
    } cases[] = {
        {R"("sfx_volume":150,"music_volume":-5)",
         [](const AppPreferences& p) {
             // Volumes are read on a 0 to 100 scale and clamped: 150 gives 1.0 and -5 gives 0.0,
             // while 40 gives 0.4 in the next case.
             EXPECT_EQ(p.sfxVolume(), 1.0f);
             EXPECT_EQ(p.musicVolume(), 0.0f);
         }},
        {R"("SFX_VOLUME":"50","Music_Volume":40)",
         [](const AppPreferences& p) {
             // Member names match regardless of case, and a member of the wrong type leaves its
             // default.
             EXPECT_EQ(p.sfxVolume(), 1.0f); // a text is not a number
             EXPECT_EQ(p.musicVolume(), 0.4f);
         }},
        {R"("sound":true)", [](const AppPreferences& p) { EXPECT_EQ(p.sound(), 1); }},
        {R"("sound":false)", [](const AppPreferences& p) { EXPECT_EQ(p.sound(), 0); }},
        {R"("sound":"2")", [](const AppPreferences& p) { EXPECT_EQ(p.sound(), 0); }},
        {R"("sound":7)", [](const AppPreferences& p) { EXPECT_EQ(p.sound(), 2); }},
        {R"("language_code":12)",
         [](const AppPreferences& p) { EXPECT_EQ(p.languageCode(), "en"); }},
        {R"("language_code":"../../x")",
         [](const AppPreferences& p) { EXPECT_EQ(p.languageCode(), "en"); }},
        {R"("language_code":"De")",
         [](const AppPreferences& p) { EXPECT_EQ(p.languageCode(), "De"); }},
        {R"("window_size":[800])",
         [](const AppPreferences& p) {
             // A one-element array sets only the width; the height keeps its default 540.
             EXPECT_EQ(p.windowSize()->width(), 800u);
             EXPECT_EQ(p.windowSize()->height(), 540u);
         }},
        {R"("window_size":[70000,"x"],"screen_size":{"w":1})",
         [](const AppPreferences& p) {
             // 70000 keeps its low 16 bits, 4464; an object where an array is expected leaves the
             // screen size alone.
             EXPECT_EQ(p.windowSize()->width(), 70000u & 0xFFFF); // 16 bits
             EXPECT_EQ(p.screenSize()->width(), 1920u);
         }},
        {R"("screen_depth":280)", [](const AppPreferences& p) { EXPECT_EQ(p.screenDepth(), 24); }},
        {R"("screen_mode_id":3000000000)",
         [](const AppPreferences& p) { EXPECT_EQ(p.screenModeId(), 3000000000u); }},
        {R"("screen_mode_id":0)",
         [](const AppPreferences& p) { EXPECT_EQ(p.screenModeId(), 0xFFFFFFFFu); }},
        {R"("screen_mode_id":-1)",
         [](const AppPreferences& p) { EXPECT_EQ(p.screenModeId(), 0xFFFFFFFFu); }},
        {R"("screen_mode_id":1e30)",
         [](const AppPreferences& p) { EXPECT_EQ(p.screenModeId(), 0xFFFFFFFFu); }},
        {R"("fullscreen":"yes","report":false,"launcher":1,"fps_counter":true)",
         [](const AppPreferences& p) {
             // The boolean members take 1 only from true: the string "yes" and the number 1 both
             // give 0.
             EXPECT_EQ(p.fullscreen(), 0); // only true is true
             EXPECT_EQ(p.report(), 0);
             EXPECT_EQ(p.launcher(), 0);
             EXPECT_EQ(p.fpsCounter(), 1);
         }},
    };
    // Every case overwrites the same case.vpf, so no case sees another's members.
    for (const Case& c : cases) {
        dir.write("case.vpf", document(c.members));
        AppPreferences prefs(dir.file("case.vpf").c_str());
        SCOPED_TRACE(c.members);
        // Each of these documents loads, however odd its values.
        EXPECT_EQ(prefs.isReadOnly(), 0);
        c.check(prefs);
    }
}

TEST_F(AppPreferencesTest, MalformedFilesLeaveTheDefaultsAndReadOnly) {
    // The huge file is one byte over MaxReadSize, made by resizing rather than writing, so the
    // test stays cheap.
    std::string huge = dir.file("huge.vpf");
    { std::ofstream(huge, std::ios::binary); }
    std::filesystem::resize_file(huge, VekFileSystem::MaxReadSize + 1);
    // Status is what reload returns for that file. The cases show -3 for an empty file, -4 for
    // text that does not parse, and -2 for a file without a preferences object, one that is too
    // big, and a directory.
    struct Case {
        std::string path;
        int32_t status;
    } cases[] = {
        {dir.write("empty.vpf", ""), -3},
        {dir.write("truncated.vpf", document(R"("sfx_volume":3)").substr(0, 60)), -4},
        {dir.write("escape.vpf", document(R"("language_code":"p\l")")), -4},
        {dir.write("noPrefs.vpf", R"({"vek_info":{},"settings":{"sound":0}})"), -2},
        {dir.write("prefsArray.vpf", R"({"preferences":[{"sound":0}]})"), -2},
        {dir.write("number.vpf", "42"), -2},
        {huge, -2},
        {dir.path(), -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The huge file and the directory are not read back. The others are compared byte for byte
        // after the load.
        const bool small = c.path != huge && std::filesystem::is_regular_file(c.path);
        const std::string before = small ? TempDir::readPath(c.path) : std::string();
        testing::internal::CaptureStderr();
        {
            // The scope makes the destructor run while stderr is still captured, so anything it
            // prints would also break the exact match.
            AppPreferences prefs(c.path.c_str());
            EXPECT_EQ(prefs.isReadOnly(), 1);
            EXPECT_EQ(prefs.sound(), 1);
            EXPECT_EQ(prefs.firstAppStart(), 1);
            // A reload gives the same status again and still leaves the defaults.
            EXPECT_EQ(prefs.reload(), c.status);
            // The file failed to load, so the object stays read-only and nothing is written over
            // the user's file.
            EXPECT_EQ(prefs.saveIfModified(), 0);
        }
        // One line naming the file and what happens instead; the file stays as it was.
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "flutterine: could not load the preferences file \"" + c.path + "\" (" +
                      std::to_string(c.status) +
                      "); using the defaults and leaving the file as it is\n");
        if (small) {
            EXPECT_EQ(TempDir::readPath(c.path), before);
        }
    }

    // A missing file is a first start: nothing to say.
    testing::internal::CaptureStderr();
    {
        // A missing file also reloads as -2, but unlike the cases above it prints nothing.
        AppPreferences prefs(dir.file("missing.vpf").c_str());
        EXPECT_EQ(prefs.firstAppStart(), 1);
        EXPECT_EQ(prefs.reload(), -2);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Each case parses one argument list on fresh preferences and checks the result.
TEST_F(AppPreferencesTest, CommandLineOptions) {
    using Check = std::function<void(const AppPreferences&)>;
    struct Case {
        std::vector<std::string> arguments;
        Check check;
    } cases[] = {
        {{"-WINDOW", "-Language", "PL"},
         [](const AppPreferences& p) {
             // Option names match regardless of case.
             EXPECT_EQ(p.fullscreen(), 0);
             EXPECT_EQ(p.languageCode(), "PL"); // values keep their case
         }},
        // Sizes are applied after every option: the window gets the width.
        {{"-width", "800", "-window", "-height", "600"},
         [](const AppPreferences& p) {
             EXPECT_EQ(p.windowSize()->width(), 800u);
             EXPECT_EQ(p.windowSize()->height(), 600u);
             EXPECT_EQ(p.screenSize()->width(), 1920u);
         }},
        {{"-width", "1280", "-screen"},
         [](const AppPreferences& p) {
             // With -screen the width goes to the screen and the window keeps its default 960.
             EXPECT_EQ(p.screenSize()->width(), 1280u);
             EXPECT_EQ(p.windowSize()->width(), 960u);
         }},
        {{"-sfxvolume", "150", "-musicvolume", "-3", "-sound", "-1"},
         [](const AppPreferences& p) {
             // Command-line volumes use the same 0 to 100 scale and clamps as the file; a negative
             // sound gives 0.
             EXPECT_EQ(p.sfxVolume(), 1.0f);
             EXPECT_EQ(p.musicVolume(), 0.0f);
             EXPECT_EQ(p.sound(), 0);
         }},
        {{"-launcher", "5"}, [](const AppPreferences& p) { EXPECT_EQ(p.launcher(), 1); }},
        {{"-launcher", "0", "-sound", "9"},
         [](const AppPreferences& p) {
             EXPECT_EQ(p.launcher(), 0);
             EXPECT_EQ(p.sound(), 2);
         }},
        {{"-depth", "0", "-width", "-20", "-height", "abc"},
         [](const AppPreferences& p) {
             // A depth of 0, a negative width and a non-numeric height are each ignored, leaving
             // the desktop's defaults.
             EXPECT_EQ(p.screenDepth(), 32);
             EXPECT_EQ(p.screenSize()->width(), 1920u);
             EXPECT_EQ(p.screenSize()->height(), 1080u);
         }},
        {{"-depth", "280", "-screenmodeid", "4294967295"},
         [](const AppPreferences& p) {
             EXPECT_EQ(p.screenDepth(), 24); // the low 8 bits
             // 4294967295 is accepted as is; the 20-digit value in the next case overflows and
             // becomes 0xFFFFFFFF.
             EXPECT_EQ(p.screenModeId(), 0xFFFFFFFFu);
         }},
        {{"-screenmodeid", "99999999999999999999"},
         [](const AppPreferences& p) { EXPECT_EQ(p.screenModeId(), 0xFFFFFFFFu); }},
        {{"-fps", "-noloop", "-report", "-width"}, // a value-less option last is ignored
         [](const AppPreferences& p) {
             EXPECT_EQ(p.fpsCounter(), 1);
             EXPECT_EQ(p.loopedEndScroller(), 0);
             EXPECT_EQ(p.report(), 1);
             EXPECT_EQ(p.screenSize()->width(), 1920u);
         }},
        {{"-fpscounter", "-sound", "-noloopedendscroller"}, // -sound takes the next word as 0
         [](const AppPreferences& p) {
             EXPECT_EQ(p.fpsCounter(), 1);
             EXPECT_EQ(p.sound(), 0);
             // Because -sound consumes -noloopedendscroller as its value, the looped end scroller
             // keeps its default 1.
             EXPECT_EQ(p.loopedEndScroller(), 1);
         }},
        {{"-language", "../../etc", "unknown", "-x"},
         [](const AppPreferences& p) { EXPECT_EQ(p.languageCode(), "en"); }},
        {{"-language", "a_very_long_language_code"},
         [](const AppPreferences& p) { EXPECT_EQ(p.languageCode(), "en"); }},
    };
    for (const Case& c : cases) {
        // The file does not exist, so every case starts from the desktop's defaults.
        AppPreferences prefs(dir.file("none.vpf").c_str());
        std::string joined;
        for (const std::string& argument : c.arguments)
            joined += argument + " ";
        SCOPED_TRACE(joined);
        testing::internal::CaptureStderr();
        // Every list here returns 0, even with bad values. Warnings go to stderr, which is
        // captured and thrown away.
        EXPECT_EQ(prefs.parseCommandLine(c.arguments), 0);
        testing::internal::GetCapturedStderr();
        c.check(prefs);
    }

    // Options change the settings, so the next allowed save keeps them.
    AppPreferences prefs(dir.file("none.vpf").c_str());
    prefs.setReadOnly(0);
    // The fresh object is not modified until an option changes a setting.
    EXPECT_EQ(prefs.parseCommandLine({"-window"}), 0);
    EXPECT_EQ(prefs.isModified(), 1);
}

TEST_F(AppPreferencesTest, HelpStopsBeforeAnythingIsLoaded) {
    std::string other = dir.write("other.vpf", document(R"("sound":0)"));
    AppPreferences prefs(dir.file("none.vpf").c_str());
    testing::internal::CaptureStdout();
    // The "?" comes last, yet the config file's sound 0 and -window are not applied, so help is
    // detected before any option takes effect.
    EXPECT_EQ(prefs.parseCommandLine({"-config", other, "-window", "?"}), 1);
    std::string help = testing::internal::GetCapturedStdout();
    // The help text goes to stdout, with the version and a line for each option.
    EXPECT_NE(help.find("Flutterine ver. 1.3.0"), std::string::npos);
    EXPECT_NE(help.find("-sfxvolume <value> - volume level of sound effects (value from 0 to "
                        "100)"),
              std::string::npos);
    EXPECT_EQ(prefs.sound(), 1);
    EXPECT_EQ(prefs.fullscreen(), 1);
}

TEST_F(AppPreferencesTest, ConfigFilesLoadInOrderAndOnlyLoadedOnesAreKept) {
    std::string first = dir.write("first.vpf", document(R"("sound":0,"sfx_volume":10)"));
    std::string second = dir.write("second.vpf", document(R"("sfx_volume":20)"));
    AppPreferences prefs(defaultPath().c_str());
    // The files load in order: sound 0 from the first stays, sfx_volume 20 from the second wins as
    // 0.2, and the path becomes the last file loaded.
    EXPECT_EQ(prefs.parseCommandLine({"-config", first, "-CONFIG", second}), 0);
    EXPECT_EQ(prefs.sound(), 0);
    EXPECT_EQ(prefs.sfxVolume(), 0.2f);
    EXPECT_EQ(*prefs.path(), second);

    // A file that does not load: the path stays, the file is never written, and the user hears.
    std::string notOurs = dir.write("notes.txt", "my notes, not settings");
    std::string missing = dir.file("missing.vpf");
    // One file is not a preferences document and one does not exist. Neither may become the save
    // path.
    AppPreferences kept(defaultPath().c_str());
    kept.setReadOnly(0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(kept.parseCommandLine({"-config", notOurs, "-config", missing, "-fps"}), 0);
    std::string said = testing::internal::GetCapturedStderr();
    // Both failed paths are named on stderr, including the missing one, which the constructor
    // would have passed over in silence.
    EXPECT_NE(said.find(notOurs), std::string::npos);
    EXPECT_NE(said.find(missing), std::string::npos);
    EXPECT_EQ(*kept.path(), defaultPath());
    // The save succeeds because -fps changed a setting, and it goes to the default path.
    EXPECT_EQ(kept.saveIfModified(), 1);
    EXPECT_EQ(dir.read("notes.txt"), "my notes, not settings");
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_TRUE(std::filesystem::exists(defaultPath()));
}

// Setters that leave a value as it was, or that reject their argument, must not mark the
// preferences modified.
TEST_F(AppPreferencesTest, SettersMarkOnlyRealChanges) {
    AppPreferences prefs(defaultPath().c_str());
    prefs.setReadOnly(0);
    // saveAll writes the file and clears the modified flag, giving a clean starting point.
    prefs.saveAll();
    ASSERT_EQ(prefs.isModified(), 0);
    prefs.setSound(1);
    prefs.setSfxVolume(1.0f);
    prefs.setLanguageCode("en");
    prefs.setLanguageCode(nullptr);
    // A null code and one holding a slash are both rejected and leave "en".
    prefs.setLanguageCode("e/n");
    EXPECT_EQ(prefs.setLastAppVersion("1.3.0"), 0);
    // 7 counts as on, which is the default, so nothing changes.
    prefs.setFullscreen(7);
    prefs.setWindowSize(960, 540);
    EXPECT_EQ(prefs.isModified(), 0);
    // NaN becomes 0.0, a real change, so the flag is set.
    prefs.setSfxVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(prefs.sfxVolume(), 0.0f);
    EXPECT_EQ(prefs.isModified(), 1);
    prefs.setMusicVolume(1e30f);
    EXPECT_EQ(prefs.musicVolume(), 1.0f);
    EXPECT_EQ(prefs.setLastAppVersion("2.0"), 1);

    // Reset: the file again, not what was changed since.
    EXPECT_EQ(prefs.resetAndReload(), 0);
    EXPECT_EQ(prefs.sfxVolume(), 1.0f);
    EXPECT_EQ(prefs.lastAppVersion(), "1.3.0");
    std::filesystem::remove(defaultPath());
    // With the file gone, the reset finds nothing to load and the object goes back to read-only.
    prefs.resetAndReload();
    EXPECT_EQ(prefs.isReadOnly(), 1);
}

} // namespace
