// The real program under SDL's offscreen driver: started, left running a moment, ended by a quit;
// and started where it has nothing to show: no display, no data set.
#include "TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t got;
    while ((got = read(fd, buffer, sizeof(buffer))) > 0)
        text.append(buffer, size_t(got));
    close(fd);
    return text;
}

// Whether the process has its own SIGINT handler yet (the SigCgt mask of /proc), or has ended:
// before that, an interrupt would kill it in its loader rather than test the program.
bool readyForInterrupt(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("State:", 0) == 0 && line.find('Z') != std::string::npos)
            return true;
        if (line.rfind("SigCgt:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (SIGINT - 1)) & 1;
    }
    return true;
}

// Starts the binary with extra environment entries ("NAME=value", or "NAME" to remove one); when
// interruptAfterMs is not negative it sends SIGINT after that long, and not before the program
// handles interrupts. Waits at most 60 s.
ProgramRun runProgram(const std::vector<std::string>& args, const std::vector<std::string>& env,
                      int interruptAfterMs) {
    const char* binary = std::getenv("VEK_TEST_BINARY");
    EXPECT_NE(binary, nullptr);
    ProgramRun run;
    if (!binary)
        return run;
    int out[2];
    int err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
        return run;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        dup2(err[1], 2);
        close(out[0]);
        close(err[0]);
        // A shell may start tests with interrupts ignored; the program must see them.
        signal(SIGINT, SIG_DFL);
        for (const std::string& entry : env) {
            if (entry.find('=') == std::string::npos)
                unsetenv(entry.c_str());
            else
                putenv(const_cast<char*>(entry.c_str()));
        }
        std::vector<char*> argv{const_cast<char*>(binary)};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(binary, argv.data());
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    // Drain the pipes while the program runs so it never blocks on a full pipe.
    std::string collectedOut;
    std::string collectedErr;
    std::thread outReader([&] { collectedOut = readAll(out[0]); });
    std::thread errReader([&] { collectedErr = readAll(err[0]); });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    if (interruptAfterMs >= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(interruptAfterMs));
        while (!readyForInterrupt(pid) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        kill(pid, SIGINT);
    }
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "the program did not end";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    outReader.join();
    errReader.join();
    run.out = collectedOut;
    run.err = collectedErr;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

TEST(ProgramTest, RunsUnderTheOffscreenDriverAndEndsCleanlyOnInterrupt) {
    // The launcher draws through the GL driver, which SDL unloads at shutdown: the leak checker
    // would then take the driver's own blocks for lost ones it cannot name (the in-process
    // launcher tests check the program's own leaks).
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    ProgramRun run = runProgram(
        {},
        {"SDL_VIDEODRIVER=offscreen",
         std::string("ASAN_OPTIONS=") + (sanitizer ? sanitizer : "") + ":detect_leaks=0"},
        1500);
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST(ProgramTest, AnInterruptDuringStartUpEndsTheProgramCleanly) {
    ProgramRun run = runProgram({}, {"SDL_VIDEODRIVER=offscreen"}, 0);
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST(ProgramTest, HelpPrintsTheOptionsAndExitsWithoutADisplay) {
    // A video driver that cannot start shows that help never opens the video system, which
    // would print its own complaints first.
    ProgramRun run = runProgram({"-help"}, {"SDL_VIDEODRIVER=no-such-driver"}, -1);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("Flutterine ver. 1.3.0"), std::string::npos);
    EXPECT_NE(run.out.find("-report - enable report at the end of demo"), std::string::npos);
}

TEST(ProgramTest, ASettingsFileThatDoesNotLoadIsNamedAndTheDemoStillRuns) {
    ProgramRun run = runProgram({"-config", "/nonexistent/mine.vpf", "-launcher", "0", "-window"},
                                {"SDL_VIDEODRIVER=offscreen"}, 1500);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("could not load the preferences file \"/nonexistent/mine.vpf\""),
              std::string::npos)
        << run.err;
}

// Full-screen starts of the show without the launcher, each with a settings folder of its own:
// a first start says nothing; a stored mode id nobody knows and a settings file that does not
// load are each said in one line.
TEST(ProgramTest, AFullScreenStartSpeaksOnlyOfWhatIsWrong) {
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    const char* Absent = nullptr;
    struct Case {
        const char* name;
        const char* file; // the preferences file, or Absent
        const char* said; // the whole of stderr; %s stands for the file's path
        bool kept;        // the file is left as it was (a file that loads is saved at the end)
    } cases[] = {
        {"first start", Absent, "", false},
        {"stored id unknown",
         R"({"vek_info":{"data_type":"VEKPRF","version":"2.0"},)"
         R"("preferences":{"screen_mode_id":305419896,"fullscreen":true,"launcher":false}})",
         "flutterine: screen mode id 0x12345678 is unknown, using another\n", false},
        {"not JSON", "{\"preferences\":",
         "flutterine: could not load the preferences file \"%s\" (-4); using the defaults and "
         "leaving the file as it is\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir config;
        std::string home = config.path();
        home.pop_back(); // the program adds its own "/"
        const std::string file = config.file("flutterine/vekora_flutterine.vpf");
        if (c.file) {
            std::filesystem::create_directories(config.file("flutterine"));
            config.write("flutterine/vekora_flutterine.vpf", c.file);
        }
        // The GL driver's blocks, freed by nobody at SDL's shutdown, would fill stderr.
        ProgramRun run = runProgram(
            {"-launcher", "0"},
            {"SDL_VIDEODRIVER=offscreen", "XDG_CONFIG_HOME=" + home,
             std::string("ASAN_OPTIONS=") + (sanitizer ? sanitizer : "") + ":detect_leaks=0"},
            1500);
        EXPECT_EQ(run.status, 0) << run.err;
        std::string said = c.said;
        if (size_t at = said.find("%s"); at != std::string::npos)
            said.replace(at, 2, file);
        EXPECT_EQ(run.err, said);
        if (c.kept) {
            EXPECT_EQ(TempDir::readPath(file), c.file);
        }
    }
}

TEST(ProgramTest, StartUpFailureSaysWhatFailedAndExitsNonZero) {
    ProgramRun run = runProgram({}, {"SDL_VIDEODRIVER=no-such-driver"}, -1);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("flutterine: could not open the video system"), std::string::npos)
        << run.err;
}

// An X display number no server here answers to: neither its socket nor its lock file exists.
std::string displayWithoutServer() {
    int number = 4242;
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)) ||
           std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock"))
        ++number;
    return ":" + std::to_string(number);
}

// Where no desktop answers, SDL would fall back to its offscreen driver and play where nobody
// sees it: the start fails in one line instead, before any window, sound or file.
TEST(ProgramTest, WithoutADisplayTheStartFailsInOneLine) {
    // An empty runtime folder of the user's own, as a login gives: no Wayland desktop in it.
    TempDir runtime;
    std::string runtimeFolder = runtime.path();
    runtimeFolder.pop_back();
    const std::string Unset = "DISPLAY";
    struct Case {
        const char* name;
        std::string display; // "DISPLAY=..." or Unset
        std::vector<std::string> arguments;
    } cases[] = {
        {"no DISPLAY, the launcher", Unset, {}},
        {"no DISPLAY, the show", Unset, {"-launcher", "0"}},
        {"DISPLAY names no server", "DISPLAY=" + displayWithoutServer(), {"-launcher", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir config;
        std::string home = config.path();
        home.pop_back();
        ProgramRun run = runProgram(c.arguments,
                                    {c.display, "WAYLAND_DISPLAY", "SDL_VIDEODRIVER",
                                     "XDG_RUNTIME_DIR=" + runtimeFolder, "XDG_CONFIG_HOME=" + home},
                                    -1);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "flutterine: there is no display to open the window on: set DISPLAY "
                           "(X11) or WAYLAND_DISPLAY (Wayland) to a running desktop\n");
        EXPECT_EQ(run.out, "");
        // A first start that did not start writes nothing.
        EXPECT_FALSE(std::filesystem::exists(config.file("flutterine/vekora_flutterine.vpf")));
    }
}

TEST(ProgramTest, WithoutItsDataSetTheStartFailsNamingTheList) {
    for (const char* launcher : {"1", "0"}) {
        SCOPED_TRACE(std::string("-launcher ") + launcher);
        TempDir program;
        TempDir config;
        std::string home = config.path();
        home.pop_back();
        ProgramRun run =
            runProgram({"-launcher", launcher},
                       {"SDL_VIDEODRIVER=offscreen", "FLUTTERINE_PROGDIR=" + program.path(),
                        "XDG_CONFIG_HOME=" + home},
                       -1);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "flutterine: could not read the resource list \"" + program.path() +
                               "data/res.vrs\"\n"
                               "flutterine: the data set is made by the build (`make run` makes "
                               "it) and must be in data/ beside the program\n");
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(std::filesystem::exists(config.file("flutterine/vekora_flutterine.vpf")));
    }
}

} // namespace
