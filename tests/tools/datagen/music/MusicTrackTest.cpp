// The generated music as the show plays it: the track in the build's data folder, decoded once,
// and heard through the engine's sounds from memory and streamed.
#include "DataGenerator.h"
#include "music/MusicGenerator.h"

#include "DataSetTestSupport.h"
#include "TempDir.h"
#include "TestGL.h"

#include "app/VekAudio.h"
#include "app/VekAudioChannel.h"
#include "app/VekSound.h"
#include "demo/show/DemoTimeLine.h"
#include "platform/sdl/VekSdlPlatform.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string trackPath() {
    return DataSetTest::dataFolder() + MusicGenerator::Folder + "/" + MusicGenerator::FileName;
}

// The whole track decoded, planar.
struct Track {
    bool decoded = false;
    long rate = 0;
    int channels = 0;
    long serial = 0;
    std::vector<float> left, right;

    double seconds() const { return double(left.size()) / double(rate); }
    size_t frameAt(double seconds) const {
        return std::min(left.size(), size_t(std::max(0.0, seconds) * double(rate) + 0.5));
    }
};

class MusicTrackTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        track_ = new Track;
        OggVorbis_File file;
        if (ov_fopen(trackPath().c_str(), &file) != 0)
            return;
        const vorbis_info* info = ov_info(&file, -1);
        track_->rate = info->rate;
        track_->channels = info->channels;
        track_->serial = ov_serialnumber(&file, -1);
        float** pcm = nullptr;
        int section = 0;
        long got;
        while ((got = ov_read_float(&file, &pcm, 4096, &section)) > 0) {
            track_->left.insert(track_->left.end(), pcm[0], pcm[0] + got);
            track_->right.insert(track_->right.end(), pcm[track_->channels > 1 ? 1 : 0],
                                 pcm[track_->channels > 1 ? 1 : 0] + got);
        }
        track_->decoded = got == 0;
        ov_clear(&file);
    }
    static void TearDownTestSuite() {
        delete track_;
        track_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(track_->decoded) << trackPath(); }

    // Mean square of the sample-to-sample change (what a hit adds most of) over [from, to).
    static double edgeEnergy(size_t from, size_t to) {
        double sum = 0.0;
        for (size_t i = std::max<size_t>(from, 1); i < to; ++i) {
            const double mid = 0.5 * (track_->left[i] + track_->right[i]);
            const double before = 0.5 * (track_->left[i - 1] + track_->right[i - 1]);
            sum += (mid - before) * (mid - before);
        }
        return to > from ? sum / double(to - from) : 0.0;
    }
    static double rms(size_t from, size_t to) {
        double sum = 0.0;
        for (size_t i = from; i < to; ++i)
            sum += 0.5 * (double(track_->left[i]) * track_->left[i] +
                          double(track_->right[i]) * track_->right[i]);
        return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
    }

    static Track* track_;
};

Track* MusicTrackTest::track_ = nullptr;

TEST_F(MusicTrackTest, IsAFourMinuteStereoVorbisStreamWithinItsBudget) {
    EXPECT_EQ(track_->rate, MusicGenerator::SampleRate);
    EXPECT_EQ(track_->channels, 2);
    EXPECT_EQ(track_->serial, MusicGenerator::OggSerial);
    // The end scroller starts at 187 s and the track plays once from 0.
    EXPECT_GE(track_->seconds(), 200.0);
    EXPECT_LE(track_->seconds(), 250.0);
    EXPECT_LE(std::filesystem::file_size(trackPath()), uintmax_t(6) << 20);
    const std::string manifest =
        TempDir::readPath(DataSetTest::dataFolder() + DataGenerator::ManifestName);
    EXPECT_NE(
        manifest.find(std::string(MusicGenerator::Folder) + "/" + MusicGenerator::FileName + "\n"),
        std::string::npos);
}

TEST_F(MusicTrackTest, NeverClips) {
    float peak = 0.0f;
    for (size_t i = 0; i < track_->left.size(); ++i)
        peak = std::max({peak, std::fabs(track_->left[i]), std::fabs(track_->right[i])});
    EXPECT_LT(peak, 0.99f);
    // Loud enough to be music, not a whisper.
    EXPECT_GT(peak, 0.5f);
}

TEST_F(MusicTrackTest, EveryPartIsAudibleThroughoutAndOpensOnAnAccent) {
    const std::span<const DemoTimeLineEvent> parts = DemoTimeLine::events();
    for (size_t p = 0; p < parts.size(); ++p) {
        const double start = parts[p].time;
        // The end scroller runs on past its last bar; its music rings out over the last seconds.
        const double end = p + 1 < parts.size() ? parts[p + 1].time : track_->seconds() - 4.0;
        SCOPED_TRACE("part starting at " + std::to_string(start) + " s");
        ASSERT_LT(start + 1.0, end);

        // Not silent: every half second of the part has sound in it.
        double quietest = 1.0;
        for (double t = start; t + 0.5 <= end; t += 0.5)
            quietest = std::min(quietest, rms(track_->frameAt(t), track_->frameAt(t + 0.5)));
        EXPECT_GT(quietest, 0.01);

        // An onset within 30 ms of the start: far more edge in the 10 ms after a moment than in
        // the 50 ms before it.
        bool onset = false;
        for (double t = start - 0.03; t <= start + 0.03 && !onset; t += 0.001) {
            const size_t at = track_->frameAt(t);
            const double after = edgeEnergy(at, track_->frameAt(t + 0.01));
            const double before = edgeEnergy(track_->frameAt(t - 0.05), at);
            onset = after > 1e-5 && after > 8.0 * before;
        }
        EXPECT_TRUE(onset);
    }
}

// What the disk audio driver wrote while a sound played for a moment from its start.
std::vector<int16_t> heard(const std::string& path, uint8_t flags, const std::string& capture) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
    std::vector<int16_t> samples;
    EXPECT_EQ(VekAudio::create(), 1);
    VekSound* sound = nullptr;
    EXPECT_EQ(VekSound::request(path.c_str(), &sound, 0, flags), 0);
    if (sound) {
        EXPECT_EQ(sound->isStream(), (flags & VekSoundFlags::Stream) != 0);
        EXPECT_NE(sound->play(1.0f), nullptr);
        VekSdlPlatform* platform = TestGL::platform();
        const int64_t until = platform->monotonicMicros() + 600000;
        while (platform->monotonicMicros() < until)
            platform->waitMessage(std::min(until, platform->monotonicMicros() + 20000));
        sound->stop();
        vekRelease(sound);
    }
    VekAudio::destroy(); // closes the device: the capture is complete
    unsetenv("SDL_DISKAUDIOFILE");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    FILE* file = std::fopen(capture.c_str(), "rb");
    EXPECT_NE(file, nullptr);
    if (!file)
        return samples;
    int16_t buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, sizeof(int16_t), 4096, file)) > 0)
        samples.insert(samples.end(), buffer, buffer + got);
    std::fclose(file);
    return samples;
}

TEST_F(MusicTrackTest, PlaysAudiblyFromMemoryAndStreamed) {
    ASSERT_TRUE(TestGL::ensure());
    VekPlatform::setShared(TestGL::platform());
    TempDir dir;
    for (uint8_t flags : {uint8_t(3), uint8_t(7)}) {
        const std::vector<int16_t> samples =
            heard(trackPath(), flags, dir.file("heard-" + std::to_string(flags) + ".raw"));
        int peak = 0;
        for (int16_t s : samples)
            peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 8000) << "flags " << int(flags);
    }
    VekPlatform::setShared(nullptr);
}

// The file in the build tree was written with as many threads as the machine has: fewer must
// give the same bytes.
TEST_F(MusicTrackTest, IsTheSameWrittenOnFewerThreads) {
    const std::span<const DataGenModule> all = DataGenerator::allModules();
    const auto music = std::find_if(all.begin(), all.end(), [](const DataGenModule& module) {
        return std::string(module.folder) == MusicGenerator::Folder;
    });
    ASSERT_NE(music, all.end());
    TempDir dir;
    const unsigned threads = std::thread::hardware_concurrency() > 2 ? 2 : 1;
    DataGenerator generator(dir.file("data"), threads, std::span(&*music, 1));
    ASSERT_EQ(generator.run(), 0) << generator.failure();
    EXPECT_TRUE(
        TempDir::readPath(trackPath()) ==
        dir.read(std::string("data/") + MusicGenerator::Folder + "/" + MusicGenerator::FileName));
}

} // namespace
