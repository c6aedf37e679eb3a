// Per-frame cost of a user interface of about 300 views at 1920 x 1080 under a 2D camera: the
// end scroller's column (30 word-wrapped, shadowed labels and a picture in a clipping scroll
// view) beside a launcher-like panel (two lists of 60 factory buttons, buttons, check boxes,
// cycle buttons, titles and a hint), themed from a theme file. Three frames are measured: a
// steady one (the column moved by one unit, the layout loop and the tree's drawing), one in which
// a label's text changes (layout only) and a full relayout after a resize (layout only). The CPU
// column is this thread's time; the software rasteriser's threads do not count. Every steady
// frame still clears before its drawing and ends in glFinish, outside the timed region (one
// pause per frame); their CPU time shows as clear_finish_ms. Heap allocations made during the
// timed frames are counted through this executable's own operator new; a steady frame must make
// none.
//
// Where the time goes (llvmpipe, 2022 Mesa): the driver allocates its per-frame scene and frees
// it after each frame; with glibc's default trim threshold the heap's top went back to the system
// at every frame's end and was faulted in afresh by the next (20 to 40 ms of this thread per
// frame). The show's heap settings (applied below) keep the memory. Labels that keep their quads
// draw them from pictures in shared texture pages, one quad each, instead of about 12,000 glyph
// triangles a frame, and so do bitmap images at whole pixels. The driver rebuilds its state at
// each change of texture, texturing, blend function or scissor box between draws, so fills sample
// a page's white texel and blend premultiplied like the pictures, the scissor box changes only
// where a draw needs it, and runs of fills and pictures draw as one batch: about 16 draws and 7
// box changes a frame (from 108 and 249). Binding a page afresh as the frame's first texture made
// llvmpipe flush the frame's clear to its rasteriser (its threads woken, about 0.15 ms of this
// thread) whenever an older scene had drawn into the page; the batch now ends each tree with a
// page bound, so the next frame finds it bound. Of a steady frame's timed 0.4 to 0.5 ms (load 3
// to 8), the first draw takes about 0.09 ms (the driver bins the deferred clear into every tile
// there), the column's batch 0.06 ms, each list's 0.04 ms, the other draws 0.01 ms each and the
// engine's own work (layout, tree walk, scissor) about 0.07 ms; outside it, glFinish takes about
// 0.2 ms (waking the rasteriser's threads) and the clear 0.02 ms.
#include "app/VekDevice.h"
#include "core/io/VekFileSystem.h"
#include "core/math/VekColor4F.h"
#include "platform/VekGL.h"
#include "platform/VekHeapSettings.h"
#include "platform/sdl/VekSdlPlatform.h"
#include "render/VekCamera.h"
#include "render/VekDrawTextStyle.h"
#include "render/VekMatrixStack.h"
#include "render/VekTexture.h"
#include "ui/VekUIBitmapImage.h"
#include "ui/VekUIButton.h"
#include "ui/VekUICheckBox.h"
#include "ui/VekUICycleButton.h"
#include "ui/VekUIKit.h"
#include "ui/VekUILabel.h"
#include "ui/VekUIScrollView.h"
#include "ui/VekUITheme.h"

#include "BenchAllocations.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <string>

#include <sys/resource.h>
#include <time.h>

namespace {

using namespace VekUIViewFlags;

constexpr int Width = 1920;
constexpr int Height = 1080;

// ---- data files ----

void writeFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A TGA of the given type (2 colour, 3 grey) and depth; value(x, y) gives the bytes of a pixel.
std::string tga(int width, int height, int type, int depth,
                const std::function<uint32_t(int, int)>& value) {
    std::string s(18, '\0');
    s[2] = char(type);
    s[12] = char(width & 0xFF);
    s[13] = char(width >> 8);
    s[14] = char(height & 0xFF);
    s[15] = char(height >> 8);
    s[16] = char(depth);
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x) {
            const uint32_t v = value(x, y);
            for (int byte = 0; byte < depth / 8; ++byte)
                s.push_back(char(v >> (8 * byte) & 0xFF));
        }
    return s;
}

// A proportional 24-pixel font: the printable ASCII codes in 16 x 24 atlas cells, 8 to 15
// pixels wide, the blank empty.
void writeFont(const std::string& dir) {
    writeFile(dir + "data/fonts/text.tga",
              tga(256, 144, 3, 8, [](int x, int) { return (x % 16) < 14 ? 255u : 0u; }));
    std::string doc = R"({"texture_file_name": "text", "texture_pixel_format": "alpha",
        "height": 24, "baseline": 18, "attributes": ["proportional"], "characters": [)";
    for (int code = 32; code < 127; ++code) {
        const int cell = code - 32;
        const int x = (cell % 16) * 16, y = (cell / 16) * 24;
        const int width = code == 32 ? 8 : 8 + code % 8;
        doc += (code > 32 ? ", " : "") + std::string("{\"char_code\": ") + std::to_string(code) +
               ", \"tex_coords\": [" + std::to_string(x) + ", " + std::to_string(y) + ", " +
               std::to_string(x + width) + ", " + std::to_string(y + 24) + "]}";
    }
    writeFile(dir + "data/fonts/text.vft", doc + "]}");
    writeFile(dir + "data/fonts/ui.vfs", R"({"font_set_name": "ui", "font_file_names": ["text"]})");
}

std::string flat(double r, double g, double b) {
    char text[256];
    std::snprintf(text, sizeof(text),
                  R"({"state_normal": {"fill_mode": "flat_color", "flat_color":
                     {"color_1": [%g, %g, %g, 1]}}})",
                  r, g, b);
    return text;
}

void writeTheme(const std::string& dir) {
    writeFile(dir + "data/textures/box_off.tga",
              tga(24, 24, 2, 24, [](int, int) { return 0x404040u; }));
    writeFile(dir + "data/textures/box_on.tga",
              tga(24, 24, 2, 24, [](int, int) { return 0x40C040u; }));
    writeFile(dir + "data/textures/cycle.tga",
              tga(16, 16, 2, 24, [](int, int) { return 0xC0C0C0u; }));
    writeFile(dir + "data/textures/picture.tga", tga(64, 64, 2, 24, [](int x, int y) {
                  return uint32_t(x * 4) << 8 | uint32_t(y * 4);
              }));
    writeFile(dir + "data/themes/bench.vth",
              std::string(R"({"theme_name": "bench", "font_set": "ui",
        "style_main_background": )") +
                  flat(0.1, 0.1, 0.15) + R"(, "style_button_background": )" + flat(0.2, 0.2, 0.3) +
                  R"(, "style_label_text": )" + flat(1, 1, 1) + R"(, "style_slider_background": )" +
                  flat(0.15, 0.15, 0.2) + R"(, "style_slider_handler": )" + flat(0.6, 0.6, 0.7) +
                  R"(, "style_scrollview_background": )" + flat(0.05, 0.05, 0.08) +
                  R"(, "checkbox_image": {"unchecked": {"bitmap_image": "box_off"},
                                         "checked": {"bitmap_image": "box_on"}},
        "cycle_button_image": {"bitmap_image": "cycle"},
        "theme_fonts": {"proportional_small": {"font_file_name": "text.vft"},
                        "proportional_medium": {"font_file_name": "text.vft"}}})");
}

// ---- the tree ----

// Roughly as long as the end scroller's paragraphs.
std::string paragraph(int index) {
    static const char* words[] = {"thanks", "to",        "everyone", "who",  "made",
                                  "this",   "demo",      "possible", "with", "music",
                                  "code",   "and",       "graphics", "for",  "the",
                                  "party",  "greetings", "friends",  "scene"};
    std::string text;
    for (int i = 0; text.size() < 220; ++i) {
        if (!text.empty())
            text += ' ';
        text += words[(index * 7 + i * 3) % 19];
    }
    return text;
}

struct Screen {
    VekUIView* root = nullptr;
    VekUIView* column = nullptr;
    VekUILabel* counter = nullptr;
    float columnY = 0.0f;
};

template <class T> T* add(VekUIView* parent, T* view) {
    parent->addChild(view);
    vekRelease(view);
    return view;
}

Screen build(VekTexture* picture) {
    Screen s;
    s.root = new VekUIView(FillParentWidth | FillParentHeight);

    // The end scroller: a clipping frame over a column moved up every frame.
    auto* frame = add(s.root, new VekUIScrollView(VekRect2F(980, 40, 900, 1000), ClipsChildren));
    frame->setHorizontalScrollEnabled(0);
    frame->setVerticalScrollEnabled(0);
    auto* column = new VekUIView(VekRect2F(0, 0, 900, 1000), SizeToFitHeight | FillParentWidth |
                                                                 StackVertically | ChildrenCenterX);
    frame->setContentView(column);
    vekRelease(column);
    s.column = column;
    auto* shadowed = new VekDrawTextStyle(VekFillMode::FlatColor, VekColor4F(1, 1, 0.9f, 1),
                                          VekDrawStyleFlags::Shadow);
    for (int i = 0; i < 30; ++i) {
        const uint16_t flags = VekUILabelFlags::KeepGlyphCache | VekUILabelFlags::TickerStopped;
        auto* label = add(column, new VekUILabel(VekRect2F(0, 0, 900, 0), flags,
                                                 SizeToFitHeight | FillParentWidth));
        label->setLineMode(VekUILabelLineMode::AllLines);
        label->setTextAlignment(4 | 8);
        label->setText(paragraph(i).c_str(), 0);
        if (i == 0)
            s.counter = label;
    }
    auto* image = add(column, new VekUIBitmapImage(VekUIImageFlags::KeepAspect,
                                                   SizeToFitWidth | SizeToFitHeight));
    image->setTexture(picture);

    // The launcher-like panel.
    auto* panel = add(s.root, new VekUIView(VekRect2F(40, 40, 900, 1000)));
    const VekSize2F rowSize(400, 32);
    for (int list = 0; list < 2; ++list) {
        auto* scroll =
            add(panel, VekUIKit::createScrollView(VekRect2F(20 + 440 * float(list), 200, 420, 500),
                                                  StackVertically, 0));
        for (int i = 0; i < 60; ++i) {
            const std::string text = "Entry " + std::to_string(list) + "." + std::to_string(i);
            add(scroll->contentView(),
                VekUIKit::createButton(text.c_str(), 0, nullptr, &rowSize,
                                       VekUIButtonFlags::HasLabel, 0, nullptr, VekUIControlAction(),
                                       nullptr, nullptr, nullptr));
        }
    }
    for (int i = 0; i < 3; ++i) {
        auto* title = add(panel, new VekUILabel(VekRect2F(20, 20 + 40 * float(i), 860, 32),
                                                VekUILabelFlags::KeepGlyphCache, 0));
        title->setText(i == 0 ? "FLUTTERINE" : i == 1 ? "credits line" : "version 1.0", 0);
    }
    for (const char* text : {"START", "QUIT"}) {
        auto* button =
            add(panel, new VekUIButton(VekRect2F(20, 900, 200, 40), VekUIButtonFlags::HasLabel, 0));
        button->labelView()->setText(text, 0);
    }
    for (int i = 0; i < 3; ++i) {
        auto* box = add(
            panel, new VekUICheckBox(VekUICheckBoxFlags::HasLabel | VekUICheckBoxFlags::HasImages,
                                     StackHorizontally));
        box->setFrame(VekRect2F(20 + 290 * float(i), 750, 280, 24));
        box->labelView()->setText("switch", 0);
    }
    for (int i = 0; i < 2; ++i) {
        auto* cycle = add(panel, new VekUICycleButton);
        cycle->setFrame(VekRect2F(20 + 440 * float(i), 800, 420, 32));
        for (const char* item : {"640 x 480", "1280 x 720", "1920 x 1080"})
            cycle->addItem(item, 0);
    }
    // The hint keeps no quads of its own: it draws through the font's cache.
    auto* hint = add(panel, new VekUILabel(VekRect2F(20, 960, 860, 32)));
    hint->setText("RETURN starts, ESCAPE quits", 0);

    s.root->applyCurrentTheme(1);
    VekUITheme* theme = VekUITheme::current();
    for (int i = 0; i < 30; ++i) {
        auto* label = static_cast<VekUILabel*>(column->childAt(uint32_t(i)));
        label->setTextStyle(shadowed);
        label->setFont(theme->font(VekUIThemeFontRole::ProportionalMedium));
    }
    vekRelease(shadowed);
    for (int i = 0; i < panel->childCount(); ++i)
        if (auto* cycle = dynamic_cast<VekUICycleButton*>(panel->childAt(uint32_t(i))))
            cycle->labelView()->setFont(theme->font(VekUIThemeFontRole::ProportionalMedium));
    return s;
}

int countViews(const VekUIView* view) {
    int n = 1;
    for (int i = 0; i < view->childCount(); ++i)
        n += countViews(view->childAt(uint32_t(i)));
    return n;
}

// ---- the context and the frame ----

struct World {
    bool ready = false;
    std::string dir;
    VekTexture* picture = nullptr;
    Screen screen;
};

World& world() {
    static World w;
    static bool tried = false;
    if (tried)
        return w;
    tried = true;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    // The show's heap settings: without them the driver's per-frame memory is re-faulted.
    VekHeapSettings::applyForFrames();
    auto* platform = new VekSdlPlatform("vekora-bench");
    VekWindowSpec spec;
    spec.width = Width;
    spec.height = Height;
    if (platform->init() != 0 || !platform->createGLContext() || !platform->openWindow(spec) ||
        !platform->attachGLContext())
        return w;
    char pattern[] = "/tmp/vekbench-XXXXXX";
    if (!mkdtemp(pattern))
        return w;
    w.dir = std::string(pattern) + "/";
    writeFont(w.dir);
    writeTheme(w.dir);
    VekFileSystem::setDataDirectory(w.dir);
    VekDevice::shared()->setPixelAspect(1.0f);
    VekDevice::shared()->setDisplaySize(float(Width), float(Height));
    static VekUIKit kit;
    VekMatrixStack::createCurrent(VekMatrixStackFlags::ModelView);
    VekCamera::createCurrent(VekCameraType::Plain, 0)->applyOrtho();
    if (VekUITheme::loadCurrent((w.dir + "data/themes/bench.vth").c_str()) != 0)
        return w;
    if (VekTexture::loadDefault((w.dir + "data/textures/picture.tga").c_str(), &w.picture) < 0)
        return w;
    w.screen = build(w.picture);
    w.ready = true;
    return w;
}

// The activity's layout loop.
bool layout(VekUIView* root) {
    if (!root->isHidden() && root->needsLayout())
        root->applyFillSize();
    bool changed = false;
    for (int pass = 0; pass < 64 && root->layoutIfNeeded(); ++pass)
        changed = true;
    return changed;
}

void draw(VekUIView* root) {
    glClear(GL_COLOR_BUFFER_BIT);
    root->drawTree(nullptr, nullptr, VekUIControlState::Normal);
    glFinish();
}

void moveColumn(Screen& s) {
    s.columnY -= 1.0f;
    if (s.columnY < -s.column->outerHeight())
        s.columnY = 0.0f;
    s.column->setY(s.columnY);
}

// CPU time of the calling thread so far, in seconds.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// Minor page faults of the calling thread so far.
long threadPageFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

void BM_SteadyFrame(benchmark::State& state) {
    World& w = world();
    if (!w.ready) {
        state.SkipWithError("no GL context or data");
        return;
    }
    Screen& s = w.screen;
    // Once through the whole column first: the driver compiles its state variants (with this
    // executable's operator new) the first time each one is drawn.
    layout(s.root);
    for (float y = 0.0f; y > -s.column->outerHeight(); y -= 100.0f) {
        s.column->setY(y);
        draw(s.root);
    }
    s.column->setY(s.columnY);
    for (int i = 0; i < 5; ++i) {
        moveColumn(s);
        layout(s.root);
        draw(s.root);
    }
    const uint64_t before = allocations.load();
    const long faultsBefore = threadPageFaults();
    int64_t frames = 0;
    double clearFinish = 0.0;
    // The frame's clear comes before its tree, its glFinish after: both outside the timed
    // region, in the one pause at each frame's end.
    glClear(GL_COLOR_BUFFER_BIT);
    for (auto _ : state) {
        moveColumn(s);
        layout(s.root);
        s.root->drawTree(nullptr, nullptr, VekUIControlState::Normal);
        state.PauseTiming();
        const double start = threadSeconds();
        glFinish();
        glClear(GL_COLOR_BUFFER_BIT);
        clearFinish += threadSeconds() - start;
        ++frames;
        state.ResumeTiming();
    }
    glFinish();
    const uint64_t made = allocations.load() - before;
    const long faults = threadPageFaults() - faultsBefore;
    state.counters["views"] = countViews(s.root);
    state.counters["clear_finish_ms"] = frames ? 1e3 * clearFinish / double(frames) : 0.0;
    state.counters["allocs_per_frame"] = frames ? double(made) / double(frames) : 0.0;
    // Fresh memory touched by this thread (the driver's per-frame buffers among it): a steadier
    // sign of the work than the time on a busy machine.
    state.counters["faults_per_frame"] = frames ? double(faults) / double(frames) : 0.0;
    if (made != 0)
        state.SkipWithError("a steady frame allocated");
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMillisecond);

void BM_TextChangeLayout(benchmark::State& state) {
    World& w = world();
    if (!w.ready) {
        state.SkipWithError("no GL context or data");
        return;
    }
    Screen& s = w.screen;
    layout(s.root);
    draw(s.root);
    int64_t frame = 0;
    char text[64];
    for (auto _ : state) {
        std::snprintf(text, sizeof(text), "frame %lld of the show",
                      static_cast<long long>(++frame));
        s.counter->setText(text, 0);
        layout(s.root);
        state.PauseTiming();
        draw(s.root);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TextChangeLayout)->Unit(benchmark::kMicrosecond);

void BM_FullRelayout(benchmark::State& state) {
    World& w = world();
    if (!w.ready) {
        state.SkipWithError("no GL context or data");
        return;
    }
    Screen& s = w.screen;
    for (auto _ : state) {
        s.root->setNeedsLayoutRecursive(1);
        layout(s.root);
        state.PauseTiming();
        draw(s.root);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FullRelayout)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
