// The live sketch scene and its twelve drawing layers.
// Sections: strokes; the flower's layers; the butterfly's layers; the scene.
#include "scenes/LiveSketchGenerator.h"

#include "DataGenRandom.h"
#include "meshes/MeshBuilder.h"
#include "output/DataGenOutput.h"
#include "scenes/SceneBuilder.h"
#include "show/ShowResources.h"

#include "demo/parts/live_sketch/LiveSketch.h"
#include "demo/show/DemoTimeLine.h"

#include "anim/VekUpdater.h"
#include "core/math/VekMath.h"
#include "scene/mesh/VekMesh.h"
#include "scene/object/VekObject3D.h"
#include "scene/world/VekScene3D.h"
#include "scene/world/VekScene3DAction.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Id = VekAnimatedPropertyId;

// The time line's tag of the live sketch's switch.
constexpr uint32_t SketchEvent = DemoTimeLineTag::ofPart(DemoActivityId::LiveSketch);
// The sketch's music runs nine bars over the part.
constexpr int LiveSketchMusicBars = 9;
constexpr uint32_t FirstLayerTag = LiveSketch::FirstLayerTag;
constexpr int LayerCount = int(LiveSketch::LayerCount);

// The part stretches every layer 1.3 to 1.7 times along x: the drawings are narrowed by the
// middle of that, so they look round on average.
constexpr float MeanStretch = 1.5f;
// The two drawings' anchors: layer 0's position for the even layers, layer 1's for the odd.
constexpr float FlowerX = -1.7f, FlowerY = 0.05f;
constexpr float ButterflyX = 1.7f, ButterflyY = -0.05f;
constexpr float Scale = 0.85f;

// ---- Strokes ----

struct P2 {
    float x, y;
};

// Line widths in scene units (the page is about 4 units high).
constexpr float Pencil = 0.02f;
constexpr float Crayon = 0.034f;

// One stroke as a ribbon along the points, tapering to its ends; a slow random wobble bends it
// off its path as a hand would. Points are in the drawing's own units (x not yet narrowed).
void stroke(MeshBuilder& mesh, DataGenRandom& random, const std::vector<P2>& points, float width,
            float wobble) {
    const size_t n = points.size();
    if (n < 2)
        return;
    const float f1 = random.range(5.0f, 9.0f), f2 = random.range(13.0f, 21.0f);
    const float p1 = random.range(0.0f, 2.0f * VekMath::Pi),
                p2 = random.range(0.0f, 2.0f * VekMath::Pi);
    uint32_t previous = 0;
    for (size_t i = 0; i < n; ++i) {
        const P2& a = points[i > 0 ? i - 1 : i];
        const P2& b = points[i + 1 < n ? i + 1 : i];
        float dx = b.x - a.x, dy = b.y - a.y;
        const float length = std::hypot(dx, dy);
        if (length > 0.0f) {
            dx /= length;
            dy /= length;
        }
        const float t = float(i) / float(n - 1);
        const float bend = wobble * (0.6f * std::sin(f1 * t + p1) + 0.4f * std::sin(f2 * t + p2));
        // sin(pi) comes out a hair below 0 in single precision.
        const float taper = std::sqrt(std::max(0.0f, std::sin(VekMath::Pi * t)));
        const float half = 0.5f * width * (0.35f + 0.65f * taper);
        const float cx = points[i].x - dy * bend, cy = points[i].y + dx * bend;
        auto place = [](float x, float y) {
            return Vec3{x * Scale / MeanStretch, y * Scale, 0.0f};
        };
        const uint32_t left = mesh.vertex(place(cx - dy * half, cy + dx * half));
        mesh.vertex(place(cx + dy * half, cy - dx * half));
        if (i > 0)
            mesh.quad(previous, previous + 1, left + 1, left);
        previous = left;
    }
}

// A closed curve drawn freehand: started anywhere, run a little past where it began.
void loop(MeshBuilder& mesh, DataGenRandom& random, const std::function<P2(float)>& curve,
          int segments, float width, float wobble) {
    const float start = random.uniform();
    const float run = random.range(1.04f, 1.14f);
    std::vector<P2> points;
    for (int i = 0; i <= segments; ++i)
        points.push_back(curve(start + run * float(i) / float(segments)));
    stroke(mesh, random, points, width, wobble);
}

// An ellipse centred at c, semi-axes a (along angle) and b, as a function of turns.
std::function<P2(float)> ellipse(P2 c, float a, float b, float angle) {
    return [=](float turns) {
        const float u = 2.0f * VekMath::Pi * turns;
        const float x = std::cos(u) * a, y = std::sin(u) * b;
        return P2{c.x + x * std::cos(angle) - y * std::sin(angle),
                  c.y + x * std::sin(angle) + y * std::cos(angle)};
    };
}

// Parallel strokes at angle across an ellipse (c, a, b, its own angle), spacing apart, each
// clipped to the ellipse's inside.
void hatch(MeshBuilder& mesh, DataGenRandom& random, P2 c, float a, float b, float angle,
           float hatchAngle, float spacing, float width) {
    const float reach = std::max(a, b);
    const float hx = std::cos(hatchAngle), hy = std::sin(hatchAngle);
    for (float offset = -reach; offset <= reach; offset += spacing) {
        std::vector<P2> inside;
        for (int i = 0; i <= 24; ++i) {
            const float s = -reach + 2.0f * reach * float(i) / 24.0f;
            const P2 p{c.x - hy * offset + hx * s, c.y + hx * offset + hy * s};
            // Into the ellipse's own frame.
            const float dx = p.x - c.x, dy = p.y - c.y;
            const float u = dx * std::cos(angle) + dy * std::sin(angle);
            const float v = -dx * std::sin(angle) + dy * std::cos(angle);
            if ((u * u) / (a * a) + (v * v) / (b * b) <= 0.85f)
                inside.push_back(p);
        }
        if (inside.size() >= 2)
            stroke(mesh, random, inside, width * random.range(0.8f, 1.1f), 0.006f);
    }
}

// ---- The flower: eight petals round a seed disc, four leaves between them ----

constexpr int Petals = 8;
constexpr float PetalReach = 0.78f, PetalLength = 0.46f, PetalWidth = 0.21f;
constexpr float LeafAngles[] = {VekMath::Pi / 8, 7 * VekMath::Pi / 8, 9 * VekMath::Pi / 8,
                                15 * VekMath::Pi / 8};

P2 petalCentre(int k) {
    const float angle = 2.0f * VekMath::Pi * float(k) / Petals;
    return {std::cos(angle) * PetalReach, std::sin(angle) * PetalReach};
}

void flowerOutline(MeshBuilder& mesh, DataGenRandom& random) {
    for (int k = 0; k < Petals; ++k)
        loop(mesh, random,
             ellipse(petalCentre(k), PetalLength, PetalWidth,
                     2.0f * VekMath::Pi * float(k) / Petals),
             40, Pencil, 0.018f);
    loop(mesh, random, ellipse({0, 0}, 0.3f, 0.3f, 0), 36, Pencil, 0.012f);
}

void flowerSeeds(MeshBuilder& mesh, DataGenRandom& random) {
    // A spiral scribble filling the disc.
    std::vector<P2> spiral;
    for (int i = 0; i <= 140; ++i) {
        const float t = float(i) / 140.0f;
        const float angle = t * 3.2f * 2.0f * VekMath::Pi;
        const float r = 0.04f + 0.22f * t;
        spiral.push_back({std::cos(angle) * r, std::sin(angle) * r});
    }
    stroke(mesh, random, spiral, Pencil * 0.8f, 0.01f);
    loop(mesh, random, ellipse({0, 0}, 0.32f, 0.32f, 0), 36, Pencil * 1.2f, 0.016f);
}

void flowerPetalColour(MeshBuilder& mesh, DataGenRandom& random) {
    for (int k = 0; k < Petals; ++k)
        hatch(mesh, random, petalCentre(k), PetalLength, PetalWidth,
              2.0f * VekMath::Pi * float(k) / Petals, VekMath::Pi / 4, 0.07f, Crayon);
}

P2 leafCentre(float angle) {
    return {std::cos(angle) * 1.22f, std::sin(angle) * 1.22f};
}

void flowerLeaves(MeshBuilder& mesh, DataGenRandom& random) {
    for (float angle : LeafAngles) {
        loop(mesh, random, ellipse(leafCentre(angle), 0.36f, 0.13f, angle), 32, Pencil, 0.014f);
        // The midrib.
        const P2 c = leafCentre(angle);
        stroke(mesh, random,
               {{c.x - std::cos(angle) * 0.42f, c.y - std::sin(angle) * 0.42f},
                {c.x, c.y},
                {c.x + std::cos(angle) * 0.3f, c.y + std::sin(angle) * 0.3f}},
               Pencil * 0.8f, 0.008f);
    }
}

void flowerLeafColour(MeshBuilder& mesh, DataGenRandom& random) {
    for (float angle : LeafAngles)
        hatch(mesh, random, leafCentre(angle), 0.36f, 0.13f, angle, angle + VekMath::Pi / 3, 0.06f,
              Crayon);
}

// ---- The butterfly: four equal wings in an X round a slim body ----

constexpr float WingAngles[] = {VekMath::Pi / 5, 4 * VekMath::Pi / 5, 6 * VekMath::Pi / 5,
                                9 * VekMath::Pi / 5};
constexpr float WingReach = 0.66f, WingLength = 0.62f, WingWidth = 0.4f;

P2 wingCentre(float angle) {
    return {std::cos(angle) * WingReach, std::sin(angle) * WingReach};
}

// A spot's place within a wing: fraction along the wing's axis.
P2 alongWing(float angle, float fraction) {
    return {std::cos(angle) * WingReach * fraction, std::sin(angle) * WingReach * fraction};
}

void butterflyWings(MeshBuilder& mesh, DataGenRandom& random) {
    for (float angle : WingAngles)
        loop(mesh, random, ellipse(wingCentre(angle), WingLength, WingWidth, angle), 44, Pencil,
             0.02f);
}

void butterflyBody(MeshBuilder& mesh, DataGenRandom& random) {
    loop(mesh, random, ellipse({0, 0}, 0.08f, 0.62f, 0), 40, Pencil * 1.2f, 0.008f);
    for (int i = -2; i <= 2; ++i) {
        const float y = 0.18f * float(i);
        stroke(mesh, random, {{-0.07f, y - 0.02f}, {0.0f, y + 0.01f}, {0.07f, y - 0.02f}},
               Pencil * 0.7f, 0.004f);
    }
}

void butterflyWingColour(MeshBuilder& mesh, DataGenRandom& random) {
    for (float angle : WingAngles)
        hatch(mesh, random, wingCentre(angle), WingLength, WingWidth, angle,
              angle + VekMath::Pi / 2.5f, 0.075f, Crayon);
}

void butterflyPattern(MeshBuilder& mesh, DataGenRandom& random) {
    for (float angle : WingAngles) {
        const P2 big = alongWing(angle, 1.35f), small = alongWing(angle, 0.7f);
        loop(mesh, random, ellipse(big, 0.17f, 0.17f, 0), 28, Pencil, 0.008f);
        loop(mesh, random, ellipse(small, 0.09f, 0.09f, 0), 20, Pencil, 0.006f);
        // Veins fanning out from the body.
        for (float spread : {-0.35f, 0.0f, 0.35f}) {
            const float a = angle + spread;
            stroke(mesh, random,
                   {{std::cos(a) * 0.15f, std::sin(a) * 0.15f},
                    {std::cos(a) * 0.6f, std::sin(a) * 0.6f},
                    {std::cos(a) * 1.0f, std::sin(a) * 1.0f}},
                   Pencil * 0.7f, 0.01f);
        }
    }
}

void butterflySpotColour(MeshBuilder& mesh, DataGenRandom& random) {
    for (float angle : WingAngles) {
        const P2 c = alongWing(angle, 1.35f);
        // A zigzag scribble filling the spot.
        std::vector<P2> zigzag;
        for (int i = 0; i <= 10; ++i) {
            const float t = float(i) / 10.0f;
            const float y = -0.13f + 0.26f * t;
            const float half = std::sqrt(std::max(0.0f, 0.0169f - y * y));
            zigzag.push_back({c.x + (i % 2 ? half : -half), c.y + y});
        }
        stroke(mesh, random, zigzag, Crayon, 0.004f);
    }
}

// ---- The scene ----

struct Layer {
    const char* name;
    void (*draw)(MeshBuilder&, DataGenRandom&);
    // Pencil or crayon, straight alpha.
    float colour[4];
};

// In tag order: even layers the flower, odd ones the butterfly; the first pair is the outline
// drawn at once, the rest come in pairs.
const Layer Layers[LayerCount] = {
    {"sketch_flower_outline", flowerOutline, {0.16f, 0.16f, 0.19f, 0.85f}},
    {"sketch_butterfly_wings", butterflyWings, {0.16f, 0.16f, 0.19f, 0.85f}},
    {"sketch_flower_outline_again", flowerOutline, {0.2f, 0.2f, 0.23f, 0.6f}},
    {"sketch_butterfly_wings_again", butterflyWings, {0.2f, 0.2f, 0.23f, 0.6f}},
    {"sketch_flower_seeds", flowerSeeds, {0.16f, 0.16f, 0.19f, 0.85f}},
    {"sketch_butterfly_body", butterflyBody, {0.16f, 0.16f, 0.19f, 0.85f}},
    {"sketch_flower_petal_colour", flowerPetalColour, {0.86f, 0.2f, 0.26f, 0.6f}},
    {"sketch_butterfly_wing_colour", butterflyWingColour, {0.2f, 0.42f, 0.86f, 0.6f}},
    {"sketch_flower_leaves", flowerLeaves, {0.16f, 0.16f, 0.19f, 0.85f}},
    {"sketch_butterfly_pattern", butterflyPattern, {0.16f, 0.16f, 0.19f, 0.85f}},
    {"sketch_flower_leaf_colour", flowerLeafColour, {0.24f, 0.6f, 0.3f, 0.6f}},
    {"sketch_butterfly_spot_colour", butterflySpotColour, {0.96f, 0.56f, 0.14f, 0.7f}},
};

bool addLayerActions(SceneBuilder& scene, const char* name, int index, float bar, float length) {
    const std::string layer = name;
    // Pairs after the first come in one bar after another.
    const int pair = index / 2;
    if (pair > 0 && !scene.addAction((layer + "_reveal").c_str(), Id::Hide, {name}, 0.0f,
                                     {{0.0f, {1.0f}, false}, {float(pair) * bar, {0.0f}, false}}))
        return false;
    // The flower turns slowly; the butterfly rocks from bar to bar.
    if (index % 2 == 0)
        return scene.addAction((layer + "_turn").c_str(), Id::RotationZ, {name}, 0.0f,
                               {{0.0f, {0.0f}}, {length, {30.0f}, false}});
    std::vector<SceneKey> rock;
    for (int b = 0; b <= LiveSketchMusicBars; ++b)
        rock.push_back({float(b) * bar, {b % 2 ? 7.0f : -7.0f}, b < LiveSketchMusicBars});
    return scene.addAction((layer + "_rock").c_str(), Id::RotationZ, {name}, 0.0f, rock);
}

// The stretch opens the drawings, kicks out on every bar and folds them away at the end. The
// scene itself is its listener, as the part expects to find it before taking the value over.
bool addStretchAction(SceneBuilder& scene, float bar, float length) {
    std::vector<SceneKey> keys{{0.0f, {0.0f}}, {0.5f, {1.0f}, false}};
    for (int b = 1; b < LiveSketchMusicBars; ++b) {
        keys.push_back({float(b) * bar, {1.15f}});
        keys.push_back({float(b) * bar + 0.35f, {1.0f}, false});
    }
    keys.push_back({length - 1.2f, {1.0f}});
    keys.push_back({length - 0.3f, {0.0f}, false});
    if (!scene.addAction("layer_scale_x", Id::PropertyFloat, {}, 0.0f, keys))
        return false;
    VekScene3DAction* action =
        scene.scene()->findAction("layer_scale_x", uint32_t(Id::PropertyFloat));
    if (!action || !action->updater())
        return false;
    action->updater()->addTarget(scene.scene());
    return true;
}

bool buildLiveSketchScene(SceneBuilder& scene, DataGenRandom& random, float length) {
    const float bar = length / float(LiveSketchMusicBars);
    scene.scene()->setName("live_sketch");
    if (!scene.setPartClock(SketchEvent))
        return false;
    scene.addCamera("camera_1", {0.0f, 0.0f, 5.0f}, {}, 45.0f, 0.1f, 50.0f);
    for (int i = 0; i < LayerCount; ++i) {
        const Layer& layer = Layers[i];
        MeshBuilder builder;
        layer.draw(builder, random);
        VekMesh* mesh = builder.build(layer.name);
        const Vec3 anchor =
            i % 2 == 0 ? Vec3{FlowerX, FlowerY, 0.0f} : Vec3{ButterflyX, ButterflyY, 0.0f};
        VekObject3D* object = mesh ? scene.addObject(layer.name, mesh, anchor) : nullptr;
        vekRelease(mesh);
        if (!object)
            return false;
        object->setTag(FirstLayerTag + uint32_t(i));
        // Every pair but the first is drawn later.
        if (i >= 2)
            object->disable();
        object->setColorRGBA(layer.colour[0], layer.colour[1], layer.colour[2], layer.colour[3]);
        // Mirrored layers turn their faces round; the strokes overlap like pencil on paper.
        SceneBuilder::setProperty(object, "face_visibility", "front_back");
        SceneBuilder::setProperty(object, "depth_test", "false");
        SceneBuilder::setProperty(object, "depth_mask", "false");
        if (!addLayerActions(scene, layer.name, i, bar, length))
            return false;
    }
    // The camera leans in a little over the part.
    return scene.addAction("camera_lean", Id::PositionZ, {"camera_1"}, 0.0f,
                           {{0.0f, {5.0f}}, {length, {4.75f}, false}}) &&
           addStretchAction(scene, bar, length);
}

} // namespace

namespace LiveSketchGenerator {

bool write(DataGenOutput& out) {
    const std::string file = ShowResources::pathOf(ShowResources::LiveSketchScene);
    float start = 0.0f, length = 0.0f;
    if (!SceneBuilder::partWindow(SketchEvent, &start, &length))
        return out.fail(file, "the time line has no live sketch");
    SceneBuilder scene;
    if (!buildLiveSketchScene(scene, out.random(), length))
        return out.fail(file,
                        scene.error().empty() ? "the scene could not be built" : scene.error());
    return scene.write(out, file);
}

} // namespace LiveSketchGenerator
