// The peer scene (PeerScene.h) drawn with this engine's public classes: 2,000 textured cubes (one
// shared mesh and texture, each turning on its own axis at its own speed) in a VekScene3D seen by
// a perspective VekCamera3D, plus a VekParticlesPool of 2,000 additive textured billboards
// emitted from a point. irrlicht_scene_peer draws the same scene with Irrlicht; bench/peer-compare
// runs the two. Mesa's software GL, 1920 x 1080, uncapped, in one of two modes:
// - --offscreen (the default): SDL's offscreen driver; the frames go to a framebuffer object of
//   the full size (colour RGBA8, depth 24), glFinish at each frame's end, nothing presented;
// - --window: SDL's X11 driver, a 1920 x 1080 window (not full screen), swap interval 0, the
//   buffers swapped at each frame's end (no glFinish), the window's events read each frame.
//
// Prints, over the measured time (10 s unless given in seconds):
// - fps: frames per second of wall time;
// - cpu_ms: the main thread's CPU time per frame (the driver's rasteriser threads not counted);
// - engine_ms and gl_ms: that time split between the engine and the GL driver, by sampling
//   whether the thread is inside a GL entry point (BenchGLTime.h); the bench's own per-frame
//   work (setting each cube's angle) counts as engine time, the buffer swap as neither (swap_ms);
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
#include "PeerScene.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

VekMesh* newTexturedCube(VekTexture* texture) {
    peer::CubeVertex source[peer::CubeVertexCount];
    uint32_t indices[peer::CubeTriangleCount * 3];
    peer::cubeMesh(source, indices);
    auto* mesh = new VekMesh;
    mesh->allocateVertices(peer::CubeVertexCount);
    mesh->allocateVertexNormals(peer::CubeVertexCount);
    mesh->allocateTriangles(peer::CubeTriangleCount);
    mesh->createTextureLayers(1);
    VekMeshTextureLayer* layer = mesh->textureLayerAt(0);
    layer->allocateTexCoords(peer::CubeVertexCount);
    layer->setTexIndex(0);
    mesh->allocateTextures(1);
    mesh->setTextureAt(0, texture);
    for (int v = 0; v < peer::CubeVertexCount; ++v) {
        const peer::CubeVertex& s = source[v];
        mesh->vertices()[v].set(s.position[0], s.position[1], s.position[2]);
        mesh->vertexNormals()[v].set(s.normal[0], s.normal[1], s.normal[2]);
        layer->setTexCoord(uint32_t(v), s.uv[0], s.uv[1]);
    }
    for (int t = 0; t < peer::CubeTriangleCount; ++t)
        mesh->triangles()[t].set(int(indices[t * 3]), int(indices[t * 3 + 1]),
                                 int(indices[t * 3 + 2]));
    return mesh;
}

// Caller owns one reference.
VekTexture* newCheckerTexture() {
    static uint8_t pixels[peer::CheckerSize * peer::CheckerSize * 3];
    peer::checkerPixels(pixels);
    VekTexture* texture = nullptr;
    VekTexture::createEmpty("peer_checker", &texture, 0, VekTextureFlags::Mipmaps,
                            peer::CheckerSize, peer::CheckerSize, VekPixelFormatRGB);
    std::memcpy(texture->getPixels(), pixels, sizeof pixels);
    texture->upload();
    return texture;
}

// Caller owns one reference.
VekTexture* newSpotTexture() {
    static uint8_t pixels[peer::SpotSize * peer::SpotSize * 4];
    peer::spotPixels(pixels);
    VekTexture* texture = nullptr;
    VekTexture::createEmpty("peer_spot", &texture, 0, VekTextureFlags::Mipmaps, peer::SpotSize,
                            peer::SpotSize, VekPixelFormatRGBA);
    std::memcpy(texture->getPixels(), pixels, sizeof pixels);
    texture->upload();
    return texture;
}

struct Cube {
    VekObject3D* object = nullptr;
    peer::CubePlacement placement;
};

struct PeerScene {
    bool window = false;
    VekSdlPlatform* platform = nullptr;
    VekCamera3D* camera = nullptr;
    VekScene3D* scene = nullptr;
    VekParticlesSystem particles;
    VekParticlesPool* pool = nullptr;
    VekParticlesEmiterPoint* emitter = nullptr;
    std::vector<Cube> cubes;
    double time = 0.0;
    // The main thread's CPU time in the buffer swap, seconds.
    double swapSeconds = 0.0;

    bool setUp() {
        setenv("SDL_VIDEODRIVER", window ? "x11" : "offscreen", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        platform = new VekSdlPlatform("bench_scene_peer");
        VekWindowSpec spec;
        spec.width = peer::Width;
        spec.height = peer::Height;
        spec.title = "bench_scene_peer";
        if (platform->init() != 0 || !platform->createGLContext() || !platform->openWindow(spec) ||
            !platform->attachGLContext()) {
            std::fprintf(stderr, "bench_scene_peer: no GL context: %s\n", platform->lastError());
            return false;
        }
        if (window) {
            // Uncapped: the program's own choice is the display's rate.
            SDL_GL_SetSwapInterval(0);
            int32_t w = 0;
            int32_t h = 0;
            if (!platform->windowInnerSize(w, h) || w != peer::Width || h != peer::Height) {
                std::fprintf(stderr, "bench_scene_peer: the window is %d x %d, not %d x %d\n", w, h,
                             peer::Width, peer::Height);
                return false;
            }
        } else if (!makeFramebuffer()) {
            return false;
        }
        glViewport(0, 0, peer::Width, peer::Height);
        VekDevice::shared()->setDisplaySize(float(peer::Width), float(peer::Height));
        // As the program does: the matrix stack keeps the model-view.
        VekMatrixStack::createCurrent(VekMatrixStackFlags::ModelView);
        camera = new VekCamera3D(VekCameraFlags::ProjectionFrustum | VekCameraFlags::WorldFrustum);
        camera->fitToDisplay();
        camera->setFieldOfView(peer::VerticalFieldOfViewDegrees);
        camera->setNearAndFarPlanes(peer::NearPlane, peer::FarPlane);
        camera->setPosition(0.0f, 0.0f, 0.0f);
        VekCamera::setCurrent(camera);
        glClearColor(peer::ClearColour[0], peer::ClearColour[1], peer::ClearColour[2],
                     peer::ClearColour[3]);
        buildCubes();
        buildParticles();
        return true;
    }

    // A colour and depth target of the full size, bound for the rest of the run.
    bool makeFramebuffer() {
        GLuint framebuffer = 0;
        GLuint buffers[2] = {0, 0};
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(2, buffers);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, peer::Width, peer::Height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  buffers[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, peer::Width, peer::Height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            std::fprintf(stderr, "bench_scene_peer: no %d x %d framebuffer object\n", peer::Width,
                         peer::Height);
            return false;
        }
        return true;
    }

    void buildCubes() {
        scene = new VekScene3D;
        VekTexture* texture = newCheckerTexture();
        VekMesh* mesh = newTexturedCube(texture);
        const std::vector<peer::CubePlacement> placements = peer::cubePlacements();
        cubes.reserve(placements.size());
        for (const peer::CubePlacement& placement : placements) {
            auto* object = new VekObject3D;
            object->setMesh(mesh);
            // Opaque; back faces are culled by default.
            object->setBlendMode(VekBlendMode::None);
            object->setPositionXYZ(placement.position[0], placement.position[1],
                                   placement.position[2]);
            object->setOrientationEnabled(true);
            VekPoint3F axis(placement.axis[0], placement.axis[1], placement.axis[2]);
            object->orientation()->set(&axis, 0.0f);
            object->setCollider(VekCollider::kBoundingSphere);
            cubes.push_back({object, placement});
            scene->addObject(object);
            vekRelease(object);
        }
        vekRelease(mesh);
        vekRelease(texture);
    }

    void buildParticles() {
        // New particles draw their velocities from the shared generator.
        VekRandomizer::createShared(true, 7);
        pool = new VekParticlesPool(peer::ParticleCount, 1, true);
        pool->setSortingType(VekParticlesSortingType::Disabled);
        pool->setUpdateFreq(int(std::lround(1.0 / peer::FrameSeconds)));
        pool->setLifeTime(false, float(peer::ParticleLifeSeconds));
        pool->setParticlesPerSecond(float(peer::ParticlesPerSecond));
        pool->setSpread(peer::ParticleVelocitySpread);
        VekTexture* spot = newSpotTexture();
        pool->setTexture(spot);
        vekRelease(spot);
        VekParticlesLayer* layer = pool->layer(0);
        // Depth tested, not written (the layer's default).
        layer->setBlend(VekBlendMode::Additive);
        layer->setTextureKeyCount(1);
        layer->setSizeKeyCount(1);
        layer->setSizeKey(0, peer::ParticleSize);
        layer->setColourComponents(4);
        layer->setColourKeyCount(2);
        layer->setColourKey(0, peer::ParticleBirthColour);
        layer->setColourKey(1, peer::ParticleDeathColour);
        emitter = new VekParticlesEmiterPoint();
        emitter->setPosition(peer::EmitterPosition[0], peer::EmitterPosition[1],
                             peer::EmitterPosition[2]);
        emitter->setPool(pool);
        pool->startEmitting();
        for (double t = 0.0; t < peer::ParticlePreRollSeconds; t += peer::FrameSeconds)
            particles.update(nullptr, peer::FrameSeconds);
    }

    void frame() {
        time += peer::FrameSeconds;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        scene->update(nullptr, peer::FrameSeconds);
        for (const Cube& cube : cubes)
            cube.object->orientation()->setAngle(peer::cubeAngle(cube.placement, time));
        particles.update(nullptr, peer::FrameSeconds);
        camera->applyProjection();
        scene->updateObjects(nullptr, nullptr, nullptr, peer::FrameSeconds);
        camera->applyViewMatrix();
        scene->drawObjects();
        VekParticlesSystem::renderAll();
        if (window) {
            const double before = threadSeconds();
            platform->swapBuffers();
            swapSeconds += threadSeconds() - before;
            VekWindowMessage message;
            while (platform->nextMessage(message)) {
            }
        } else {
            glFinish();
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    VekHeapSettings::applyForFrames();
    static PeerScene peer;
    double seconds = 10.0;
    if (!peer::parseOptions(argc, argv, "bench_scene_peer", peer.window, seconds))
        return 2;
    if (!peer.setUp())
        return 1;
    using Clock = std::chrono::steady_clock;
    const auto warmUpEnd = Clock::now() + std::chrono::duration<double>(peer::WarmUpSeconds);
    while (Clock::now() < warmUpEnd)
        peer.frame();
    if (GLenum error = glGetError(); error != GL_NO_ERROR)
        std::fprintf(stderr, "bench_scene_peer: GL error 0x%x\n", unsigned(error));

    GLTimeSampler sampler;
    if (!sampler.ok())
        std::fprintf(stderr, "bench_scene_peer: no CPU-time sampler; engine_ms and gl_ms are 0\n");
    const uint64_t allocationsBefore = allocations.load();
    peer.swapSeconds = 0.0;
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
    const double perFrame = 1000.0 / double(frames);
    const double cpuMs = cpu * perFrame;
    const double swapMs = peer.swapSeconds * perFrame;
    const double outside = sampler.outsideShare();
    std::printf("bench_scene_peer (%s): %d cubes, %d particles alive of %d, %dx%d, %.1f s\n",
                peer.window ? "window" : "offscreen", peer::CubeCount, peer.pool->aliveCount(),
                peer::ParticleCount, peer::Width, peer::Height, wall);
    // The sampler sees the swap as time outside GL; it is taken out of the engine's share.
    std::printf("fps %.1f  frame_ms %.2f  cpu_ms %.2f  engine_ms %.3f  gl_ms %.2f  swap_ms %.2f  "
                "process_cpu_ms %.2f  allocs_per_frame %.2f  samples %.0f\n",
                double(frames) / wall, wall * perFrame, cpuMs,
                std::max(0.0, cpuMs * outside - swapMs), cpuMs * (1.0 - outside), swapMs,
                processCpu * perFrame,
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
