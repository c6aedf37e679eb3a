#include "ShowSupport.h"

#include "../../render/FontTestSupport.h"
#include "TestAudio.h"

#include "app/VekCoreClock.h"
#include "core/math/VekColor4F.h"
#include "host/Program.h"
#include "render/VekDrawStyle.h"
#include "render/VekTexture.h"
#include "ui/VekUITheme.h"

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

// Every run shuts SDL down, which unloads the GL driver; the leak checker could then no longer
// name the driver's own frames, and its suppressions would not match them. Loaded here once more
// and never let go, the driver stays for the life of the process.
const bool driverKept = [] {
    void* egl = dlopen("libEGL_mesa.so.0", RTLD_NOW | RTLD_NODELETE);
    dlopen("libGLX_mesa.so.0", RTLD_NOW | RTLD_NODELETE);
    dlopen("libglapi.so.0", RTLD_NOW | RTLD_NODELETE);
    char origin[PATH_MAX] = {};
    if (egl && dlinfo(egl, RTLD_DI_ORIGIN, origin) == 0)
        dlopen((std::string(origin) + "/dri/swrast_dri.so").c_str(), RTLD_NOW | RTLD_NODELETE);
    return true;
}();

} // namespace

ShowPlatform::ShowPlatform(double scale) : VekSdlPlatform("flutterine"), scale_(scale) {
    origin_ = realMicros();
}

int64_t ShowPlatform::realMicros() const {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t ShowPlatform::monotonicMicros() {
    const int64_t real = realMicros();
    if (!scaling_)
        return real;
    return origin_ + int64_t(double(real - origin_) * scale_);
}

bool ShowPlatform::waitMessage(int64_t deadlineMicros) {
    if (VekCoreClock::seconds() != lastFrameClock_) {
        lastFrameClock_ = VekCoreClock::seconds();
        if (onFrame)
            onFrame();
    }
    // The base waits on the real clock: the scaled deadline is turned into a real one.
    int64_t realDeadline = deadlineMicros;
    if (deadlineMicros != std::numeric_limits<int64_t>::max()) {
        const int64_t scaledNow = monotonicMicros();
        realDeadline = realMicros() + int64_t(double(deadlineMicros - scaledNow) / scale_);
    }
    scaling_ = false;
    const bool available = VekSdlPlatform::waitMessage(realDeadline);
    scaling_ = true;
    return available;
}

bool ShowPlatform::nextMessage(VekWindowMessage& out) {
    if (!VekSdlPlatform::nextMessage(out))
        return false;
    if (out.messageClass == VekWindowMessage::AudioEnd && onAudioEnd)
        onAudioEnd();
    return true;
}

void ShowPlatform::swapBuffers() {
    if (onSwap)
        onSwap();
    ++swaps_;
    if (pauseEvery > 0 && swaps_ % pauseEvery == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMillis));
    VekSdlPlatform::swapBuffers();
}

void ShowPlatform::pushKey(SDL_Scancode scancode, SDL_Keycode symbol) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = scancode;
        event.key.keysym.sym = symbol;
        SDL_PushEvent(&event);
    }
}

// ---- ShowFixture ----

namespace {

constexpr int FontHeight = 16;

// Glyph boxes for the printable ASCII characters, 16 to a row of 8 x 16 cells.
std::vector<FontTest::Glyph> glyphs() {
    std::vector<FontTest::Glyph> list;
    for (uint32_t code = 32; code < 127; ++code) {
        const int column = int(code - 32) % 16;
        const int row = int(code - 32) / 16;
        list.push_back({code, column * 8, row * FontHeight, column * 8 + 7, row * FontHeight + 14});
    }
    return list;
}

// An 8 x 8 picture of flat colour.
std::string tile(uint8_t red, uint8_t green, uint8_t blue) {
    TGATest::Picture picture{8, 8, 3, {}};
    for (int i = 0; i < 64; ++i)
        picture.bytes.insert(picture.bytes.end(), {red, green, blue});
    return TGATest::file(picture, {});
}

const std::set<int> SceneIds = {9, 11, 12, 16, 18, 19, 20, 22, 27, 28, 31, 33, 34};
const std::set<int> FontIds = {0, 1, 2, 3, 6};

std::string listElement(int id, const ShowFixtureOptions& options) {
    if (id == 35)
        return R"({"type": "music", "file_name": "music.wav"})";
    if (id == 0 && options.fontZero == ShowFixtureOptions::FontZero::Missing)
        return R"({"type": "font", "file_name": "missing"})";
    if (id == 0 && options.fontZero == ShowFixtureOptions::FontZero::Texture)
        return R"({"type": "texture", "file_name": "tile"})";
    if (FontIds.count(id))
        return R"({"type": "font", "file_name": "show"})";
    if (SceneIds.count(id))
        return R"({"type": "scene", "file_name": "part)" + std::to_string(id) + "\"}";
    return R"({"type": "texture", "file_name": "tile"})";
}

// A theme written by the engine's own writer: dark backgrounds, and the flat texture as the
// check box's pictures of both states and the cycle button's.
void writeTheme(const std::string& path) {
    auto* theme = new VekUITheme;
    const bool made = VekUITheme::current() == theme;
    auto* main = new VekDrawStyle(1, VekColor4F(0.05f, 0.05f, 0.1f, 0.9f));
    theme->setStyle(VekUIThemeStyle::MainBackground, main);
    vekRelease(main);
    auto* button = new VekDrawStyle(1, VekColor4F(0.2f, 0.2f, 0.3f, 1.0f));
    theme->setStyle(VekUIThemeStyle::ButtonBackground, button);
    vekRelease(button);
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
    for (const char* sub : {"data/fonts", "data/meshes", "data/scenes", "data/textures",
                            "data/sounds", "data/themes", "config/flutterine", "share"})
        std::filesystem::create_directories(dir_.file(sub));

    std::string list = R"({"vek_info": {"data_type": "VEKRES", "version": "1.0"}, "resources": [)";
    for (int id = 0; id < options.resourceCount; ++id)
        list += (id ? ", " : "") + listElement(id, options);
    dir_.write("data/res.vrs", list + "]}");

    const std::vector<FontTest::Glyph> cells = glyphs();
    dir_.write("data/fonts/show.vft", FontTest::document(cells, FontHeight, 12, "show_atlas"));
    dir_.write("data/fonts/show_atlas.tga", FontTest::alphaAtlas(128, 128, cells));
    dir_.write("data/textures/tile.tga", tile(40, 200, 90));
    dir_.write("data/meshes/quad.vms", R"({"vertices_xyz": [0,0,0, 1,0,0, 1,1,0, 0,1,0],
        "triangles": [0, 1, 2, 0, 2, 3], "textures": [{"name": "tile"}]})");
    for (int id : SceneIds)
        dir_.write("data/scenes/part" + std::to_string(id) + ".vsc",
                   R"({"name": "part", "time": 10000, "loops": 1,
                       "cameras": [{"name": "camera_1", "position": [0, 0, 5]}],
                       "objects": [{"name": "quad", "tag": 1, "mesh_name": "quad"}]})");
    TestAudio::writeWav(dir_.file("data/sounds/music.wav"), options.musicSeconds, 440.0, 0.8);
    writeTheme(dir_.file("data/themes/default_theme.vth"));
    if (options.preferencesFile)
        dir_.write("config/flutterine/vekora_flutterine.vpf",
                   std::string(R"({"vek_info": {"data_type": "VEKPRF", "version": "2.0"},
                       "preferences": {"sound": 1, "first_app_start": false, "fullscreen": false,
                       "window_size": [320, 180], "launcher": )") +
                       (options.launcher ? "true" : "false") +
                       ", \"report\": " + (options.report ? "true" : "false") + "}}");

    for (const std::string& entry : environment()) {
        const size_t equals = entry.find('=');
        const std::string name = entry.substr(0, equals);
        const char* old = std::getenv(name.c_str());
        saved_.emplace_back(name, old ? std::string(old) + '\x01' : std::string());
        setenv(name.c_str(), entry.substr(equals + 1).c_str(), 1);
    }
}

ShowFixture::~ShowFixture() {
    // An empty saved value means the variable was not set; set ones carry a marker byte.
    for (const auto& [name, value] : saved_) {
        if (value.empty())
            unsetenv(name.c_str());
        else
            setenv(name.c_str(), value.substr(0, value.size() - 1).c_str(), 1);
    }
}

std::vector<std::string> ShowFixture::environment() const {
    return {"FLUTTERINE_PROGDIR=" + dir_.path(), "XDG_CONFIG_HOME=" + dir_.file("config"),
            "XDG_DATA_HOME=" + dir_.file("share")};
}

int32_t runProgram(VekPlatform& platform, const std::vector<std::string>& arguments) {
    std::vector<const char*> argv{"flutterine"};
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    return Program::run(platform, int(argv.size()), argv.data());
}

std::vector<std::string> windowedShow(std::vector<std::string> more) {
    std::vector<std::string> arguments = {"-launcher", "0",       "-window", "-width",
                                          "320",       "-height", "180"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}
