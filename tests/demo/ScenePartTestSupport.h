#pragma once

// Sections: the fixture's data (list, scenes, meshes, textures); running the show; reading
// the frame back.

#include "DemoTestSupport.h"
#include "TestGL.h"

#include "app/VekCoreClock.h"
#include "app/VekDevice.h"
#include "demo/show/DemoResourceId.h"
#include "demo/show/DemoTimeLine.h"
#include "platform/VekGL.h"
#include "scene/resources/VekResourceManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// Writes the small data folders of the scene parts' tests: JSON text for scenes and meshes,
// TGA bytes for textures.
namespace PartFixture {

// Opaque colours for the meshes' colour layers.
constexpr float Black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
constexpr float White[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr float Red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
constexpr float Green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
constexpr float Blue[4] = {0.0f, 0.0f, 1.0f, 1.0f};

inline std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(v));
    return text;
}

// A w x h quad centred at (x, y), at depth z, facing +z, in one colour (a colour layer of four
// components; none for null rgba: the mesh's material or white shows); with a texture name it
// also carries coordinates from (0, 0) at its lower left corner and the texture in its first
// slot.
inline std::string quadMesh(float x, float y, float w, float h, float z, const float* rgba,
                            const char* texture = nullptr) {
    const float x0 = x - w * 0.5f, x1 = x + w * 0.5f, y0 = y - h * 0.5f, y1 = y + h * 0.5f;
    std::string text = R"({"vertices_xyz": [)";
    const float corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (int i = 0; i < 4; ++i) {
        text += i ? "," : "";
        text += number(corners[i][0]) + "," + number(corners[i][1]) + "," + number(z);
    }
    text += R"(], "triangles": [0, 1, 2, 0, 2, 3])";
    if (rgba) {
        text += R"(, "vertex_colors": [{"format": "float", "components": "rgba", "values": [)";
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 4; ++k) {
                text += i || k ? "," : "";
                text += number(rgba[k]);
            }
        text += "]}]";
    }
    if (texture)
        text += std::string(R"(, "texture_layers": [{"tex_coords_uv": [0,0, 1,0, 1,1, 0,1],)") +
                R"( "tex_index": 0}], "textures": [{"name": ")" + texture + R"("}])";
    return text + "}";
}

// "camera_1" at (0, 0, 5) looking along -z with a 40 degree field of view.
inline std::string camera(const char* name = "camera_1") {
    return std::string(R"({"name": ")") + name +
           R"(", "position": [0, 0, 5], "fov_y": 40, "near_clip_plane": 0.5,)"
           R"( "far_clip_plane": 50})";
}

// An object with a name, a tag (0 for none) and a mesh of data/meshes/ (null for none), plus
// any further members ("\"hide\": true").
inline std::string object(const char* name, int tag, const char* mesh,
                          const std::string& extra = "") {
    std::string text = std::string(R"({"name": ")") + name + "\"";
    if (tag)
        text += R"(, "tag": )" + std::to_string(tag);
    if (mesh)
        text += std::string(R"(, "mesh_name": ")") + mesh + "\"";
    if (!extra.empty())
        text += ", " + extra;
    return text + "}";
}

// A scene action of one type driving one object, from keys of (milliseconds, value text) with
// linear moves between them ("uint8_values": 1 or "float_values": [1, 2, 3] as the type needs).
struct Key {
    int milliseconds;
    std::string values;
    bool linear = true;
};
inline std::string action(const char* name, const char* type, const char* target,
                          const std::vector<Key>& keys, int startMilliseconds = 0) {
    std::string text =
        std::string(R"({"type": ")") + type + R"(", "frame_anim": {"frame_anim_keys": [)";
    for (size_t i = 0; i < keys.size(); ++i) {
        const int next = i + 1 < keys.size() ? keys[i + 1].milliseconds : keys[i].milliseconds;
        text += (i ? ", " : "") + std::string(R"({"time": )") +
                std::to_string(next - keys[i].milliseconds) + ", " + keys[i].values +
                (keys[i].linear && i + 1 < keys.size() ? R"(, "interpolation": "linear")" : "") +
                "}";
    }
    text += std::string(R"(]}, "listeners": [{"name": ")") + target + R"("}], "start_time": )" +
            std::to_string(startMilliseconds);
    if (name)
        text += std::string(R"(, "name": ")") + name + "\"";
    return text + "}";
}

inline std::string join(const std::vector<std::string>& items) {
    std::string text;
    for (size_t i = 0; i < items.size(); ++i)
        text += (i ? ", " : "") + items[i];
    return text;
}

// A scene document with a clock of seconds played once.
inline std::string scene(const std::vector<std::string>& cameras,
                         const std::vector<std::string>& objects,
                         const std::vector<std::string>& actions = {}, float seconds = 11.0f) {
    return R"({"cameras": [)" + join(cameras) + R"(], "objects": [)" + join(objects) +
           R"(], "actions": [)" + join(actions) + R"(], "time": )" +
           std::to_string(int(std::lround(seconds * 1000.0f))) + R"(, "loops": 1})";
}

// The header of an uncompressed 32-bit TGA file of a side x side picture, bottom row first; the
// pixels follow as B, G, R, A.
inline std::string tgaHeader(uint8_t side) {
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = char(side);
    bytes[14] = char(side);
    bytes[16] = 32;
    bytes[17] = 8;
    return bytes;
}

// A 2 x 2 picture of one colour, 32-bit, as a TGA file's bytes.
inline std::string texture(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    std::string bytes = tgaHeader(2);
    for (int i = 0; i < 4; ++i)
        bytes += std::string{char(b), char(g), char(r), char(a)};
    return bytes;
}

} // namespace PartFixture

// The show's application over a data folder of the test's own, drawn on the real offscreen GL
// context, played frame by frame on a clock the test moves. The resource list names every id's
// file in its kind's folder as "r<id>"; a test writes only the files its part needs, so the
// others load as nothing.
class ScenePartTest : public DemoAppTest {
protected:
    static constexpr int Width = 320;
    static constexpr int Height = 180;

    void SetUp() override {
        DemoAppTest::SetUp();
        ASSERT_TRUE(TestGL::ensure(Width, Height));
        // GL errors stay set until read: one left by an earlier test is not this part's.
        while (glGetError() != GL_NO_ERROR) {
        }
        useDisplay(Width, Height);
        for (const char* sub : {"meshes", "textures", "scenes", "particles"})
            std::filesystem::create_directories(dir.file(std::string("data/") + sub));
        writeList();
    }
    void TearDown() override {
        if (capturing_)
            stderrText();
        DemoAppTest::TearDown();
        VekResourceManager::destroyShared();
    }

    // ---- The data ----
    static const char* kindOf(int id) {
        switch (id) {
        case DemoResourceId::FpsFont:
        case DemoResourceId::LauncherVersionFont:
        case DemoResourceId::LauncherTickerFont:
        case DemoResourceId::LauncherControlsFont:
        case DemoResourceId::EndScrollerFont:
            return "font";
        case DemoResourceId::LauncherSquareTexture:
        case DemoResourceId::EndPictureTexture:
        case DemoResourceId::FlowerHeadTexture:
        case DemoResourceId::BlossomTexture:
        case DemoResourceId::ArrowsPictureTexture:
        case DemoResourceId::DustTexture:
        case DemoResourceId::VignetteTexture:
        case DemoResourceId::PaperGrainTexture:
            return "texture";
        case DemoResourceId::TrainSmokeParticles:
        case DemoResourceId::GardenBurstParticles:
        case DemoResourceId::GreetingsParticles:
        case DemoResourceId::FaceParticles:
        case DemoResourceId::TunnelSparkParticles:
            return "particles";
        case DemoResourceId::ArrowMesh:
        case DemoResourceId::PatternShapeMesh:
            return "mesh";
        case DemoResourceId::Music:
            return "music";
        default:
            return "scene";
        }
    }
    static const char* extensionOf(const std::string& kind) {
        return kind == "scene"       ? ".vsc"
               : kind == "texture"   ? ".tga"
               : kind == "particles" ? ".vpr"
               : kind == "mesh"      ? ".vms"
               : kind == "font"      ? ".vft"
                                     : "";
    }
    static std::string folderOf(const std::string& kind) {
        return kind == "scene"       ? "scenes/"
               : kind == "texture"   ? "textures/"
               : kind == "particles" ? "particles/"
               : kind == "mesh"      ? "meshes/"
               : kind == "font"      ? "fonts/"
                                     : "sounds/";
    }
    void writeList() {
        std::string text = R"({"resources": [)";
        for (int id = 0; id < int(VekResourceManager::SlotCount); ++id) {
            const std::string kind = kindOf(id);
            text += std::string(id ? ", " : "") + R"({"type": ")" + kind + R"(", "folder": ")" +
                    folderOf(kind) + R"(", "file_name": "r)" + std::to_string(id) + "\"}";
        }
        dir.write("data/res.vrs", text + "]}");
    }
    // The file of a resource id: "data/scenes/r34.vsc".
    std::string resourceFile(int id) const {
        const std::string kind = kindOf(id);
        return "data/" + folderOf(kind) + "r" + std::to_string(id) + extensionOf(kind);
    }
    void writeResource(int id, const std::string& text) { dir.write(resourceFile(id), text); }
    void writeMesh(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(
            std::filesystem::path(dir.file("data/meshes/" + name)).parent_path());
        dir.write("data/meshes/" + name + ".vms", text);
    }
    void writeTexture(const std::string& name, const std::string& bytes) {
        dir.write("data/textures/" + name + ".tga", bytes);
    }
    // A display of another size: the GL framebuffer and the device's display together.
    void useDisplay(int width, int height) {
        ASSERT_TRUE(TestGL::ensure(width, height));
        if (VekDevice* device = VekDevice::shared())
            device->setDisplaySize(float(width), float(height));
        displayWidth = width;
        displayHeight = height;
    }

    // ---- Running the show ----
    // Starts the application (its start-up's complaints land in startErrors) and runs the
    // preload and the demo start, capturing stderr from there on.
    void startShow() {
        start();
        testing::internal::CaptureStderr();
        capturing_ = true;
        for (int i = 0; i < 4 && !application->timeLine(); ++i)
            frame(0.0);
    }
    // One step of the application after the clock moved dt seconds.
    int8_t frame(double dt) {
        clock_ += dt;
        VekCoreClock::setSeconds(clock_);
        return application->step();
    }
    // The show's time, as its time line counts it.
    double showTime() const { return application->timeLine()->time(); }
    // Runs the show with one long frame to just before the part of that activity id starts,
    // then frames of dt until the part's switch has passed by late seconds; the next frame is
    // the part's first.
    void runToPart(int32_t activityId, double late, double dt = 0.05) {
        double start = -1.0;
        for (const DemoTimeLineEvent& event : DemoTimeLine::events())
            if (int32_t(event.event) + DemoActivityId::PartTagOffset == activityId)
                start = event.time;
        ASSERT_GE(start, 0.0);
        if (start > 0.0)
            frame(start - 0.005 - showTime());
        while (showTime() + dt < start + late)
            frame(dt);
        // The time line passes a point only when it moves.
        frame(std::max(start + late - showTime(), 1e-4));
        ASSERT_EQ(application->pendingActivityId(), activityId);
    }
    // Runs frames of dt until the part has shown for seconds (its first frame included).
    void play(double seconds, double dt = 0.05) {
        for (double t = 0.0; t < seconds - 1e-9; t += dt)
            frame(dt);
    }
    // Everything written on stderr since startShow; capturing stops.
    std::string stderrText() {
        if (!capturing_)
            return capturedText_;
        capturing_ = false;
        capturedText_ = testing::internal::GetCapturedStderr();
        return capturedText_;
    }
    // The lines of stderr that name this part.
    std::vector<std::string> linesOf(const std::string& partName) {
        std::vector<std::string> lines;
        const std::string text = stderrText();
        size_t begin = 0;
        while (begin < text.size()) {
            size_t end = text.find('\n', begin);
            if (end == std::string::npos)
                end = text.size();
            const std::string line = text.substr(begin, end - begin);
            if (line.find(partName) != std::string::npos)
                lines.push_back(line);
            begin = end + 1;
        }
        return lines;
    }

    // ---- Reading the frame ----
    // The pixel at (x, y), y counted from the top of the display.
    uint32_t pixelAt(int x, int y) const { return TestGL::pixel(x, displayHeight - 1 - y); }
    static int channel(uint32_t pixel, int index) {
        return int((pixel >> (24 - 8 * index)) & 0xFF);
    }
    // Whether the pixel is the colour (bytes) within the tolerance in each of R, G, B.
    static ::testing::AssertionResult near(uint32_t pixel, int r, int g, int b, int tolerance = 2) {
        const int want[3] = {r, g, b};
        for (int i = 0; i < 3; ++i)
            if (std::abs(channel(pixel, i) - want[i]) > tolerance) {
                char text[96];
                std::snprintf(text, sizeof text, "pixel %02x%02x%02x, wanted %02x%02x%02x",
                              channel(pixel, 0), channel(pixel, 1), channel(pixel, 2), r, g, b);
                return ::testing::AssertionFailure() << text;
            }
        return ::testing::AssertionSuccess();
    }

    int displayWidth = Width;
    int displayHeight = Height;

private:
    double clock_ = 100.0;
    bool capturing_ = false;
    std::string capturedText_;
};
