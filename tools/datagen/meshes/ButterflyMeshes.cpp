#include "meshes/ButterflyMeshes.h"

#include "scenes/SceneBuilder.h"

#include "core/math/VekColor4F.h"
#include "core/object/VekObject.h"
#include "scene/mesh/VekMesh.h"
#include "scene/object/VekObject3D.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

struct Point2 {
    float x;
    float y;
};

// The right wings' outlines in the x-y plane, counter-clockwise seen from +z, each around a
// centre from which every outline point is in plain view.
const Point2 ForewingCentre{0.5f, 0.42f};
const Point2 Forewing[] = {{0.03f, 0.05f}, {0.6f, 0.02f}, {0.95f, 0.2f},  {1.12f, 0.5f},
                           {1.05f, 0.72f}, {0.75f, 0.8f}, {0.35f, 0.64f}, {0.03f, 0.3f}};
const Point2 HindwingCentre{0.4f, -0.3f};
const Point2 Hindwing[] = {{0.03f, -0.2f}, {0.12f, -0.55f}, {0.3f, -0.78f}, {0.6f, -0.75f},
                           {0.85f, -0.5f}, {0.85f, -0.2f},  {0.55f, 0.03f}, {0.03f, 0.1f}};
// The hind wing lies a hair behind the fore wing where they overlap, so neither flickers.
constexpr float HindwingDepth = -0.004f;
// Fractions of the way from the centre to the outline where the colour changes.
constexpr float InnerRing = 0.45f;
constexpr float OuterRing = 0.8f;

MeshColour white(const MeshColour& c, float t) {
    return c.mixed({1.0f, 1.0f, 1.0f, c.a}, t);
}

// One wing part as a fan of three rings: base colour at the centre, the main colour in the
// middle, a dark margin. Flat shading takes a triangle's last corner, so the margin zig-zags.
template <size_t N>
void wingPart(MeshBuilder& mesh, const Point2 (&outline)[N], Point2 centre, float z, bool left,
              const ButterflyLook& look) {
    const float side = left ? -1.0f : 1.0f;
    const auto at = [&](Point2 p, float t) {
        return Vec3{side * (centre.x + (p.x - centre.x) * t), centre.y + (p.y - centre.y) * t, z};
    };
    const MeshColour colours[4] = {look.wingBase.mixed(look.wingMain, 0.3f), look.wingMain,
                                   white(look.wingMain, 0.12f), look.wingEdge};
    const float rings[4] = {0.0f, InnerRing, OuterRing, 1.0f};
    const auto vertex = [&](Point2 p, int ring) {
        const Vec3 position = at(p, rings[ring]);
        return look.vertexColours ? mesh.vertex(position, colours[ring]) : mesh.vertex(position);
    };
    const uint32_t c = vertex(centre, 0);
    std::vector<uint32_t> ring[3];
    for (int r = 1; r <= 3; ++r)
        for (const Point2& p : outline)
            ring[r - 1].push_back(vertex(p, r));
    for (size_t i = 0; i < N; ++i) {
        const size_t j = (i + 1) % N;
        // Mirroring turns the winding round; keep the fronts towards +z.
        const auto tri = [&](uint32_t a, uint32_t b, uint32_t d) {
            if (left)
                mesh.triangle(b, a, d);
            else
                mesh.triangle(a, b, d);
        };
        tri(c, ring[0][i], ring[0][j]);
        for (int r = 0; r < 2; ++r) {
            tri(ring[r][i], ring[r + 1][i], ring[r + 1][j]);
            tri(ring[r][j], ring[r][i], ring[r + 1][j]);
        }
    }
}

// A light eye spot near the fore wing's tip, on both faces.
void eyeSpot(MeshBuilder& mesh, bool left, const ButterflyLook& look) {
    const float side = left ? -1.0f : 1.0f;
    const Point2 centre{0.86f, 0.6f};
    const MeshColour colour = white(look.wingMain, 0.75f);
    constexpr int Sides = 6;
    constexpr float Radius = 0.07f;
    for (float z : {0.003f, -0.003f}) {
        std::vector<Vec3> points;
        for (int i = 0; i < Sides; ++i) {
            const float a = float(i) * 2.0f * float(M_PI) / Sides;
            points.push_back(
                {side * (centre.x + Radius * std::cos(a)), centre.y + Radius * std::sin(a), z});
        }
        // Counter-clockwise from +z on the right; the mirror and the back face turn it round.
        if (left != (z < 0.0f))
            std::reverse(points.begin(), points.end());
        MeshShapes::flatPolygon(mesh, points, colour);
    }
}

VekMesh* withMaterial(MeshBuilder geometry, const std::string& name, const MeshColour& colour) {
    VekMesh* mesh = geometry.build(name);
    if (mesh)
        mesh->setMaterialRGBA(colour.r, colour.g, colour.b, colour.a);
    return mesh;
}

// The shaded facets' colour; dropped again when the look asks for materials only.
MeshColour facetColour(const ButterflyLook& look) {
    return look.body;
}

} // namespace

MeshBuilder ButterflyMeshes::torsoGeometry(const ButterflyLook& look) {
    MeshBuilder mesh;
    // Abdomen, thorax, neck and head as rings (radius, y) from the tail up.
    const std::vector<std::pair<float, float>> body = {
        {0.0f, -0.5f},   {0.035f, -0.46f}, {0.055f, -0.3f}, {0.06f, -0.1f},
        {0.05f, 0.05f},  {0.075f, 0.1f},   {0.08f, 0.22f},  {0.06f, 0.33f},
        {0.045f, 0.36f}, {0.06f, 0.4f},    {0.055f, 0.46f}, {0.0f, 0.5f}};
    MeshShapes::lathe(mesh, {0, 0, 0}, body, 6, facetColour(look));
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 root{side * 0.02f, 0.46f, 0.02f};
        const Vec3 tip{side * 0.22f, 0.8f, 0.06f};
        MeshShapes::rod(mesh, root, tip, 0.008f, 3, facetColour(look));
        MeshShapes::latheAlong(mesh, tip, tip + (tip - root).normalised() * 0.05f,
                               {{0.0f, 0.0f}, {0.022f, 0.02f}, {0.0f, 0.05f}}, 4,
                               facetColour(look));
    }
    if (!look.vertexColours)
        mesh.dropColours();
    return mesh;
}

MeshBuilder ButterflyMeshes::wingGeometry(const ButterflyLook& look, bool left) {
    MeshBuilder mesh;
    wingPart(mesh, Forewing, ForewingCentre, 0.0f, left, look);
    wingPart(mesh, Hindwing, HindwingCentre, HindwingDepth, left, look);
    if (look.vertexColours)
        eyeSpot(mesh, left, look);
    return mesh;
}

MeshBuilder ButterflyMeshes::legsGeometry(const ButterflyLook& look) {
    MeshBuilder mesh;
    const float rootsY[3] = {0.28f, 0.2f, 0.12f};
    // Front legs reach forwards, the hind ones back.
    const float reach[3] = {0.14f, 0.0f, -0.16f};
    for (int i = 0; i < 3; ++i) {
        for (float side : {-1.0f, 1.0f}) {
            const Vec3 root{side * 0.04f, rootsY[i], -0.05f};
            const Vec3 knee{side * 0.2f, rootsY[i] + reach[i] * 0.5f, -0.1f};
            const Vec3 foot{side * 0.27f, rootsY[i] + reach[i], -0.28f};
            MeshShapes::rod(mesh, root, knee, 0.012f, 3, facetColour(look));
            MeshShapes::rod(mesh, knee, foot, 0.009f, 3, facetColour(look));
        }
    }
    if (!look.vertexColours)
        mesh.dropColours();
    return mesh;
}

ButterflyMeshes::ButterflyMeshes(const ButterflyLook& look, const std::string& namePrefix) {
    torso_ = withMaterial(torsoGeometry(look), namePrefix + "torso", look.body);
    leftWing_ = withMaterial(wingGeometry(look, true), namePrefix + "left_wing", look.wingMain);
    rightWing_ = withMaterial(wingGeometry(look, false), namePrefix + "right_wing", look.wingMain);
    legs_ = withMaterial(legsGeometry(look), namePrefix + "legs", look.body);
}

ButterflyMeshes::~ButterflyMeshes() {
    vekReleaseAndClear(torso_);
    vekReleaseAndClear(leftWing_);
    vekReleaseAndClear(rightWing_);
    vekReleaseAndClear(legs_);
}

bool addButterflyFlight(SceneBuilder& scene, const ButterflyFlight& flight) {
    VekObject3D* object =
        scene.addObject(flight.name, nullptr, flight.path.empty() ? Vec3() : flight.path.front());
    object->setTag(flight.tag);
    object->disable();
    object->setRotation(flight.rotation.x, flight.rotation.y, flight.rotation.z);
    object->setScaleUniform(flight.scale);
    const std::string hideName = std::string(flight.name) + "_hide";
    if (!scene.addAction(hideName.c_str(), VekAnimatedPropertyId::Hide, {flight.name}, 0.0f,
                         {{0.0f, {1.0f}, false},
                          {flight.showAt, {0.0f}, false},
                          {flight.hideAt, {1.0f}, false}}))
        return false;
    if (flight.path.size() < 2)
        return true;
    std::vector<SceneKey> keys;
    const float step = (flight.hideAt - flight.showAt) / float(flight.path.size() - 1);
    for (size_t i = 0; i < flight.path.size(); ++i) {
        const Vec3& p = flight.path[i];
        keys.push_back({step * float(i), {p.x, p.y, p.z}, true});
    }
    const std::string pathName = std::string(flight.name) + "_path";
    return scene.addAction(pathName.c_str(), VekAnimatedPropertyId::PositionXYZ, {flight.name},
                           flight.showAt, keys);
}
