// Bitmap text: 1,000 glyphs per frame (20 lines of 50) in a real offscreen GL context under a 2D
// camera. BM_BuildGlyphQuads times text layout and quad building alone; the drawing benchmarks
// time a whole frame of the text drawn through the font's own vertex cache (laid out anew every
// frame) and through a caller's cache that keeps its quads (a label whose text does not change),
// plain and with shadow and outline (six passes), and the own-cache frame with the context
// detached, so that GL calls cost nothing and the engine's share remains. The CPU column is this
// thread's time; the software rasteriser's worker threads are not in it. "per_glyph" is the CPU
// time per glyph; "heap_per_frame" counts this program's allocations inside the measured frames,
// through its own operator new: a steady frame must make none.

#include "app/VekDevice.h"
#include "core/math/VekColor4F.h"
#include "platform/VekGL.h"
#include "platform/sdl/VekSdlPlatform.h"
#include "render/VekCamera.h"
#include "render/VekDrawTextStyle.h"
#include "render/VekFont.h"
#include "render/VekSplitStringU16.h"
#include "render/VekTexture.h"
#include "render/VekVertexArrayData.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {

std::atomic<uint64_t> allocations{0};

} // namespace

// The replacements below pair malloc with free; GCC, inlining them, takes them for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    return operator new(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}

namespace {

constexpr int32_t Width = 640;
constexpr int32_t Height = 360;
constexpr uint32_t Lines = 20;
constexpr uint32_t Columns = 50;
constexpr uint32_t GlyphCount = Lines * Columns;

// The context, camera, font and texts, made once for every benchmark of the program.
class Scene {
public:
    static Scene* get() {
        static Scene* scene = [] {
            auto* s = new Scene;
            if (!s->build()) {
                std::fprintf(stderr, "no GL context: %s\n", s->platform_.lastError());
                return static_cast<Scene*>(nullptr);
            }
            return s;
        }();
        return scene;
    }

    void beginFrame() {
        camera_->applyOrtho();
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void finish() { glFinish(); }
    // Without a current context every GL call lands in an empty entry of the dispatcher.
    void detach() { platform_.detachGLContext(); }
    bool attach() { return platform_.attachGLContext(); }

    VekFont* font() const { return font_; }
    VekSplitStringU16* text() const { return text_; }
    VekDrawTextStyle* plain() const { return plain_; }
    VekDrawTextStyle* framed() const { return framed_; }
    VekVertexArrayData* cache() const { return cache_; }

private:
    Scene() : platform_("vekora-bench") {}

    bool build() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        if (platform_.init() != 0 || !platform_.createGLContext())
            return false;
        VekWindowSpec spec;
        spec.width = Width;
        spec.height = Height;
        spec.title = "bench";
        if (!platform_.openWindow(spec) || !platform_.attachGLContext())
            return false;
        VekDevice::shared()->setDisplaySize(float(Width), float(Height));
        camera_ = VekCamera::createCurrent(VekCameraType::Plain, 0);
        camera_->fitToDisplay();

        // Printable ASCII in 8 x 16 cells of a 128 x 128 alpha atlas.
        VekTexture* atlas = nullptr;
        if (VekTexture::createEmpty("bench_font.tga", &atlas, VekTextureLoadFlags::Upload, 0, 128,
                                    128, VekPixelFormatAlpha) != 0)
            return false;
        font_ = new VekFont;
        font_->setMetrics(0, 16, 12);
        font_->setAtlas(atlas);
        vekRelease(atlas);
        std::vector<VekFontGlyph> glyphs;
        for (uint16_t code = 32; code < 127; ++code) {
            const float x = float((code - 32) % 16 * 8), y = float((code - 32) / 16 * 16);
            VekFontGlyph g;
            g.init(code, 8, x, y, x + 8, y + 16);
            glyphs.push_back(g);
        }
        if (font_->setGlyphs(glyphs.data(), uint32_t(glyphs.size())) != 0)
            return false;

        std::string lines;
        for (uint32_t line = 0; line < Lines; ++line) {
            for (uint32_t column = 0; column < Columns; ++column)
                lines += char(33 + (line * 7 + column * 13) % 94);
            if (line + 1 < Lines)
                lines += '\n';
        }
        text_ = new VekSplitStringU16(lines.c_str(), 0);
        plain_ = new VekDrawTextStyle(VekFillMode::FlatColor, VekColor4F(1, 1, 1, 1), 0);
        plain_->setKerning(0.05f);
        framed_ = new VekDrawTextStyle(VekFillMode::FlatColor, VekColor4F(1, 1, 1, 1),
                                       VekDrawStyleFlags::Shadow | VekDrawStyleFlags::Outline);
        framed_->setKerning(0.05f);
        cache_ = new VekVertexArrayData;
        return text_->length() == GlyphCount;
    }

    VekSdlPlatform platform_;
    VekCamera* camera_ = nullptr;
    VekFont* font_ = nullptr;
    VekSplitStringU16* text_ = nullptr;
    VekDrawTextStyle* plain_ = nullptr;
    VekDrawTextStyle* framed_ = nullptr;
    VekVertexArrayData* cache_ = nullptr;
};

void reportPerGlyph(benchmark::State& state, uint64_t allocationsBefore) {
    // Read before the counters' own map allocates.
    const double heapPerFrame =
        double(allocations.load() - allocationsBefore) / double(state.iterations());
    state.counters["per_glyph"] =
        benchmark::Counter(double(GlyphCount), benchmark::Counter::kIsIterationInvariantRate |
                                                   benchmark::Counter::kInvert);
    state.counters["heap_per_frame"] = heapPerFrame;
}

// Layout and quad building alone, into a cache that keeps its storage.
void BM_BuildGlyphQuads(benchmark::State& state) {
    Scene* scene = Scene::get();
    if (!scene) {
        state.SkipWithError("no GL context");
        return;
    }
    const uint32_t align = VekTextAlignment::Centre | VekTextAlignment::Middle;
    scene->font()->buildGlyphQuads(scene->text(), align, scene->plain(), scene->cache());
    const uint64_t before = allocations.load();
    for (auto _ : state) {
        scene->font()->buildGlyphQuads(scene->text(), align, scene->plain(), scene->cache());
        benchmark::ClobberMemory();
    }
    reportPerGlyph(state, before);
}
BENCHMARK(BM_BuildGlyphQuads)->Unit(benchmark::kMicrosecond);

// A frame of text drawn at a point; cached says whether the caller's cache keeps its quads.
void drawFrames(benchmark::State& state, const VekDrawTextStyle* style, bool cached) {
    Scene* scene = Scene::get();
    if (!scene) {
        state.SkipWithError("no GL context");
        return;
    }
    VekVertexArrayData* cache = cached ? scene->cache() : nullptr;
    if (cache)
        cache->setNeedsRebuild();
    // The first frames warm the caches and let the driver build code for the states.
    for (int i = 0; i < 4; ++i) {
        scene->beginFrame();
        scene->font()->drawString(scene->text(), 0, style, cache, 8, 8);
        scene->finish();
    }
    const uint64_t before = allocations.load();
    for (auto _ : state) {
        scene->beginFrame();
        scene->font()->drawString(scene->text(), 0, style, cache, 8, 8);
        // Waiting for the rasteriser costs this thread no CPU time.
        scene->finish();
    }
    reportPerGlyph(state, before);
}

// The font's own cache again with the driver out of the way: the engine's own cost per frame.
void BM_DrawThroughFontCacheOutsideDriver(benchmark::State& state) {
    Scene* scene = Scene::get();
    if (!scene) {
        state.SkipWithError("no GL context");
        return;
    }
    scene->font()->drawString(scene->text(), 0, scene->plain(), nullptr, 8, 8);
    scene->detach();
    const uint64_t before = allocations.load();
    for (auto _ : state) {
        scene->beginFrame();
        scene->font()->drawString(scene->text(), 0, scene->plain(), nullptr, 8, 8);
    }
    reportPerGlyph(state, before);
    if (!scene->attach())
        state.SkipWithError("the context could not be attached again");
}
BENCHMARK(BM_DrawThroughFontCacheOutsideDriver)->Unit(benchmark::kMicrosecond);

void BM_DrawThroughFontCache(benchmark::State& state) {
    drawFrames(state, Scene::get() ? Scene::get()->plain() : nullptr, false);
}
BENCHMARK(BM_DrawThroughFontCache)->Unit(benchmark::kMicrosecond);

void BM_DrawCachedQuads(benchmark::State& state) {
    drawFrames(state, Scene::get() ? Scene::get()->plain() : nullptr, true);
}
BENCHMARK(BM_DrawCachedQuads)->Unit(benchmark::kMicrosecond);

void BM_DrawFramedThroughFontCache(benchmark::State& state) {
    drawFrames(state, Scene::get() ? Scene::get()->framed() : nullptr, false);
}
BENCHMARK(BM_DrawFramedThroughFontCache)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
