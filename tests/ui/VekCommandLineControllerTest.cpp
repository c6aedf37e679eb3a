// The command-line controller: command lookup, answers, and outputs or handlers that go away.
#include "ui/VekCommandLineController.h"
#include "core/text/VekCharCodec.h"
#include "ui/VekCommandLine.h"
#include "ui/VekCommandLineOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stands in for the console view: records what is printed.
class RecordingOutput : public VekObject, public VekCommandLineOutput {
public:
    // Keeps each printed text and its flags in call order, so a test can compare the whole list of
    // answers and read the flags of the last print.
    void print(const char* text, uint32_t entityFlags) override {
        lines.push_back(text);
        flags.push_back(entityFlags);
    }
    std::vector<std::string> lines;
    std::vector<uint32_t> flags;
};

// Gives the base controller a command table; each handler gets the parsed line and returns the
// answer that the controller prints.
class TestController : public VekCommandLineController {
public:
    const VekCommandLineCommand* commandTable() const override { return Table; }

    std::string help(VekCommandLine*) { return "Commands: HELP, COUNT, SILENT, QUIT"; }
    // Uses the parser's template on the line it is handed.
    std::string count(VekCommandLine* line) {
        // TO is a required numeric keyword: "count to 10" passes and word 2 as typed is "10",
        // while "count to ten" and a bare "count" fail with the error "TO".
        line->readTemplate("TO/A/K/N");
        std::string error;
        return line->validate(&error) == 0 ? "Counting to " + *line->word(2, 0)
                                           : "Bad argument: " + error;
    }
    std::string silent(VekCommandLine*) {
        ++silentRuns;
        // An empty answer, which the controller leaves unprinted.
        return "";
    }
    // The owner lets go of the console's controller from inside its own command.
    std::string quit(VekCommandLine*) {
        // Drops the test's only reference while run is still inside the controller; the returned
        // answer is still expected at the output.
        vekRelease(this);
        return "Bye \\u00e9";
    }

    int silentRuns = 0;

private:
    static const VekCommandLineCommand Table[];
};

// Names are upper-case and lookup matches the first word in any case; the null pair ends the
// table.
const VekCommandLineCommand TestController::Table[] = {
    {"HELP", static_cast<VekCommandLineHandler>(&TestController::help)},
    {"COUNT", static_cast<VekCommandLineHandler>(&TestController::count)},
    {"SILENT", static_cast<VekCommandLineHandler>(&TestController::silent)},
    {"QUIT", static_cast<VekCommandLineHandler>(&TestController::quit)},
    {nullptr, nullptr},
};

// The result is 0 when the controller took the line, and -1 when it had no table or no line.
int32_t run(VekCommandLineController* controller, const char* text) {
    const std::string line = text;
    return controller->run(nullptr, &line);
}

// Each test gets a new controller and a new output with one reference each, released in TearDown;
// a test that drops or replaces one must update the member to match.
class VekCommandLineControllerTest : public ::testing::Test {
protected:
    void SetUp() override { controller->setOutput(output); }
    void TearDown() override {
        vekRelease(controller);
        vekRelease(output);
    }

    TestController* controller = new TestController;
    RecordingOutput* output = new RecordingOutput;
};

TEST_F(VekCommandLineControllerTest, CommandWordsMatchInAnyCaseAndAnswersArePrinted) {
    struct Case {
        const char* line;
        const char* answer;
    };
    const Case cases[] = {
        {"help", "Commands: HELP, COUNT, SILENT, QUIT"},
        {"  HeLp  extra words", "Commands: HELP, COUNT, SILENT, QUIT"},
        {"count to 10", "Counting to 10"},
        {"Count to ten", "Bad argument: TO"},
        {"count", "Bad argument: TO"},
        {"foo bar", "Unknown command: foo"},
        {"hel", "Unknown command: hel"},
        {"help\t", "Unknown command: help\t"},
        {"", " "},
        {"     ", " "},
    };
    for (const Case& c : cases) {
        output->lines.clear();
        // Unknown words and bad arguments still return 0; words split at spaces only, so "help\t"
        // is unknown, and a line without words prints a single space.
        EXPECT_EQ(run(controller, c.line), 0) << c.line;
        EXPECT_EQ(output->lines, std::vector<std::string>{c.answer}) << c.line;
    }
    // Answers may carry "\u" escapes for the console to decode.
    EXPECT_EQ(output->flags.back(), uint32_t(EscapeUnicode));
}

TEST_F(VekCommandLineControllerTest, AnEmptyAnswerPrintsNothing) {
    EXPECT_EQ(run(controller, "silent"), 0);
    EXPECT_EQ(controller->silentRuns, 1);
    EXPECT_TRUE(output->lines.empty());
}

TEST_F(VekCommandLineControllerTest, WithoutATableOrALineNothingRuns) {
    auto* base = new VekCommandLineController;
    base->setOutput(output);
    // Without a table nothing is looked up or printed, whatever the line.
    EXPECT_EQ(run(base, "help"), -1);
    EXPECT_EQ(run(base, ""), -1);
    EXPECT_EQ(controller->run(nullptr, nullptr), -1);
    EXPECT_TRUE(output->lines.empty());
    vekRelease(base);

    // The base's text for a line without words.
    VekCommandLine empty;
    std::string text;
    // With no words there is nothing to name, so the text lacks the ": word" part seen in "Unknown
    // command: foo".
    controller->unknownCommandText(text, &empty);
    EXPECT_EQ(text, "Unknown command");
}

TEST_F(VekCommandLineControllerTest, CommandsRunWithoutAnOutput) {
    vekReleaseAndClear(output);
    EXPECT_EQ(run(controller, "silent"), 0);
    EXPECT_EQ(run(controller, "help"), 0);
    EXPECT_EQ(controller->silentRuns, 1);

    // A cleared output prints nothing either.
    output = new RecordingOutput;
    controller->setOutput(output);
    // A null output detaches the earlier one, so the new recorder stays empty.
    controller->setOutput(nullptr);
    EXPECT_EQ(run(controller, "help"), 0);
    EXPECT_TRUE(output->lines.empty());
}

TEST_F(VekCommandLineControllerTest, AHandlerMayReleaseItsController) {
    // The test's reference is the only one: QUIT drops it while the run is still going.
    TestController* doomed = controller;
    // Cleared so TearDown does not release the controller a second time.
    controller = nullptr;
    EXPECT_EQ(run(doomed, "quit"), 0);
    EXPECT_EQ(output->lines, std::vector<std::string>{"Bye \\u00e9"});
}

} // namespace
