/*
 * Writes the greetings part's data: a banner texture with one greeting per row, a haze overlay
 * texture, a smoke puff texture, a two-layer smoke particle system, and the scene that uses them.
 * write() produces the textures and particles first, then builds the scene through SceneBuilder: a
 * drifting camera, sky, ground and farm backdrop, then one plane per greeting towing its banner
 * with a ground shadow, all three moved by a single position action. A skywriter follows, with a
 * hidden smoke emitter whose position and hide keys track its tail, and a scene-wide pause action;
 * the haze overlay comes last. Every random value comes from out.random() in call order, so
 * reordering the calls changes the output.
 */
#include "scenes/GreetingsScene.h"

#include "DataGenRandom.h"
#include "meshes/MeshBuilder.h"
#include "output/DataGenOutput.h"
#include "output/TgaWriter.h"
#include "pictures/PixelCanvas.h"
#include "pictures/TextRenderer.h"
#include "scenes/SceneBuilder.h"
#include "show/ShowResources.h"

#include "demo/parts/airplanes/Airplanes.h"
#include "demo/show/DemoTimeLine.h"

#include "anim/VekUpdater.h"
#include "core/math/VekMath.h"
#include "core/object/VekObject.h"
#include "render/VekTexture.h"
#include "scene/mesh/VekMesh.h"
#include "scene/object/VekObject3D.h"
#include "scene/particles/VekParticlesLayer.h"
#include "scene/particles/VekParticlesPool.h"
#include "scene/world/VekScene3D.h"
#include "scene/world/VekScene3DAction.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace GreetingsScene;
using Id = VekAnimatedPropertyId;

// The part's clock (setPartClock) and its time window (partWindow) are both looked up from this
// tag.
constexpr uint32_t GreetingsEvent = DemoTimeLineTag::ofPart(DemoActivityId::Airplanes);

// The banners: length and height in scene units (the texture rows' shape), how far behind the
// plane's tail they start, and the rows of the texture.
constexpr float BannerLength = 10.0f;
// Banner geometry and texture rows must agree: bannerMesh spreads one texture row over
// BannerLength by BannerHeight units.
constexpr float BannerHeight = 0.83f;
// The banner's front edge sits TailX + BannerGap = 2.9 units from the plane's centre, 1.4 behind
// the tail where the ropes start.
constexpr float BannerGap = 1.4f;
constexpr float TailX = 1.5f;
// Integer division. paintBanners divides the canvas height the same way, so the v range of mesh
// row k covers the same pixel rows the greeting k was drawn into.
constexpr int BannerRowHeight = BannersHeight / GreetingCount;

// The flights: two lanes, one flying left near the ground, one flying right higher and further
// back, so no banner hides another. Planes cross at this speed, one every FlightEvery seconds.
constexpr float FlightSpeed = 4.5f;
// Plane k leaves at FirstFlight + FlightEvery * k, so plane 0 starts at -4 s and is already 18
// units into its flight when the part begins.
constexpr float FlightEvery = 3.6f;
constexpr float FirstFlight = -4.0f;
// Planes start this far out on the side opposite their direction: x0 = -direction * 22.
constexpr float FlightStartX = 22.0f;
// Flight k uses Lanes[k % 2], so even flights go left on the near, lower lane and odd flights go
// right on the far, higher one.
struct Lane {
    float direction;
    float height;
    float depth;
};
// direction is the sign of x motion. height and depth become the flight's y and z.
constexpr Lane Lanes[2] = {{-1.0f, 7.8f, 1.0f}, {1.0f, 11.2f, -4.0f}};

// The skywriter's two passes: seconds, from and to.
struct Pass {
    float start, end;
    Vec3 from, to;
};
// The first pass runs from x 30 to -30 (leftwards), the second from -30 to 30, each lasting 11 s,
// with 0.7 s between them.
const Pass SkywriterPasses[2] = {{0.3f, 11.3f, {30.0f, 13.5f, -10.0f}, {-30.0f, 13.0f, -10.0f}},
                                 {12.0f, 23.0f, {-30.0f, 12.0f, -14.0f}, {30.0f, 14.0f, -14.0f}}};
// Smoke shows over these seconds of each pass, and pauses (freezes, leaving a gap) over these.
constexpr float SmokeFrom[2] = {0.8f, 12.6f};
// Smoke starts 0.5 s after a pass begins and stops just before it ends, so the emitter is never
// shown while the plane is turning off-screen.
constexpr float SmokeTo[2] = {11.0f, 22.8f};
// Each row is {from, to} in seconds, two per pass. addSkywriter turns them into 1/0 hold keys on
// the pause action.
constexpr float Pauses[][2] = {{3.4f, 4.0f}, {6.6f, 7.2f}, {15.6f, 16.2f}, {18.8f, 19.4f}};

// Shadows are drawn as flat grey geometry in this shade, not darkened at run time.
constexpr float ShadowGrey = 0.62f;

// Shared by struts, gear, wheels, propeller and banner ropes.
const MeshColour Dark{0.12f, 0.12f, 0.14f, 1.0f};
const MeshColour Glass{0.2f, 0.32f, 0.45f, 1.0f};

struct Livery {
    MeshColour body, wings;
};
// Indexed by flight k, so GreetingCount entries are required. The skywriter reuses entry 0 but
// drops its colours.
const Livery Liveries[GreetingCount] = {
    {{0.85f, 0.12f, 0.1f, 1.0f}, {0.96f, 0.94f, 0.9f, 1.0f}},
    {{0.12f, 0.3f, 0.8f, 1.0f}, {1.0f, 0.82f, 0.15f, 1.0f}},
    {{0.95f, 0.55f, 0.1f, 1.0f}, {0.96f, 0.94f, 0.9f, 1.0f}},
    {{0.15f, 0.55f, 0.3f, 1.0f}, {0.95f, 0.9f, 0.7f, 1.0f}},
    {{0.6f, 0.15f, 0.55f, 1.0f}, {0.96f, 0.94f, 0.9f, 1.0f}},
    {{0.95f, 0.8f, 0.1f, 1.0f}, {0.85f, 0.12f, 0.1f, 1.0f}},
};

// ---- Meshes ----

// A light high-wing plane, nose towards -x, its centre at the origin, tail at x = TailX. With
// colour false the mesh carries no colours (its material and the part's shading show).
VekMesh* planeMesh(const std::string& name, const Livery& livery, bool colour) {
    // Boxes take a centre and half-extents; the shadow polygons in shadowMesh copy these extents
    // and must change with them.
    MeshBuilder mesh;
    // The fuselage is turned along the axis from the tail point to the nose, with eight sides, and
    // its profile closes to zero radius at the last entry.
    MeshShapes::latheAlong(mesh, {TailX, 0.05f, 0.0f}, {-TailX, 0.0f, 0.0f},
                           {{0.07f, 0.0f},
                            {0.16f, 0.6f},
                            {0.3f, 1.6f},
                            {0.33f, 2.2f},
                            {0.27f, 2.75f},
                            {0.12f, 2.95f},
                            {0.0f, 3.08f}},
                           8, livery.body);
    // Cockpit glazing on top of the fuselage, forward of the wing's trailing edge.
    MeshShapes::box(mesh, {-0.35f, 0.3f, 0.0f}, {0.34f, 0.1f, 0.22f}, Glass);
    // High wing: it spans x -0.93..-0.17 and z ±2.4, matching the wing rectangle in shadowMesh.
    MeshShapes::box(mesh, {-0.55f, 0.36f, 0.0f}, {0.38f, 0.04f, 2.4f}, livery.wings);
    // Each side gets a wing strut, a gear leg and a wheel, mirrored in z.
    for (float side : {-1.0f, 1.0f}) {
        // Strut from the lower fuselage up to the underside of the wing at 1.4 out.
        MeshShapes::rod(mesh, {-0.5f, -0.2f, 0.3f * side}, {-0.5f, 0.33f, 1.4f * side}, 0.025f, 3,
                        Dark);
        // Gear leg running down and outwards to the wheel.
        MeshShapes::rod(mesh, {-0.6f, -0.2f, 0.2f * side}, {-0.6f, -0.42f, 0.38f * side}, 0.025f, 3,
                        Dark);
        MeshShapes::box(mesh, {-0.6f, -0.46f, 0.4f * side}, {0.12f, 0.12f, 0.04f}, Dark);
    }
    // Tailplane, x 1.08..1.52 and z ±0.85, the same rectangle as its shadow.
    MeshShapes::box(mesh, {1.3f, 0.06f, 0.0f}, {0.22f, 0.03f, 0.85f}, livery.wings);
    // Vertical fin in the body colour.
    MeshShapes::box(mesh, {1.32f, 0.38f, 0.0f}, {0.2f, 0.32f, 0.03f}, livery.body);
    // Propeller as a thin vertical blade at the nose, x = -1.6.
    MeshShapes::box(mesh, {-1.6f, 0.0f, 0.0f}, {0.02f, 0.56f, 0.05f}, Dark);
    // With colours dropped, the skywriter is shaded by the part from its face normals, which
    // addSkywriter computes.
    if (!colour)
        mesh.dropColours();
    return mesh.build(name);
}

// The waving banner behind a plane flying along direction (-1 left, 1 right), with the rope to
// the tail; the greeting of row reads from left to right whichever way it flies.
VekMesh* bannerMesh(const std::string& name, int row, float direction, float phase) {
    MeshBuilder mesh;
    constexpr int Segments = 18;
    // Flying left (direction -1) gives front = +2.9, behind the tail at +1.5; flying right mirrors
    // this to -2.9.
    const float front = (TailX + BannerGap) * -direction;
    // Row 0 takes the top band of v. Each row spans BannerRowHeight / BannersHeight of v, from v0
    // up to v1.
    const float v1 = 1.0f - float(row * BannerRowHeight) / float(BannersHeight);
    const float v0 = v1 - float(BannerRowHeight) / float(BannersHeight);
    // The banner hangs from just below the rope's tail height down by BannerHeight.
    const float top = -0.1f, bottom = top - BannerHeight;
    // The ripple grows with distance from the front (s^1.2), so the edge tied to the ropes stays
    // straight and the free end swings up to 0.35 units in z. shadowMesh repeats this formula with
    // the same phase.
    const auto wave = [&](float s) {
        return 0.35f * std::pow(s / BannerLength, 1.2f) * std::sin(s * 1.9f + phase);
    };
    std::vector<uint32_t> lower, upper;
    for (int i = 0; i <= Segments; ++i) {
        const float s = BannerLength * float(i) / Segments;
        // Vertices run away from the plane: x grows with s when flying left and shrinks when
        // flying right.
        const float x = front - direction * s;
        // Folds catch the light by their slope.
        const float slope = std::cos(s * 1.9f + phase) * std::pow(s / BannerLength, 0.6f);
        // The brightness stays within 0.8..1.0. It is flatter near the front, where the slope is
        // scaled by (s / L)^0.6.
        const float light = 0.9f + 0.1f * slope;
        const MeshColour shade{light, light, light, 1.0f};
        // The greeting starts at the left end.
        const float u = direction < 0.0f ? s / BannerLength : 1.0f - s / BannerLength;
        lower.push_back(mesh.vertex({x, bottom, wave(s)}, shade, u, v0));
        upper.push_back(mesh.vertex({x, top, wave(s)}, shade, u, v1));
    }
    for (int i = 0; i < Segments; ++i) {
        // Counter-clockwise seen from the camera (+z) whichever way the strip runs.
        if (direction < 0.0f)
            mesh.quad(lower[i], lower[i + 1], upper[i + 1], upper[i]);
        else
            mesh.quad(lower[i + 1], lower[i], upper[i], upper[i + 1]);
    }
    // The tail point mirrors with the flight, as in planeMesh, where the object is turned 180° for
    // rightward flights.
    const Vec3 tail{TailX * -direction, 0.05f, 0.0f};
    // Two ropes run from the tail to the banner's top and bottom front corners.
    MeshShapes::rod(mesh, tail, {front, top, 0.0f}, 0.02f, 3, Dark);
    MeshShapes::rod(mesh, tail, {front, bottom, 0.0f}, 0.02f, 3, Dark);
    // The banner is built with BannersTexture, so its u/v pick that texture's rows.
    return mesh.build(name, BannersTexture);
}

// What the sun straight above lays on the ground of a plane with its banner: the plane's outline,
// the rope and a narrow band under the banner, flat at y = 0 in the shadow's grey.
VekMesh* shadowMesh(const std::string& name, float direction, float phase, bool banner) {
    MeshBuilder mesh;
    const MeshColour grey{ShadowGrey, ShadowGrey, ShadowGrey, 1.0f};
    // Every polygon is authored for a leftward flight and mirrored in x for rightward ones.
    // Mirroring flips the winding, so the points are reversed to restore it.
    const auto flat = [&](std::vector<Vec3> points) {
        // Given counter-clockwise seen from above; mirrored flights turn them round.
        for (Vec3& p : points)
            p.x *= -direction;
        if (direction > 0.0f)
            std::reverse(points.begin(), points.end());
        MeshShapes::flatPolygon(mesh, points, grey);
    };
    // The body, nose to tail along +x (for a flight to the left).
    const float xs[] = {-1.6f, -1.4f, -0.9f, 0.1f, 0.7f, 1.5f};
    const float hw[] = {0.1f, 0.27f, 0.33f, 0.32f, 0.22f, 0.07f};
    for (int i = 0; i + 1 < 6; ++i)
        flat({{xs[i], 0, hw[i]},
              {xs[i + 1], 0, hw[i + 1]},
              {xs[i + 1], 0, -hw[i + 1]},
              {xs[i], 0, -hw[i]}});
    // Wing rectangle, the same as the wing box in planeMesh.
    flat({{-0.93f, 0, 2.4f}, {-0.17f, 0, 2.4f}, {-0.17f, 0, -2.4f}, {-0.93f, 0, -2.4f}});
    // Tailplane rectangle.
    flat({{1.08f, 0, 0.85f}, {1.52f, 0, 0.85f}, {1.52f, 0, -0.85f}, {1.08f, 0, -0.85f}});
    if (banner) {
        // Front of the banner, as in bannerMesh for a leftward flight.
        const float front = TailX + BannerGap;
        // Rope shadow: a strip 0.06 wide from the tail to the banner front.
        flat({{TailX, 0, 0.03f}, {front, 0, 0.03f}, {front, 0, -0.03f}, {TailX, 0, -0.03f}});
        constexpr int Segments = 18;
        for (int i = 0; i < Segments; ++i) {
            const float s0 = BannerLength * float(i) / Segments;
            const float s1 = BannerLength * float(i + 1) / Segments;
            // The same ripple as bannerMesh, with the same phase, so the shadow band follows the
            // banner's z wave segment by segment.
            const auto z = [&](float s) {
                return 0.35f * std::pow(s / BannerLength, 1.2f) * std::sin(s * 1.9f + phase);
            };
            // The banner hangs vertically, so from above it is only a thin line: a band of ±0.09
            // around its wave.
            const float w = 0.09f;
            flat({{front + s0, 0, z(s0) + w},
                  {front + s1, 0, z(s1) + w},
                  {front + s1, 0, z(s1) - w},
                  {front + s0, 0, z(s0) - w}});
        }
    }
    return mesh.build(name);
}

// Pale fields in a patchwork, with darker hedges between some of them, far into the distance.
VekMesh* greetingsGroundMesh(DataGenRandom& random) {
    MeshBuilder mesh;
    const MeshColour fields[] = {{0.93f, 0.88f, 0.7f, 1.0f},
                                 {0.8f, 0.87f, 0.64f, 1.0f},
                                 {0.92f, 0.9f, 0.8f, 1.0f},
                                 {0.85f, 0.86f, 0.7f, 1.0f},
                                 {0.95f, 0.84f, 0.66f, 1.0f}};
    const MeshColour hedge{0.45f, 0.56f, 0.34f, 1.0f};
    // The ground spans 24 × 9 = 216 units in x (±108), and z from -85 to 25 in 12 rows of about
    // 9.17.
    constexpr float Cell = 9.0f;
    constexpr int Columns = 24, Rows = 12;
    const float x0 = -Cell * Columns * 0.5f, z0 = -85.0f;
    const float zCell = (110.0f) / Rows;
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Columns; ++c) {
            // Each cell draws below(), range() and chance() in that order, so the patchwork
            // depends on the generator's state when this mesh is made.
            const MeshColour colour = fields[size_t(random.below(int(std::size(fields))))].scaled(
                random.range(0.97f, 1.03f));
            const float xa = x0 + Cell * float(c), xb = xa + Cell;
            const float za = z0 + zCell * float(r), zb = za + zCell;
            const uint32_t a = mesh.vertex({xa, 0, zb}, colour);
            const uint32_t b = mesh.vertex({xb, 0, zb}, colour);
            const uint32_t d = mesh.vertex({xb, 0, za}, colour);
            const uint32_t e = mesh.vertex({xa, 0, za}, colour);
            mesh.quad(a, b, d, e);
            // About 35% of cells get a hedge strip 0.25 deep along their zb edge. It sits 0.01
            // above the field so it is not hidden by the field quad.
            if (random.chance(0.35f)) {
                const float w = 0.25f;
                const uint32_t h0 = mesh.vertex({xa, 0.01f, zb}, hedge);
                const uint32_t h1 = mesh.vertex({xb, 0.01f, zb}, hedge);
                const uint32_t h2 = mesh.vertex({xb, 0.01f, zb - w}, hedge);
                const uint32_t h3 = mesh.vertex({xa, 0.01f, zb - w}, hedge);
                mesh.quad(h0, h1, h2, h3);
            }
        }
    }
    // The name "greetings/ground" is also looked up through findObjectByName("ground") in write()
    // to set blending and depth mask.
    return mesh.build("greetings/ground");
}

// The sky behind everything, from a warm horizon to deep blue, with a few flat clouds.
VekMesh* greetingsSkyMesh(DataGenRandom& random) {
    MeshBuilder mesh;
    // Four colour bands at these heights; the quads between rows blend from the warm horizon at y
    // 0 to deep blue at y 80.
    const float ys[] = {0.0f, 6.0f, 22.0f, 80.0f};
    const MeshColour colours[] = {{0.97f, 0.91f, 0.78f, 1.0f},
                                  {0.8f, 0.87f, 0.93f, 1.0f},
                                  {0.5f, 0.7f, 0.93f, 1.0f},
                                  {0.25f, 0.47f, 0.85f, 1.0f}};
    // A 3-wide by 4-high vertex grid at z = -85, the ground's far edge, spanning x ±150.
    std::vector<uint32_t> rows[4];
    for (int r = 0; r < 4; ++r)
        for (float x : {-150.0f, 0.0f, 150.0f})
            rows[r].push_back(mesh.vertex({x, ys[r], -85.0f}, colours[r]));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            mesh.quad(rows[r][c], rows[r][c + 1], rows[r + 1][c + 1], rows[r + 1][c]);
    // Nine clouds of four elliptical puffs each, at z = -84, one unit in front of the sky plane so
    // they are drawn over it.
    for (int i = 0; i < 9; ++i) {
        const Vec3 c{random.range(-70.0f, 70.0f), random.range(5.0f, 26.0f), -84.0f};
        const MeshColour white{1.0f, 1.0f, 0.98f, 1.0f};
        for (int puff = 0; puff < 4; ++puff) {
            const Vec3 p = c + Vec3{random.range(-5.0f, 5.0f), random.range(-0.6f, 1.2f), 0.0f};
            // Each puff is flattened: its height radius is 35–55% of its width radius.
            const float rx = random.range(2.5f, 5.0f), ry = rx * random.range(0.35f, 0.55f);
            std::vector<Vec3> round;
            for (int k = 0; k < 12; ++k) {
                const float a = 2.0f * VekMath::Pi * float(k) / 12.0f;
                round.push_back(p + Vec3{rx * std::cos(a), ry * std::sin(a), 0.0f});
            }
            MeshShapes::flatPolygon(mesh, round, white.scaled(random.range(0.96f, 1.0f)));
        }
    }
    return mesh.build("greetings/sky");
}

// A red barn with a grey roof, a silo and a few round trees on the fields.
VekMesh* farmMesh(DataGenRandom& random) {
    MeshBuilder mesh;
    const MeshColour red{0.7f, 0.16f, 0.12f, 1.0f};
    const MeshColour roof{0.5f, 0.5f, 0.52f, 1.0f};
    // All farm parts are placed relative to the barn's base point.
    const Vec3 barn{-9.0f, 0.0f, -18.0f};
    // Walls 2.8 high (half-extent 1.4 centred at y 1.4), so the roof's eaves start at y 2.8.
    MeshShapes::box(mesh, barn + Vec3{0, 1.4f, 0}, {3.0f, 1.4f, 2.0f}, red, 0.3f);
    // at() turns a local point by 0.3 radians about y around the barn, so roof and gables follow
    // the same angle as the box's last argument.
    const float c = std::cos(0.3f), s = std::sin(0.3f);
    const auto at = [&](float x, float y, float z) {
        return barn + Vec3{x * c + z * s, y, -x * s + z * c};
    };
    // Two roof slopes from the eaves (overhanging 0.1 at the ends and sides) up to the ridge at y
    // 4.2.
    mesh.facetQuad(at(-3.1f, 2.8f, 2.1f), at(3.1f, 2.8f, 2.1f), at(3.1f, 4.2f, 0),
                   at(-3.1f, 4.2f, 0), roof);
    mesh.facetQuad(at(3.1f, 2.8f, -2.1f), at(-3.1f, 2.8f, -2.1f), at(-3.1f, 4.2f, 0),
                   at(3.1f, 4.2f, 0), roof);
    // Triangular gables closing the roof at each end, in the wall colour.
    mesh.facet(at(-3.0f, 2.8f, 2.0f), at(-3.0f, 4.2f, 0), at(-3.0f, 2.8f, -2.0f), red);
    mesh.facet(at(3.0f, 2.8f, -2.0f), at(3.0f, 4.2f, 0), at(3.0f, 2.8f, 2.0f), red);
    // Silo beside the barn: a 10-sided lathe 1.1 in radius up to y 5, domed to y 6.
    MeshShapes::lathe(mesh, barn + Vec3{4.8f, 0, -1.0f},
                      {{1.1f, 0.0f}, {1.1f, 5.0f}, {0.8f, 5.6f}, {0.0f, 6.0f}}, 10,
                      {0.85f, 0.85f, 0.82f, 1.0f});
    // Up to 14 trees. A position inside 7 × 6 of the barn is skipped after its x and z were drawn,
    // so the random sequence still advances.
    for (int i = 0; i < 14; ++i) {
        const Vec3 p{random.range(-40.0f, 40.0f), 0.0f, random.range(-70.0f, -8.0f)};
        if (std::fabs(p.x - barn.x) < 7.0f && std::fabs(p.z - barn.z) < 6.0f)
            continue;
        const float h = random.range(2.5f, 4.5f);
        // The trunk reaches 40% of the tree's height. The crown starts at 30% and rises to 0.75 h
        // above that, with 7 sides.
        MeshShapes::rod(mesh, p, p + Vec3{0, h * 0.4f, 0}, 0.18f, 4, {0.4f, 0.3f, 0.2f, 1.0f});
        MeshShapes::lathe(
            mesh, p + Vec3{0, h * 0.3f, 0},
            {{0.0f, 0.0f}, {h * 0.35f, h * 0.2f}, {h * 0.32f, h * 0.55f}, {0.0f, h * 0.75f}}, 7,
            MeshColour{0.3f, 0.5f, 0.25f, 1.0f}.scaled(random.range(0.85f, 1.1f)),
            random.range(0.0f, 1.0f));
    }
    return mesh.build("greetings/farm");
}

// The haze over the frame: a quad of 1 x 0.5625 centred on the origin, textured, no colours.
VekMesh* hazeMesh() {
    MeshBuilder mesh;
    // Half of 1 × 0.5625, a 16:9 quad.
    const float w = 0.5f, h = 0.28125f;
    const uint32_t a = mesh.vertexUV({-w, -h, 0.0f}, 0.0f, 0.0f);
    const uint32_t b = mesh.vertexUV({w, -h, 0.0f}, 1.0f, 0.0f);
    const uint32_t c = mesh.vertexUV({w, h, 0.0f}, 1.0f, 1.0f);
    const uint32_t d = mesh.vertexUV({-w, h, 0.0f}, 0.0f, 1.0f);
    mesh.quad(a, b, c, d);
    return mesh.build("greetings/haze", HazeTexture);
}

// ---- Motion ----

std::vector<float> xyz(const Vec3& p) {
    // Key values for a three-channel property are given as x, y, z.
    return {p.x, p.y, p.z};
}

// Keys along a straight flight from (x0, y, z) at speed in direction, from start to end
// seconds (clipped to the clock), bobbing gently; at() adds an offset to each point.
std::vector<SceneKey> flightKeys(float start, float end, float clock, float x0, float y, float z,
                                 float direction, float bob, const Vec3& offset) {
    std::vector<SceneKey> keys;
    // Keys are limited to the part's time (from 0) and the clock. Every 0.5 s a key is made, and
    // the last is clamped to exactly `to` before the loop stops.
    const float from = std::max(0.0f, start), to = std::min(end, clock);
    for (float t = from;; t += 0.5f) {
        const float k = std::min(t, to);
        // x is counted from the unclipped start. For plane 0 (start -4, x0 22, leftwards), the key
        // at 0 s sits at x = 22 - 4.5 × 4 = 4.
        const float x = x0 + direction * FlightSpeed * (k - start);
        // A vertical bob of ±0.18 with a per-flight phase, plus the given offset.
        keys.push_back({k, xyz(Vec3{x, y + 0.18f * std::sin(k * 1.3f + bob), z} + offset)});
        if (k >= to)
            break;
    }
    return keys;
}

// Hold keys of one channel: each pair (seconds, value) holds until the next.
std::vector<SceneKey> holds(std::initializer_list<std::pair<float, float>> steps) {
    std::vector<SceneKey> keys;
    for (const auto& [t, v] : steps)
        keys.push_back({t, {v}, false});
    return keys;
}

// ---- Particles ----

bool writeSmoke(DataGenOutput& out) {
    const std::string file = ShowResources::pathOf(ShowResources::GreetingsParticles);
    // A pool of 240 particles with two layers. At 45 per second and 3.5 s of life, about 158
    // particles are live at once.
    auto* pool = new VekParticlesPool(240, 2, false);
    auto* texture = new VekTexture;
    // The texture is referred to by file name only, the puff texture that write() saved before.
    texture->setName((std::string(PuffTexture) + ".tga").c_str());
    pool->setTexture(texture);
    // The pool has taken the texture, so the local reference is released.
    vekRelease(texture);
    // The life time equals the last colour and size key time (3.5), so each particle runs through
    // all four keys exactly once.
    pool->setLifeTime(false, 3.5f);
    pool->setParticlesPerSecond(45.0f);
    pool->setUpdateFreq(30);
    pool->setSpread(0.35f);
    pool->setShapeType(VekParticlesShapeType::PlaneBillboard);
    const float times[4] = {0.0f, 0.25f, 1.8f, 3.5f};
    // Layer 0 rows are RGBA: white smoke fading in to 0.9 alpha at 0.25 s, then out to 0 at 3.5 s.
    const float puff[4][4] = {{1.0f, 1.0f, 1.0f, 0.0f},
                              {1.0f, 1.0f, 1.0f, 0.9f},
                              {0.97f, 0.97f, 1.0f, 0.6f},
                              {0.95f, 0.95f, 1.0f, 0.0f}};
    // Layer 1 is a dark, fainter copy for the shadow pass, 15% larger.
    const float shade[4][4] = {{0.2f, 0.2f, 0.22f, 0.0f},
                               {0.2f, 0.2f, 0.22f, 0.3f},
                               {0.2f, 0.2f, 0.22f, 0.2f},
                               {0.2f, 0.2f, 0.22f, 0.0f}};
    const float sizes[4] = {0.5f, 0.9f, 1.6f, 2.4f};
    bool made = true;
    for (uint32_t slot = 0; slot < 2 && made; ++slot) {
        VekParticlesLayer* layer = pool->layer(slot);
        // A missing layer ends the loop with made false, and the system is not saved.
        made = layer != nullptr;
        if (!made)
            break;
        layer->setBlend(VekBlendMode::Alpha);
        layer->setDepthTest(true);
        layer->setDepthMask(false);
        // The shadow layer is for the part's shadow pass: it starts switched off.
        layer->setDisabled(slot == 1);
        // Each setter reports failure with a negative value. The && chain stops at the first
        // failure and leaves made false, which also skips the key loop.
        made = layer->setColourComponents(4) >= 0 && layer->setColourKeyCount(4) >= 0 &&
               layer->setSizeKeyCount(4) >= 0 && layer->setTextureKeyCount(1) >= 0 &&
               layer->setTextureKey(0, 0) >= 0 && layer->setTextureKeyTime(0, 0.0f) >= 0;
        for (uint16_t i = 0; made && i < 4; ++i) {
            layer->setColourKey(i, slot == 0 ? puff[i] : shade[i]);
            layer->setColourKeyTime(i, times[i]);
            layer->setSizeKey(i, sizes[i] * (slot == 0 ? 1.0f : 1.15f));
            layer->setSizeKeyTime(i, times[i]);
        }
    }
    // On failure the file is reported through out.fail instead of being written. The pool is
    // released on both paths.
    const bool written =
        made ? out.saveWith(file, [pool](const char* path) { return pool->saveFile(path, false); })
             : out.fail(file, "the particle system could not be made");
    vekRelease(pool);
    return written;
}

bool writeTexture(DataGenOutput& out, const char* name, int w, int h,
                  bool (*paint)(PixelCanvas&, DataGenRandom&, std::string*)) {
    // Texture files go under textures/ with the .tga suffix, the same name writeSmoke gives the
    // pool.
    const std::string file = std::string("textures/") + name + ".tga";
    PixelCanvas canvas(w, h);
    std::string error;
    // Painters share the output's generator, so each texture's noise seed depends on the order of
    // writes in write().
    if (!paint(canvas, out.random(), &error))
        return out.fail(file, error);
    // The painted canvas is converted to 8-bit RGBA and wrapped as a TGA file.
    const std::vector<uint8_t> tga = TgaWriter::rgba(w, h, canvas.rgba8().data());
    return out.writeFile(file, tga.data(), tga.size());
}

// ---- The scene ----

void addPlaneObject(SceneBuilder& scene, const std::string& name, VekMesh* mesh, int order,
                    const Vec3& at, float direction) {
    // Attaching the mesh to the object comes first; the local reference is released only
    // afterwards.
    VekObject3D* object = scene.addObject(name.c_str(), mesh, at);
    vekRelease(mesh);
    object->setOrder(int16_t(order));
    // Plane meshes point their nose to -x, so rightward flights turn the object 180° about y.
    if (direction > 0.0f)
        object->setRotation(0.0f, 180.0f, 0.0f);
}

bool addFlights(SceneBuilder& scene, DataGenRandom& random, float clock) {
    for (int k = 0; k < GreetingCount; ++k) {
        const Lane& lane = Lanes[k % 2];
        const float start = FirstFlight + FlightEvery * float(k);
        // 13.33 s in all: enough to cover 44 units across the screen plus the banner's 10 and 6
        // spare, so the banner end clears the far side.
        const float end = start + (2.0f * FlightStartX + BannerLength + 6.0f) / FlightSpeed;
        const float x0 = -lane.direction * FlightStartX;
        // bob and phase are drawn per flight. The same phase goes into both the banner and its
        // shadow, so their waves match.
        const float bob = random.range(0.0f, 2.0f * VekMath::Pi);
        const float phase = random.range(0.0f, 2.0f * VekMath::Pi);
        const std::string n = std::to_string(k + 1);
        const std::vector<SceneKey> path =
            flightKeys(start, end, clock, x0, lane.height, lane.depth, lane.direction, bob, {});
        // All three objects start at the first key, where the position action begins.
        const Vec3 first{path.front().values[0], path.front().values[1], path.front().values[2]};

        const std::string plane = "plane_" + n, banner = "banner_" + n, shadow = "shadow_" + n;
        addPlaneObject(scene, plane, planeMesh("greetings/" + plane, Liveries[k], true),
                       GroundOrder, first, lane.direction);
        // The banner and shadow are not rotated: their meshes are already built for the flight's
        // direction.
        VekObject3D* cloth = scene.addObject(
            banner.c_str(), bannerMesh("greetings/" + banner, k, lane.direction, phase), first);
        vekRelease(cloth->mesh());
        cloth->setOrder(int16_t(GroundOrder));
        VekObject3D* dark = scene.addObject(
            shadow.c_str(), shadowMesh("greetings/" + shadow, lane.direction, phase, true), first);
        vekRelease(dark->mesh());
        dark->setOrder(int16_t(ShadowOnlyOrder));
        // The flat shadow polygons are set to show both faces.
        SceneBuilder::setProperty(dark, "face_visibility", "front_back");

        // Key times count from the action's start: the flight waits for its turn.
        if (!scene.addAction((plane + "_flight").c_str(), Id::PositionXYZ,
                             {plane.c_str(), banner.c_str(), shadow.c_str()}, path.front().time,
                             path))
            return false;
        // The plane rocks on its long axis as it goes.
        const float yaw = lane.direction > 0.0f ? 180.0f : 0.0f;
        std::vector<SceneKey> rock;
        // One key every 0.8 s up to the clock, rolling ±4° about x.
        for (float t = 0.0f; t <= clock; t += 0.8f)
            rock.push_back({t, {4.0f * std::sin(t * 1.1f + bob), yaw, 0.0f}});
        if (!scene.addAction((plane + "_rock").c_str(), Id::RotationXYZ, {plane.c_str()}, 0.0f,
                             rock))
            return false;
    }
    return true;
}

bool addSkywriter(SceneBuilder& scene, float clock) {
    // The silver plane: shaded by the part from its face normals, so its mesh has them and no
    // colours.
    VekMesh* mesh = planeMesh("greetings/skywriter", Liveries[0], false);
    // The part shades this plane from face normals. Without them it gives up, and write() reports
    // a general failure when the scene has no error.
    if (!mesh || mesh->computeFaceNormals() < 0)
        return false;
    const Pass& first = SkywriterPasses[0];
    VekObject3D* plane = scene.addObject("skywriter", mesh, first.from);
    vekRelease(mesh);
    // ShadedTag marks this object for the part's own shading.
    plane->setTag(Airplanes::ShadedTag);

    std::vector<SceneKey> path, smoke, turn;
    for (int p = 0; p < 2; ++p) {
        const Pass& pass = SkywriterPasses[p];
        // Pass 0 runs leftwards (direction -1) and pass 1 rightwards.
        const float direction = pass.to.x > pass.from.x ? 1.0f : -1.0f;
        // The tail mirrors with direction, matching the 180° yaw of rightward passes, so smoke
        // keys sit at the visible tail.
        const Vec3 tail{TailX * -direction, 0.05f, 0.0f};
        // Eleven keys per pass; the sine adds one full up-and-down wave of 0.6 over the pass.
        // Times are clamped to the clock.
        for (int i = 0; i <= 10; ++i) {
            const float f = float(i) / 10.0f;
            const float t = std::min(pass.start + (pass.end - pass.start) * f, clock);
            const Vec3 at = pass.from + (pass.to - pass.from) * f +
                            Vec3{0.0f, 0.6f * std::sin(f * VekMath::Pi * 2.0f), 0.0f};
            path.push_back({t, xyz(at)});
            smoke.push_back({t, xyz(at + tail)});
        }
        const float yaw = direction > 0.0f ? 180.0f : 0.0f;
        // Per pass: level at the start, banked 12° two seconds in, -8° two seconds before the end,
        // and level again. The bank's sign follows the flight direction.
        turn.push_back({pass.start, {0.0f, yaw, 0.0f}});
        turn.push_back({pass.start + 2.0f, {12.0f * -direction, yaw, 0.0f}});
        turn.push_back({pass.end - 2.0f, {-8.0f * -direction, yaw, 0.0f}});
        turn.push_back({pass.end, {0.0f, yaw, 0.0f}});
    }
    // A level key at 0 s, before the first pass.
    turn.insert(turn.begin(), {0.0f, {0.0f, 0.0f, 0.0f}});
    if (!scene.addAction("skywriter_flight", Id::PositionXYZ, {"skywriter"}, path.front().time,
                         path) ||
        !scene.addAction("skywriter_bank", Id::RotationXYZ, {"skywriter"}, 0.0f, turn))
        return false;

    // The smoke's placeholder: hidden at first, at the tail where the trail starts.
    const Vec3 start{smoke.front().values[0], smoke.front().values[1], smoke.front().values[2]};
    // The emitter placeholder has no mesh and starts disabled. It follows the smoke keys, so the
    // trail leaves the tail.
    VekObject3D* placeholder = scene.addObject("emiter_1", nullptr, start);
    placeholder->disable();
    // Both actions are named "emiter_1_action" but target different property ids (position and
    // hide).
    if (!scene.addAction("emiter_1_action", Id::PositionXYZ, {"emiter_1"}, smoke.front().time,
                         smoke) ||
        !scene.addAction("emiter_1_action", Id::Hide, {"emiter_1"}, 0.0f,
                         holds({{0.0f, 1.0f},
                                {SmokeFrom[0], 0.0f},
                                {SmokeTo[0], 1.0f},
                                {SmokeFrom[1], 0.0f},
                                {SmokeTo[1], 1.0f}})))
        return false;
    // The pause value is 0 at first, 1 over each Pauses interval, and back to 0 at its end.
    std::vector<SceneKey> pauses{{0.0f, {0.0f}, false}};
    for (const auto& pause : Pauses) {
        pauses.push_back({pause[0], {1.0f}, false});
        pauses.push_back({pause[1], {0.0f}, false});
    }
    // The action is made with no objects. It is looked up by name and property id so the scene
    // itself can be added as its updater's target.
    if (!scene.addAction("pause_particles", Id::PropertyInt32, {}, 0.0f, pauses))
        return false;
    VekScene3DAction* action =
        scene.scene()->findAction("pause_particles", uint32_t(Id::PropertyInt32));
    if (!action || !action->updater())
        return false;
    action->updater()->addTarget(scene.scene());
    return true;
}

} // namespace

namespace GreetingsScene {

bool paintBanners(PixelCanvas& canvas, DataGenRandom& random, std::string* error) {
    TextRenderer text;
    if (!text.open(error))
        return false;
    const float w = float(canvas.width());
    // Integer division as in BannerRowHeight, so rows line up with the meshes' v ranges.
    const float rowH = float(canvas.height() / GreetingCount);
    const Rgba cloths[] = {{0.97f, 0.95f, 0.88f, 1.0f}, {1.0f, 0.88f, 0.3f, 1.0f}};
    const Rgba hems[] = {{0.78f, 0.12f, 0.1f, 1.0f}, {0.12f, 0.22f, 0.6f, 1.0f}};
    const Rgba inks[] = {{0.1f, 0.14f, 0.38f, 1.0f}, {0.72f, 0.1f, 0.08f, 1.0f}};
    // One noise seed for the whole cloth's weave.
    const uint32_t weave = random.next();
    canvas.paint([&](float x, float y) {
        // Clamped so pixels past the last full row use the last row's colours.
        const int row = std::min(int(y / rowH), GreetingCount - 1);
        const float inRow = y - float(row) * rowH;
        const Rgba& cloth = cloths[row % 2];
        // The weave darkens the cloth by at most 4%.
        const float threads = 0.96f + 0.04f * Paint::noise(x / 1.5f, y / 1.5f, weave);
        // Each row gets a 6-pixel hem at its top and bottom in the hem colour.
        const bool hem = inRow < 6.0f || inRow > rowH - 6.0f;
        const Rgba c = hem ? hems[row % 2] : cloth;
        return Rgba{c.r * threads, c.g * threads, c.b * threads, 1.0f};
    });
    for (int i = 0; i < GreetingCount; ++i) {
        TextStyle style;
        style.face = TextFace::SansBold;
        style.pixelSize = 60.0f;
        style.tracking = 3.0f;
        float tw = 0.0f, th = 0.0f;
        text.measure(Greetings[i], style, &tw, &th);
        // An empty or unmeasurable greeting fails the texture instead of dividing by zero below.
        if (tw <= 0.0f || th <= 0.0f) {
            *error = std::string("the greeting \"") + Greetings[i] + "\" has no size";
            return false;
        }
        // Shrinks the text to fit, never enlarges it. For example, at a width of 1200 on a
        // 1024-wide canvas, the factor is 964 / 1200 ≈ 0.80, about 48 px.
        style.pixelSize *= std::min({1.0f, (w - 60.0f) / tw, (rowH - 20.0f) / th});
        style.align = TextAlign::Centre;
        // The text is measured again at the final size and centred, so th centres it vertically in
        // its row.
        text.measure(Greetings[i], style, &tw, &th);
        text.draw(canvas, w * 0.5f, float(i) * rowH + (rowH - th) * 0.5f, Greetings[i], style,
                  inks[i % 2]);
    }
    return true;
}

bool paintHaze(PixelCanvas& canvas, DataGenRandom& random, std::string*) {
    const float w = float(canvas.width()), h = float(canvas.height());
    const uint32_t drift = random.next();
    canvas.paint([&](float x, float y) {
        const float u = x / w, v = y / h;
        // Sunlight pouring in from the upper right.
        const float sun =
            std::exp(-((u - 0.92f) * (u - 0.92f) * 3.0f + (v - 0.02f) * (v - 0.02f) * 5.0f));
        const float shimmer = 0.85f + 0.15f * Paint::fractal(u * 6.0f, v * 3.0f, drift, 3);
        // Warm light whose alpha is the glow at most 0.55, broken up by fractal shimmer.
        const Rgba light{1.0f, 0.9f, 0.68f, Paint::clamp01(sun * 0.55f * shimmer)};
        // A soft darkening at the edges.
        const float dx = (u - 0.5f) * 2.0f, dy = (v - 0.5f) * 2.0f;
        // The vignette's ellipse weights dx by 0.7, so it reaches less far in from the sides. At a
        // corner, sqrt(1.7) ≈ 1.30 gives a smoothstep of about 0.89 and an alpha of about 0.40.
        const float edge = Paint::smoothstep(0.75f, 1.45f, std::sqrt(dx * dx * 0.7f + dy * dy));
        const Rgba dark{0.25f, 0.18f, 0.1f, edge * 0.45f};
        // Where the vignette is stronger than the light, the pixel mixes 70% towards the dark.
        return dark.a > light.a ? Paint::mix(light, dark, 0.7f) : light;
    });
    // Two faint rings of a lens flare down from the sun.
    for (int i = 0; i < 3; ++i) {
        // Flare discs sit at t 0.25, 0.47 and 0.69 along a line from the sun down and left,
        // growing with i.
        const float t = 0.25f + 0.22f * float(i);
        const PaintPoint c{w * (0.92f - 0.55f * t), h * (0.02f + 0.9f * t)};
        canvas.fill(PaintShape::circle(c, h * (0.05f + 0.04f * float(i))),
                    Rgba{1.0f, 0.95f, 0.8f, 0.08f}, 6.0f);
    }
    return true;
}

bool paintPuff(PixelCanvas& canvas, DataGenRandom& random, std::string*) {
    const float s = float(canvas.width());
    const uint32_t lumps = random.next();
    canvas.paint([&](float x, float y) {
        const float dx = x / s * 2.0f - 1.0f, dy = y / s * 2.0f - 1.0f;
        const float r = std::sqrt(dx * dx + dy * dy);
        // Fractal noise pushes the radius around, giving a lumpy edge between full alpha inside
        // 0.35 and none beyond 0.95.
        const float lumpy = r + 0.12f * Paint::fractal(dx * 3.0f, dy * 3.0f, lumps, 2);
        const float a = 1.0f - Paint::smoothstep(0.35f, 0.95f, lumpy);
        // Symmetric top to bottom, as billboards show textures upside down.
        return Rgba{1.0f, 1.0f, 1.0f, Paint::clamp01(a)};
    });
    return true;
}

bool write(DataGenOutput& out) {
    const std::string file = ShowResources::pathOf(ShowResources::GreetingsScene);
    DataGenRandom& random = out.random();
    // Textures and particles are written before the scene, and their failures were already
    // reported through out.
    if (!writeTexture(out, BannersTexture, BannersWidth, BannersHeight, paintBanners) ||
        !writeTexture(out, HazeTexture, HazeWidth, HazeHeight, paintHaze) ||
        !writeTexture(out, PuffTexture, PuffSide, PuffSide, paintPuff) || !writeSmoke(out))
        return false;

    SceneBuilder scene;
    scene.scene()->setName("greetings");
    if (!scene.setPartClock(GreetingsEvent))
        return out.fail(file, scene.error());
    float start = 0.0f, seconds = 0.0f;
    SceneBuilder::partWindow(GreetingsEvent, &start, &seconds);
    // Keys run one second past the part's window.
    const float clock = seconds + 1.0f;

    // The camera is near the ground, pitched down 6°, and both its position and rotation drift
    // slowly over the whole clock.
    scene.addCamera("camera_1", {0.0f, 6.0f, 18.0f}, {-6.0f, 0.0f, 0.0f}, 50.0f, 0.5f, 220.0f);
    scene.addAction("camera_drift", Id::PositionXYZ, {"camera_1"}, 0.0f,
                    {{0.0f, {-1.0f, 6.0f, 18.0f}}, {clock, {1.5f, 6.5f, 17.0f}}});
    scene.addAction("camera_look", Id::RotationXYZ, {"camera_1"}, 0.0f,
                    {{0.0f, {-6.0f, -2.0f, 0.0f}}, {clock, {-6.5f, 3.0f, 0.0f}}});

    const struct {
        const char* name;
        VekMesh* mesh;
    } background[] = {{"sky", greetingsSkyMesh(random)},
                      {"ground", greetingsGroundMesh(random)},
                      {"farm", farmMesh(random)}};
    for (const auto& b : background) {
        VekObject3D* object = scene.addObject(b.name, b.mesh);
        vekRelease(b.mesh);
        object->setOrder(int16_t(GroundOrder));
    }
    // Sky and ground fill the frame and are opaque: no blending spares a full-frame pass.
    for (const char* name : {"sky", "ground"})
        SceneBuilder::setProperty(scene.scene()->findObjectByName(name), "blending", "none");
    // Shadows lie at y = 0 on the ground and would fail the depth test against it.
    SceneBuilder::setBoolProperty(scene.scene()->findObjectByName("ground"), "depth_mask", false);

    // The flights draw random values before the skywriter does; the skywriter draws none.
    if (!addFlights(scene, random, clock) || !addSkywriter(scene, clock))
        return out.fail(file, scene.error().empty() ? "the flights were not made" : scene.error());

    VekMesh* haze = hazeMesh();
    VekObject3D* overlay = scene.addObject("haze", haze);
    vekRelease(haze);
    // The haze is tagged as the part's overlay and ignores depth entirely, so it lies over the
    // whole frame.
    overlay->setTag(Airplanes::OverlayTag);
    SceneBuilder::setBoolProperty(overlay, "depth_test", false);
    SceneBuilder::setBoolProperty(overlay, "depth_mask", false);
    return scene.write(out, file);
}

} // namespace GreetingsScene
