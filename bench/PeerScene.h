// The scene of the peer comparison, described once: bench_scene_peer draws it with this engine,
// irrlicht_scene_peer with Irrlicht, so that the frame rates differ by the engine alone. Plain
// C++ with no engine header, as the Irrlicht program includes it too.
//
// Coordinates are right-handed: x right, y up, the camera at the origin looking down -z. A
// left-handed engine negates z (and so reverses the winding the front faces have).
//
// The scene's clock advances FrameSeconds each frame whatever the frame rate, so every run draws
// the same frames.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace peer {

// ---- Target and clock ----
constexpr int Width = 1920;
constexpr int Height = 1080;
constexpr double FrameSeconds = 1.0 / 60.0;
// Drawn, not measured, before the measurement: the driver's shaders compiled, caches warm.
constexpr double WarmUpSeconds = 3.0;
constexpr float ClearColour[4] = {0.05f, 0.05f, 0.1f, 1.0f};

// ---- Camera: at the origin, looking down -z, y up ----
constexpr float VerticalFieldOfViewDegrees = 60.0f;
constexpr float AspectRatio = float(Width) / float(Height);
constexpr float NearPlane = 1.0f;
constexpr float FarPlane = 200.0f;

// ---- Cubes: one mesh and one texture shared by all, opaque, unlit, back faces culled, depth
// tested and written; added nearest first ----
constexpr int CubeCount = 2000;
constexpr float CubeEdge = 1.0f;
constexpr int CubeVertexCount = 24;
constexpr int CubeTriangleCount = 12;

struct CubeVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

// Four vertices per face, so that each face carries the whole texture; triangles counter-clockwise
// seen from outside (the front faces in this right-handed frame).
inline void cubeMesh(CubeVertex (&vertices)[CubeVertexCount],
                     uint32_t (&indices)[CubeTriangleCount * 3]) {
    static const float corner[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int face = 0; face < 6; ++face) {
        // The normal's axis and sign; the two other axes span the face.
        const int axis = face / 2;
        const float sign = face % 2 ? -1.0f : 1.0f;
        const int a = (axis + 1) % 3;
        const int b = (axis + 2) % 3;
        for (int c = 0; c < 4; ++c) {
            CubeVertex& v = vertices[face * 4 + c];
            v.position[axis] = 0.5f * CubeEdge * sign;
            v.position[a] = (corner[c][0] - 0.5f) * CubeEdge * sign;
            v.position[b] = (corner[c][1] - 0.5f) * CubeEdge;
            v.normal[axis] = sign;
            v.normal[a] = 0.0f;
            v.normal[b] = 0.0f;
            v.uv[0] = corner[c][0];
            v.uv[1] = corner[c][1];
        }
        const uint32_t first = uint32_t(face * 4);
        const uint32_t quad[6] = {first, first + 1, first + 2, first, first + 2, first + 3};
        std::copy(quad, quad + 6, indices + face * 6);
    }
}

// The cubes' texture: 64 x 64 RGB, a checker of 8 x 8 squares, mipmapped, bilinear within the
// nearest mip level, repeated.
constexpr int CheckerSize = 64;
inline void checkerPixels(uint8_t (&rgb)[CheckerSize * CheckerSize * 3]) {
    for (int y = 0; y < CheckerSize; ++y)
        for (int x = 0; x < CheckerSize; ++x) {
            const bool light = ((x / 8) ^ (y / 8)) & 1;
            uint8_t* p = rgb + (y * CheckerSize + x) * 3;
            p[0] = light ? 230 : 40;
            p[1] = light ? 200 : 90;
            p[2] = light ? 120 : 160;
        }
}

// A small deterministic generator, so that every run and both engines place the same cubes.
class Random {
public:
    explicit Random(uint64_t seed = 12345) : state_(seed) {}
    // In [lo, hi).
    float next(float lo, float hi) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return lo + (hi - lo) * float(state_ >> 40) / float(1u << 24);
    }

private:
    uint64_t state_;
};

struct CubePlacement {
    float position[3];
    // A unit axis; the cube turns about it, angle 0 at time 0.
    float axis[3];
    float degreesPerSecond;
};

// The cubes fill a block in front of the camera, every one inside the view; nearest first.
inline std::vector<CubePlacement> cubePlacements() {
    Random random;
    std::vector<CubePlacement> cubes(CubeCount);
    for (CubePlacement& cube : cubes) {
        const float z = random.next(-70.0f, -20.0f);
        // Inside the view at that depth: tan(30) = 0.577 up, 16:9 across, less a margin.
        const float h = -z * 0.5f;
        cube.position[0] = random.next(-h * AspectRatio, h * AspectRatio);
        cube.position[1] = random.next(-h, h);
        cube.position[2] = z;
        float axis[3] = {random.next(-1, 1), random.next(-1, 1), random.next(-1, 1)};
        float length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
        if (length < 0.01f) {
            axis[0] = 0.0f;
            axis[1] = 1.0f;
            axis[2] = 0.0f;
            length = 1.0f;
        }
        for (int i = 0; i < 3; ++i)
            cube.axis[i] = axis[i] / length;
        cube.degreesPerSecond = random.next(30.0f, 180.0f);
    }
    std::stable_sort(cubes.begin(), cubes.end(),
                     [](const CubePlacement& a, const CubePlacement& b) {
                         return a.position[2] > b.position[2];
                     });
    return cubes;
}

// The angle at a time, in radians, within one turn.
inline float cubeAngle(const CubePlacement& cube, double seconds) {
    return float(std::fmod(seconds * double(cube.degreesPerSecond), 360.0) * M_PI / 180.0);
}

// The rotation by angle about a unit axis (counter-clockwise looking down the axis), as the
// matrix m[row][column] applied to column vectors.
inline void rotationMatrix(const float (&axis)[3], float angle, float (&m)[3][3]) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float t = 1.0f - c;
    const float x = axis[0];
    const float y = axis[1];
    const float z = axis[2];
    m[0][0] = t * x * x + c;
    m[0][1] = t * x * y - s * z;
    m[0][2] = t * x * z + s * y;
    m[1][0] = t * x * y + s * z;
    m[1][1] = t * y * y + c;
    m[1][2] = t * y * z - s * x;
    m[2][0] = t * x * z - s * y;
    m[2][1] = t * y * z + s * x;
    m[2][2] = t * z * z + c;
}

// ---- Particles: one system of camera-facing textured quads, additive (one, one), depth tested,
// depth not written, unsorted ----
constexpr int ParticleCount = 2000;
constexpr double ParticleLifeSeconds = 2.0;
// Born at this rate, each living ParticleLifeSeconds, the count stays at ParticleCount.
constexpr double ParticlesPerSecond = double(ParticleCount) / ParticleLifeSeconds;
constexpr float EmitterPosition[3] = {0.0f, 0.0f, -40.0f};
// Each velocity component drawn uniformly in [-spread, spread], in units per second; no force.
constexpr float ParticleVelocitySpread = 6.0f;
// The full width and height of a particle's quad.
constexpr float ParticleSize = 0.6f;
// RGBA at birth and at death, linear in between; the colour modulates the texture.
constexpr float ParticleBirthColour[4] = {1.0f, 0.7f, 0.3f, 0.8f};
constexpr float ParticleDeathColour[4] = {0.3f, 0.2f, 1.0f, 0.0f};
// Simulated, not drawn, before the first frame: the system full and dying as fast as it is born.
constexpr double ParticlePreRollSeconds = 3.0;

// The particles' texture: 32 x 32 RGBA, a round spot falling off from white at the centre to
// black, every channel alike; mipmapped like the checker.
constexpr int SpotSize = 32;
inline void spotPixels(uint8_t (&rgba)[SpotSize * SpotSize * 4]) {
    for (int y = 0; y < SpotSize; ++y)
        for (int x = 0; x < SpotSize; ++x) {
            const float half = float(SpotSize) / 2.0f;
            const float dx = (float(x) + 0.5f - half) / half;
            const float dy = (float(y) + 0.5f - half) / half;
            const float fall = std::fmax(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            uint8_t* p = rgba + (y * SpotSize + x) * 4;
            p[0] = p[1] = p[2] = p[3] = uint8_t(255.0f * fall * fall);
        }
}

// The programs' options: [--window|--offscreen] [measured seconds]. False, after printing the
// usage, on anything else.
inline bool parseOptions(int argc, char** argv, const char* program, bool& window,
                         double& seconds) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--window") == 0) {
            window = true;
        } else if (std::strcmp(argv[i], "--offscreen") == 0) {
            window = false;
        } else {
            seconds = std::atof(argv[i]);
            if (!(seconds > 0.0)) {
                std::fprintf(stderr, "usage: %s [--window|--offscreen] [seconds]\n", program);
                return false;
            }
        }
    }
    return true;
}

} // namespace peer
