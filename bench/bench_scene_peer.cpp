// The scene one would build with an established fixed-function engine to compare against it,
// built with this engine's public classes: 2,000 textured cubes (12 triangles, 24 vertices with
// their own texture coordinates, one shared mesh and texture), each turning on its own axis at
// its own speed, in a VekScene3D seen by a perspective VekCamera3D, plus a VekParticlesPool of
// 2,000 additive textured billboards emitted from a point. 1920 x 1080 in an offscreen context
// (SDL's offscreen driver, Mesa's software GL), uncapped, glFinish every frame. The offscreen
// driver's surface keeps the size the window had when the context was made (640 x 360), so the
// frames go to a framebuffer object of the full size.
//
// Prints, over the measured time (10 s unless given in seconds as the first argument):
// - fps: frames per second of wall time;
// - cpu_ms: the main thread's CPU time per frame (the driver's rasteriser threads not counted);
// - engine_ms and gl_ms: that time split between the engine and the GL driver, by sampling
//   whether the thread is inside a GL entry point (BenchGLTime.h); the bench's own per-frame
//   work (setting each cube's angle) counts as engine time;
// - process_cpu_ms: the CPU time of every thread of the process per frame (the rasterisers too);
// - allocs_per_frame: heap allocations per frame through this executable's operator new;
// - the GL entry points that took most of the main thread's time in the driver.
// Run on fewer cores with `taskset -c 0,1` and LP_NUM_THREADS=2.
#include "app/VekDevice.h"
#include "core/math/VekRandomizer.h"
#include "core/math/VekRotation3F.h"
#include "platform/VekGL.h"
#include "platform/VekHeapSettings.h"
#include "platform/sdl/VekSdlPlatform.h"
#include "render/VekCamera3D.h"
#include "render/VekDrawStyle.h"
#include "render/VekMatrixStack.h"
#include "render/VekTexture.h"
#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekMeshTextureLayer.h"
#include "scene/object/VekCollider.h"
#include "scene/object/VekObject3D.h"
#include "scene/particles/VekParticlesEmiterPoint.h"
#include "scene/particles/VekParticlesPool.h"
#include "scene/particles/VekParticlesSystem.h"
#include "scene/world/VekScene3D.h"

#include "BenchAllocations.h"
#include "BenchGLTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;
constexpr int CubeCount = 2000;
constexpr int ParticleCount = 2000;
constexpr double FrameTime = 1.0 / 60.0;
constexpr double WarmUpSeconds = 3.0;

// A small deterministic generator, so that every run draws the same scene.
class Random {
public:
    // In [lo, hi).
    float next(float lo, float hi) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return lo + (hi - lo) * float(state_ >> 40) / float(1u << 24);
    }

private:
    uint64_t state_ = 12345;
};

// A unit cube: four vertices per face so that each face carries the whole texture.
VekMesh* newTexturedCube(VekTexture* texture) {
    auto* mesh = new VekMesh;
    mesh->allocateVertices(24);
    mesh->allocateVertexNormals(24);
    mesh->allocateTriangles(12);
    mesh->createTextureLayers(1);
    VekMeshTextureLayer* layer = mesh->textureLayerAt(0);
    layer->allocateTexCoords(24);
    layer->setTexIndex(0);
    mesh->allocateTextures(1);
    mesh->setTextureAt(0, texture);
    // Per face: the normal's axis and sign; the two other axes span the face.
    static const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int face = 0; face < 6; ++face) {
        const int axis = face / 2;
        const float sign = face % 2 ? -1.0f : 1.0f;
        const int a = (axis + 1) % 3;
        const int b = (axis + 2) % 3;
        for (int corner = 0; corner < 4; ++corner) {
            float p[3];
            float n[3] = {0, 0, 0};
            p[axis] = 0.5f * sign;
            n[axis] = sign;
            p[a] = (uv[corner][0] - 0.5f) * sign;
            p[b] = uv[corner][1] - 0.5f;
            const int v = face * 4 + corner;
            mesh->vertices()[v].set(p[0], p[1], p[2]);
            mesh->vertexNormals()[v].set(n[0], n[1], n[2]);
            layer->setTexCoord(uint32_t(v), uv[corner][0], uv[corner][1]);
        }
        const int v = face * 4;
        mesh->triangles()[face * 2].set(v, v + 1, v + 2);
        mesh->triangles()[face * 2 + 1].set(v, v + 2, v + 3);
    }
    return mesh;
}

// A 64 x 64 rgb checker of 8 x 8 squares; caller owns one reference.
VekTexture* newCheckerTexture() {
    VekTexture* texture = nullptr;
    VekTexture::createEmpty("peer_checker", &texture, 0, VekTextureFlags::Mipmaps, 64, 64,
                            VekPixelFormatRGB);
    uint8_t* pixels = texture->getPixels();
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool light = ((x / 8) ^ (y / 8)) & 1;
            uint8_t* p = pixels + (y * 64 + x) * 3;
            p[0] = light ? 230 : 40;
            p[1] = light ? 200 : 90;
            p[2] = light ? 120 : 160;
        }
    texture->upload();
    return texture;
}

// A 32 x 32 round spot, white falling off to black (additive blending adds the colour, whatever
// the alpha) from the centre; caller owns one reference.
VekTexture* newSpotTexture() {
    VekTexture* texture = nullptr;
    VekTexture::createEmpty("peer_spot", &texture, 0, VekTextureFlags::Mipmaps, 32, 32,
                            VekPixelFormatRGBA);
    uint8_t* pixels = texture->getPixels();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const float dx = (float(x) - 15.5f) / 16.0f;
            const float dy = (float(y) - 15.5f) / 16.0f;
            const float fall = std::fmax(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            uint8_t* p = pixels + (y * 32 + x) * 4;
            p[0] = p[1] = p[2] = p[3] = uint8_t(255.0f * fall * fall);
        }
    texture->upload();
    return texture;
}

struct Cube {
    VekObject3D* object = nullptr;
    float degreesPerSecond = 0.0f;
};

struct PeerScene {
    VekSdlPlatform* platform = nullptr;
    VekCamera3D* camera = nullptr;
    VekScene3D* scene = nullptr;
    VekParticlesSystem particles;
    VekParticlesPool* pool = nullptr;
    VekParticlesEmiterPoint* emitter = nullptr;
    std::vector<Cube> cubes;
    double time = 0.0;

    bool setUp() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        platform = new VekSdlPlatform("bench_scene_peer");
        VekWindowSpec spec;
        spec.width = Width;
        spec.height = Height;
        spec.title = "bench_scene_peer";
        if (platform->init() != 0 || !platform->createGLContext() || !platform->openWindow(spec) ||
            !platform->attachGLContext()) {
            std::fprintf(stderr, "bench_scene_peer: no GL context: %s\n", platform->lastError());
            return false;
        }
        if (!makeFramebuffer())
            return false;
        glViewport(0, 0, Width, Height);
        VekDevice::shared()->setDisplaySize(float(Width), float(Height));
        // As the program does: the matrix stack keeps the model-view.
        VekMatrixStack::createCurrent(VekMatrixStackFlags::ModelView);
        camera = new VekCamera3D(VekCameraFlags::ProjectionFrustum | VekCameraFlags::WorldFrustum);
        camera->fitToDisplay();
        camera->setFieldOfView(60.0f);
        camera->setNearAndFarPlanes(1.0f, 200.0f);
        camera->setPosition(0.0f, 0.0f, 0.0f);
        VekCamera::setCurrent(camera);
        glClearColor(0.05f, 0.05f, 0.1f, 1.0f);
        buildCubes();
        buildParticles();
        return true;
    }

    // A 1920 x 1080 colour and depth target, bound for the rest of the run.
    bool makeFramebuffer() {
        GLuint framebuffer = 0;
        GLuint buffers[2] = {0, 0};
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(2, buffers);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, Width, Height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  buffers[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, Width, Height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            std::fprintf(stderr, "bench_scene_peer: no 1920 x 1080 framebuffer object\n");
            return false;
        }
        return true;
    }

    // The cubes fill a block in front of the camera, every one inside the view.
    void buildCubes() {
        scene = new VekScene3D;
        VekTexture* texture = newCheckerTexture();
        VekMesh* mesh = newTexturedCube(texture);
        Random random;
        cubes.reserve(CubeCount);
        for (int i = 0; i < CubeCount; ++i) {
            auto* object = new VekObject3D;
            object->setMesh(mesh);
            // Opaque: no blending, as one would draw solid cubes.
            object->setBlendMode(VekBlendMode::None);
            const float z = random.next(-70.0f, -20.0f);
            // Inside the view at that depth: tan(30) = 0.577 up, 16:9 across, less a margin.
            const float h = -z * 0.5f;
            object->setPositionXYZ(random.next(-h * 16.0f / 9.0f, h * 16.0f / 9.0f),
                                   random.next(-h, h), z);
            object->setOrientationEnabled(true);
            VekPoint3F axis(random.next(-1, 1), random.next(-1, 1), random.next(-1, 1));
            if (axis.length() < 0.01f)
                axis.set(0, 1, 0);
            axis.normalize();
            object->orientation()->set(&axis, 0.0f);
            object->setCollider(VekCollider::kBoundingSphere);
            cubes.push_back({object, random.next(30.0f, 180.0f)});
        }
        // Nearest first, as an opaque queue is drawn: hidden pixels fail the depth test before
        // they are textured.
        std::sort(cubes.begin(), cubes.end(), [](const Cube& a, const Cube& b) {
            return a.object->positionZ() > b.object->positionZ();
        });
        for (const Cube& cube : cubes) {
            scene->addObject(cube.object);
            vekRelease(cube.object);
        }
        vekRelease(mesh);
        vekRelease(texture);
    }

    // One pool at the centre of the block: 2,000 live particles, always full.
    void buildParticles() {
        // New particles draw their velocities from the shared generator.
        VekRandomizer::createShared(true, 7);
        pool = new VekParticlesPool(ParticleCount, 1, true);
        pool->setSortingType(VekParticlesSortingType::Disabled);
        pool->setUpdateFreq(60);
        pool->setLifeTime(false, 2.0f);
        // More than the pool holds: it stays full, each death replaced at the next step.
        pool->setParticlesPerSecond(float(ParticleCount) * 0.6f);
        pool->setSpread(6.0f);
        VekTexture* spot = newSpotTexture();
        pool->setTexture(spot);
        vekRelease(spot);
        VekParticlesLayer* layer = pool->layer(0);
        layer->setBlend(3);
        layer->setTextureKeyCount(1);
        layer->setSizeKeyCount(1);
        layer->setSizeKey(0, 0.6f);
        layer->setColourComponents(4);
        layer->setColourKeyCount(2);
        const float warm[4] = {1.0f, 0.7f, 0.3f, 0.8f};
        const float faded[4] = {0.3f, 0.2f, 1.0f, 0.0f};
        layer->setColourKey(0, warm);
        layer->setColourKey(1, faded);
        emitter = new VekParticlesEmiterPoint();
        emitter->setPosition(0.0f, 0.0f, -40.0f);
        emitter->setPool(pool);
        pool->startEmitting();
        // Three seconds of steps: the pool full and dying as fast as it is born.
        for (int i = 0; i < 180; ++i)
            particles.update(nullptr, FrameTime);
    }

    void frame() {
        time += FrameTime;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        scene->update(nullptr, FrameTime);
        for (const Cube& cube : cubes)
            cube.object->orientation()->setAngle(
                float(std::fmod(time * double(cube.degreesPerSecond), 360.0) * M_PI / 180.0));
        particles.update(nullptr, FrameTime);
        camera->applyProjection();
        scene->updateObjects(nullptr, nullptr, nullptr, FrameTime);
        camera->applyViewMatrix();
        scene->drawObjects();
        VekParticlesSystem::renderAll();
        glFinish();
    }
};

} // namespace

int main(int argc, char** argv) {
    VekHeapSettings::applyForFrames();
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    if (!(seconds > 0.0)) {
        std::fprintf(stderr, "usage: bench_scene_peer [seconds]\n");
        return 2;
    }
    static PeerScene peer;
    if (!peer.setUp())
        return 1;
    using Clock = std::chrono::steady_clock;
    const auto warmUpEnd = Clock::now() + std::chrono::duration<double>(WarmUpSeconds);
    while (Clock::now() < warmUpEnd)
        peer.frame();
    if (GLenum error = glGetError(); error != GL_NO_ERROR)
        std::fprintf(stderr, "bench_scene_peer: GL error 0x%x\n", unsigned(error));

    GLTimeSampler sampler;
    if (!sampler.ok())
        std::fprintf(stderr, "bench_scene_peer: no CPU-time sampler; engine_ms and gl_ms are 0\n");
    const uint64_t allocationsBefore = allocations.load();
    sampler.start();
    const double cpuBefore = threadSeconds();
    const std::clock_t processBefore = std::clock();
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(seconds);
    int64_t frames = 0;
    auto now = start;
    while (now < end) {
        peer.frame();
        ++frames;
        now = Clock::now();
    }
    const double cpu = threadSeconds() - cpuBefore;
    const double processCpu = double(std::clock() - processBefore) / CLOCKS_PER_SEC;
    sampler.stop();
    const double wall = std::chrono::duration<double>(now - start).count();
    const double cpuMs = cpu * 1000.0 / double(frames);
    const double outside = sampler.outsideShare();
    std::printf("bench_scene_peer: %d cubes, %d particles alive of %d, %dx%d, %.1f s\n", CubeCount,
                peer.pool->aliveCount(), ParticleCount, Width, Height, wall);
    std::printf("fps %.1f  frame_ms %.2f  cpu_ms %.2f  engine_ms %.3f  gl_ms %.2f  "
                "process_cpu_ms %.2f  allocs_per_frame %.2f  samples %.0f\n",
                double(frames) / wall, wall * 1000.0 / double(frames), cpuMs, cpuMs * outside,
                cpuMs * (1.0 - outside), processCpu * 1000.0 / double(frames),
                double(allocations.load() - allocationsBefore) / double(frames), sampler.samples());
    int order[MaxEntryPoints];
    for (int i = 0; i < MaxEntryPoints; ++i)
        order[i] = i;
    std::sort(order, order + MaxEntryPoints, [&](int a, int b) {
        return sampler.entryPointShare(a) > sampler.entryPointShare(b);
    });
    std::printf("main thread in the driver, ms per frame:");
    for (int i = 0; i < 8 && sampler.entryPointShare(order[i]) > 0.0; ++i)
        std::printf("  %s %.2f", entryPointNames[order[i]],
                    cpuMs * sampler.entryPointShare(order[i]));
    std::printf("\n");
    return 0;
}
