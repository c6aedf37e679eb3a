// Sprite submission: 2,000 screen sprites per frame drawn into a real offscreen GL context, half of
// them textured from an atlas (half of those turned and scaled), a quarter tinted and a
// quarter coloured per corner, each kind drawn together as a program would. The CPU column is this
// thread's time, so the software rasteriser's worker threads are not in it, but the GL library's
// own work on this thread (state validation, vertex set-up, code generation) is. The same frames
// with the context detached send every GL call to the dispatcher's empty entries: that is the
// engine's share, the CPU spent outside the driver. "per_sprite" is the CPU time per sprite;
// "heap_per_frame" counts this program's allocations inside the measured frames.

#include "app/VekDevice.h"
#include "core/object/VekAnimatedPropertyId.h"
#include "platform/VekGL.h"
#include "platform/sdl/VekSdlPlatform.h"
#include "render/VekCamera.h"
#include "render/VekSprite2D.h"
#include "render/VekTexture.h"
#include "render/VekTextureAnimFrame.h"
#include "render/VekTextureAnimFramer.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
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
constexpr uint32_t SpriteCount = 2000;
constexpr uint32_t FrameCount = 4;

// The context, camera, atlas and sprites, made once for every benchmark of the program.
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
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    void drawAll() {
        for (VekSprite2D* sprite : sprites_)
            sprite->draw();
    }
    // What an updater pass sends a sprite in a typical frame: a position and an alpha, and to
    // every eighth sprite a new atlas frame.
    void animateAll(uint32_t frame) {
        for (uint32_t i = 0; i < SpriteCount; ++i) {
            VekSprite2D* sprite = sprites_[i];
            const VekPoint2F position(float((i * 37 + frame) % Width), float((i * 11) % Height));
            const float alpha = float((i + frame) % 100) / 100.0f;
            sprite->setAnimatedProperty(nullptr, uint32_t(VekAnimatedPropertyId::PositionXY), 0,
                                        &position);
            sprite->setAnimatedProperty(nullptr, uint32_t(VekAnimatedPropertyId::Alpha), 0, &alpha);
            if (i % 8 == frame % 8 && sprite->texture())
                sprite->setAnimatedProperty(nullptr, uint32_t(VekAnimatedPropertyId::TextureFrame),
                                            0, framer_->textureFrameAt((i + frame) % FrameCount));
        }
    }
    void finish() { glFinish(); }
    // Without a current context every GL call lands in an empty entry of the dispatcher.
    void detach() { platform_.detachGLContext(); }
    bool attach() { return platform_.attachGLContext(); }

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

        VekTexture* atlas = nullptr;
        if (VekTexture::createEmpty("atlas", &atlas, VekTextureLoadFlags::Upload, 0, 64, 64,
                                    VekPixelFormatRGBA) != 0)
            return false;
        framer_ = new VekTextureAnimFramer(FrameCount);
        for (uint32_t f = 0; f < FrameCount; ++f) {
            framer_->createFrameAt(f);
            VekTextureAnimFrame* frame = framer_->textureFrameAt(f);
            frame->setTexture(atlas);
            const float u = float(f % 2) * 0.5f, v = float(f / 2) * 0.5f;
            frame->setTexCoord(0, u, v + 0.5f);
            frame->setTexCoord(1, u + 0.5f, v + 0.5f);
            frame->setTexCoord(2, u + 0.5f, v);
            frame->setTexCoord(3, u, v);
            frame->setPivot(0.5f, 0.5f);
        }
        vekRelease(atlas);

        for (uint32_t i = 0; i < SpriteCount; ++i) {
            auto* sprite = new VekSprite2D;
            sprite->setPosition(float((i * 37) % Width), float((i * 11) % Height));
            switch (i * 4 / SpriteCount) {
            case 0:
                sprite->setAnimatedProperty(nullptr, uint32_t(VekAnimatedPropertyId::TextureFrame),
                                            0, framer_->textureFrameAt(i % FrameCount));
                break;
            case 1:
                sprite->setAnimatedProperty(nullptr, uint32_t(VekAnimatedPropertyId::TextureFrame),
                                            0, framer_->textureFrameAt(i % FrameCount));
                sprite->setAngle(float(i % 360));
                sprite->setScale(1.5f);
                break;
            case 2:
                sprite->setColor(0.2f, 0.6f, 1.0f, 0.8f);
                break;
            default:
                sprite->setCornerColorsWhite();
                sprite->colors()[0] = 0.0f;
                break;
            }
            sprites_.push_back(sprite);
        }
        return true;
    }

    VekSdlPlatform platform_;
    VekCamera* camera_ = nullptr;
    VekTextureAnimFramer* framer_ = nullptr;
    std::vector<VekSprite2D*> sprites_;
};

void reportPerSprite(benchmark::State& state, uint64_t allocationsBefore) {
    // Read before the counters' own map allocates.
    const double heapPerFrame =
        double(allocations.load() - allocationsBefore) / double(state.iterations());
    state.counters["per_sprite"] =
        benchmark::Counter(double(SpriteCount), benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
    state.counters["heap_per_frame"] = heapPerFrame;
}

// Drawing alone: the sprites keep their state from frame to frame.
void BM_DrawSprites(benchmark::State& state) {
    Scene* scene = Scene::get();
    if (!scene) {
        state.SkipWithError("no GL context");
        return;
    }
    scene->beginFrame();
    scene->drawAll();
    scene->finish();
    const uint64_t before = allocations.load();
    for (auto _ : state) {
        scene->beginFrame();
        scene->drawAll();
        // Waiting for the rasteriser costs this thread no CPU time.
        scene->finish();
    }
    reportPerSprite(state, before);
}
BENCHMARK(BM_DrawSprites)->Unit(benchmark::kMicrosecond);

// A typical animated frame: property pushes, then drawing.
void BM_AnimateAndDrawSprites(benchmark::State& state) {
    Scene* scene = Scene::get();
    if (!scene) {
        state.SkipWithError("no GL context");
        return;
    }
    uint32_t frame = 0;
    // The first frames make the driver build code for the states the pushes bring.
    for (; frame < 8; ++frame) {
        scene->animateAll(frame);
        scene->beginFrame();
        scene->drawAll();
        scene->finish();
    }
    const uint64_t before = allocations.load();
    for (auto _ : state) {
        scene->animateAll(++frame);
        scene->beginFrame();
        scene->drawAll();
        scene->finish();
    }
    reportPerSprite(state, before);
}
BENCHMARK(BM_AnimateAndDrawSprites)->Unit(benchmark::kMicrosecond);

// The animated frame again with the driver out of the way: the engine's own cost.
void BM_SubmitSpritesOutsideDriver(benchmark::State& state) {
    Scene* scene = Scene::get();
    if (!scene) {
        state.SkipWithError("no GL context");
        return;
    }
    scene->detach();
    uint32_t frame = 0;
    const uint64_t before = allocations.load();
    for (auto _ : state) {
        scene->animateAll(++frame);
        scene->beginFrame();
        scene->drawAll();
    }
    reportPerSprite(state, before);
    if (!scene->attach())
        state.SkipWithError("the context could not be attached again");
}
BENCHMARK(BM_SubmitSpritesOutsideDriver)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
