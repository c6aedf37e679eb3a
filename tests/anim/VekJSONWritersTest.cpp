// The animation documents' writers over a file that is already there.
#include "FileSizeLimit.h"
#include "TempDir.h"

#include "anim/VekBezier3F.h"
#include "anim/VekBezierPoint.h"
#include "anim/VekFrameAnim.h"
#include "anim/VekFrameAnimKeyFloat.h"
#include "anim/VekTimeLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Each document must fail while a 16-byte size limit is in force, leave the old file's text as it
// was with no other file beside it, and then save normally once the limit's block has ended.
TEST(VekJSONWritersTest, FailedSavesKeepTheOldFileAndReportTheirOwnCode) {
    // Each document gets two entries (two keys, two time points, two copies of one path point), so
    // its writer has content to put out.
    VekFrameAnim anim(2);
    const float values[3] = {0.0f, 1.0f, 2.0f};
    anim.setKeyAt(0, new VekFrameAnimKeyFloat(values, 3, 0.5f));
    anim.setKeyAt(1, new VekFrameAnimKeyFloat(values, 3, 0.25f));
    VekTimeLine line;
    line.insertPoint(1, nullptr, 0, 0.5);
    line.insertPoint(2, nullptr, 0, 1.0);
    VekBezier3F path(2);
    VekBezierPoint point;
    point.point.set(1, 2, 3);
    path.addPoint(&point);
    path.addPoint(&point);

    struct Case {
        const char* name;
        std::function<int32_t(const char*)> save;
        // The status this document's saveFile returns when the write fails: the bezier path
        // reports -3 and the other two report -4, so each is checked against its own code.
        int32_t writeFailed;
    };
    const Case cases[] = {
        {"frame anim", [&](const char* p) { return anim.saveFile(p, true); }, -4},
        {"time line", [&](const char* p) { return line.saveFile(p, true); }, -4},
        {"bezier path", [&](const char* p) { return path.saveFile(p, true); }, -3},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string file = dir.write("doc", "old contents");
        // Declared outside the block so the result outlives the size limit, which ends with the
        // block before any check runs.
        int32_t status = 0;
        {
            FileSizeLimit limit(16);
            // Without an active limit the save would succeed and the failure checks below would
            // test nothing.
            ASSERT_TRUE(limit.active());
            status = c.save(file.c_str());
        }
        EXPECT_EQ(status, c.writeFailed) << c.name;
        EXPECT_EQ(dir.read("doc"), "old contents") << c.name;
        // Nothing left beside it.
        EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"doc"}) << c.name;

        // With the limit gone, the same call must overwrite the old file with text containing the
        // "vek_info" key.
        EXPECT_EQ(c.save(file.c_str()), 0) << c.name;
        EXPECT_NE(dir.read("doc").find("vek_info"), std::string::npos) << c.name;
    }
}

} // namespace
