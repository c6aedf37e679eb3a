// The peer scene (PeerScene.h) drawn with Irrlicht 1.8 (Debian's libirrlicht-dev), the established
// fixed-function engine bench_scene_peer is compared with; bench/peer-compare runs the two. Built
// only by `make bench-peer`. Irrlicht is used as its documentation shows: one scene node per cube
// over one shared mesh (kept in a vertex buffer object: static hardware mapping), box culling,
// one particle system scene node whose emitter and fade-out affector give the scene's particles,
// the scene manager's drawAll. Irrlicht is left-handed: z is negated and the triangles' winding
// reversed, so that the picture is the same.
//
// Irrlicht's OpenGL driver needs an X display (GLX) in both modes:
// - --offscreen (the default): a 640 x 360 window that is never presented; the frames go to a
//   1920 x 1080 render-target texture (Irrlicht makes it a framebuffer object with a depth
//   buffer), glFinish at each frame's end;
// - --window: a 1920 x 1080 window (not full screen), vsync off, the device's events read and
//   endScene (glFlush, then the buffer swap) at each frame's end.
//
// The virtual timer is stopped and set from the scene's clock each frame, so the particles step
// FrameSeconds a frame as in the other program. Prints, over the measured time (10 s unless given
// in seconds): fps; cpu_ms, the main thread's CPU time per frame; swap_ms, its part in endScene;
// process_cpu_ms, every thread's (the driver's rasterisers too).
#include "PeerScene.h"

#include <irrlicht.h>

#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

using namespace irr;

namespace {

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

video::SColor toColour(const float (&rgba)[4]) {
    auto byte = [](float v) { return u32(v * 255.0f + 0.5f); };
    return video::SColor(byte(rgba[3]), byte(rgba[0]), byte(rgba[1]), byte(rgba[2]));
}

// Births at the scene's rate from its point, each velocity component uniform in [-spread, spread].
class PeerEmitter : public scene::IParticleEmitter {
public:
    s32 emitt(u32 now, u32 timeSinceLastCall, scene::SParticle*& outArray) override {
        elapsedMs_ += timeSinceLastCall;
        const u64 due = u64(double(elapsedMs_) * peer::ParticlesPerSecond / 1000.0);
        const u32 count = u32(due - born_);
        born_ = due;
        born.set_used(count);
        const u32 life = u32(peer::ParticleLifeSeconds * 1000.0 + 0.5);
        for (u32 i = 0; i < count; ++i) {
            scene::SParticle& p = born[i];
            p.pos.set(peer::EmitterPosition[0], peer::EmitterPosition[1],
                      -peer::EmitterPosition[2]);
            const float s = peer::ParticleVelocitySpread / 1000.0f; // per millisecond
            p.vector.set(random_.next(-s, s), random_.next(-s, s), -random_.next(-s, s));
            p.startVector = p.vector;
            p.startTime = now;
            p.endTime = now + life;
            p.color = p.startColor = toColour(peer::ParticleBirthColour);
            p.size = p.startSize = core::dimension2df(peer::ParticleSize, peer::ParticleSize);
        }
        outArray = count ? born.pointer() : nullptr;
        return s32(count);
    }

    // Irrlicht removes a particle once the clock is past its end.
    u32 alive() const {
        const u64 lifeMs = u64(peer::ParticleLifeSeconds * 1000.0 + 0.5);
        const u64 before =
            elapsedMs_ > lifeMs
                ? u64(double(elapsedMs_ - lifeMs) * peer::ParticlesPerSecond / 1000.0)
                : 0;
        return u32(born_ - before);
    }

    // The rest of the interface describes Irrlicht's own emitters; this one is fixed.
    void setDirection(const core::vector3df&) override {}
    void setMinParticlesPerSecond(u32) override {}
    void setMaxParticlesPerSecond(u32) override {}
    void setMinStartColor(const video::SColor&) override {}
    void setMaxStartColor(const video::SColor&) override {}
    void setMaxStartSize(const core::dimension2df&) override {}
    void setMinStartSize(const core::dimension2df&) override {}
    void setMinLifeTime(u32) override {}
    void setMaxLifeTime(u32) override {}
    void setMaxAngleDegrees(s32) override {}
    const core::vector3df& getDirection() const override { return zero_; }
    u32 getMinParticlesPerSecond() const override { return u32(peer::ParticlesPerSecond); }
    u32 getMaxParticlesPerSecond() const override { return u32(peer::ParticlesPerSecond); }
    const video::SColor& getMinStartColor() const override { return white_; }
    const video::SColor& getMaxStartColor() const override { return white_; }
    const core::dimension2df& getMaxStartSize() const override { return size_; }
    const core::dimension2df& getMinStartSize() const override { return size_; }
    u32 getMinLifeTime() const override { return u32(peer::ParticleLifeSeconds * 1000.0); }
    u32 getMaxLifeTime() const override { return u32(peer::ParticleLifeSeconds * 1000.0); }
    s32 getMaxAngleDegrees() const override { return 0; }

private:
    core::array<scene::SParticle> born;
    peer::Random random_{7};
    u64 elapsedMs_ = 0;
    u64 born_ = 0;
    core::vector3df zero_;
    video::SColor white_{255, 255, 255, 255};
    core::dimension2df size_{peer::ParticleSize, peer::ParticleSize};
};

struct Cube {
    scene::IMeshSceneNode* node = nullptr;
    peer::CubePlacement placement;
};

struct PeerScene {
    bool window = false;
    IrrlichtDevice* device = nullptr;
    video::IVideoDriver* driver = nullptr;
    scene::ISceneManager* scenes = nullptr;
    scene::ICameraSceneNode* camera = nullptr;
    scene::IParticleSystemSceneNode* particles = nullptr;
    PeerEmitter* emitter = nullptr;
    video::ITexture* target = nullptr;
    std::vector<Cube> cubes;
    int64_t frames = 0;
    double swapSeconds = 0.0;

    bool setUp() {
        SIrrlichtCreationParameters parameters;
        parameters.DriverType = video::EDT_OPENGL;
        parameters.WindowSize =
            window ? core::dimension2du(peer::Width, peer::Height) : core::dimension2du(640, 360);
        parameters.Bits = 32;
        parameters.ZBufferBits = 24;
        parameters.Fullscreen = false;
        parameters.Stencilbuffer = false;
        parameters.Vsync = false;
        parameters.AntiAlias = 0;
        parameters.LoggingLevel = ELL_WARNING;
        device = createDeviceEx(parameters);
        if (!device) {
            std::fprintf(stderr, "irrlicht_scene_peer: no OpenGL device\n");
            return false;
        }
        driver = device->getVideoDriver();
        scenes = device->getSceneManager();
        device->getTimer()->stop();
        device->getTimer()->setTime(0);
        if (window) {
            const core::dimension2du size = driver->getScreenSize();
            if (size.Width != u32(peer::Width) || size.Height != u32(peer::Height)) {
                std::fprintf(stderr, "irrlicht_scene_peer: the window is %u x %u\n", size.Width,
                             size.Height);
                return false;
            }
        } else {
            target = driver->addRenderTargetTexture(core::dimension2du(peer::Width, peer::Height),
                                                    "peer_target", video::ECF_A8R8G8B8);
            if (!target || target->getSize() != core::dimension2du(peer::Width, peer::Height)) {
                std::fprintf(stderr, "irrlicht_scene_peer: no %d x %d render target\n", peer::Width,
                             peer::Height);
                return false;
            }
        }
        driver->setTextureCreationFlag(video::ETCF_ALWAYS_32_BIT, true);
        driver->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, true);
        camera =
            scenes->addCameraSceneNode(nullptr, core::vector3df(0, 0, 0), core::vector3df(0, 0, 1));
        camera->setFOV(peer::VerticalFieldOfViewDegrees * core::DEGTORAD);
        camera->setAspectRatio(peer::AspectRatio);
        camera->setNearValue(peer::NearPlane);
        camera->setFarValue(peer::FarPlane);
        buildCubes();
        buildParticles();
        return true;
    }

    video::ITexture* checkerTexture() {
        static uint8_t rgb[peer::CheckerSize * peer::CheckerSize * 3];
        peer::checkerPixels(rgb);
        // Irrlicht's R8G8B8 is the bytes red, green, blue.
        return texture("peer_checker", video::ECF_R8G8B8, peer::CheckerSize, rgb);
    }

    video::ITexture* spotTexture() {
        static uint8_t rgba[peer::SpotSize * peer::SpotSize * 4];
        peer::spotPixels(rgba);
        // Every channel alike, so the byte order of A8R8G8B8 does not matter.
        return texture("peer_spot", video::ECF_A8R8G8B8, peer::SpotSize, rgba);
    }

    // A square texture of those pixels, which Irrlicht copies.
    video::ITexture* texture(const char* name, video::ECOLOR_FORMAT format, int side,
                             uint8_t* pixels) {
        video::IImage* image = driver->createImageFromData(format, core::dimension2du(side, side),
                                                           pixels, false, false);
        video::ITexture* made = driver->addTexture(name, image);
        image->drop();
        return made;
    }

    void buildCubes() {
        peer::CubeVertex source[peer::CubeVertexCount];
        uint32_t indices[peer::CubeTriangleCount * 3];
        peer::cubeMesh(source, indices);
        auto* buffer = new scene::SMeshBuffer;
        for (const peer::CubeVertex& v : source)
            buffer->Vertices.push_back(video::S3DVertex(
                v.position[0], v.position[1], -v.position[2], v.normal[0], v.normal[1],
                -v.normal[2], video::SColor(255, 255, 255, 255), v.uv[0], v.uv[1]));
        // Mirrored, each triangle's winding is reversed to stay a front face.
        for (int t = 0; t < peer::CubeTriangleCount; ++t) {
            buffer->Indices.push_back(u16(indices[t * 3]));
            buffer->Indices.push_back(u16(indices[t * 3 + 2]));
            buffer->Indices.push_back(u16(indices[t * 3 + 1]));
        }
        buffer->recalculateBoundingBox();
        buffer->setHardwareMappingHint(scene::EHM_STATIC);
        video::SMaterial& material = buffer->Material;
        material.MaterialType = video::EMT_SOLID;
        material.Lighting = false;
        material.BackfaceCulling = true;
        material.setFlag(video::EMF_BILINEAR_FILTER, true);
        material.setTexture(0, checkerTexture());
        auto* mesh = new scene::SMesh;
        mesh->addMeshBuffer(buffer);
        buffer->drop();
        mesh->recalculateBoundingBox();
        mesh->setHardwareMappingHint(scene::EHM_STATIC);

        const std::vector<peer::CubePlacement> placements = peer::cubePlacements();
        cubes.reserve(placements.size());
        for (const peer::CubePlacement& placement : placements) {
            scene::IMeshSceneNode* node = scenes->addMeshSceneNode(
                mesh, nullptr, -1,
                core::vector3df(placement.position[0], placement.position[1],
                                -placement.position[2]));
            node->setAutomaticCulling(scene::EAC_BOX);
            cubes.push_back({node, placement});
        }
        mesh->drop();
    }

    void buildParticles() {
        particles = scenes->addParticleSystemSceneNode(false);
        particles->setParticlesAreGlobal(true);
        emitter = new PeerEmitter;
        particles->setEmitter(emitter);
        scene::IParticleAffector* fade = particles->createFadeOutParticleAffector(
            toColour(peer::ParticleDeathColour), u32(peer::ParticleLifeSeconds * 1000.0));
        particles->addAffector(fade);
        fade->drop();
        video::SMaterial& material = particles->getMaterial(0);
        material.MaterialType = video::EMT_ONETEXTURE_BLEND;
        material.MaterialTypeParam = video::pack_textureBlendFunc(
            video::EBF_ONE, video::EBF_ONE, video::EMFN_MODULATE_1X, video::EAS_TEXTURE);
        material.Lighting = false;
        material.ZWriteEnable = false;
        material.setFlag(video::EMF_BILINEAR_FILTER, true);
        material.setTexture(0, spotTexture());
        // Run with the camera turned away, so that nothing is drawn while the system fills.
        camera->setTarget(core::vector3df(0, 0, -1));
        const int steps = int(peer::ParticlePreRollSeconds / peer::FrameSeconds + 0.5);
        for (int i = 0; i < steps; ++i) {
            advanceClock();
            scenes->drawAll();
        }
        camera->setTarget(core::vector3df(0, 0, 1));
    }

    double time() const { return double(frames) * peer::FrameSeconds; }

    void advanceClock() {
        ++frames;
        device->getTimer()->setTime(u32(time() * 1000.0 + 0.5));
    }

    // The cube's rotation mirrored into Irrlicht's left-handed frame (diag(1, 1, -1) on both
    // sides), as the Euler angles a scene node takes. Irrlicht's matrices apply to row vectors.
    static core::vector3df eulerDegrees(const peer::CubePlacement& cube, double seconds) {
        float r[3][3];
        peer::rotationMatrix(cube.axis, peer::cubeAngle(cube, seconds), r);
        core::matrix4 m;
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column) {
                const float sign = (row == 2) != (column == 2) ? -1.0f : 1.0f;
                m[column * 4 + row] = sign * r[row][column];
            }
        return m.getRotationDegrees();
    }

    bool frame() {
        if (!device->run())
            return false;
        advanceClock();
        const double seconds = time();
        for (const Cube& cube : cubes)
            cube.node->setRotation(eulerDegrees(cube.placement, seconds));
        const video::SColor clear = toColour(peer::ClearColour);
        if (window) {
            driver->beginScene(true, true, clear);
        } else {
            driver->beginScene(false, false);
            driver->setRenderTarget(target, true, true, clear);
        }
        scenes->drawAll();
        if (window) {
            const double before = threadSeconds();
            driver->endScene();
            swapSeconds += threadSeconds() - before;
        } else {
            // Nothing is presented: endScene would swap the small window's buffers.
            glFinish();
        }
        return true;
    }
};

} // namespace

int main(int argc, char** argv) {
    static PeerScene peerScene;
    double seconds = 10.0;
    if (!peer::parseOptions(argc, argv, "irrlicht_scene_peer", peerScene.window, seconds))
        return 2;
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    if (!peerScene.setUp())
        return 1;
    using Clock = std::chrono::steady_clock;
    const auto warmUpEnd = Clock::now() + std::chrono::duration<double>(peer::WarmUpSeconds);
    while (Clock::now() < warmUpEnd)
        if (!peerScene.frame())
            return 1;
    if (GLenum error = glGetError(); error != GL_NO_ERROR)
        std::fprintf(stderr, "irrlicht_scene_peer: GL error 0x%x\n", unsigned(error));

    peerScene.swapSeconds = 0.0;
    const double cpuBefore = threadSeconds();
    const double processBefore = processSeconds();
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(seconds);
    int64_t frames = 0;
    auto now = start;
    while (now < end) {
        if (!peerScene.frame())
            return 1;
        ++frames;
        now = Clock::now();
    }
    const double cpu = threadSeconds() - cpuBefore;
    const double processCpu = processSeconds() - processBefore;
    const double wall = std::chrono::duration<double>(now - start).count();
    const double perFrame = 1000.0 / double(frames);
    std::printf("irrlicht_scene_peer (%s): %d cubes, %u particles alive of %d, %dx%d, %.1f s, %s\n",
                peerScene.window ? "window" : "offscreen", peer::CubeCount,
                peerScene.emitter->alive(), peer::ParticleCount, peer::Width, peer::Height, wall,
                core::stringc(peerScene.driver->getName()).c_str());
    std::printf("fps %.1f  frame_ms %.2f  cpu_ms %.2f  swap_ms %.2f  process_cpu_ms %.2f\n",
                double(frames) / wall, wall * perFrame, cpu * perFrame,
                peerScene.swapSeconds * perFrame, processCpu * perFrame);
    peerScene.emitter->drop();
    peerScene.device->drop();
    return 0;
}
