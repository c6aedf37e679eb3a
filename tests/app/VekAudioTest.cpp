// Sounds and the mixer over real SDL_mixer: the dummy driver for behaviour, the disk driver to
// check what was actually heard.
#include "TempDir.h"
#include "TestAudio.h"
#include "TestGL.h"

#include "app/VekAudio.h"
#include "app/VekAudioChannel.h"
#include "app/VekAudioDelegate.h"
#include "app/VekSound.h"
#include "platform/sdl/VekSdlPlatform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Records each channel the mixer reports as finished, in the order the reports arrive.
class CountingDelegate : public VekAudioDelegate {
public:
    void channelFinished(VekAudioChannel* channel) override { finished.push_back(channel); }
    std::vector<VekAudioChannel*> finished;
};

class VekAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(TestGL::ensure());
        // The audio code posts its end messages through the shared platform, which pumpEnds then
        // reads back.
        VekPlatform::setShared(TestGL::platform());
        directory = temp.path();
        shortTone = directory + "short.wav";
        longTone = directory + "long.wav";
        // The 0.05 s tone ends within the tests' waits, and the 5 s tone keeps playing for as long
        // as a test runs.
        TestAudio::writeWav(shortTone, 0.05);
        TestAudio::writeWav(longTone, 5.0);
    }
    void TearDown() override {
        VekAudio::destroy();
        VekPlatform::setShared(nullptr);
        // Some tests switch the driver through the environment, so the dummy driver is set back
        // for the next test.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    // Pumps messages for up to `ms`, handing every end to the mixer; returns the ends handled.
    int pumpEnds(int ms, int wanted) {
        VekSdlPlatform* platform = TestGL::platform();
        // ms is converted to microseconds for the monotonic clock.
        int64_t deadline = platform->monotonicMicros() + int64_t(ms) * 1000;
        int handled = 0;
        while (handled < wanted && platform->monotonicMicros() < deadline) {
            // Each round waits up to 20 ms, then drains every queued message. Only end messages
            // the mixer answers with 1 are counted, and the loop stops early once wanted ends are
            // handled.
            platform->waitMessage(platform->monotonicMicros() + 20000);
            VekWindowMessage message;
            while (platform->nextMessage(message))
                if (message.messageClass == VekWindowMessage::AudioEnd &&
                    VekAudio::shared()->handleEndMessage(message.token) == 1)
                    ++handled;
        }
        return handled;
    }

    // Removed with the fixture.
    TempDir temp;
    std::string directory;
    std::string shortTone;
    std::string longTone;
};

TEST(VekAudioChannelTest, VolumeBecomesFixedPoint) {
    struct Case {
        float volume;
        uint32_t fixed;
    } cases[] = {{0.5f, 0x8000}, {1.5f, 0x10000}, {-0.2f, 0},    {1.0f, 0x10000},
                 {0.0f, 0},      {0.25f, 0x4000}, {NAN, 0x10000}};
    for (const Case& c : cases)
        EXPECT_EQ(VekAudioChannel::volumeToFixed(c.volume), c.fixed) << c.volume;
}

TEST_F(VekAudioTest, RequestsOfOnePathShareOneSoundReadOnce) {
    VekSound* first = nullptr;
    VekSound* second = nullptr;
    EXPECT_EQ(VekSound::request(shortTone.c_str(), &first), 0);
    // The first request creates the sound and returns 0. The second finds it, returns 1 and hands
    // out the same object, which now has a count of 2 and was read once.
    EXPECT_EQ(VekSound::request(shortTone.c_str(), &second), 1);
    ASSERT_EQ(first, second);
    EXPECT_EQ(first->retainCount(), 2);
    EXPECT_EQ(first->readCount(), 1u);
    // The name is the file name without its directory.
    EXPECT_EQ(*first->name(), "short.wav");
    EXPECT_EQ(VekSound::request(shortTone.c_str(), &second), -2); // out already holds one

    // Loading the path it came from again changes nothing; another path replaces the data.
    EXPECT_EQ(first->load(shortTone.c_str()), 1);
    EXPECT_EQ(first->readCount(), 1u);
    // Loading a different path returns 0, reads the new file and renames the sound.
    EXPECT_EQ(first->load(longTone.c_str()), 0);
    EXPECT_EQ(*first->name(), "long.wav");
    vekRelease(first);
    // One release for each of the two requests above.
    vekRelease(first);
}

TEST_F(VekAudioTest, MissingOrUnreadableFilesFailCleanly) {
    for (const std::string& path : {directory + "missing.wav", directory, std::string("")}) {
        VekSound* sound = nullptr;
        // A missing file, a directory and an empty path all fail with -3 and leave the out pointer
        // null.
        EXPECT_EQ(VekSound::request(path.c_str(), &sound), -3) << path;
        EXPECT_EQ(sound, nullptr);
    }
    VekSound* stream = nullptr;
    ASSERT_EQ(VekSound::getOrCreate(1, &stream, 0, 7), 0);
    // An empty path returns -2 and sets no name hash.
    EXPECT_EQ(stream->load(""), -2);
    EXPECT_EQ(stream->nameHash(), 0u);
    // A stream only keeps its path: it reads nothing, even from a missing file.
    EXPECT_EQ(stream->load((directory + "later.ogg").c_str()), 1);
    EXPECT_EQ(stream->readCount(), 0u);
    // A null path returns -2, whatever the out pointer holds.
    EXPECT_EQ(VekSound::request(nullptr, &stream), -2);
    vekRelease(stream);
}

// Writes bytes to a file of the test's directory; returns its path.
std::string writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    // A failed open is reported, but the test goes on, so the path is returned either way.
    EXPECT_NE(file, nullptr);
    if (file) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    return path;
}

std::vector<uint8_t> readBytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* file = std::fopen(path.c_str(), "rb");
    // A file that cannot be opened gives an empty vector.
    if (!file)
        return bytes;
    uint8_t buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    std::fclose(file);
    return bytes;
}

TEST_F(VekAudioTest, MusicTheOutputCannotOpenFailsAtLoadInBothModes) {
    const std::vector<uint8_t> tone = readBytes(longTone);
    // The tone must be long enough that the 30-byte cut and the half below are both real
    // truncations.
    ASSERT_GT(tone.size(), 1000u);
    std::vector<uint8_t> noise(tone.size());
    uint32_t seed = 12345;
    for (uint8_t& byte : noise) {
        // A fixed seed makes the noise the same on every run. Each byte takes the top eight bits
        // of the next linear congruential step.
        seed = seed * 1664525u + 1013904223u;
        byte = uint8_t(seed >> 24);
    }
    const std::string noisy = writeBytes(directory + "noise.wav", noise);
    // The header cut inside: the format chunk is incomplete.
    const std::string headless = writeBytes(directory + "header-cut.wav",
                                            std::vector<uint8_t>(tone.begin(), tone.begin() + 30));
    // Cut after a whole header: it opens, and would play shorter.
    const std::string halved =
        writeBytes(directory + "halved.wav",
                   std::vector<uint8_t>(tone.begin(), tone.begin() + ptrdiff_t(tone.size() / 2)));

    ASSERT_EQ(VekAudio::create(), 1);
    struct Case {
        const std::string* path;
        uint8_t flags;
        int32_t result;
    } cases[] = {
        {&noisy, 3, -3}, {&noisy, 7, -3}, {&headless, 3, -3}, {&headless, 7, -3},
        {&halved, 3, 0}, {&halved, 7, 0}, {&longTone, 3, 0},  {&longTone, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.path + " flags " + std::to_string(c.flags));
        VekSound* sound = nullptr;
        // With an output open, both flag values 3 and 7 reject the noise and the cut header at
        // load with -3, while the half file and the whole file load.
        ASSERT_EQ(VekSound::request(c.path->c_str(), &sound, 0, c.flags), c.result);
        if (c.result < 0) {
            EXPECT_EQ(sound, nullptr);
            continue;
        }
        ASSERT_NE(sound, nullptr);
        // The check played nothing: the music channel is free until asked.
        EXPECT_EQ(VekAudio::shared()->channels().size(), 0u);
        VekAudioChannel* channel = sound->play();
        ASSERT_NE(channel, nullptr);
        EXPECT_TRUE(channel->isPlaying());
        // Releasing the sound removes its channel, which lets the next case again find no
        // channels.
        vekRelease(sound);
    }
    // A sound that fails the check keeps nothing of the file.
    VekSound* sound = nullptr;
    ASSERT_EQ(VekSound::getOrCreate(77, &sound, 0, 3), 0);
    EXPECT_EQ(sound->load(noisy.c_str()), -3);
    EXPECT_EQ(sound->size(), 0);
    EXPECT_EQ(sound->data(), nullptr);
    EXPECT_EQ(sound->name(), nullptr);
    // This also sets the pointer back to null, as the request below needs: a non-null out pointer
    // makes request fail with -2.
    vekReleaseAndClear(sound);

    // Without an output nothing can be checked: the bytes load and play nothing.
    VekAudio::destroy();
    ASSERT_EQ(VekSound::request(noisy.c_str(), &sound, 0, 3), 0);
    // Without an output the noise loads with 0, but playing it gives no channel.
    EXPECT_EQ(sound->play(), nullptr);
    vekRelease(sound);
}

TEST_F(VekAudioTest, EffectsPlayTogetherMusicHasOneChannel) {
    ASSERT_EQ(VekAudio::create(), 1);
    // A second create finds the mixer already open and returns 0.
    EXPECT_EQ(VekAudio::create(), 0);
    VekSound* effect = nullptr;
    VekSound* music = nullptr;
    ASSERT_EQ(VekSound::request(longTone.c_str(), &effect, 1, 1), 0);
    ASSERT_EQ(VekSound::request(longTone.c_str(), &music, 2, 3), 0); // not shared with the effect
    ASSERT_NE(effect, music);

    // Each play of an effect gets its own channel, so two plays give two channels at once.
    VekAudioChannel* a = effect->play();
    VekAudioChannel* b = effect->play();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    EXPECT_EQ(effect->channelCount(), 2);

    VekAudioChannel* m1 = music->play(0.5f);
    VekAudioChannel* m2 = music->play();
    // Playing the music again returns the same channel and leaves its volume at 0.5.
    EXPECT_EQ(m1, m2);
    EXPECT_EQ(music->channelCount(), 1);
    EXPECT_FLOAT_EQ(m1->volume(), 0.5f);
    EXPECT_TRUE(m1->isMusic());

    // Pause, resume and a restart keep the channels; a stop is not reported as an end.
    EXPECT_EQ(m1->pause(), 0);
    EXPECT_TRUE(m1->isPaused());
    // Pausing returns 0 the first time and 1 when the channel is already paused. play then resumes
    // it.
    EXPECT_EQ(m1->pause(), 1);
    EXPECT_EQ(m1->play(), 0);
    EXPECT_TRUE(m1->isPlaying());
    EXPECT_EQ(a->restart(), 0);
    EXPECT_TRUE(a->isPlaying());
    // Waiting 150 ms brings no end: the long tone is still playing, and the pause and restart did
    // not count as ends.
    EXPECT_EQ(pumpEnds(150, 1), 0);
    // Two effect channels and one music channel.
    EXPECT_EQ(VekAudio::shared()->channels().size(), 3u);

    // Group state: the sound group stops and leaves; music plays on.
    VekAudio::shared()->setGroupVolume(true, false, 0.25f);
    EXPECT_FLOAT_EQ(a->volume(), 0.25f);
    EXPECT_FLOAT_EQ(m1->volume(), 0.5f);
    // This call stops the effect channels and removes them, while the music keeps playing.
    VekAudio::shared()->setGroupState(0, true, false);
    EXPECT_EQ(effect->channelCount(), 0);
    EXPECT_TRUE(m1->isPlaying());
    music->stop();
    EXPECT_TRUE(VekAudio::shared()->channels().empty());
    vekRelease(effect);
    vekRelease(music);
}

TEST_F(VekAudioTest, StoppingSomeChannelsOfASoundTakesTheOldestFirst) {
    ASSERT_EQ(VekAudio::create(), 1);
    VekSound* effect = nullptr;
    ASSERT_EQ(VekSound::request(longTone.c_str(), &effect), 0);
    VekAudioChannel* oldest = effect->play();
    // The extra hold keeps the oldest channel alive after the mixer drops it, so its state can
    // still be checked.
    oldest->retain();
    effect->play();
    effect->play();
    // Asking to stop one channel stops exactly one, the first one played, and two stay.
    EXPECT_EQ(VekAudio::shared()->stopChannelsOfSound(effect, 1), 1);
    EXPECT_EQ(effect->channelCount(), 2);
    EXPECT_TRUE(oldest->isStopped());
    vekRelease(oldest);
    // A null sound has no channels, so nothing is stopped.
    EXPECT_EQ(VekAudio::shared()->stopChannelsOfSound(nullptr, 0), 0);
    // A destroyed sound takes its channels with it.
    vekRelease(effect);
    EXPECT_TRUE(VekAudio::shared()->channels().empty());
}

TEST_F(VekAudioTest, ANaturalEndRemovesTheChannelAndIsReportedOnce) {
    ASSERT_EQ(VekAudio::create(), 1);
    CountingDelegate delegate;
    VekAudio::shared()->setDelegate(&delegate);
    VekSound* effect = nullptr;
    ASSERT_EQ(VekSound::request(shortTone.c_str(), &effect), 0);
    VekAudioChannel* quiet = effect->play(1.0f, false, false);
    // The third argument decides whether the end is reported: both channels end, but only noisy
    // reaches the delegate.
    VekAudioChannel* noisy = effect->play(1.0f, false, true);
    ASSERT_NE(quiet, nullptr);
    ASSERT_NE(noisy, nullptr);
    noisy->retain(); // to see it after the mixer lets go
    // Both ends are handled within 3 s, and each removes its channel.
    EXPECT_EQ(pumpEnds(3000, 2), 2);
    EXPECT_EQ(delegate.finished, (std::vector<VekAudioChannel*>{noisy}));
    EXPECT_TRUE(VekAudio::shared()->channels().empty());
    // The mixer's reference is gone, so only the test's hold remains.
    EXPECT_EQ(noisy->retainCount(), 1);
    vekRelease(noisy);
    // Late or bogus notifications find nothing.
    EXPECT_EQ(VekAudio::shared()->handleEndMessage(0), -1);
    EXPECT_EQ(VekAudio::shared()->handleEndMessage(987654321), 0);
    // Each end was reported only once, so no message is left to handle.
    EXPECT_EQ(pumpEnds(200, 1), 0);
    vekRelease(effect);
}

TEST_F(VekAudioTest, WithoutAMixerNothingPlaysAndNothingCrashes) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // An unknown driver makes create return -1 and leaves no shared mixer.
    EXPECT_EQ(VekAudio::create(), -1);
    EXPECT_EQ(VekAudio::shared(), nullptr);
    VekSound* effect = nullptr;
    // The sound still loads from disk, but play, stop and volume calls do nothing.
    ASSERT_EQ(VekSound::request(shortTone.c_str(), &effect), 0);
    EXPECT_EQ(effect->play(), nullptr);
    effect->stop();
    effect->setVolumeOf(0.5f);
    EXPECT_EQ(effect->channelCount(), 0);
    auto* channel = new VekAudioChannel(effect); // no output without a mixer
    // A channel built by hand cannot play without a mixer: play returns -1 and the channel counts
    // as stopped.
    EXPECT_EQ(channel->play(), -1);
    EXPECT_TRUE(channel->isStopped());
    // Stopping an already stopped channel returns 1.
    EXPECT_EQ(channel->stop(), 1);
    vekRelease(channel);
    vekRelease(effect);
}

// The bytes the disk driver wrote while a tone played at the given volume.
std::vector<int16_t> heard(const std::string& directory, const std::string& tone, float volume,
                           bool music) {
    // The file name includes the mode and the volume times 100 (effect-100.raw, effect-0.raw, and
    // so on), so no run overwrites another's output.
    std::string output =
        directory + (music ? "music-" : "effect-") + std::to_string(int(volume * 100)) + ".raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    std::vector<int16_t> samples;
    // Each call opens its own mixer on the disk driver and closes it before reading.
    EXPECT_EQ(VekAudio::create(), 1);
    if (!VekAudio::shared())
        return samples;
    VekSound* sound = nullptr;
    // Flags 3 load the tone as music and flags 1 as an effect, as in the tests above.
    EXPECT_EQ(VekSound::request(tone.c_str(), &sound, 0, music ? 3 : 1), 0);
    VekAudioChannel* channel = sound ? sound->play(volume) : nullptr;
    EXPECT_NE(channel, nullptr);
    VekSdlPlatform* platform = TestGL::platform();
    int64_t deadline = platform->monotonicMicros() + 3000000;
    // waitMessage only paces the wait here. The loop ends when the channel stops playing, or after
    // 3 s at most.
    while (channel && channel->isPlaying() && platform->monotonicMicros() < deadline)
        platform->waitMessage(platform->monotonicMicros() + 20000);
    vekRelease(sound);
    VekAudio::destroy(); // closes the device: the file is complete
    // Unsetting the file keeps later mixers from writing into this output.
    unsetenv("SDL_DISKAUDIOFILE");
    FILE* file = std::fopen(output.c_str(), "rb");
    EXPECT_NE(file, nullptr);
    if (!file)
        return samples;
    int16_t buffer[4096];
    size_t got;
    // The file is read as a stream of int16 values.
    while ((got = std::fread(buffer, sizeof(int16_t), 4096, file)) > 0)
        samples.insert(samples.end(), buffer, buffer + got);
    std::fclose(file);
    return samples;
}

int peak(const std::vector<int16_t>& samples) {
    int highest = 0;
    for (int16_t s : samples)
        highest = std::max(highest, std::abs(int(s)));
    return highest;
}

TEST_F(VekAudioTest, TheDiskDriverHearsTheToneAndSilenceAtVolumeZero) {
    // A 0.3 s tone finishes well within heard's 3 s limit.
    TestAudio::writeWav(directory + "tone.wav", 0.3);
    for (bool music : {false, true}) {
        std::vector<int16_t> loud = heard(directory, directory + "tone.wav", 1.0f, music);
        std::vector<int16_t> silent = heard(directory, directory + "tone.wav", 0.0f, music);
        // Both outputs must have data, so a peak of 0 means silence rather than a file that was
        // never written.
        ASSERT_FALSE(loud.empty());
        ASSERT_FALSE(silent.empty());
        // Effects and music both play the tone loudly at full volume and output only zero samples
        // at volume 0.
        EXPECT_GT(peak(loud), 10000) << (music ? "music" : "effect");
        EXPECT_EQ(peak(silent), 0) << (music ? "music" : "effect");
    }
}

} // namespace
