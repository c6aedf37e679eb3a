// A sound played while the real host runs: its end comes back through the main loop.
#include "EmptyDataSet.h"
#include "TempDir.h"
#include "TestAudio.h"
#include "TestGL.h"

#include "app/VekAudio.h"
#include "app/VekAudioChannel.h"
#include "app/VekAudioDelegate.h"
#include "app/VekSound.h"
#include "host/Host.h"
#include "platform/sdl/VekSdlPlatform.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Ends the program once the sound it waits for has finished.
class QuitWhenFinished : public VekAudioDelegate {
public:
    // Pushing SDL_QUIT makes the host's loop return once the channel ends, so runLoop below
    // returns only after the sound has finished.
    void channelFinished(VekAudioChannel*) override {
        ++finished;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    int finished = 0;
};

TEST(HostAudioTest, ASoundPlaysThroughTheMainLoopAndItsEndComesBack) {
    TestGL::keepDriverLoaded();
    TempDir temp;
    std::string directory = temp.path();
    std::string tone = directory + "tone.wav";
    std::string output = directory + "heard.raw";
    TestAudio::writeWav(tone, 0.25);
    // SDL's disk driver writes the mixed output to the file named by SDL_DISKAUDIOFILE. These
    // variables are set before the host starts its audio.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    // The launcher the host starts needs no more than a resource list.
    writeEmptyDataSet(temp);
    // Points the host at the temporary folder, so that it finds the data set written there.
    setenv("FLUTTERINE_PROGDIR", directory.c_str(), 1);

    VekSdlPlatform platform("flutterine-test");
    VekPlatform::setShared(&platform);
    Host host(platform);
    ASSERT_EQ(host.hostInit(), Host::Started) << host.failure();
    ASSERT_EQ(VekAudio::create(), 1);
    QuitWhenFinished delegate;
    VekAudio::shared()->setDelegate(&delegate);
    VekSound* sound = nullptr;
    ASSERT_EQ(VekSound::request(tone.c_str(), &sound), 0);
    ASSERT_NE(sound->play(1.0f, false, true), nullptr);

    // Only the delegate's quit event stops this loop, so finished must be 1 and no channel may be
    // left.
    EXPECT_EQ(host.runLoop(), 0);
    EXPECT_EQ(delegate.finished, 1);
    EXPECT_TRUE(VekAudio::shared()->channels().empty());
    vekRelease(sound);
    VekAudio::destroy();
    host.hostShutdown();
    VekPlatform::setShared(nullptr);
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("FLUTTERINE_PROGDIR");
    // The dummy driver is put back so that later tests do not write audio to a file.
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    // The file is read as 16-bit samples. A peak above 10000 shows that the tone was really mixed
    // into the output, not silence.
    FILE* file = std::fopen(output.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    int peak = 0;
    int16_t buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, sizeof(int16_t), 4096, file)) > 0)
        for (size_t i = 0; i < got; ++i)
            peak = std::max(peak, std::abs(int(buffer[i])));
    std::fclose(file);
    EXPECT_GT(peak, 10000);
}

} // namespace
