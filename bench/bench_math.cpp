// Per-item costs of the math that runs per vertex or per object each frame: point transforms,
// 4x4 inverses and products, quaternion slerp and rotation, frustum tests.

#include "core/math/VekBox3F.h"
#include "core/math/VekGLMatrix4x4.h"
#include "core/math/VekMath.h"
#include "core/math/VekPoint3F.h"
#include "core/math/VekQuaternion4F.h"
#include "core/math/VekSphereF.h"
#include "platform/VekGL.h"
#include "platform/sdl/VekSdlPlatform.h"
#include "render/VekFrustum.h"
#include "render/VekGLUtils.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Each per-item benchmark below handles this many items per iteration and passes iterations times
// this count to SetItemsProcessed, so the reported rate is per item.
constexpr int kItems = 1024;

// Deterministic spread of values in [-range, range).
float spread(int i, float range) {
    // (i * 7919) % 2001 falls in 0..2000, so dividing by 1000 and subtracting 1 gives -1..1, which
    // is then scaled by range. For example, with i = 1: 7919 % 2001 = 1916, which becomes 0.916,
    // or 9.16 for a range of 10.
    return (float((i * 7919) % 2001) / 1000.0f - 1.0f) * range;
}

std::vector<VekPoint3F> makePoints() {
    std::vector<VekPoint3F> points(kItems);
    for (int i = 0; i < kItems; ++i)
        points[i].set(spread(i, 10.0f), spread(i + 1, 10.0f), spread(i + 2, 10.0f));
    return points;
}

// A rotation about a tilted axis, a scale and a translation: a typical world matrix.
VekGLMatrix4x4 worldMatrix(float degrees) {
    VekQuaternion4F q;
    VekPoint3F axis(1, 2, 3);
    axis.normalize();
    q.setFromAxisAngleDegrees(axis, degrees);
    VekGLMatrix4x4 m;
    q.toMatrix(m.getData());
    double* v = m.getData();
    // In GL's column-major layout, entries 0–2, 4–6 and 8–10 hold the three basis columns.
    // Multiplying them by 1.5 scales the rotation uniformly.
    for (int i = 0; i < 11; ++i)
        v[i] *= 1.5;
    // Entries 12–14 are the translation column, so every transformed point also moves by (4, -2,
    // 7).
    v[12] = 4;
    v[13] = -2;
    v[14] = 7;
    return m;
}

// The GL context, created on first use under the offscreen driver; false when none can be had.
bool ensureGL() {
    // Both flags are static, so only the first call sets up a context. Every later call returns
    // that first result, including a failure, without trying again.
    static bool tried = false;
    static bool ready = false;
    if (tried)
        return ready;
    tried = true;
    // With overwrite 0, a value already in the environment wins, so a run can still choose another
    // video driver or a hardware GL.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    auto* platform = new VekSdlPlatform("vekora-bench");
    VekWindowSpec spec;
    spec.width = 64;
    spec.height = 64;
    ready = platform->init() == 0 && platform->createGLContext() && platform->openWindow(spec) &&
            platform->attachGLContext();
    return ready;
}

// A perspective camera five units back from the origin.
VekFrustum* cameraFrustum() {
    // extractFromGL reads the current projection and model-view, so both matrices must be loaded
    // before it runs. This camera has a 60-degree field of view, aspect 1.5 and depth 0.5 to 50,
    // and sits five units back along +z. The caller owns the returned frustum and frees it with
    // vekRelease.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    VekGLUtils::perspective(60.0f, 1.5f, 0.5f, 50.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0, 0, -5);
    auto* frustum = new VekFrustum();
    frustum->extractFromGL();
    return frustum;
}

void BM_TransformPoint(benchmark::State& state) {
    const std::vector<VekPoint3F> points = makePoints();
    std::vector<VekPoint3F> out(kItems);
    const VekGLMatrix4x4 m = worldMatrix(30.0f);
    for (auto _ : state) {
        for (int i = 0; i < kItems; ++i)
            out[i] = m.transformPoint(&points[i]);
        // DoNotOptimize and ClobberMemory together keep the stores into out from being removed as
        // unused.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_TransformPoint);

void BM_MatrixInvert(benchmark::State& state) {
    std::vector<VekGLMatrix4x4> matrices;
    for (int i = 0; i < 64; ++i)
        matrices.push_back(worldMatrix(float(i) * 5.0f));
    double out[16];
    for (auto _ : state) {
        for (const VekGLMatrix4x4& m : matrices)
            benchmark::DoNotOptimize(VekGLUtils::invertMatrix(m.getData(), out));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(matrices.size()));
}
BENCHMARK(BM_MatrixInvert);

void BM_MatrixInvertRotation(benchmark::State& state) {
    const VekGLMatrix4x4 source = worldMatrix(40.0f);
    VekGLMatrix4x4 m = source;
    for (auto _ : state) {
        // m is copied back from source on every iteration, so each call starts from the same
        // matrix whatever invertRotation leaves in m. The copy is inside the timed loop.
        m = source;
        benchmark::DoNotOptimize(m.invertRotation(false));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MatrixInvertRotation);

// Products of 4x4 matrices go through GL (glMultMatrixd onto the model-view), as the scene's
// update pass does them.
void BM_MatrixMultiplyGL(benchmark::State& state) {
    if (!ensureGL()) {
        state.SkipWithError("no GL context");
        return;
    }
    const VekGLMatrix4x4 turn = worldMatrix(1.0f);
    glMatrixMode(GL_MODELVIEW);
    for (auto _ : state) {
        // Resetting to identity bounds the product. Each multiply scales by 1.5, so 64 of them
        // reach about 1.9e11. Without the reset, the scale would keep growing across iterations.
        glLoadIdentity();
        for (int i = 0; i < 64; ++i)
            turn.multModelView();
    }
    // Reading the model-view back after the loop gives the GL work an observed result.
    VekGLMatrix4x4 read;
    read.readModelView();
    benchmark::DoNotOptimize(read.getData());
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_MatrixMultiplyGL);

void BM_QuaternionSlerp(benchmark::State& state) {
    VekQuaternion4F a, b, out;
    a.setFromAxisAngleDegrees(VekPoint3F(0, 0, 1), 10.0f);
    b.setFromAxisAngleDegrees(VekPoint3F(0, 1, 0), 120.0f);
    float t = 0.0f;
    for (auto _ : state) {
        for (int i = 0; i < kItems; ++i) {
            out.slerp(a, b, t);
            // t climbs by 0.001 per item and wraps to 0 once it reaches 1. Over roughly a thousand
            // calls it sweeps the whole interpolation range, so slerp sees both near and far
            // angles.
            t = t < 1.0f ? t + 0.001f : 0.0f;
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_QuaternionSlerp);

void BM_QuaternionRotatePoint(benchmark::State& state) {
    const std::vector<VekPoint3F> points = makePoints();
    std::vector<VekPoint3F> out(kItems);
    VekQuaternion4F q;
    VekPoint3F axis(1, 1, 0);
    axis.normalize();
    q.setFromAxisAngleDegrees(axis, 33.0f);
    for (auto _ : state) {
        for (int i = 0; i < kItems; ++i)
            q.rotatePoint(points[i], out[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_QuaternionRotatePoint);

// Spheres scattered around the view volume, about half of them visible.
void BM_FrustumSphereVisible(benchmark::State& state) {
    if (!ensureGL()) {
        state.SkipWithError("no GL context");
        return;
    }
    VekFrustum* frustum = cameraFrustum();
    std::vector<VekSphereF> spheres;
    for (int i = 0; i < kItems; ++i)
        spheres.emplace_back(spread(i, 8.0f), spread(i + 3, 8.0f), spread(i + 5, 20.0f),
                             0.5f + std::fabs(spread(i + 7, 1.0f)));
    int64_t visible = 0;
    for (auto _ : state) {
        for (const VekSphereF& s : spheres)
            visible += frustum->isSphereVisible(&s);
        benchmark::DoNotOptimize(visible);
    }
    state.SetItemsProcessed(state.iterations() * kItems);
    // This is the fraction of tests that reported visible. For example, 540 of 1024 per iteration
    // gives about 0.53.
    state.counters["visible"] = double(visible) / double(state.iterations() * kItems);
    vekRelease(frustum);
}
BENCHMARK(BM_FrustumSphereVisible);

void BM_FrustumBoxVisible(benchmark::State& state) {
    if (!ensureGL()) {
        state.SkipWithError("no GL context");
        return;
    }
    VekFrustum* frustum = cameraFrustum();
    std::vector<VekBox3F> boxes;
    for (int i = 0; i < kItems; ++i) {
        // Box centres use the same index offsets and ranges as the sphere centres, so both tests
        // run over comparable placements.
        const float x = spread(i, 8.0f), y = spread(i + 3, 8.0f), z = spread(i + 5, 20.0f);
        boxes.emplace_back(x - 0.5f, y - 0.5f, z - 0.5f, x + 0.5f, y + 0.5f, z + 0.5f);
    }
    int64_t visible = 0;
    for (auto _ : state) {
        for (const VekBox3F& b : boxes)
            visible += frustum->isBoxVisible(&b);
        benchmark::DoNotOptimize(visible);
    }
    state.SetItemsProcessed(state.iterations() * kItems);
    vekRelease(frustum);
}
BENCHMARK(BM_FrustumBoxVisible);

} // namespace

BENCHMARK_MAIN();
