// Faults of the show's input files, end to end: one file of each representative kind removed,
// cut in half or replaced by noise (the music also with its header cut). The program runs on over
// the real host loop and never crashes, names that file in one line on stderr and goes on into
// the parts without it.
#include "ShowSupport.h"

#include "demo/show/Application.h"
#include "scene/resources/VekResourceManager.h"

#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

enum class Fault { Removed, Truncated, Noise, HeaderCut };

const char* faultName(Fault fault) {
    switch (fault) {
    case Fault::Removed:
        return "removed";
    case Fault::Truncated:
        return "truncated";
    case Fault::Noise:
        return "noise";
    case Fault::HeaderCut:
        return "header cut";
    }
    return "";
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void applyFault(const std::string& path, Fault fault) {
    std::string bytes = readFile(path);
    ASSERT_GT(bytes.size(), 8u) << path;
    switch (fault) {
    case Fault::Removed:
        std::filesystem::remove(path);
        return;
    case Fault::Truncated:
        bytes.resize(bytes.size() / 2);
        break;
    case Fault::HeaderCut:
        bytes.resize(30);
        break;
    case Fault::Noise: {
        std::mt19937 random(18);
        for (char& byte : bytes)
            byte = char(random() & 0xFF);
        break;
    }
    }
    writeFile(path, bytes);
}

// One representative resource: its id (one the preload loads), its list entry and the file the
// entry names, made from the fixture's own files.
struct Resource {
    const char* what;
    uint32_t id;
    const char* type;
    const char* file; // under data/faults/, with the kind's extension
};

const Resource Resources[] = {
    {"font", 6, "font", "font.vft"},
    {"texture", 10, "texture", "texture.tga"},
    {"scene", 9, "scene", "scene.vsc"},
    {"mesh", 13, "mesh", "mesh.vms"},
    {"particle pool", 14, "particles", "pool.vpr"},
};

// Points the fixture's list at files of their own for the representative ids.
void useOwnFiles(const ShowFixture& fixture) {
    std::filesystem::create_directories(fixture.path("data/faults"));
    std::filesystem::copy_file(fixture.path("data/fonts/show.vft"),
                               fixture.path("data/faults/font.vft"));
    std::filesystem::copy_file(fixture.path("data/fonts/show_atlas.tga"),
                               fixture.path("data/faults/show_atlas.tga"));
    std::filesystem::copy_file(fixture.path("data/textures/tile.tga"),
                               fixture.path("data/faults/texture.tga"));
    std::filesystem::copy_file(fixture.path("data/scenes/part9.vsc"),
                               fixture.path("data/faults/scene.vsc"));
    std::filesystem::copy_file(fixture.path("data/meshes/quad.vms"),
                               fixture.path("data/faults/mesh.vms"));
    writeFile(fixture.path("data/faults/pool.vpr"),
              R"({"max_num_particles": 20, "life_time": 1, "particles_per_sec": 10,
                  "texture_file_name": "texture"})");

    const std::string listPath = fixture.path("data/res.vrs");
    cJSON* list = cJSON_Parse(readFile(listPath).c_str());
    ASSERT_NE(list, nullptr);
    cJSON* items = cJSON_GetObjectItem(list, "resources");
    for (const Resource& r : Resources) {
        cJSON* entry = cJSON_CreateObject();
        cJSON_AddStringToObject(entry, "type", r.type);
        cJSON_AddStringToObject(entry, "folder", "faults/");
        cJSON_AddStringToObject(entry, "file_name",
                                std::filesystem::path(r.file).stem().string().c_str());
        ASSERT_TRUE(cJSON_ReplaceItemInArray(items, int(r.id), entry));
    }
    char* text = cJSON_PrintUnformatted(list);
    writeFile(listPath, text);
    cJSON_free(text);
    cJSON_Delete(list);
}

// The lines of the text that hold the needle.
std::vector<std::string> linesWith(const std::string& text, const std::string& needle) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find(needle) != std::string::npos)
            lines.push_back(line);
    return lines;
}

// Runs the show until part 2 (the title) shows, then presses Return; the program's status, and
// whether part 2 was reached.
int32_t runFaultedShowToTheSecondPart(bool* reached) {
    ShowPlatform platform(10.0);
    *reached = false;
    platform.onFrame = [&] {
        Application* application = Application::shared();
        if (*reached || !application || application->currentActivityId() != DemoActivityId::Title)
            return;
        *reached = true;
        ShowPlatform::pushKey(SDL_SCANCODE_RETURN, SDLK_RETURN);
    };
    return runProgram(platform, windowedShow());
}

TEST(FileFaultsTest, AFaultyFileIsNamedOnceAndTheShowGoesOn) {
    struct Target {
        std::string what;
        std::string relative; // the file, under the fixture folder
    };
    std::vector<Target> targets;
    for (const Resource& r : Resources)
        targets.push_back({r.what, std::string("data/faults/") + r.file});
    // The music is opened by the sound output at the load, so noise or a cut header shows
    // there; cut after its header it still opens and only plays shorter: nothing to name.
    targets.push_back({"music", "data/sounds/music.wav"});

    for (const Target& target : targets) {
        const bool music = target.what == "music";
        for (Fault fault : {Fault::Removed, Fault::Truncated, Fault::Noise, Fault::HeaderCut}) {
            if (!music && fault == Fault::HeaderCut)
                continue;
            const size_t named = music && fault == Fault::Truncated ? 0 : 1;
            SCOPED_TRACE(target.what + ", " + faultName(fault));
            ShowFixture fixture;
            useOwnFiles(fixture);
            applyFault(fixture.path(target.relative), fault);
            testing::internal::CaptureStderr();
            bool reached = false;
            const int32_t status = runFaultedShowToTheSecondPart(&reached);
            const std::string errors = testing::internal::GetCapturedStderr();
            EXPECT_EQ(status, 0);
            EXPECT_TRUE(reached) << "the show went on into its parts";
            EXPECT_EQ(linesWith(errors, target.relative).size(), named) << errors;
            EXPECT_EQ(linesWith(errors, "flutterine:").size(), named) << errors;
        }
    }
}

} // namespace
