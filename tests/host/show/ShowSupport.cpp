/*
 * Test support for running the whole program on the host against a generated data tree.
 * ShowPlatform wraps the SDL platform: it can run time faster or slower than real time, or freeze
 * it and jump it to each wait deadline, and it calls test hooks on frames, buffer swaps and
 * audio-end messages. ShowFixture writes a self-contained tree of resources, scenes, meshes,
 * particles, music, theme and preferences into a temporary directory, then points environment
 * variables at it until it is destroyed. Build the fixture first so the variables are set, then
 * hand a ShowPlatform and arguments (often from windowedShow) to runProgram.
 */
#include "ShowSupport.h"

#include "../../render/FontTestSupport.h"
#include "TestAudio.h"
#include "TestGL.h"

#include "app/VekCoreClock.h"
#include "core/math/VekColor4F.h"
#include "demo/parts/airplanes/Airplanes.h"
#include "demo/parts/arrows/Arrows.h"
#include "demo/parts/common/ButterflyObject3D.h"
#include "demo/parts/face/Face.h"
#include "demo/parts/garden/Garden.h"
#include "demo/parts/live_sketch/LiveSketch.h"
#include "demo/parts/technicolor/Technicolor.h"
#include "demo/parts/train/TrainSceneDelegate.h"
#include "demo/parts/tunnel/TunnelSceneDelegate.h"
#include "demo/show/DemoResourceId.h"
#include "host/Program.h"
#include "render/VekDrawStyle.h"
#include "render/VekTexture.h"
#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekMeshShape.h"
#include "ui/VekUITheme.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <limits>
#include <set>
#include <thread>

// ---- ShowPlatform ----

namespace {

// A namespace-scope initializer, so TestGL::keepDriverLoaded runs once during this file's dynamic
// initialisation, before any test starts; the bool exists only to give the lambda a place to run.
const bool driverKept = [] {
    TestGL::keepDriverLoaded();
    return true;
}();

} // namespace

// origin_ is the real time at construction; scaled time is measured from it, so at this moment the
// scaled and real clocks read the same.
ShowPlatform::ShowPlatform(double scale) : VekSdlPlatform("flutterine"), scale_(scale) {
    origin_ = realMicros();
}

int64_t ShowPlatform::realMicros() const {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// Three modes. With jumpToDeadlines the clock is frozen: it starts at origin_ (jumpedMicros_ of 0
// means not yet set) and only moves when waitMessage jumps it. With scaling_ off it is the real
// clock. Otherwise elapsed real time is multiplied by scale_, e.g. scale 2 and 1,000,000 µs of
// real time since origin_ reads as origin_ + 2,000,000.
int64_t ShowPlatform::monotonicMicros() {
    if (jumpToDeadlines) {
        if (jumpedMicros_ == 0)
            jumpedMicros_ = origin_;
        return jumpedMicros_;
    }
    const int64_t real = realMicros();
    if (!scaling_)
        return real;
    return origin_ + int64_t(double(real - origin_) * scale_);
}

// onFrame fires once per new VekCoreClock::seconds() value, not once per call, so repeated waits
// within one frame do not repeat the hook.
bool ShowPlatform::waitMessage(int64_t deadlineMicros) {
    if (VekCoreClock::seconds() != lastFrameClock_) {
        lastFrameClock_ = VekCoreClock::seconds();
        if (onFrame)
            onFrame();
    }
    if (jumpToDeadlines) {
        // A deadline of now only polls; without a deadline the base waits for a message.
        const int64_t now = monotonicMicros();
        // The int64 maximum means no deadline and is passed through so the base blocks until a
        // message; any real deadline is replaced by now, which makes the base only poll.
        if (VekSdlPlatform::waitMessage(
                deadlineMicros == std::numeric_limits<int64_t>::max() ? deadlineMicros : now))
            return true;
        // No message arrived, so the frozen clock jumps straight to the deadline and the timed
        // wait costs no real time; max keeps the clock from going backwards when the deadline has
        // already passed.
        jumpedMicros_ = std::max(now, deadlineMicros);
        return false;
    }
    // The base waits on the real clock: the scaled deadline is turned into a real one.
    int64_t realDeadline = deadlineMicros;
    // Example with scale_ 2: a deadline 100,000 µs ahead in scaled time becomes 50,000 µs ahead in
    // real time.
    if (deadlineMicros != std::numeric_limits<int64_t>::max()) {
        const int64_t scaledNow = monotonicMicros();
        realDeadline = realMicros() + int64_t(double(deadlineMicros - scaledNow) / scale_);
    }
    // Scaling is off during the base call, so any clock reading made through this object meanwhile
    // is real time, matching realDeadline. It is switched on afterwards, so scaling is on after
    // any such wait whatever its value was before.
    scaling_ = false;
    const bool available = VekSdlPlatform::waitMessage(realDeadline);
    scaling_ = true;
    return available;
}

// Messages pass through unchanged; an AudioEnd message also triggers onAudioEnd before the caller
// sees it.
bool ShowPlatform::nextMessage(VekWindowMessage& out) {
    if (!VekSdlPlatform::nextMessage(out))
        return false;
    if (out.messageClass == VekWindowMessage::AudioEnd && onAudioEnd)
        onAudioEnd();
    return true;
}

// onSwap runs before the real swap. With pauseEvery 3 the 3rd, 6th, 9th… swaps sleep pauseMillis
// of real time first; a pauseEvery of zero or less never pauses.
void ShowPlatform::swapBuffers() {
    if (onSwap)
        onSwap();
    ++swaps_;
    if (pauseEvery > 0 && swaps_ % pauseEvery == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMillis));
    VekSdlPlatform::swapBuffers();
}

// A nonzero refreshMilliHz replaces the refresh rate the base reports for every mode; a failed
// lookup is returned as it is.
bool ShowPlatform::modeFromId(uint32_t modeId, VekPlatformMode& out) {
    if (!VekSdlPlatform::modeFromId(modeId, out))
        return false;
    if (refreshMilliHz)
        out.refreshMilliHz = refreshMilliHz;
    return true;
}

// Queues a full keystroke, a press followed by a release with the same scancode, symbol and
// modifiers, for the program's next message poll.
void ShowPlatform::pushKey(SDL_Scancode scancode, SDL_Keycode symbol, uint16_t modifiers) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = scancode;
        event.key.keysym.sym = symbol;
        event.key.keysym.mod = modifiers;
        SDL_PushEvent(&event);
    }
}

// ---- ShowFixture ----

namespace {

// Cell height of the generated font atlas, also passed as the font's height.
constexpr int FontHeight = 16;

// Glyph boxes for the printable ASCII characters, 16 to a row of 8 x 16 cells.
std::vector<FontTest::Glyph> glyphs() {
    // Worked example: 'A' is code 65, index 33, so column 1 and row 2, giving the box (8, 32) to
    // (15, 46). The 95 characters fill six rows, 128 × 96 pixels, which fits the 128 × 128 atlas
    // written below.
    std::vector<FontTest::Glyph> list;
    for (uint32_t code = 32; code < 127; ++code) {
        const int column = int(code - 32) % 16;
        const int row = int(code - 32) / 16;
        list.push_back({code, column * 8, row * FontHeight, column * 8 + 7, row * FontHeight + 14});
    }
    return list;
}

// A scene action of one key that holds `values` ("float_values": [1]) for the scene "part".
std::string heldValue(const char* name, const char* type, const std::string& values) {
    // The value is inserted verbatim, so the caller supplies both the key and the array matching
    // the action's type. One key at time 0 with start_time 0 makes the value hold from the scene's
    // first frame.
    return std::string(R"({"type": ")") + type + R"(", "name": ")" + name +
           R"(", "frame_anim": {"frame_anim_keys": [{"time": 0, )" + values +
           R"(}]}, "listeners": [{"name": "part"}], "start_time": 0})";
}

// An 8 x 8 picture of flat colour.
std::string tile(uint8_t red, uint8_t green, uint8_t blue) {
    // 64 pixels of three bytes each, all set to the given values.
    TGATest::Picture picture{8, 8, 3, {}};
    for (int i = 0; i < 64; ++i)
        picture.bytes.insert(picture.bytes.end(), {red, green, blue});
    return TGATest::file(picture, {});
}

// Ids listed as scene resources; each gets its own generated file part<id>.vsc below.
const std::set<int> SceneIds = {DemoResourceId::EndScene,         DemoResourceId::TrainScene,
                                DemoResourceId::ScaryHouseScene,  DemoResourceId::GardenScene,
                                DemoResourceId::GreetingsScene,   DemoResourceId::LiveSketchScene,
                                DemoResourceId::TunnelScene,      DemoResourceId::FaceScene,
                                DemoResourceId::ArrowsScene,      DemoResourceId::TitleScene,
                                DemoResourceId::SlogansScene,     DemoResourceId::CreditsScene,
                                DemoResourceId::TechnicolorScene, DemoResourceId::HoodsScene};
// Ids that all load the one generated font "show", unless options override the FPS font.
const std::set<int> FontIds = {DemoResourceId::FpsFont, DemoResourceId::LauncherVersionFont,
                               DemoResourceId::LauncherTickerFont,
                               DemoResourceId::LauncherControlsFont,
                               DemoResourceId::EndScrollerFont};

// Maps one resource id to its JSON entry. Check order matters: the FPS font overrides come before
// the general font set, and any id matched by nothing falls back to the tile texture, so every id
// below resourceCount gets a loadable entry. A scene id of 5, for example, names "part5".
std::string listElement(int id, const ShowFixtureOptions& options) {
    if (id == DemoResourceId::Music)
        return R"({"type": "music", "file_name": "music.wav"})";
    if (id == DemoResourceId::FpsFont && options.fontZero == ShowFixtureOptions::FontZero::Missing)
        return R"({"type": "font", "file_name": "missing"})";
    if (id == DemoResourceId::FpsFont && options.fontZero == ShowFixtureOptions::FontZero::Texture)
        return R"({"type": "texture", "file_name": "tile"})";
    if (FontIds.count(id))
        return R"({"type": "font", "file_name": "show"})";
    if (SceneIds.count(id))
        return R"({"type": "scene", "file_name": "part)" + std::to_string(id) + "\"}";
    if (id == DemoResourceId::GardenBurstParticles || id == DemoResourceId::FaceParticles)
        return R"({"type": "particles", "file_name": "burst"})";
    if (id == DemoResourceId::ArrowsPictureTexture)
        return R"({"type": "texture", "file_name": "picture", "options": {"keep_data": true}})";
    if (id == DemoResourceId::PatternShapeMesh)
        return R"({"type": "mesh", "file_name": "dart"})";
    if (id == DemoResourceId::GreetingsParticles)
        return R"({"type": "particles", "file_name": "smoke"})";
    if (id == DemoResourceId::TrainSmokeParticles || id == DemoResourceId::TunnelSparkParticles)
        return R"({"type": "particles", "file_name": "puffs"})";
    return R"({"type": "texture", "file_name": "tile"})";
}

// A theme written by the engine's own writer: dark backgrounds, and the flat texture as the
// check box's pictures of both states and the cycle button's.
void writeTheme(const std::string& path) {
    // made records whether creating the theme made it the current one; if so it is released as
    // current after saving so it is not left installed.
    auto* theme = new VekUITheme;
    const bool made = VekUITheme::current() == theme;
    auto* main = new VekDrawStyle(1, VekColor4F(0.05f, 0.05f, 0.1f, 0.9f));
    theme->setStyle(VekUIThemeStyle::MainBackground, main);
    // Each style and the texture are released right after being handed to the theme, dropping only
    // this function's own reference.
    vekRelease(main);
    auto* button = new VekDrawStyle(1, VekColor4F(0.2f, 0.2f, 0.3f, 1.0f));
    theme->setStyle(VekUIThemeStyle::ButtonBackground, button);
    vekRelease(button);
    // The texture is only given the name "tile", the same name as the texture file the fixture
    // writes.
    auto* picture = new VekTexture;
    picture->setName("tile");
    theme->setCheckBoxImage(false, picture);
    theme->setCheckBoxImage(true, picture);
    theme->setCycleButtonImage(picture);
    vekRelease(picture);
    theme->save(path.c_str(), 0);
    if (made)
        VekUITheme::releaseCurrent();
    vekRelease(theme);
}
} // namespace

ShowFixture::ShowFixture(const ShowFixtureOptions& options) {
    // With generatedData, data is a symlink to the data directory beside the binary named by
    // VEK_TEST_BINARY. If that variable is unset no link is made, and a failed link is ignored
    // through error. Only preferences and environment are then written.
    if (options.generatedData) {
        std::filesystem::create_directories(dir_.file("share"));
        const char* binary = std::getenv("VEK_TEST_BINARY");
        std::error_code error;
        if (binary)
            std::filesystem::create_directory_symlink(
                std::filesystem::path(binary).parent_path() / "data", dir_.file("data"), error);
        writePreferencesAndEnvironment(options);
        return;
    }
    for (const char* sub :
         {"data/fonts", "data/meshes", "data/scenes", "data/textures", "data/particles",
          "data/sounds", "data/themes", "config/flutterine", "share"})
        std::filesystem::create_directories(dir_.file(sub));

    // Entries are appended in id order with a comma before all but the first, so each entry's
    // position in the array equals its id.
    std::string list = R"({"vek_info": {"data_type": "VEKRES", "version": "1.0"}, "resources": [)";
    for (int id = 0; id < options.resourceCount; ++id)
        list += (id ? ", " : "") + listElement(id, options);
    dir_.write("data/res.vrs", list + "]}");

    const std::vector<FontTest::Glyph> cells = glyphs();
    // The font document names the atlas "show_atlas", written next to it.
    dir_.write("data/fonts/show.vft", FontTest::document(cells, FontHeight, 12, "show_atlas"));
    dir_.write("data/fonts/show_atlas.tga", FontTest::alphaAtlas(128, 128, cells));
    // Two flat textures: green "tile", used by meshes, theme and fallback entries, and grey
    // "picture", which the list loads with keep_data.
    dir_.write("data/textures/tile.tga", tile(40, 200, 90));
    dir_.write("data/textures/picture.tga", tile(60, 60, 60));
    // A unit square from the origin, textured with "tile"; most parts show it.
    dir_.write("data/meshes/quad.vms", R"({"vertices_xyz": [0,0,0, 1,0,0, 1,1,0, 0,1,0],
        "triangles": [0, 1, 2, 0, 2, 3], "textures": [{"name": "tile"}]})");
    // Every part's scene shows a mid-grey sheet over the whole picture
    // with the quad to one side, plus what its part looks up, so no part misses anything.
    dir_.write("data/meshes/sheet.vms", R"({"vertices_xyz": [-20,-20,-1, 20,-20,-1, 20,20,-1,
        -20,20,-1], "triangles": [0, 1, 2, 0, 2, 3], "vertex_colors": [{"format": "float",
        "components": "rgb", "values": [0.5,0.5,0.5, 0.5,0.5,0.5, 0.5,0.5,0.5, 0.5,0.5,0.5]}]})");
    // The film's half-sizes 0.5 and 0.28125 give a 1 × 0.5625 rectangle, a 16:9 shape, fully
    // covered by the tile texture.
    dir_.write("data/meshes/film.vms", R"({"vertices_xyz": [-0.5,-0.28125,0, 0.5,-0.28125,0,
        0.5,0.28125,0, -0.5,0.28125,0], "triangles": [0, 1, 2, 0, 2, 3], "texture_layers":
        [{"tex_coords_uv": [0,0, 1,0, 1,1, 0,1], "tex_index": 0}], "textures": [{"name": "tile"}]})");
    // Each scene starts with the grey sheet and the quad tagged 1; the checks below add what a
    // particular part looks up by tag or name.
    for (int id : SceneIds) {
        std::string objects = R"({"name": "sheet", "mesh_name": "sheet"},
            {"name": "quad", "tag": 1, "mesh_name": "quad", "position": [1.5, 0.5, 0]})";
        // Three butterfly template objects, tagged with the template tags and drawn with the quad.
        if (id == DemoResourceId::HoodsScene)
            for (uint32_t tag :
                 {ButterflyObject3D::TorsoTemplateTag, ButterflyObject3D::LeftWingTemplateTag,
                  ButterflyObject3D::RightWingTemplateTag})
                objects += R"(, {"name": "template)" + std::to_string(tag) + R"(", "tag": )" +
                           std::to_string(tag) + R"(, "mesh_name": "quad"})";
        // The film overlay is drawn with depth test and depth writes off.
        if (id == DemoResourceId::TechnicolorScene)
            objects += R"(, {"name": "film", "tag": )" + std::to_string(Technicolor::OverlayTag) +
                       R"(, "mesh_name": "film", "properties":
                {"depth_test": false, "depth_mask": false}})";
        std::string actions;
        if (id == DemoResourceId::LiveSketchScene) {
            // The live sketch's twelve layers and their stretch.
            for (uint32_t tag = LiveSketch::FirstLayerTag;
                 tag < LiveSketch::FirstLayerTag + LiveSketch::LayerCount; ++tag)
                objects += R"(, {"name": "layer)" + std::to_string(tag) + R"(", "tag": )" +
                           std::to_string(tag) +
                           R"(, "mesh_name": "quad", "scale": [0.1, 0.1, 1]})";
            // The scene holds layer_scale_x at 1 for the part from its start.
            actions = heldValue("layer_scale_x", "property_float", R"("float_values": [1])");
        }
        if (id == DemoResourceId::GardenScene) {
            // The garden's roots, heads and blossoms on two points, a butterfly, its templates
            // and the four values it takes from the scene.
            for (auto [tag, name] : {std::pair{Garden::RootsTag, "roots"},
                                     {Garden::HeadsTag, "heads"},
                                     {Garden::BlossomsTag, "blossoms"}})
                objects += R"(, {"name": ")" + std::string(name) + R"(", "tag": )" +
                           std::to_string(tag) + R"(, "mesh_name": "points"})";
            for (uint32_t tag :
                 {ButterflyObject3D::TorsoTemplateTag, ButterflyObject3D::LeftWingTemplateTag,
                  ButterflyObject3D::RightWingTemplateTag})
                objects += R"(, {"name": "wing)" + std::to_string(tag) + R"(", "tag": )" +
                           std::to_string(tag) + R"(, "mesh_name": "quad", "hide": true})";
            // The butterfly object has a tag but no mesh.
            objects +=
                R"(, {"name": "butterfly", "tag": )" + std::to_string(Garden::ButterflyTag) + "}";
            actions =
                heldValue("plant_height", "property_float", R"("float_values": [0.5])") + ", " +
                heldValue("flower_size", "property_float", R"("float_values": [0.1])") + ", " +
                heldValue("wind", "property_float", R"("float_values": [0.02])") + ", " +
                heldValue("flower_particles", "property_int32", R"("int32_values": [1])");
        }
        if (id == DemoResourceId::ScaryHouseScene) {
            // The scary house's swings, figures and covers (small, in a corner), its figure
            // with the two shapes the sway blends, and the band's two values.
            for (auto [name, properties] : {std::pair{"light_swing", R"({"light": 1})"},
                                            {"dark_swing", R"({"dark": 1})"},
                                            {"dark_human", R"({"dark": 1})"},
                                            {"dark_human_glow", R"({"dark": 1})"}})
                objects +=
                    R"(, {"name": ")" + std::string(name) +
                    R"(", "mesh_name": "small", "position": [-1.5, -0.5, 0], "properties": )" +
                    properties + "}";
            // light_human uses the generated human mesh, the one with two shapes.
            objects += R"(, {"name": "light_human", "mesh_name": "human", "position": [-1.5, -0.5,
                0], "properties": {"light": 1}})";
            for (const char* cover : {"dark_cover", "light_cover"})
                objects += R"(, {"name": ")" + std::string(cover) + R"(", "mesh_name": "small",
                    "position": [-1.5, -0.5, 0], "properties": {"depth_test": false,
                    "depth_mask": false}})";
            actions = heldValue("dark_area_pos_x", "property_float", R"("float_values": [0.5])") +
                      ", " +
                      heldValue("dark_area_width", "property_float", R"("float_values": [0.2])");
        }
        if (id == DemoResourceId::FaceScene)
            // The face's turning shell, its inner head and its overlay.
            for (auto [tag, name] : {std::pair{Face::TurningTag, "turner"},
                                     {Face::CounterTurningTag, "inner"},
                                     {Face::OverlayTag, "veil"}})
                objects += R"(, {"name": ")" + std::string(name) + R"(", "tag": )" +
                           std::to_string(tag) + R"(, "mesh_name": ")" + name + R"("})";
        if (id == DemoResourceId::ArrowsScene) {
            // The arrows' picture area, the dart and a spare mesh, the overlay and the pace.
            for (auto [tag, name] : {std::pair{Arrows::PatternTag, "area"},
                                     {Arrows::TemplateTag, "dart"},
                                     {Arrows::KeptMeshTag, "spare"}})
                objects += R"(, {"name": ")" + std::string(name) + R"(", "tag": )" +
                           std::to_string(tag) + R"(, "mesh_name": ")" + name + R"("})";
            objects += R"(, {"name": "veil", "tag": )" + std::to_string(Arrows::OverlayTag) +
                       R"(, "mesh_name": "veil"})";
            actions = heldValue("num_released_arrows", "property_float", R"("float_values": [1])");
        }
        if (id == DemoResourceId::GreetingsScene) {
            // The greetings' shaded plane, overlay, emitter placeholder and its three actions.
            objects += R"(, {"name": "plane", "tag": )" + std::to_string(Airplanes::ShadedTag) +
                       R"(, "mesh_name": "plane", "position": [-1.5, 0.5, 0]},
                {"name": "overlay", "tag": )" +
                       std::to_string(Airplanes::OverlayTag) +
                       R"(, "mesh_name": "film",
                "properties": {"depth_test": false, "depth_mask": false}},
                {"name": "emiter_1", "position": [0, 0, 0]})";
            // These three actions share one key at 1000 and no start_time, unlike the time-0
            // actions of the other scenes.
            const char* keys = R"(, "frame_anim": {"frame_anim_keys": [{"time": 1000, )";
            actions = std::string(R"({"name": "emiter_1_action", "type": "position_xyz")") + keys +
                      R"("float_values": [0, 0, 0]}]}, "listeners": [{"name": "emiter_1"}]},
                {"name": "emiter_1_action", "type": "hide")" +
                      keys + R"("uint8_values": [0]}]}, "listeners": [{"name": "emiter_1"}]},
                {"name": "pause_particles", "type": "property_int32")" +
                      keys + R"("int32_values": [0]}]}, "listeners": [{"name": "part"}]})";
        }
        if (id == DemoResourceId::TunnelScene) {
            // The tunnel's tube (a textured mesh), its sparks' placeholder switched by a hide
            // track, and its speed.
            objects += R"(, {"name": "tube", "tag": )" + std::to_string(TunnelScene::TubeTag) +
                       R"(, "mesh_name": "tube", "position": [-1.5, -0.5, 0]},
                {"name": "sparks", "tag": )" +
                       std::to_string(TunnelScene::SparksPlaceholderTag) +
                       R"(, "hide": true, "position": [0, -1, 0]})";
            // The sparks' hide track and tunnel_speed are both keyed at time 0 with start_time 0.
            actions = R"({"type": "hide", "frame_anim": {"frame_anim_keys": [{"time": 0,
                "uint8_values": 0}]}, "listeners": [{"name": "sparks"}], "start_time": 0},
                {"type": "property_float", "name": "tunnel_speed", "frame_anim":
                {"frame_anim_keys": [{"time": 0, "float_values": 1}]}, "listeners":
                [{"name": "part"}], "start_time": 0})";
        }
        if (id == DemoResourceId::TrainScene)
            // The train and the object riding on it.
            objects += R"(, {"name": "train", "tag": )" + std::to_string(TrainScene::TrainTag) +
                       R"(, "mesh_name": "train", "position": [-1.5, -0.5, -2]},
                {"name": "rider", "tag": )" +
                       std::to_string(TrainScene::RiderTag) + R"(, "mesh_name": "rider"})";
        // File names match the list's "part<id>" entries. Each scene runs 10000 with one loop and
        // one camera at z 5 with fov_y 40. The EndScene file written here is overwritten below by
        // the end scroller's own scene.
        dir_.write("data/scenes/part" + std::to_string(id) + ".vsc",
                   R"({"name": "part", "time": 10000, "loops": 1, "cameras": [{"name": "camera_1",
                       "position": [0, 0, 5], "fov_y": 40}], "objects": [)" +
                       objects + R"(], "actions": [)" + actions + "]}");
    }
    // Two points, used as the mesh of the garden's roots, heads and blossoms.
    dir_.write("data/meshes/points.vms", R"({"vertices_xyz": [-1,1,0, 1,1,0]})");
    // "small" and "human" are built with the engine's mesh class and saved by its own writer: a
    // 0.2-wide square centred on the origin, two triangles.
    for (const char* name : {"small", "human"}) {
        auto* mesh = new VekMesh;
        mesh->allocateVertices(4);
        const VekPoint3F corners[4] = {
            {-0.1f, -0.1f, 0}, {0.1f, -0.1f, 0}, {0.1f, 0.1f, 0}, {-0.1f, 0.1f, 0}};
        for (uint32_t i = 0; i < 4; ++i)
            mesh->vertices()[i] = corners[i];
        mesh->allocateTriangles(2);
        mesh->triangles()[0].set(0, 1, 2);
        mesh->triangles()[1].set(0, 2, 3);
        // Only "human" gets the two shapes "front" and "back"; shape s shifts every corner up by
        // 0.05 × (s + 1), so 0.05 for front and 0.10 for back.
        if (std::string(name) == "human") {
            mesh->createShapes(2);
            const char* shapes[2] = {"front", "back"};
            for (uint32_t s = 0; s < 2; ++s) {
                VekMeshShape* shape = mesh->shapeAt(s);
                shape->setName(shapes[s]);
                shape->allocateVertices(4);
                for (uint32_t i = 0; i < 4; ++i)
                    shape->vertices()[i] = corners[i] + VekPoint3F(0, 0.05f * float(s + 1), 0);
            }
        }
        // The mesh is released after saving; the file is all that is kept.
        mesh->saveFile(dir_.file(std::string("data/meshes/") + name + ".vms").c_str(), false);
        vekRelease(mesh);
    }
    // The face's, the arrows', the greetings', the tunnel's and the train's objects change their
    // meshes: each has its own, so the quad the other parts show stays as it is.
    for (const char* name : {"turner", "inner", "veil", "plane", "train", "rider"})
        dir_.write(std::string("data/meshes/") + name + ".vms", dir_.read("data/meshes/quad.vms"));
    // The tube is a copy of the film, so it is a textured mesh.
    dir_.write("data/meshes/tube.vms", dir_.read("data/meshes/film.vms"));
    // A 6 × 4 rectangle in the x-z plane at y 0, for the arrows' picture area.
    dir_.write("data/meshes/area.vms", R"({"vertices_xyz": [-3,0,-2, 3,0,-2, 3,0,2, -3,0,2],
        "triangles": [0,2,1, 0,3,2]})");
    // The dart is one triangle in the y-z plane.
    dir_.write("data/meshes/dart.vms", R"({"vertices_xyz": [0,0,0, 0,0.5,0, 0,0,0.5],
        "triangles": [0,1,2]})");
    dir_.write("data/meshes/spare.vms", R"({"vertices_xyz": [0,0,0, 1,0,0, 0,0,1],
        "triangles": [0,2,1]})");
    // The directory already exists from above; create_directories does nothing then.
    std::filesystem::create_directories(dir_.file("data/particles"));
    // Burst particles are shared by the garden and face parts; smoke by the greetings.
    dir_.write("data/particles/burst.vpr", R"({"max_num_particles": 100, "life_time": 1,
        "particles_per_sec": 150, "spread": 0.03, "shape_type": "plane_billboard",
        "layer_1": {"size_keys": [0.02], "size_key_times": [0]}})");
    dir_.write("data/particles/smoke.vpr", R"({"max_num_particles": 20, "life_time": 1,
        "particles_per_sec": 10, "layer_1": {"blending": "alpha"}, "layer_2": {"blending": "alpha"}})");
    // The end scroller's butterfly: its camera and the five pieces it puts together.
    dir_.write("data/scenes/part" + std::to_string(DemoResourceId::EndScene) + ".vsc",
               R"({"name": "end", "cameras": [{"name": "camera_1", "position": [0, 0, 5]},
                   {"name": "camera_2", "position": [0, 0, 5]}],
                   "objects": [{"name": "butterfly_left_wing", "mesh_name": "quad"},
                   {"name": "butterfly_right_wing", "mesh_name": "quad"},
                   {"name": "butterfly_torso", "mesh_name": "quad"},
                   {"name": "butterfly_legs"}, {"name": "processor"}]})");
    // The tunnel's sparks and the train's smoke.
    std::filesystem::create_directories(dir_.file("data/particles"));
    // Shared by the tunnel's sparks and the train's smoke, as the list maps both ids to "puffs".
    dir_.write("data/particles/puffs.vpr", R"({"max_num_particles": 60, "life_time": 0.5,
        "particles_per_sec": 40, "layer_1": {"size_keys": [0.02], "size_key_times": [0]}})");
    // The file the Music list entry names; its length comes from options.musicSeconds.
    TestAudio::writeWav(dir_.file("data/sounds/music.wav"), options.musicSeconds, 440.0, 0.8);
    // Written under the name default_theme.vth in data/themes.
    writeTheme(dir_.file("data/themes/default_theme.vth"));
    // Runs last, so the environment points at the tree only once it is complete.
    writePreferencesAndEnvironment(options);
}

void ShowFixture::writePreferencesAndEnvironment(const ShowFixtureOptions& options) {
    // The preferences file is optional; without it only the directory exists. When written, its
    // window size of 320 × 180 matches windowedShow.
    std::filesystem::create_directories(dir_.file("config/flutterine"));
    if (options.preferencesFile)
        dir_.write("config/flutterine/vekora_flutterine.vpf",
                   std::string(R"({"vek_info": {"data_type": "VEKPRF", "version": "2.0"},
                       "preferences": {"sound": )") +
                       std::to_string(options.sound) + R"(, "first_app_start": false,
                       "fullscreen": false, "window_size": [320, 180], "launcher": )" +
                       (options.launcher ? "true" : "false") +
                       ", \"report\": " + (options.report ? "true" : "false") + "}}");

    // Each variable's old value is saved before it is overwritten. A set value gets a trailing
    // 0x01 byte, so a variable set to the empty string is saved as one byte and stays distinct
    // from an unset one, saved as empty.
    for (const std::string& entry : environment()) {
        const size_t equals = entry.find('=');
        const std::string name = entry.substr(0, equals);
        const char* old = std::getenv(name.c_str());
        saved_.emplace_back(name, old ? std::string(old) + '\x01' : std::string());
        setenv(name.c_str(), entry.substr(equals + 1).c_str(), 1);
    }
}

// Restores every saved variable: unset ones are removed again and set ones get their old value
// with the marker byte stripped.
ShowFixture::~ShowFixture() {
    // An empty saved value means the variable was not set; set ones carry a marker byte.
    for (const auto& [name, value] : saved_) {
        if (value.empty())
            unsetenv(name.c_str());
        else
            setenv(name.c_str(), value.substr(0, value.size() - 1).c_str(), 1);
    }
}

// The program directory, config home and data home all point into the fixture's directory;
// config/flutterine under the config home is where the preferences file is written.
std::vector<std::string> ShowFixture::environment() const {
    return {"FLUTTERINE_PROGDIR=" + dir_.path(), "XDG_CONFIG_HOME=" + dir_.file("config"),
            "XDG_DATA_HOME=" + dir_.file("share")};
}

int32_t runProgram(VekPlatform& platform, const std::vector<std::string>& arguments) {
    // argv[0] is the program name; argv points into arguments, which lives until Program::run
    // returns, and argc is passed explicitly.
    std::vector<const char*> argv{"flutterine"};
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    return Program::run(platform, int(argv.size()), argv.data());
}

std::vector<std::string> windowedShow(std::vector<std::string> more) {
    // Launcher off and a 320 × 180 window; extra arguments are appended after these.
    std::vector<std::string> arguments = {"-launcher", "0",       "-window", "-width",
                                          "320",       "-height", "180"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}
