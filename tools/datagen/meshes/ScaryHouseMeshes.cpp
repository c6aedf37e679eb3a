// Sections: lights and colours; both versions; the light version with the seated child; the
// dark version; the covers.
#include "meshes/ScaryHouseMeshes.h"

#include "DataGenRandom.h"
#include "meshes/MeshSketch.h"

#include "core/math/VekMath.h"
#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekMeshShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace ScaryHouseMeshes {

namespace {

// ---- Lights and colours ----

// The moon lights from high on the right, dimly; the sun from the upper left.
const SketchLight Moon{{0.55f, 0.7f, 0.35f}, 0.45f};
const SketchLight Sun{{-0.5f, 0.8f, 0.5f}, 0.55f};

// Layer 0 is the dark version lit by the moon and layer 1 the light one lit by the sun, which is
// why each two-colour list below gives the dark colour first.
MeshSketch bothVersions() {
    return MeshSketch({{"dark", Moon}, {"light", Sun}});
}
MeshSketch darkVersion() {
    return MeshSketch({{"dark", Moon}});
}
MeshSketch lightVersion() {
    return MeshSketch({{"light", Sun}});
}

using C = SketchColour;
// Pairs: the dark version's colour, then the light version's.
const std::vector<C> Walls{{0.3f, 0.28f, 0.36f}, {0.95f, 0.87f, 0.7f}};
const std::vector<C> Roof{{0.12f, 0.1f, 0.15f}, {0.74f, 0.26f, 0.18f}};
const std::vector<C> Door{{0.07f, 0.05f, 0.06f}, {0.22f, 0.48f, 0.34f}};
// Lit windows at night, the sky in them by day: both drawn unshaded.
const std::vector<C> Glass{{1.0f, 0.72f, 0.26f}, {0.6f, 0.8f, 0.95f}};
const std::vector<C> Frames{{0.18f, 0.17f, 0.2f}, {1.0f, 1.0f, 0.98f}};
const std::vector<C> Brick{{0.2f, 0.14f, 0.15f}, {0.68f, 0.36f, 0.26f}};
const std::vector<C> Stone{{0.22f, 0.22f, 0.25f}, {0.72f, 0.7f, 0.66f}};
const std::vector<C> Bark{{0.07f, 0.06f, 0.06f}, {0.45f, 0.3f, 0.18f}};
const std::vector<C> Leaves{{0.05f, 0.08f, 0.1f}, {0.33f, 0.62f, 0.26f}};
const std::vector<C> Wood{{0.16f, 0.14f, 0.15f}, {0.64f, 0.43f, 0.26f}};

// A null mesh passes straight through; if computeFaceNormals returns a negative value the mesh is
// released through vekReleaseAndClear before being returned.
VekMesh* withFaceNormals(VekMesh* mesh) {
    if (mesh && mesh->computeFaceNormals() < 0)
        vekReleaseAndClear(mesh);
    return mesh;
}

// A rounded lump: a cone up to the widest ring, then a cone to the top.
void blob(MeshSketch& s, float x, float y, float z, float r, float h, const std::vector<C>& c) {
    // The caller's placement is restored at the end; in between the blob is placed by a plain move
    // to (x, y, z), not on top of the caller's placement.
    const Placement keep = s.placement();
    s.setPlacement(Placement::at(x, y, z));
    // For r 1.7 and h 2.9 the lower cone widens from radius 0.765 at y 0 to 1.7 at y 1.305, and
    // the upper one closes to a point at 2.9, which gets no cap.
    s.tube(7, 0.0f, r * 0.45f, h * 0.45f, r, c);
    s.tube(7, h * 0.45f, r, h, 0.0f, c);
    s.setPlacement(keep);
}

// A regular polygon facing +z, its middle at (x, y, z).
void disc(MeshSketch& s, float x, float y, float z, float r, int sides, const std::vector<C>& c) {
    const VekPoint3F centre(x, y, z);
    // Triangles fan from the centre with rising angles, so each winds counter-clockwise seen from
    // +z.
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2.0f * VekMath::Pi * float(i) / float(sides);
        const float a1 = 2.0f * VekMath::Pi * float(i + 1) / float(sides);
        s.triangle(centre, centre + VekPoint3F(r * std::cos(a0), r * std::sin(a0), 0.0f),
                   centre + VekPoint3F(r * std::cos(a1), r * std::sin(a1), 0.0f), c);
    }
}

// A flat quad facing +z from (x0, y0) to (x1, y1) at depth z.
void panel(MeshSketch& s, float x0, float y0, float x1, float y1, float z,
           const std::vector<C>& c) {
    // With x0 < x1 and y0 < y1 the corners run counter-clockwise seen from +z; swapping either
    // pair would face the panel towards -z.
    s.quad({x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}, c);
}

// A framed window with a cross of bars on a wall facing +z.
void window(MeshSketch& s, float cx, float cy, float hw, float hh, float z) {
    // The frame reaches 0.08 past the glass on each side, and glass and bars each step 0.01
    // forward so no two layers share a plane; unlit is left false afterwards.
    panel(s, cx - hw - 0.08f, cy - hh - 0.08f, cx + hw + 0.08f, cy + hh + 0.08f, z, Frames);
    s.setUnlit(true);
    panel(s, cx - hw, cy - hh, cx + hw, cy + hh, z + 0.01f, Glass);
    s.setUnlit(false);
    panel(s, cx - 0.03f, cy - hh, cx + 0.03f, cy + hh, z + 0.02f, Frames);
    panel(s, cx - hw, cy - 0.03f, cx + hw, cy + 0.03f, z + 0.02f, Frames);
}

// A swing's seat and ropes about its pivot.
void swing(MeshSketch& s, const std::vector<C>& seat, const std::vector<C>& ropes) {
    // The seat's half height equals its 0.05 drop, so its top sits at -SeatDrop; the ropes start
    // 0.02 inside it and end at the pivot, the origin.
    s.box({0.0f, -SeatDrop - 0.05f, 0.0f}, 0.42f, 0.05f, 0.2f, seat);
    for (float x : {-0.38f, 0.38f})
        s.rod({x, -SeatDrop - 0.02f, 0.0f}, {x, 0.0f, 0.0f}, 0.015f, ropes);
}

} // namespace

// ---- Both versions ----

VekMesh* sky() {
    MeshSketch s = bothVersions();
    const C nightTop{0.02f, 0.02f, 0.07f}, nightLow{0.2f, 0.09f, 0.22f};
    const C dayTop{0.38f, 0.64f, 0.92f}, dayLow{0.97f, 0.88f, 0.7f};
    // The lower band reaches the horizon; the upper one fades to the top.
    s.gradientQuad({-48.0f, -6.0f, 0.0f}, {48.0f, -6.0f, 0.0f}, {48.0f, 8.0f, 0.0f},
                   {-48.0f, 8.0f, 0.0f},
                   {{nightLow, nightLow, nightLow, nightLow}, {dayLow, dayLow, dayLow, dayLow}});
    // Corners a and b take the lower colour and c and d the top one, so this band fades upward
    // from y 8, where the flat lower band stops.
    s.gradientQuad({-48.0f, 8.0f, 0.0f}, {48.0f, 8.0f, 0.0f}, {48.0f, 34.0f, 0.0f},
                   {-48.0f, 34.0f, 0.0f},
                   {{nightLow, nightLow, nightTop, nightTop}, {dayLow, dayLow, dayTop, dayTop}});
    return s.build("scary_house_sky");
}

VekMesh* hills() {
    MeshSketch s = bothVersions();
    const std::vector<C> rows[2] = {{{0.08f, 0.08f, 0.16f}, {0.58f, 0.7f, 0.62f}},
                                    {{0.05f, 0.06f, 0.1f}, {0.42f, 0.6f, 0.36f}}};
    constexpr int Steps = 24;
    for (int row = 0; row < 2; ++row) {
        const float z = row == 0 ? -6.0f : 0.0f;
        auto height = [&](float x) {
            // Far heights stay in 1.3 to 7.7 (4.5 ± 2.2 ± 1) and near ones in 0.2 to 4.2, so every
            // top lies above the -0.5 base and each quad keeps its winding.
            return row == 0 ? 4.5f + 2.2f * std::sin(x * 0.09f + 1.0f) + std::sin(x * 0.23f)
                            : 2.2f + 1.4f * std::sin(x * 0.13f + 2.5f) + 0.6f * std::sin(x * 0.4f);
        };
        for (int i = 0; i < Steps; ++i) {
            // Strips are 100 / 24 ≈ 4.17 wide; neighbours evaluate height at the same shared x, so
            // the outline has no breaks.
            const float x0 = -50.0f + 100.0f * float(i) / Steps;
            const float x1 = -50.0f + 100.0f * float(i + 1) / Steps;
            s.quad({x0, -0.5f, z}, {x1, -0.5f, z}, {x1, height(x1), z}, {x0, height(x0), z},
                   rows[row]);
        }
    }
    return s.build("scary_house_hills");
}

VekMesh* house() {
    MeshSketch s = bothVersions();
    // Walls, then the roof with its gable to the front, the chimney, the door and the step.
    s.box({0.0f, 1.6f, 0.0f}, 2.6f, 1.6f, 2.0f, Walls);
    s.prism({-2.95f, 3.1f, 2.95f, 3.1f, 0.0f, 5.4f}, -2.4f, 2.4f, Roof);
    // The gable's face inside the roof's edge.
    s.triangle({-2.5f, 3.15f, 2.41f}, {2.5f, 3.15f, 2.41f}, {0.0f, 5.05f, 2.41f}, Walls);
    s.box({1.3f, 4.7f, -0.8f}, 0.28f, 0.9f, 0.28f, Brick);
    panel(s, -0.5f, 0.0f, 0.5f, 2.0f, 2.01f, Frames);
    panel(s, -0.42f, 0.0f, 0.42f, 1.92f, 2.02f, Door);
    s.box({0.0f, 0.08f, 2.35f}, 0.75f, 0.08f, 0.35f, Stone);
    window(s, -1.65f, 1.75f, 0.45f, 0.55f, 2.02f);
    window(s, 1.65f, 1.75f, 0.45f, 0.55f, 2.02f);
    window(s, 0.0f, 4.0f, 0.32f, 0.32f, 2.42f);
    // A side window, seen at a slant.
    s.setPlacement(Placement::at(2.61f, 0.0f, 0.0f).turnedY(90.0f));
    window(s, 0.0f, 1.75f, 0.5f, 0.55f, 0.0f);
    s.setPlacement({});
    return s.build("scary_house_house");
}

VekMesh* tree() {
    MeshSketch s = bothVersions();
    s.tube(6, 0.0f, 0.36f, 2.7f, 0.2f, Bark);
    s.rod({0.0f, 2.0f, 0.0f}, {-1.0f, 3.0f, 0.2f}, 0.08f, Bark);
    s.rod({0.0f, 2.3f, 0.0f}, {1.1f, 3.3f, -0.3f}, 0.08f, Bark);
    blob(s, 0.0f, 2.4f, 0.0f, 1.7f, 2.9f, Leaves);
    blob(s, -1.2f, 2.6f, 0.4f, 1.1f, 1.9f, Leaves);
    blob(s, 1.25f, 2.8f, -0.2f, 1.15f, 2.0f, Leaves);
    return s.build("scary_house_tree");
}

VekMesh* path() {
    MeshSketch s = bothVersions();
    const std::vector<C> slabs{{0.17f, 0.16f, 0.19f}, {0.83f, 0.77f, 0.64f}};
    for (int i = 0; i < 6; ++i) {
        // Slab i lies at z i, drifting by 0.5 t plus a ±0.15 wobble; half widths alternate 0.42
        // and 0.39, so slab 5 is centred near x 0.62.
        const float t = float(i) / 5.0f;
        s.box({0.15f * std::sin(float(i) * 1.7f) + 0.5f * t, 0.02f, 1.0f * float(i)},
              0.42f - 0.03f * float(i % 2), 0.02f, 0.3f, slabs);
    }
    return s.build("scary_house_garden_path");
}

VekMesh* swingFrame() {
    MeshSketch s = bothVersions();
    for (float z : {-1.0f, 1.0f}) {
        s.rod({-1.55f, 0.0f, z}, {0.0f, 3.25f, z * 0.92f}, 0.07f, Wood);
        s.rod({1.55f, 0.0f, z}, {0.0f, 3.25f, z * 0.92f}, 0.07f, Wood);
    }
    s.rod({0.0f, 3.25f, -1.15f}, {0.0f, 3.25f, 1.15f}, 0.09f, Wood);
    return s.build("scary_house_swing_frame");
}

VekMesh* ground() {
    MeshSketch s;
    // There are no layers, so the mesh gets no colour layer; the corners wind so the face points
    // up (+y).
    s.quad({-60.0f, 0.0f, 14.0f}, {60.0f, 0.0f, 14.0f}, {60.0f, 0.0f, -39.0f},
           {-60.0f, 0.0f, -39.0f}, {});
    return s.build("scary_house_ground");
}

VekMesh* stoneWall(DataGenRandom& random) {
    MeshSketch s;
    // Each column is 2w wide, with its stones centred at x + w and a half width of 0.95 w; for x
    // -14 and w 0.5 the stones are centred at -13.5 and the next column starts at -13. New columns
    // start until x reaches 14.
    for (float x = -14.0f; x < 14.0f;) {
        const float w = random.range(0.35f, 0.6f);
        for (int layer = 0; layer < 2; ++layer) {
            const float h = random.range(0.18f, 0.26f);
            // Draws come in a fixed order per column (width, then for each stone its height, y
            // turn and z turn), so the wall depends only on the generator's sequence.
            s.setPlacement(Placement::at(x + w, 0.22f + 0.45f * float(layer), 0.0f)
                               .turnedY(random.range(-6.0f, 6.0f))
                               .turnedZ(random.range(-5.0f, 5.0f)));
            s.box({0.0f, 0.0f, 0.0f}, w * 0.95f, h, 0.3f, {});
        }
        x += 2.0f * w;
    }
    return withFaceNormals(s.build("scary_house_stone_wall"));
}

// ---- The light version ----

VekMesh* sun() {
    MeshSketch s = lightVersion();
    s.setUnlit(true);
    const std::vector<C> rays{{1.0f, 0.93f, 0.66f}};
    for (int i = 0; i < 12; ++i) {
        const float a = 2.0f * VekMath::Pi * float(i) / 12.0f;
        // side is d turned a quarter counter-clockwise; each ray's base spans 0.7 at radius 2.3
        // with its tip at 3.4, wound counter-clockwise from +z and 0.3 outside the disc.
        const VekPoint3F d(std::cos(a), std::sin(a), 0.0f), side(-d.y(), d.x(), 0.0f);
        s.triangle(d * 2.3f - side * 0.35f, d * 3.4f, d * 2.3f + side * 0.35f, rays);
    }
    disc(s, 0.0f, 0.0f, 0.01f, 2.0f, 20, {{1.0f, 0.98f, 0.8f}});
    return s.build("scary_house_sun");
}

VekMesh* cloud() {
    MeshSketch s = lightVersion();
    const std::vector<C> white{{1.0f, 1.0f, 1.0f}};
    s.setPlacement(Placement::at(0.0f, 0.0f, 0.0f).scaled(1.0f, 0.55f, 0.5f));
    blob(s, 0.0f, 0.0f, 0.0f, 1.8f, 2.6f, white);
    blob(s, -1.8f, -0.3f, 0.2f, 1.3f, 1.8f, white);
    blob(s, 1.9f, -0.3f, 0.1f, 1.4f, 2.0f, white);
    return s.build("scary_house_cloud");
}

VekMesh* flowers(DataGenRandom& random) {
    MeshSketch s = lightVersion();
    const C petals[] = {
        {1.0f, 0.85f, 0.2f}, {0.95f, 0.35f, 0.55f}, {1.0f, 1.0f, 1.0f}, {0.6f, 0.45f, 0.95f}};
    for (int i = 0; i < 26; ++i) {
        const float x = random.range(-5.0f, 5.0f);
        const float z = random.range(-0.5f, 2.5f);
        const float h = random.range(0.18f, 0.35f);
        s.rod({x, 0.0f, z}, {x, h, z}, 0.012f, {{0.2f, 0.5f, 0.2f}});
        // The head sits 0.02 in front of the stem's top, with its centre 0.01 further forward;
        // petal colours cycle by i % 4.
        s.setPlacement(Placement::at(x, h, z + 0.02f));
        disc(s, 0.0f, 0.0f, 0.0f, random.range(0.07f, 0.11f), 5, {petals[i % 4]});
        disc(s, 0.0f, 0.0f, 0.01f, 0.035f, 5, {{1.0f, 0.8f, 0.2f}});
        s.setPlacement({});
    }
    return s.build("scary_house_flowers");
}

VekMesh* lightSwing() {
    MeshSketch s = lightVersion();
    swing(s, {{0.82f, 0.24f, 0.2f}}, {{0.88f, 0.78f, 0.56f}});
    return s.build("scary_house_light_swing");
}

namespace {

// How the seated child holds itself: the torso's lean (degrees, forward positive) and where
// the knees and feet are (y, z about the hips).
struct Pose {
    float lean;
    float kneeY, kneeZ;
    float footY, footZ;
};

// Sitting hangs the feet 0.42 below the hips; LegsOut leans back 24 degrees with the legs out to z
// 0.9; Tucked leans 20 degrees forward with the feet drawn back to z 0.02.
constexpr Pose Sitting{0.0f, 0.06f, 0.44f, -0.42f, 0.52f};
constexpr Pose LegsOut{-24.0f, 0.14f, 0.44f, -0.02f, 0.9f};
constexpr Pose Tucked{20.0f, 0.0f, 0.4f, -0.36f, 0.02f};

// The same calls in the same order for every pose, so the poses share one topology.
MeshSketch seatedChild(const Pose& pose) {
    MeshSketch s = lightVersion();
    const std::vector<C> skin{{0.96f, 0.78f, 0.62f}}, shirt{{0.92f, 0.32f, 0.26f}};
    const std::vector<C> shorts{{0.2f, 0.36f, 0.72f}}, hair{{0.45f, 0.27f, 0.12f}};
    const std::vector<C> shoes{{0.2f, 0.2f, 0.22f}};
    // Trunk, head and hair turn together about x through the origin; the limbs, built after the
    // reset, do not lean with them.
    const Placement torso = Placement{}.turnedX(pose.lean);
    s.setPlacement(torso);
    s.box({0.0f, 0.36f, 0.0f}, 0.17f, 0.3f, 0.1f, shirt);
    s.box({0.0f, 0.8f, 0.02f}, 0.13f, 0.14f, 0.13f, skin);
    s.box({0.0f, 0.92f, -0.02f}, 0.145f, 0.06f, 0.145f, hair);
    s.setPlacement({});
    for (float side : {-1.0f, 1.0f}) {
        // Shoulders follow the lean while the hands stay at y 1.02 in every pose; the elbow is
        // their midpoint pushed 0.06 out and 0.04 down. For side 1 and no lean: shoulder (0.21,
        // 0.6, 0), hand (0.36, 1.02, 0.02), elbow (0.345, 0.77, 0.01).
        const VekPoint3F shoulder = torso.apply({0.21f * side, 0.6f, 0.0f});
        const VekPoint3F hand(0.36f * side, 1.02f, 0.02f);
        const VekPoint3F elbow = (shoulder + hand) * 0.5f + VekPoint3F(0.06f * side, -0.04f, 0.0f);
        s.rod(shoulder, elbow, 0.05f, shirt);
        s.rod(elbow, hand, 0.04f, skin);
        const VekPoint3F hip(0.1f * side, 0.06f, 0.0f);
        const VekPoint3F knee(0.1f * side, pose.kneeY, pose.kneeZ);
        const VekPoint3F foot(0.1f * side, pose.footY, pose.footZ);
        s.rod(hip, knee, 0.075f, shorts);
        s.rod(knee, foot, 0.055f, skin);
        s.box(foot + VekPoint3F(0.0f, -0.03f, 0.04f), 0.06f, 0.045f, 0.1f, shoes);
    }
    return s;
}

} // namespace

VekMesh* lightHuman() {
    // Sitting is the base mesh; LegsOut and Tucked become the shapes "front" and "back", which
    // replace positions only, so the colours, with their baked shading, and the triangles all come
    // from the sitting pose.
    VekMesh* mesh = seatedChild(Sitting).build("scary_house_light_human");
    const MeshSketch shapes[2] = {seatedChild(LegsOut), seatedChild(Tucked)};
    const char* names[2] = {"front", "back"};
    // createShapes and allocateVertices report success with 0; any failure releases the mesh and
    // returns null.
    if (!mesh || mesh->createShapes(2) != 0) {
        vekRelease(mesh);
        return nullptr;
    }
    for (int i = 0; i < 2; ++i) {
        VekMeshShape* shape = mesh->shapeAt(uint32_t(i));
        shape->setName(names[i]);
        // Counts match because seatedChild makes the same calls for every pose; a mismatch is
        // treated as failure rather than read past.
        if (shapes[i].vertexCount() != mesh->vertexCount() ||
            shape->allocateVertices(mesh->vertexCount()) != 0) {
            vekRelease(mesh);
            return nullptr;
        }
        // forFile rounds the shape positions to 1/1024, like the base vertices that build writes.
        for (uint32_t v = 0; v < mesh->vertexCount(); ++v)
            shape->vertices()[v] = MeshSketch::forFile(shapes[i].vertices()[v]);
    }
    return mesh;
}

// ---- The dark version ----

VekMesh* moon() {
    MeshSketch s = darkVersion();
    s.setUnlit(true);
    const std::vector<C> halo{{0.14f, 0.12f, 0.22f}};
    // The halo ring runs from radius 1.8 to 3.4; the face disc, of radius 1.85, overlaps its inner
    // edge by 0.05.
    for (int i = 0; i < 24; ++i) {
        const float a0 = 2.0f * VekMath::Pi * float(i) / 24.0f,
                    a1 = 2.0f * VekMath::Pi * float(i + 1) / 24.0f;
        const VekPoint3F d0(std::cos(a0), std::sin(a0), 0.0f), d1(std::cos(a1), std::sin(a1), 0.0f);
        s.quad(d0 * 1.8f, d0 * 3.4f, d1 * 3.4f, d1 * 1.8f, halo);
    }
    disc(s, 0.0f, 0.0f, 0.01f, 1.85f, 24, {{0.93f, 0.92f, 0.8f}});
    // Grey seas on the face.
    disc(s, -0.5f, 0.4f, 0.02f, 0.45f, 9, {{0.78f, 0.78f, 0.7f}});
    disc(s, 0.55f, -0.35f, 0.02f, 0.35f, 9, {{0.8f, 0.8f, 0.72f}});
    return s.build("scary_house_moon");
}

VekMesh* bat() {
    MeshSketch s = darkVersion();
    s.setUnlit(true);
    const std::vector<C> black{{0.02f, 0.02f, 0.03f}};
    for (float side : {-1.0f, 1.0f}) {
        const VekPoint3F p[5] = {{0.05f, 0.05f, 0.0f},
                                 {0.3f, 0.15f, 0.0f},
                                 {0.55f, 0.05f, 0.0f},
                                 {0.42f, -0.05f, 0.0f},
                                 {0.25f, -0.02f, 0.0f}};
        auto at = [&](int i) { return VekPoint3F(p[i].x() * side, p[i].y(), 0.0f); };
        for (int i = 1; i < 4; ++i) {
            // The right wing's points run clockwise seen from +z, so its fan takes i+1 before i;
            // mirroring x reverses this, so the left wing takes i first, and both wings wind
            // counter-clockwise.
            if (side > 0.0f)
                s.triangle(at(0), at(i + 1), at(i), black);
            else
                s.triangle(at(0), at(i), at(i + 1), black);
        }
    }
    s.quad({-0.06f, -0.1f, 0.0f}, {0.06f, -0.1f, 0.0f}, {0.06f, 0.1f, 0.0f}, {-0.06f, 0.1f, 0.0f},
           black);
    return s.build("scary_house_bat");
}

VekMesh* gravestone() {
    MeshSketch s = darkVersion();
    // The base corners come first, then a half circle of radius 0.32 centred at y 0.75, traced
    // from right to left: 11 points, convex and counter-clockwise from +z as prism needs, topping
    // out at 1.07.
    std::vector<float> outline{-0.32f, 0.0f, 0.32f, 0.0f};
    for (int i = 0; i <= 8; ++i) {
        const float a = VekMath::Pi * float(i) / 8.0f;
        outline.push_back(0.32f * std::cos(a));
        outline.push_back(0.75f + 0.32f * std::sin(a));
    }
    s.prism(outline, -0.08f, 0.08f, {{0.42f, 0.42f, 0.46f}});
    return s.build("scary_house_gravestone");
}

VekMesh* deadTree() {
    MeshSketch s = darkVersion();
    const std::vector<C> black{{0.05f, 0.04f, 0.05f}};
    s.tube(5, 0.0f, 0.3f, 2.4f, 0.12f, black);
    struct Branch {
        VekPoint3F from, to;
        float h;
    };
    const Branch branches[] = {{{0.0f, 2.2f, 0.0f}, {-0.9f, 3.6f, 0.1f}, 0.07f},
                               {{-0.9f, 3.6f, 0.1f}, {-1.6f, 3.9f, 0.0f}, 0.04f},
                               {{-0.9f, 3.6f, 0.1f}, {-0.7f, 4.5f, -0.1f}, 0.04f},
                               {{0.0f, 2.4f, 0.0f}, {1.0f, 3.3f, -0.2f}, 0.07f},
                               {{1.0f, 3.3f, -0.2f}, {1.8f, 3.2f, 0.0f}, 0.04f},
                               {{1.0f, 3.3f, -0.2f}, {1.2f, 4.2f, 0.0f}, 0.035f},
                               {{0.0f, 1.5f, 0.0f}, {0.7f, 2.0f, 0.2f}, 0.05f}};
    for (const Branch& b : branches)
        s.rod(b.from, b.to, b.h, black);
    return s.build("scary_house_dead_tree");
}

VekMesh* darkSwing() {
    MeshSketch s = darkVersion();
    swing(s, {{0.24f, 0.22f, 0.25f}}, {{0.1f, 0.1f, 0.11f}});
    return s.build("scary_house_dark_swing");
}

VekMesh* darkHuman() {
    MeshSketch s;
    // The body is a taper from radius 0.46 to 0.2 at y 1.5, a widening to 0.26 at 1.9, then a cone
    // to a point at 2.3; the mesh has no colour layers.
    s.tube(7, 0.0f, 0.46f, 1.5f, 0.2f, {});
    s.tube(7, 1.5f, 0.2f, 1.9f, 0.26f, {});
    s.tube(7, 1.9f, 0.26f, 2.3f, 0.0f, {});
    for (float side : {-1.0f, 1.0f})
        s.rod({0.22f * side, 1.45f, 0.0f}, {0.36f * side, 0.55f, 0.08f}, 0.07f, {});
    return s.build("scary_house_dark_human");
}

VekMesh* glow() {
    MeshSketch s;
    // The uv pairs (0, 0), (1, 0), (1, 1), (0, 1) for corners a to d stretch the texture once over
    // the 2.6 by 2.8 quad.
    s.quad({-1.3f, -1.4f, 0.0f}, {1.3f, -1.4f, 0.0f}, {1.3f, 1.4f, 0.0f}, {-1.3f, 1.4f, 0.0f}, {},
           {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f});
    return s.build("scary_house_dark_human_glow", GlowTexture, 1, 1);
}

// ---- The covers ----

VekMesh* lightCover() {
    MeshSketch s;
    s.quad({-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {},
           {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f});
    return s.build("scary_house_light_cover", SunlightTexture, 1, 1);
}

VekMesh* darkCover() {
    // 16 tiles across, square, and taller than the frame: the part scales it to the frame's
    // width and scrolls it seven tiles a second.
    constexpr float Width = 4.0f, Height = 2.4f, Tiles = 16.0f;
    // v = 16 × 2.4 / 4 = 9.6, so u and v both change by one tile per 0.25 units and the tiles stay
    // square.
    const float v = Tiles * Height / Width;
    MeshSketch s;
    s.quad({-Width / 2, -Height / 2, 0.0f}, {Width / 2, -Height / 2, 0.0f},
           {Width / 2, Height / 2, 0.0f}, {-Width / 2, Height / 2, 0.0f}, {},
           {0.0f, 0.0f, Tiles, 0.0f, Tiles, v, 0.0f, v});
    return s.build("scary_house_dark_cover", RainTexture, 0, 0);
}

} // namespace ScaryHouseMeshes
