// The report's text: the header with the build's date, each part's frame rate in show order and
// the average; and the help, which shows the same date.
#include "DemoTestSupport.h"

#include "app/VekAppReporter.h"
#include "app/VekFrameSample.h"
#include "demo/show/BuildInfo.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

using ReportTextTest = DemoAppTest;

// Commits a sample as the part switching does: frames over seconds under the part's id.
void addSample(VekAppReporter* reporter, uint32_t id, uint32_t frames, double seconds) {
    // The start and stop pair leaves a current sample whose frames and seconds are then set by
    // hand instead of measured, so each call commits exactly the numbers it is given.
    reporter->start(VekAppReporter::MeasureSamples, true);
    reporter->stop(VekAppReporter::MeasureSamples, false);
    VekFrameSample* sample = reporter->currentSample();
    // In a void helper a failed ASSERT_NE returns only from this helper, so the calling test goes
    // on and reports the failure afterwards.
    ASSERT_NE(sample, nullptr);
    sample->key = id;
    sample->frames = frames;
    sample->seconds = seconds;
    reporter->commitSample();
}

TEST_F(ReportTextTest, PerformanceListsEveryPartInShowOrderWithTheAverageOfThoseMeasured) {
    preferences->setReport(1);
    start();
    ASSERT_NE(application->reporter(), nullptr);
    std::string text;
    // Nothing measured (the show was left during the preload): no average line.
    Application::buildReportText(text, application, false, true, true);
    // The last argument true puts a " \n" separator line under the heading; every part is listed,
    // as none, even with no samples.
    EXPECT_EQ(text, "performance:\n \n"
                    "part 1 (men in hoods): none\npart 2 (title): none\n"
                    "part 3 (technicolor): none\npart 4 (live sketch): none\n"
                    "part 5 (garden): none\npart 6 (credits): none\n"
                    "part 7 (scary house): none\npart 8 (face): none\npart 9 (arrows): none\n"
                    "part 10 (tunnel): none\npart 11 (train): none\npart 12 (slogans): none\n"
                    "part 13 (greetings): none\npart 14 (end scroller): none\n");

    // The ids are the parts' keys, not their show numbers: key 9 lands on part 1, 12 on part 13
    // and 5 on part 2.
    addSample(application->reporter(), 9, 60, 2.0);  // part 1
    addSample(application->reporter(), 12, 30, 0.5); // part 13
    // A committed sample of zero frames over zero seconds prints 0.0 fps rather than none, and it
    // still counts toward the average.
    addSample(application->reporter(), 5, 0, 0.0);   // part 2: shown, never measured
    Application::buildReportText(text, application, false, true, true);
    // The average is total frames over total seconds, not the mean of the rates: (60 + 30 + 0) /
    // (2.0 + 0.5 + 0.0) = 90 / 2.5 = 36.0, whereas the mean of 30, 60 and 0 would be 30.0.
    EXPECT_EQ(text, "performance:\n \n"
                    "part 1 (men in hoods): 30.0 fps\npart 2 (title): 0.0 fps\n"
                    "part 3 (technicolor): none\npart 4 (live sketch): none\n"
                    "part 5 (garden): none\npart 6 (credits): none\n"
                    "part 7 (scary house): none\npart 8 (face): none\npart 9 (arrows): none\n"
                    "part 10 (tunnel): none\npart 11 (train): none\npart 12 (slogans): none\n"
                    "part 13 (greetings): 60.0 fps\npart 14 (end scroller): none\n"
                    " \naverage: 36.0 fps\n");
}

TEST_F(ReportTextTest, TheHeaderNamesTheBuildTheDisplayAndTheSound) {
    preferences->setSound(2);
    start();
    std::string text;
    Application::buildReportText(text, application, true, false, false);
    const std::string first = text.substr(0, text.find('\n'));
    EXPECT_EQ(first, std::string("Flutterine 1.3.0 (") + BuildInfo::date() + ")");
    EXPECT_NE(text.find("\nVekora Engine 4.7.0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nwindow size: 320 x 180\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nsound: streamed from file\n"), std::string::npos) << text;
    // With the separator argument false, no blank " \n" lines are written, so two of them never
    // appear in a row.
    EXPECT_EQ(text.find(" \n \n"), std::string::npos);
    EXPECT_EQ(text.find("performance"), std::string::npos);

    // With separators the blocks are apart; both parts make the whole report.
    std::string whole;
    // The text is rebuilt on each call: the old contents of whole are replaced, not appended to,
    // which the empty result below relies on.
    Application::buildReportText(whole, application, true, true, true);
    EXPECT_NE(whole.find("\nsound: streamed from file\n \nperformance:\n \n"), std::string::npos)
        << whole;
    // With neither the header nor the performance asked for, the text comes out empty, separators
    // or not.
    Application::buildReportText(whole, application, false, false, true);
    EXPECT_EQ(whole, "");
}

TEST_F(ReportTextTest, TheHelpShowsTheBuildDateAndTheLanguageLine) {
    const std::string date = BuildInfo::date();
    EXPECT_TRUE(std::regex_match(date, std::regex("[A-Z][a-z]{2} [ 1-3][0-9] [0-9]{4}"))) << date;
    testing::internal::CaptureStdout();
    AppPreferences::printHelp();
    const std::string help = testing::internal::GetCapturedStdout();
    // The help's first line carries the same build date as the report header, with "ver." before
    // the number.
    EXPECT_EQ(help.substr(0, help.find('\n')), "Flutterine ver. 1.3.0 (" + date + ")");
    EXPECT_NE(help.find("\n-language <language_symbol> - set text language (e.g.: en, de)\n"),
              std::string::npos);
    EXPECT_NE(help.find("example.org"), std::string::npos);
}

} // namespace
