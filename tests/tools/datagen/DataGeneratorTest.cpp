// The generator's frame: modules write into a fresh folder that replaces the data folder only
// when everything was written; seeds per module; work split across threads.
#include "DataGenerator.h"
#include "DataGenRandom.h"
#include "DataGenWorkers.h"
#include "output/DataGenOutput.h"

#include "FileSizeLimit.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Two small files of numbers from the module's own generator.
bool writeNumbers(DataGenOutput& out) {
    // Eight numbers per file drawn from out.random(), so the file contents show which seed each
    // module got.
    for (const char* name : {"a.txt", "b.txt"}) {
        std::string text;
        for (int i = 0; i < 8; ++i)
            text += std::to_string(out.random().next()) + "\n";
        if (!out.writeFile(name, text.data(), text.size()))
            return false;
    }
    return true;
}

// Writes one file first, then reports a failure through out.fail, whose result becomes the
// module's result.
bool writeThenFail(DataGenOutput& out) {
    const char byte = 'x';
    out.writeFile("fine.txt", &byte, 1);
    return out.fail("broken.txt", "no pixels");
}

// 64 KiB, past the 16 KiB file size limit of the second failure case.
bool writeLarge(DataGenOutput& out) {
    const std::string block(64 * 1024, 'x');
    return out.writeFile("large.bin", block.data(), block.size());
}

// The second module writes into a nested output folder, beta/deeper.
const DataGenModule Numbers[] = {{"alpha", "alpha", writeNumbers},
                                 {"beta", "beta/deeper", writeNumbers}};

class DataGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = dir.file("data");
        std::filesystem::create_directories(data);
        // old.txt marks the earlier data folder, so the tests can tell whether it was replaced or
        // kept.
        dir.write("data/old.txt", "from an earlier build");
    }
    TempDir dir;
    std::string data;
};

TEST_F(DataGeneratorTest, ReplacesTheDataFolderWholeAndListsWhatItWrote) {
    DataGenerator generator(data, 1, Numbers);
    ASSERT_EQ(generator.run(), 0) << generator.failure();
    EXPECT_TRUE(generator.failure().empty());
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"data"}));
    EXPECT_EQ(filesIn(data), (std::vector<std::string>{".generated", "alpha", "beta"}));
    EXPECT_EQ(dir.read("data/.generated"),
              "alpha/a.txt\nalpha/b.txt\nbeta/deeper/a.txt\nbeta/deeper/b.txt\n");

    // Each module draws from its own seed: the same on every run and thread count, and not
    // the same as another module's.
    const std::string alpha = dir.read("data/alpha/a.txt");
    EXPECT_NE(alpha, dir.read("data/beta/deeper/a.txt"));
    EXPECT_NE(alpha, dir.read("data/alpha/b.txt"));
    // A trailing slash on the folder and four threads instead of one must give the same files.
    DataGenerator again(data + "/", 4, Numbers);
    ASSERT_EQ(again.run(), 0) << again.failure();
    EXPECT_EQ(dir.read("data/alpha/a.txt"), alpha);
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"data"}));
}

TEST_F(DataGeneratorTest, AFailureNamesTheFileAndLeavesTheDataFolderAsItWas) {
    const DataGenModule failing[] = {{"alpha", "alpha", writeNumbers},
                                     {"broken", "broken", writeThenFail}};
    const DataGenModule large[] = {{"large", "large", writeLarge}};
    struct Case {
        std::span<const DataGenModule> modules;
        std::string failure;
        size_t sizeLimit;
    };
    // A sizeLimit of 0 means no limit. The second case relies on the write itself failing with
    // File too large.
    const Case cases[] = {
        {failing, data + "/broken/broken.txt: no pixels", 0},
        {large, data + "/large/large.bin: File too large", 16 * 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure);
        int32_t result;
        {
            // RLIM_INFINITY keeps the first case unlimited. The limit is lifted when the block
            // ends, before the folder checks.
            FileSizeLimit limit(c.sizeLimit ? c.sizeLimit : RLIM_INFINITY);
            ASSERT_TRUE(limit.active());
            DataGenerator generator(data, 2, c.modules);
            result = generator.run();
            EXPECT_EQ(generator.failure(), c.failure);
        }
        EXPECT_EQ(result, -1);
        // After a failure nothing but data is left in the test folder, and data still holds only
        // old.txt.
        EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"data"}));
        EXPECT_EQ(filesIn(data), (std::vector<std::string>{"old.txt"}));
    }
}

TEST(DataGenWorkersTest, RunsEveryIndexOnceWhateverTheThreadCount) {
    for (unsigned threads : {0u, 1u, 3u, 8u}) {
        for (size_t count : {size_t(0), size_t(1), size_t(5), size_t(200)}) {
            // The counters are atomic because workers may increment them concurrently. Zero
            // indices and zero threads are covered too.
            std::vector<std::atomic<int>> runs(count);
            DataGenWorkers(threads).forEach(count, [&](size_t i) { ++runs[i]; });
            for (size_t i = 0; i < count; ++i)
                EXPECT_EQ(runs[i].load(), 1) << threads << " threads, index " << i;
        }
    }
}

TEST(DataGenRandomTest, StaysInItsRangesAndRepeatsBySeed) {
    DataGenRandom first(42, 7), second(42, 7), otherStream(42, 8);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const uint32_t value = first.next();
        EXPECT_EQ(value, second.next());
        // A different stream number on the same seed must differ at least once in 1000 draws.
        differs |= value != otherStream.next();
        const float unit = first.uniform();
        EXPECT_GE(unit, 0.0f);
        EXPECT_LT(unit, 1.0f);
        const int32_t below = first.below(6);
        EXPECT_GE(below, 0);
        EXPECT_LT(below, 6);
        // second makes the same calls as first so that their next() values stay in step.
        second.uniform();
        second.below(6);
    }
    EXPECT_TRUE(differs);
    // Edge cases: below(0) gives 0, and range with a lower bound above the upper one gives the
    // lower bound.
    EXPECT_EQ(first.below(0), 0);
    EXPECT_EQ(first.range(2.0f, 1.0f), 2.0f);
}

} // namespace
