/*
 * Builds the carousel scene's data. It first paints the film overlay and writes it as a TGA
 * texture. It then sets up a SceneBuilder on the part's clock and adds, in order: a camera with
 * sweep keys, opaque sky, floor, platform and canopy meshes, six butterfly riders with ride,
 * heading and wing-beat actions, seven rising balloons, and the overlay quad. Last, it writes the
 * scene file. The overlay and the balloons draw from the same generator, out.random(), so adding
 * or removing a draw in paintOverlay moves every balloon. Each mesh built here is released right
 * after it is added to the scene.
 */
#include "scenes/TechnicolorScene.h"

#include "DataGenRandom.h"
#include "meshes/ButterflyMeshes.h"
#include "meshes/MeshBuilder.h"
#include "output/DataGenOutput.h"
#include "output/TgaWriter.h"
#include "pictures/PixelCanvas.h"
#include "scenes/SceneBuilder.h"
#include "show/ShowResources.h"

#include "demo/parts/technicolor/Technicolor.h"
#include "demo/show/DemoTimeLine.h"

#include "core/math/VekMath.h"
#include "core/object/VekObject.h"
#include "scene/mesh/VekMesh.h"
#include "scene/object/VekObject3D.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// The part's timeline tag. Both the scene clock and the part window read in write come from it.
constexpr uint32_t TechnicolorEvent = DemoTimeLineTag::ofPart(DemoActivityId::Technicolor);

// The fair's saturated colours.
const MeshColour Red{0.86f, 0.08f, 0.1f, 1.0f};
const MeshColour TechnicolorCream{0.99f, 0.92f, 0.76f, 1.0f};
const MeshColour Gold{1.0f, 0.76f, 0.16f, 1.0f};
const MeshColour Teal{0.02f, 0.6f, 0.62f, 1.0f};
const MeshColour Blue{0.1f, 0.25f, 0.85f, 1.0f};
const MeshColour Green{0.1f, 0.7f, 0.25f, 1.0f};
const MeshColour Magenta{0.85f, 0.1f, 0.6f, 1.0f};

// The carousel turns this many degrees a second (negative: clockwise seen from above).
constexpr float TurnRate = -40.0f;
// The riders' poles stand on this circle. The riders themselves fly 0.12 further out so they sit
// beside their poles.
constexpr float RiderRadius = 2.35f;
constexpr int Riders = 6;

// Angle 0 lies on +z and 90 degrees on +x. For example, onCircle(2, 90, 1) gives (2, 1, 0).
Vec3 onCircle(float radius, float degrees, float y) {
    const float a = degrees * VekMath::Pi / 180.0f;
    return {radius * std::sin(a), y, radius * std::cos(a)};
}

// A checkerboard of 1.5-unit tiles, coloured by the parity of i + k. It spans x from -15 to 15 and
// z from -15 to 9, which is 20 x 16 = 320 tiles. Each tile gets its own four vertices so colours
// never bleed between tiles. The parity test with & 1 also holds for negative indices, since -1 &
// 1 is 1.
VekMesh* floorMesh() {
    MeshBuilder mesh;
    constexpr float Tile = 1.5f;
    constexpr int Half = 10;
    for (int i = -Half; i < Half; ++i) {
        for (int k = -Half; k < 6; ++k) {
            const MeshColour& c = (i + k) & 1 ? Red : TechnicolorCream;
            const float x0 = float(i) * Tile, x1 = x0 + Tile;
            const float z0 = float(k) * Tile, z1 = z0 + Tile;
            const uint32_t a = mesh.vertex({x0, 0, z1}, c);
            const uint32_t b = mesh.vertex({x1, 0, z1}, c);
            const uint32_t d = mesh.vertex({x1, 0, z0}, c);
            const uint32_t e = mesh.vertex({x0, 0, z0}, c);
            mesh.quad(a, b, d, e);
        }
    }
    return mesh.build("technicolor/floor");
}

// The sky behind the fair, with strings of pennants across it.
VekMesh* technicolorSkyMesh() {
    // Three strings of 16 triangular pennants each. Each later string starts 4 units further
    // right, 0.8 nearer in z and 0.9 lower. Each string sags 1.6 at its middle through sin(pi t).
    // Each pennant's tip hangs 0.7 below the midpoint of its two top corners. The colour index is
    // offset by the string number so pennants at the same position differ from one string to the
    // next.
    MeshBuilder mesh;
    MeshShapes::gradientWall(mesh, -30.0f, 30.0f, -15.0f,
                             {{-1.0f, {1.0f, 0.55f, 0.35f, 1.0f}},
                              {2.5f, {1.0f, 0.86f, 0.45f, 1.0f}},
                              {6.0f, {0.25f, 0.78f, 0.82f, 1.0f}},
                              {22.0f, {0.04f, 0.3f, 0.65f, 1.0f}}},
                             48);
    const MeshColour pennants[] = {Red, Gold, Blue, Green, Magenta, TechnicolorCream};
    for (int string = 0; string < 3; ++string) {
        const float z = -12.0f + float(string) * 0.8f;
        const float x0 = -13.0f + float(string) * 4.0f, x1 = x0 + 14.0f;
        const float top = 7.2f - float(string) * 0.9f;
        constexpr int Count = 16;
        for (int i = 0; i < Count; ++i) {
            const auto sag = [&](float t) { return top - 1.6f * std::sin(t * VekMath::Pi); };
            const float t0 = float(i) / Count, t1 = float(i + 1) / Count;
            const Vec3 a{x0 + (x1 - x0) * t0, sag(t0), z};
            const Vec3 b{x0 + (x1 - x0) * t1, sag(t1), z};
            const Vec3 tip{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f - 0.7f, z};
            const MeshColour& c = pennants[(i + string) % std::size(pennants)];
            MeshShapes::flatPolygon(mesh, {a, tip, b}, c);
        }
    }
    return mesh.build("technicolor/sky");
}

// The turning part: a platform with a gold rim, the centre post and the riders' poles.
VekMesh* platformMesh() {
    // A lathe profile closed into a disc of radius 3.2 and thickness 0.28. The other parts start
    // on its top face at y 0.28.
    MeshBuilder mesh;
    MeshShapes::lathe(mesh, {0, 0, 0}, {{0.0f, 0.0f}, {3.2f, 0.0f}, {3.2f, 0.28f}, {0.0f, 0.28f}},
                      24, Teal);
    MeshShapes::band(mesh, {0, 0.2f, 0}, 3.24f, 0.12f, 24, Gold);
    // The centre post in red and cream bands.
    for (int band = 0; band < 6; ++band) {
        // Six bands of 0.55 each stack the post from 0.28 up to 3.58.
        const float y0 = 0.28f + float(band) * 0.55f;
        MeshShapes::lathe(mesh, {0, y0, 0}, {{0.32f, 0.0f}, {0.32f, 0.55f}}, 8,
                          band % 2 ? TechnicolorCream : Red);
    }
    // One pole every 60 degrees, from the platform top to 3.45, which is the canopy's rim height.
    for (int i = 0; i < Riders; ++i) {
        const float a = float(i) * 360.0f / Riders;
        MeshShapes::rod(mesh, onCircle(RiderRadius, a, 0.28f), onCircle(RiderRadius, a, 3.45f),
                        0.05f, 5, Gold);
    }
    return mesh.build("technicolor/platform");
}

// The canopy: a striped cone, a scalloped valance, bulbs round the rim and a finial.
VekMesh* canopyMesh() {
    // For each of the 16 segments: a striped roof facet, then its underside, wound the other way
    // and darkened. Below that hang a 0.35 valance quad and a scallop pointing 0.28 further down,
    // plus the valance's inside face, reversed and darkened. One bulb box sits at the segment's
    // start angle, turned by that angle in radians.
    MeshBuilder mesh;
    constexpr int Segments = 16;
    const Vec3 apex{0, 4.6f, 0};
    const float rimRadius = 3.7f, rimY = 3.45f;
    for (int s = 0; s < Segments; ++s) {
        const float a0 = 360.0f * float(s) / Segments, a1 = 360.0f * float(s + 1) / Segments;
        const Vec3 r0 = onCircle(rimRadius, a0, rimY), r1 = onCircle(rimRadius, a1, rimY);
        const MeshColour& stripe = s % 2 ? TechnicolorCream : Red;
        mesh.facet(apex, r0, r1, stripe);
        // The underside, seen from below the rim.
        mesh.facet({0, rimY + 0.1f, 0}, r1, r0, stripe.scaled(0.55f));
        const Vec3 d0 = r0 + Vec3{0, -0.35f, 0}, d1 = r1 + Vec3{0, -0.35f, 0};
        const Vec3 tip = (d0 + d1) * 0.5f + Vec3{0, -0.28f, 0};
        const MeshColour& trim = s % 2 ? Gold : Teal;
        mesh.facetQuad(r0, d0, d1, r1, trim);
        mesh.facet(d0, tip, d1, trim);
        // Its inside, seen from under the canopy.
        mesh.facetQuad(r0, r1, d1, d0, trim.scaled(0.7f));
        MeshShapes::box(mesh, onCircle(rimRadius + 0.05f, a0, rimY - 0.04f), {0.07f, 0.07f, 0.07f},
                        {1.0f, 0.97f, 0.7f, 1.0f}, a0 * VekMath::Pi / 180.0f);
    }
    MeshShapes::lathe(mesh, apex,
                      {{0.0f, 0.0f}, {0.18f, 0.12f}, {0.2f, 0.28f}, {0.1f, 0.42f}, {0.0f, 0.6f}}, 8,
                      Gold);
    return mesh.build("technicolor/canopy");
}

// The body is a lathe from 0.52 below the centre to 0.6 above it. The string runs from the bottom
// point to 1.6 below the centre. The index keeps each colour's mesh name distinct.
VekMesh* balloonMesh(int index, const MeshColour& colour) {
    MeshBuilder mesh;
    MeshShapes::lathe(mesh, {0, 0, 0},
                      {{0.0f, -0.52f},
                       {0.28f, -0.38f},
                       {0.42f, -0.05f},
                       {0.4f, 0.25f},
                       {0.25f, 0.5f},
                       {0.0f, 0.6f}},
                      8, colour);
    MeshShapes::rod(mesh, {0, -0.52f, 0}, {0.05f, -1.6f, 0.0f}, 0.012f, 3, TechnicolorCream);
    return mesh.build("technicolor/balloon_" + std::to_string(index));
}

VekMesh* overlayMesh() {
    MeshBuilder mesh;
    // Half-sizes 0.5 and 0.28125 give a 1 x 0.5625 quad, which is 16:9. Its UVs cover the whole
    // texture.
    const float w = 0.5f, h = 0.28125f;
    const uint32_t a = mesh.vertexUV({-w, -h, 0.0f}, 0.0f, 0.0f);
    const uint32_t b = mesh.vertexUV({w, -h, 0.0f}, 1.0f, 0.0f);
    const uint32_t c = mesh.vertexUV({w, h, 0.0f}, 1.0f, 1.0f);
    const uint32_t d = mesh.vertexUV({-w, h, 0.0f}, 0.0f, 1.0f);
    mesh.quad(a, b, c, d);
    return mesh.build("technicolor/overlay", TechnicolorScene::OverlayTextureName);
}

// Keys of a turn at TurnRate from start degrees, one every 15 degrees over seconds.
std::vector<SceneKey> turnKeys(float seconds, const std::function<std::vector<float>(float)>& at) {
    std::vector<SceneKey> keys;
    const float step = 15.0f / std::fabs(TurnRate);
    for (float t = 0.0f;; t += step) {
        keys.push_back({std::fmin(t, seconds), at(std::fmin(t, seconds))});
        if (t >= seconds)
            break;
    }
    return keys;
}

} // namespace

namespace TechnicolorScene {

// A radial mix weighted 0.8 on x, so the vignette is wider than it is tall. At the centre r is 0,
// so the colour is the warm tint at alpha 0.1. At a corner r is sqrt(1.8) ≈ 1.34, past 1.25, so it
// is fully dark at alpha 0.72. It always returns true and leaves error untouched.
bool paintOverlay(PixelCanvas& canvas, DataGenRandom& random, std::string*) {
    const float w = float(canvas.width()), h = float(canvas.height());
    // A warm cast in the middle, deepening to a dark reddish brown at the edges.
    canvas.paint([&](float x, float y) {
        const float dx = (x / w - 0.5f) * 2.0f, dy = (y / h - 0.5f) * 2.0f;
        const float r = std::sqrt(dx * dx * 0.8f + dy * dy);
        const float edge = Paint::smoothstep(0.55f, 1.25f, r);
        const Rgba warm{1.0f, 0.72f, 0.45f, 0.1f};
        const Rgba dark{0.16f, 0.05f, 0.04f, 0.72f};
        return Paint::mix(warm, dark, edge);
    });
    // A few fine scratches and specks, as on a worn print.
    for (int i = 0; i < 5; ++i) {
        // Five near-vertical scratches, each starting in the top 40% and ending in the bottom 40%,
        // with a slant of up to 6 pixels.
        const float x = random.range(0.08f, 0.92f) * w;
        const float top = random.range(0.0f, 0.4f) * h, bottom = random.range(0.6f, 1.0f) * h;
        canvas.fill(PaintShape::stroke({{x, top}, {x + random.range(-6.0f, 6.0f), bottom}},
                                       random.range(0.5f, 1.1f)),
                    Rgba{1.0f, 0.95f, 0.85f, random.range(0.18f, 0.35f)});
    }
    // Forty specks, about 30% of them light and the rest dark.
    for (int i = 0; i < 40; ++i) {
        const PaintPoint p{random.range(0.0f, w), random.range(0.0f, h)};
        const bool light = random.chance(0.3f);
        canvas.fill(PaintShape::circle(p, random.range(0.8f, 2.6f)),
                    light ? Rgba{1.0f, 0.95f, 0.85f, 0.4f} : Rgba{0.08f, 0.05f, 0.03f, 0.5f});
    }
    return true;
}

bool write(DataGenOutput& out) {
    const std::string file = ShowResources::pathOf(ShowResources::TechnicolorScene);
    DataGenRandom& random = out.random();

    PixelCanvas canvas(OverlayWidth, OverlayHeight);
    std::string error;
    const std::string texture = std::string("textures/") + OverlayTextureName + ".tga";
    // A painting failure is reported against the texture's path, not the scene's.
    if (!paintOverlay(canvas, random, &error))
        return out.fail(texture, error);
    const std::vector<uint8_t> tga =
        TgaWriter::rgba(OverlayWidth, OverlayHeight, canvas.rgba8().data());
    if (!out.writeFile(texture, tga.data(), tga.size()))
        return false;

    SceneBuilder scene;
    // Without a part clock the scene cannot be written, so the error from the builder is passed
    // on.
    if (!scene.setPartClock(TechnicolorEvent))
        return out.fail(file, scene.error());
    float start = 0.0f;
    float seconds = 0.0f;
    SceneBuilder::partWindow(TechnicolorEvent, &start, &seconds);
    // Every action below runs one second past the part's window, so motion is still going at its
    // end.
    const float end = seconds + 1.0f;

    // The camera sweeps part way round the carousel, always facing its centre.
    scene.addCamera("camera_1", onCircle(10.0f, -28.0f, 3.0f), {-8.0f, -28.0f, 0.0f}, 40.0f, 0.3f,
                    80.0f);
    std::vector<SceneKey> sweep, look;
    constexpr int SweepKeys = 8;
    // Nine keys spread evenly to end. Over them the angle goes from -28 to 22, the radius from 10
    // to 8.4, the height from 3 to 2.6, and the pitch from -8 to -6.5. The yaw is kept equal to
    // the angle, so the camera keeps facing the centre. At k = 4: time end / 2, angle -3, radius
    // 9.2, height 2.8.
    for (int k = 0; k <= SweepKeys; ++k) {
        const float t = end * float(k) / SweepKeys;
        const float angle = -28.0f + 50.0f * float(k) / SweepKeys;
        const float radius = 10.0f - 1.6f * float(k) / SweepKeys;
        const Vec3 p = onCircle(radius, angle, 3.0f - 0.4f * float(k) / SweepKeys);
        sweep.push_back({t, {p.x, p.y, p.z}});
        look.push_back({t, {-8.0f + 1.5f * float(k) / SweepKeys, angle, 0.0f}});
    }
    scene.addAction("camera_sweep", VekAnimatedPropertyId::PositionXYZ, {"camera_1"}, 0.0f, sweep);
    scene.addAction("camera_look", VekAnimatedPropertyId::RotationXYZ, {"camera_1"}, 0.0f, look);

    const struct {
        const char* name;
        VekMesh* (*make)();
    } fixed[] = {{"sky", technicolorSkyMesh}, {"floor", floorMesh}};
    // The carousel and its setting are opaque: blending them would only cost. The sky keeps its
    // depth: the floor's far edge reaches past it.
    for (const auto& f : fixed) {
        VekMesh* mesh = f.make();
        VekObject3D* object = scene.addObject(f.name, mesh);
        vekRelease(mesh);
        SceneBuilder::setProperty(object, "blending", "none");
    }
    for (const char* turning : {"platform", "canopy"}) {
        // The choice is made by first letter: "platform" builds the platform and anything else
        // builds the canopy.
        VekMesh* mesh = turning[0] == 'p' ? platformMesh() : canopyMesh();
        SceneBuilder::setProperty(scene.addObject(turning, mesh), "blending", "none");
        vekRelease(mesh);
    }
    // One action turns both objects together, from 0 to TurnRate × end. For example, end = 21
    // gives -840 degrees.
    scene.addAction("carousel_turn", VekAnimatedPropertyId::RotationY, {"platform", "canopy"}, 0.0f,
                    {{0.0f, {0.0f}}, {end, {TurnRate * end}}});

    // The riders: butterflies of every colour on the poles, rising and falling as they go round,
    // their wings beating about the body's axis.
    const ButterflyLook looks[Riders] = {
        {{0.15f, 0.1f, 0.1f, 1.0f}, Red.scaled(0.6f), Gold, {0.1f, 0.02f, 0.02f, 1.0f}, true},
        {{0.1f, 0.1f, 0.2f, 1.0f},
         Blue.scaled(0.5f),
         {0.2f, 0.7f, 1.0f, 1.0f},
         Blue.scaled(0.2f),
         true},
        {{0.1f, 0.15f, 0.1f, 1.0f},
         Green.scaled(0.5f),
         {0.6f, 1.0f, 0.3f, 1.0f},
         {0.05f, 0.2f, 0.05f, 1.0f},
         true},
        {{0.2f, 0.1f, 0.2f, 1.0f},
         Magenta.scaled(0.5f),
         {1.0f, 0.45f, 0.85f, 1.0f},
         {0.25f, 0.02f, 0.15f, 1.0f},
         true},
        {{0.2f, 0.15f, 0.05f, 1.0f}, Gold.scaled(0.6f), {1.0f, 0.95f, 0.35f, 1.0f}, Red, true},
        {{0.1f, 0.18f, 0.2f, 1.0f},
         Teal.scaled(0.5f),
         {0.4f, 1.0f, 0.9f, 1.0f},
         {0.02f, 0.2f, 0.25f, 1.0f},
         true}};
    for (int i = 0; i < Riders; ++i) {
        const std::string base = "rider_" + std::to_string(i + 1);
        // Each rider has its own meshes in its own colours, named with the rider's prefix. Missing
        // meshes end the whole write.
        ButterflyMeshes meshes(looks[i], "technicolor/" + base + "_");
        if (!meshes.isComplete())
            return out.fail(file, "the riders' meshes were not made");
        const std::string names[3] = {base + "_torso", base + "_left_wing", base + "_right_wing"};
        VekMesh* parts[3] = {meshes.torso(), meshes.leftWing(), meshes.rightWing()};
        const float a0 = float(i) * 360.0f / Riders;
        // The phase offset keeps neighbouring riders from bobbing in step.
        const float phase = float(i) * 1.3f;
        // The angle advances at TurnRate, in step with the platform's turn. The height bobs 0.35
        // around 1.55 through sin(2a), which gives two rises per revolution.
        const auto position = [&](float t) {
            const float a = a0 + TurnRate * t;
            const Vec3 p = onCircle(RiderRadius + 0.12f, a,
                                    1.55f + 0.35f * std::sin(a * VekMath::Pi / 90.0f + phase));
            return std::vector<float>{p.x, p.y, p.z};
        };
        for (int k = 0; k < 3; ++k) {
            const std::vector<float> p = position(0.0f);
            VekObject3D* object = scene.addObject(names[k].c_str(), parts[k], {p[0], p[1], p[2]});
            // Back up, head along the way round (see the rotation order: x, then z, then y).
            object->setRotation(-90.0f, a0 + 90.0f, 0.0f);
            object->setScaleUniform(0.75f);
            if (k > 0)
                SceneBuilder::setProperty(object, "face_visibility", "front_back");
        }
        // The pointers point into names, which lives until the end of this loop pass, longer than
        // the action calls that read them.
        const std::initializer_list<const char*> all = {names[0].c_str(), names[1].c_str(),
                                                        names[2].c_str()};
        scene.addAction((base + "_ride").c_str(), VekAnimatedPropertyId::PositionXYZ, all, 0.0f,
                        turnKeys(end, position));
        // The heading turns at TurnRate from a0 + 90, so each rider's head keeps pointing along
        // its way round.
        scene.addAction((base + "_heading").c_str(), VekAnimatedPropertyId::RotationY, all, 0.0f,
                        {{0.0f, {a0 + 90.0f}}, {end, {a0 + 90.0f + TurnRate * end}}});
        // After the turn about x the body's axis lies along z: the beat turns about it.
        const float beat = 0.32f + 0.04f * float(i);
        for (int side = 0; side < 2; ++side) {
            const float sign = side == 0 ? -1.0f : 1.0f;
            scene.addAction(
                (names[1 + side] + "_beat").c_str(), VekAnimatedPropertyId::RotationZ,
                {names[1 + side].c_str()}, 0.0f,
                {{0.0f, {sign * 8.0f}}, {beat * 0.5f, {sign * 62.0f}}, {beat, {sign * 8.0f}}},
                true);
        }
    }

    const MeshColour balloonColours[] = {Red, Gold, Blue, Green, Magenta, Teal, TechnicolorCream};
    for (int i = 0; i < int(std::size(balloonColours)); ++i) {
        VekMesh* mesh = balloonMesh(i + 1, balloonColours[i]);
        const std::string name = "balloon_" + std::to_string(i + 1);
        // Start positions are random within x -9 to 9, y -3 to 2 and z -11 to -6. Each balloon
        // rises 0.5 to 1 unit per second and drifts up to 1.5 sideways by end. The draws come in
        // the order x, y, z, rise, drift.
        const Vec3 from{random.range(-9.0f, 9.0f), random.range(-3.0f, 2.0f),
                        random.range(-11.0f, -6.0f)};
        scene.addObject(name.c_str(), mesh, from);
        vekRelease(mesh);
        const float rise = random.range(0.5f, 1.0f);
        scene.addAction((name + "_rise").c_str(), VekAnimatedPropertyId::PositionXYZ,
                        {name.c_str()}, 0.0f,
                        {{0.0f, {from.x, from.y, from.z}},
                         {end, {from.x + random.range(-1.5f, 1.5f), from.y + rise * end, from.z}}});
    }

    // The film over it all: the part takes it out of the scene and draws it last.
    VekMesh* film = overlayMesh();
    VekObject3D* overlay = scene.addObject("film_overlay", film);
    vekRelease(film);
    // The tag is how the part finds the overlay. With depth test and depth mask both off, it
    // covers the frame whatever lies behind it.
    overlay->setTag(Technicolor::OverlayTag);
    SceneBuilder::setBoolProperty(overlay, "depth_test", false);
    SceneBuilder::setBoolProperty(overlay, "depth_mask", false);
    // Nothing is written for the scene unless every step above succeeded.
    return scene.write(out, file);
}

} // namespace TechnicolorScene
