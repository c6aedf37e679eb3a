// The report screen: the reveal of its columns, what it saves and how a save fails, the key that
// saves, the screen built on activation (also without font 0), and each part's line kept whole at
// the launcher's sizes.
#include "DemoTestSupport.h"
#include "FileSizeLimit.h"
#include "ScenePartTestSupport.h"

#include "../render/FontTestSupport.h"

#include "app/VekAppReporter.h"
#include "app/VekFrameSample.h"
#include "app/VekObjectUpdateManager.h"
#include "core/math/VekColor4F.h"
#include "core/object/VekKey.h"
#include "core/text/VekStringU16.h"
#include "demo/show/Report.h"
#include "demo/show/ReportTextLabel.h"
#include "render/VekDrawStyle.h"
#include "render/VekDrawTextStyle.h"
#include "render/VekFont.h"
#include "render/VekSplitStringU16.h"
#include "ui/VekUIView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

using ReportTest = DemoAppTest;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string shownText(const VekUILabel* label) {
    return label->text() ? label->text()->toString(0) : std::string();
}

TEST(ReportTextLabelTest, RevealsFiftyCharactersASecondOfElapsedCountdown) {
    ReportTextLabel label(0, 0);
    label.setFullText("abcdefghij");
    struct Step {
        float remaining;
        int8_t result;
        uint32_t shown;
    };
    const Step steps[] = {
        {86400.0f, 0, 0},                     // nothing elapsed
        {86400.5f, 0, 0},                     // a countdown past its start shows nothing
        {86399.9f, 0, 5},                     // 0.1 s: five characters
        {86399.9f, 0, 5},                     // the same time changes nothing
        {0.0f, 0, 5},                         // a finished countdown changes nothing
        {-1.0f, 0, 5},     {86399.8f, 1, 10}, // 0.2 s: the whole text
        {86000.0f, 1, 10},                    // complete: stays complete
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.remaining);
        EXPECT_EQ(label.revealStep(step.remaining), step.result);
        EXPECT_EQ(label.shown(), step.shown);
        EXPECT_EQ(shownText(&label), std::string("abcdefghij").substr(0, step.shown));
    }
    ReportTextLabel empty(0, 0);
    EXPECT_EQ(empty.revealStep(86000.0f), 1);
}

class ReportScreenTest : public DemoAppTest {
protected:
    Report* showReport() {
        preferences->setReport(1);
        start();
        application->showActivity(DemoActivityId::Report);
        auto* report = dynamic_cast<Report*>(application->activityAt(DemoActivityId::Report));
        EXPECT_NE(report, nullptr);
        return report;
    }
    // One pass of the report's own update manager (its reveal and fades).
    static void advance(Report* report, double dt) {
        if (VekObjectUpdateManager* manager = report->updateManager(false))
            manager->update(report, dt);
    }
};

TEST_F(ReportScreenTest, TheWholeReportIsTheHeaderTheRuleAndThePerformance) {
    Report* report = showReport();
    ASSERT_NE(report, nullptr);
    std::string header;
    std::string performance;
    Application::buildReportText(header, application, true, false, true);
    Application::buildReportText(performance, application, false, true, true);
    EXPECT_EQ(report->reportText(), header + "\n----------------\n\n" + performance + "\n");
    ASSERT_NE(report->column(0), nullptr);
    ASSERT_NE(report->column(1), nullptr);
    EXPECT_EQ(report->column(0)->fullText(), header);
    EXPECT_EQ(report->column(1)->fullText(), performance);
    // Nothing shows until the reveal runs; the hint is there at once, faded out.
    EXPECT_EQ(shownText(report->column(0)), "");
    EXPECT_EQ(shownText(report->hint()), Report::HintText);
    EXPECT_EQ(report->defaultFileName(), Application::ReportFileName);
}

TEST_F(ReportScreenTest, TheLeftColumnThenTheDividerAndTheRightColumnAppear) {
    Report* report = showReport();
    ASSERT_NE(report, nullptr);
    ReportTextLabel* left = report->column(0);
    ReportTextLabel* right = report->column(1);
    ASSERT_TRUE(left && right && report->divider() && report->hint());
    advance(report, 0.0); // the updaters join the manager
    advance(report, 1.0);
    EXPECT_EQ(left->shown(), 50u);
    EXPECT_EQ(shownText(left), left->fullText().substr(0, 50));
    EXPECT_EQ(right->shown(), 0u);
    const VekColor4F* hintColour = report->hint()->textStyle()->getColor(255);
    ASSERT_NE(hintColour, nullptr);
    EXPECT_NEAR(hintColour->alpha(), 1.0f / 3.0f, 0.01f);

    // The rest of the left column, then the divider fades in over 3 s while the right one
    // reveals from its own start.
    advance(report, double(left->fullText().size()) * 0.02);
    EXPECT_EQ(shownText(left), left->fullText());
    EXPECT_EQ(right->shown(), 0u);
    advance(report, 0.0);
    advance(report, 3.0);
    EXPECT_NEAR(report->divider()->backgroundStyle()->getColor(255)->alpha(), 0.25f, 0.001f);
    EXPECT_EQ(right->shown(), 150u);
    EXPECT_NEAR(report->hint()->textStyle()->getColor(255)->alpha(), 1.0f, 0.001f);
    advance(report, double(right->fullText().size()) * 0.02);
    EXPECT_EQ(shownText(right), right->fullText());
    // The reveal is done and leaves the manager.
    advance(report, 0.0);
    EXPECT_EQ(report->updateManager(false)->activeObjects().size(), 0u);
}

TEST_F(ReportScreenTest, WithoutFont0TheLayoutStillSizesTheColumnsAndTheSaveWorks) {
    // The test's data folder has no resource list: no font at all.
    Report* report = showReport();
    ASSERT_NE(report, nullptr);
    ASSERT_EQ(report->column(0)->font(), nullptr);
    report->rootView()->setFrame(VekRect2F(0.0f, 0.0f, 320.0f, 180.0f));
    report->layout();
    const VekUIView* left = report->column(0);
    EXPECT_FLOAT_EQ(left->marginLeft(), 320.0f * 0.04f);
    EXPECT_FLOAT_EQ(left->marginBottom(), 180.0f * 0.07f);
    EXPECT_FLOAT_EQ(left->contentWidth(), 320.0f * 0.42f);
    EXPECT_FLOAT_EQ(report->column(1)->marginRight(), 320.0f * 0.04f);
    EXPECT_FLOAT_EQ(report->hint()->contentHeight(), 180.0f * 0.07f);
    EXPECT_EQ(report->column(0)->textStyle()->getScaleX(), 1.0f);

    testing::internal::CaptureStdout();
    EXPECT_EQ(report->saveToFile(dir.file("report.txt").c_str()), Report::Saved);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(readFile(dir.file("report.txt")), report->reportText());
}

TEST_F(ReportScreenTest, SavesReplaceTheFileWholeOrLeaveItAsItWas) {
    Report* report = showReport();
    ASSERT_NE(report, nullptr);
    const std::string target = dir.file("report.txt");

    testing::internal::CaptureStdout();
    EXPECT_EQ(report->saveToFile(target.c_str()), Report::Saved);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Report saved to " + target + "\n");
    EXPECT_EQ(readFile(target), report->reportText());

    struct Case {
        const char* name;
        std::string path;
        int8_t status;
    };
    const Case cases[] = {
        {"empty path", "", Report::NoPath},
        {"no such folder", dir.file("missing/report.txt"), Report::CannotCreate},
        {"a write cut short", target, Report::WriteFailed},
    };
    const std::string old = "an older report\n";
    // Room for the messages, not for the report.
    constexpr rlim_t Room = 256;
    ASSERT_GT(report->reportText().size(), size_t(Room));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("report.txt", old);
        testing::internal::CaptureStderr();
        int8_t status;
        {
            FileSizeLimit limit(Room);
            ASSERT_TRUE(limit.active());
            status = report->saveToFile(c.path.c_str());
        }
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(readFile(target), old);
        if (!c.path.empty()) {
            EXPECT_NE(errors.find(c.path), std::string::npos) << errors;
        }
    }
    EXPECT_EQ(report->saveToFile(nullptr), Report::NoPath);
    // No temporary file is left beside the report.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        files += entry.path().filename().string().rfind("report.txt", 0) == 0 ? 1 : 0;
    EXPECT_EQ(files, 1u);
}

TEST_F(ReportScreenTest, TheKeySSavesUnderTheDefaultNameInTheUsersDataFolder) {
    platform.userDataPath = dir.file("share/");
    std::filesystem::create_directories(platform.userDataPath);
    Report* report = showReport();
    ASSERT_NE(report, nullptr);
    const std::string target = platform.userDataPath + Application::ReportFileName;
    VekKey key;
    key.set(VekKeyCode::Escape, 0, 0, 0);
    EXPECT_EQ(report->keyUp(key), 0);
    EXPECT_FALSE(std::filesystem::exists(target));

    // A cancelled requester writes nothing.
    platform.fileRequesterCancels = true;
    key.set(VekKeyCode::LetterS, 0, 's', 0);
    EXPECT_EQ(report->keyUp(key), 1);
    EXPECT_FALSE(std::filesystem::exists(target));

    platform.fileRequesterCancels = false;
    testing::internal::CaptureStdout();
    EXPECT_EQ(report->keyUp(key), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Report saved to " + target + "\n");
    EXPECT_EQ(readFile(target), report->reportText());
    ASSERT_FALSE(platform.fileRequests.empty());
    EXPECT_EQ(platform.fileRequests.back().title, "Select the report file path");
    EXPECT_TRUE(platform.fileRequests.back().saveMode);
}

// The report on the real offscreen GL context, its font (resource 0) of wide glyph cells.
class ReportFitTest : public ScenePartTest {
protected:
    // Every glyph 10 units wide on a height of 16: wider than most fonts, so the longest part line
    // is too wide for its column at the height's scale at every size.
    void writeWideFont() {
        std::vector<FontTest::Glyph> cells;
        for (uint32_t code = 32; code < 127; ++code) {
            const int column = int(code - 32) % 12, row = int(code - 32) / 12;
            cells.push_back({code, column * 10, row * 16, column * 10 + 10, row * 16 + 14});
        }
        std::filesystem::create_directories(dir.file("data/fonts"));
        const std::string font = std::to_string(Application::FontId);
        dir.write("data/fonts/r" + font + ".vft",
                  FontTest::document(cells, 16, 12, "atlas" + font));
        dir.write("data/fonts/atlas" + font + ".tga", FontTest::alphaAtlas(128, 128, cells));
    }
    // Every part measured at 999.9 fps: the widest numbers the frame timer can give.
    void measureEveryPart() {
        VekAppReporter* reporter = application->reporter();
        ASSERT_NE(reporter, nullptr);
        for (int32_t id = DemoActivityId::FirstPart; id < DemoActivityId::Report; ++id) {
            reporter->start(VekAppReporter::MeasureSamples, true);
            reporter->stop(VekAppReporter::MeasureSamples, false);
            VekFrameSample* sample = reporter->currentSample();
            ASSERT_NE(sample, nullptr);
            sample->key = uint32_t(id);
            sample->frames = 9999;
            sample->seconds = 10.0;
            reporter->commitSample();
        }
    }
};

TEST_F(ReportFitTest, EachPartsLineStaysWholeInItsColumnAtTheLaunchersSizes) {
    writeWideFont();
    preferences->setReport(1);
    start();
    measureEveryPart();
    application->showActivity(DemoActivityId::Report);
    auto* report = dynamic_cast<Report*>(application->activityAt(DemoActivityId::Report));
    ASSERT_NE(report, nullptr);
    ReportTextLabel* right = report->column(1);
    ASSERT_TRUE(right && right->font());
    ASSERT_NE(right->fullText().find("part 14 (end scroller): 999.9 fps\n"), std::string::npos);
    // The whole text revealed, by the report's own frames.
    for (int i = 0; i < 4; ++i)
        report->frame(1000.0);
    ASSERT_EQ(shownText(right), right->fullText());
    const VekSplitStringU16 lines(right->fullText().c_str(), 0);

    // The launcher's smallest window, the show's own size, the largest screen it may list, and a
    // screen of another shape.
    const struct {
        int width, height;
    } sizes[] = {{320, 180}, {1920, 1080}, {3840, 2160}, {1280, 1024}};
    int previousWidth = Width, previousHeight = Height;
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        useDisplay(size.width, size.height);
        application->displayResized(float(previousWidth), float(previousHeight), 1.0f, size.width,
                                    size.height, 1.0);
        previousWidth = size.width;
        previousHeight = size.height;
        report->frame(0.0);
        const VekDrawTextStyle* style = right->textStyle();
        const float columnWidth = right->contentWidth();
        ASSERT_GT(columnWidth, 0.0f);
        // Each line shows whole, one to a line of the text, filling the column's width: the
        // text is no smaller than it needs to be, nor taller than the height allows.
        const float widest = right->font()->widestLineWidth(&lines, style, false, 0);
        EXPECT_LE(widest, columnWidth * 1.0001f);
        EXPECT_GE(widest, columnWidth * 0.999f);
        EXPECT_LT(style->getScaleY(),
                  report->rootView()->frame()->height() * 0.046f / right->font()->getHeight());
        ASSERT_NE(right->text(), nullptr);
        EXPECT_EQ(right->text()->partCount(), lines.partCount());
        // Both columns keep one size.
        EXPECT_EQ(report->column(0)->textStyle()->getScaleY(), style->getScaleY());
    }
}

} // namespace
