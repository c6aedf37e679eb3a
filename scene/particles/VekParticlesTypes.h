#pragma once

#include <cstdint>

// What a pool's step does (VekParticlesPool::update).
enum class VekParticlesPoolState : uint8_t {
    // Live particles age and move; nothing is emitted.
    Idle = 0,
    // Nothing ages, moves or is emitted; the particles are still drawn.
    Paused = 1,
    Emitting = 2,
};

// Bits of a pool's flag byte.
namespace VekParticlesPoolFlags {
// An idle pool with an attached emitter starts emitting on its next step.
constexpr uint8_t AutoStart = 1;
// An emitting pool without emitters and without live particles goes idle.
constexpr uint8_t AutoIdle = 2;
} // namespace VekParticlesPoolFlags

// The key particles are drawn by, in descending order; files name them "disabled",
// "camera_distance", "camera_distance_x" ... "axis_z".
enum class VekParticlesSortingType : uint8_t {
    // Array order.
    Disabled = 0,
    // Signed distance to the current camera's near plane.
    CameraDistance = 1,
    // abs(x - camera x), and so on.
    CameraDistanceX = 2,
    CameraDistanceY = 3,
    CameraDistanceZ = 4,
    // The coordinate itself.
    AxisX = 5,
    AxisY = 6,
    AxisZ = 7,
};

// How a particle's quad lies; files name them "point", "plane_billboard", "plane_xy",
// "plane_zy", "plane_xz" and "object_3d". Point and Object3D have no corner offsets.
enum class VekParticlesShapeType : uint8_t {
    Point = 0,
    PlaneBillboard = 1,
    PlaneXY = 2,
    PlaneZY = 3,
    PlaneXZ = 4,
    Object3D = 5,
};

// The axis whose velocity component new particles never get; files name them "axis_x",
// "axis_y", "axis_z".
namespace VekParticlesAxis {
constexpr int8_t None = -1;
constexpr int8_t X = 0;
constexpr int8_t Y = 1;
constexpr int8_t Z = 2;
} // namespace VekParticlesAxis
