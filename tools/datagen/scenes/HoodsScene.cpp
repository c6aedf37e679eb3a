#include "scenes/HoodsScene.h"

#include "DataGenRandom.h"
#include "meshes/ButterflyMeshes.h"
#include "meshes/MeshBuilder.h"
#include "output/DataGenOutput.h"
#include "scenes/SceneBuilder.h"
#include "show/ShowResources.h"

#include "demo/parts/common/ButterflyObject3D.h"
#include "demo/parts/strips/Strips.h"
#include "demo/show/DemoTimeLine.h"

#include "core/object/VekObject.h"
#include "scene/mesh/VekMesh.h"
#include "scene/object/VekObject3D.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// The time-line event that switches to this part.
constexpr uint32_t HoodsEvent = DemoTimeLineTag::ofPart(DemoActivityId::Strips);

// The studio: a floor that curves up into a back wall, light and nearly white, shaded only by
// a soft falloff from the front to the top of the wall.
VekMesh* studioMesh() {
    struct Row {
        float z;
        float y;
        float grey;
    };
    const Row profile[] = {{10.0f, 0.0f, 0.84f}, {4.0f, 0.0f, 0.87f},   {-1.0f, 0.0f, 0.9f},
                           {-4.0f, 0.0f, 0.92f}, {-5.0f, 0.27f, 0.93f}, {-5.73f, 1.0f, 0.94f},
                           {-6.0f, 2.0f, 0.95f}, {-6.0f, 6.0f, 0.97f},  {-6.0f, 14.0f, 0.99f}};
    constexpr int Columns = 8;
    constexpr float HalfWidth = 16.0f;
    // Each stretch between two rows of the profile in steps of its own, so that flat shading
    // shows a gentle falloff rather than a few bands.
    constexpr int Steps = 6;
    std::vector<Row> rowsOfProfile;
    for (size_t r = 0; r + 1 < std::size(profile); ++r)
        for (int k = 0; k < Steps; ++k) {
            const float t = float(k) / Steps;
            const Row& a = profile[r];
            const Row& b = profile[r + 1];
            rowsOfProfile.push_back(
                {a.z + (b.z - a.z) * t, a.y + (b.y - a.y) * t, a.grey + (b.grey - a.grey) * t});
        }
    rowsOfProfile.push_back(profile[std::size(profile) - 1]);
    MeshBuilder mesh;
    std::vector<std::vector<uint32_t>> rows(rowsOfProfile.size());
    for (size_t r = 0; r < rowsOfProfile.size(); ++r) {
        const Row& row = rowsOfProfile[r];
        const MeshColour colour{row.grey, row.grey * 0.985f, row.grey * 0.95f, 1.0f};
        for (int c = 0; c <= Columns; ++c) {
            const float x = -HalfWidth + 2.0f * HalfWidth * float(c) / Columns;
            rows[r].push_back(mesh.vertex({x, row.y, row.z}, colour));
        }
    }
    // Faces towards the camera in front of the wall and above the floor.
    for (size_t r = 0; r + 1 < rows.size(); ++r)
        for (int c = 0; c < Columns; ++c)
            mesh.quad(rows[r][c], rows[r][c + 1], rows[r + 1][c + 1], rows[r + 1][c]);
    return mesh.build("hoods/studio");
}

// One hooded figure about 1.9 tall standing at the origin, facing +z: a robe widening to the
// floor with a belt, folded arms in long sleeves, a pointed hood with a dark opening, and a
// soft shadow on the floor.
VekMesh* figureMesh(int index, const MeshColour& robe, DataGenRandom& random) {
    MeshBuilder mesh;
    const float width = random.range(0.92f, 1.08f);
    const float height = random.range(0.94f, 1.06f);
    const auto ring = [&](float r, float y) { return std::make_pair(r * width, y * height); };
    MeshShapes::lathe(mesh, {0, 0, 0},
                      {ring(0.44f, 0.0f), ring(0.4f, 0.35f), ring(0.33f, 0.8f), ring(0.29f, 1.1f),
                       ring(0.27f, 1.25f), ring(0.17f, 1.36f), ring(0.0f, 1.4f)},
                      9, robe, random.range(0.0f, 0.6f));
    const MeshColour belt = robe.mixed({0.92f, 0.86f, 0.7f, 1.0f}, 0.55f);
    MeshShapes::lathe(mesh, {0, 0.83f * height, 0},
                      {{0.34f * width, 0.0f}, {0.34f * width, 0.05f * height}}, 9, belt);
    // Sleeves from the shoulders to hands folded in front.
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 shoulder{side * 0.25f * width, 1.22f * height, 0.02f};
        const Vec3 elbow{side * 0.3f * width, 0.98f * height, 0.16f};
        const Vec3 hands{side * 0.06f, 0.92f * height, 0.33f};
        MeshShapes::rod(mesh, shoulder, elbow, 0.085f, 5, robe);
        MeshShapes::latheAlong(mesh, elbow, hands, {{0.085f, 0.0f}, {0.11f, 0.3f}}, 5,
                               robe.scaled(0.92f));
    }
    // The hood stands a little forward of the robe, peaked at the top.
    const MeshColour hood = robe.scaled(1.06f);
    MeshShapes::lathe(mesh, {0, 0, 0.03f},
                      {ring(0.28f, 1.26f), ring(0.27f, 1.44f), ring(0.21f, 1.66f),
                       ring(0.11f, 1.82f), ring(0.0f, 1.95f + random.range(-0.03f, 0.06f))},
                      8, hood);
    // The opening: a dark oval just in front of the hood's face.
    std::vector<Vec3> opening;
    constexpr int OpeningSides = 9;
    for (int i = 0; i < OpeningSides; ++i) {
        const float a = float(i) * 2.0f * float(M_PI) / OpeningSides;
        opening.push_back({0.1f * width * std::cos(a), (1.5f + 0.12f * std::sin(a)) * height,
                           0.3f * width - 0.03f * std::fabs(std::cos(a))});
    }
    MeshShapes::flatPolygon(mesh, opening, {0.05f, 0.04f, 0.05f, 1.0f});
    // A soft shadow just above the floor.
    std::vector<Vec3> shadow;
    constexpr int ShadowSides = 12;
    for (int i = 0; i < ShadowSides; ++i) {
        const float a = -float(i) * 2.0f * float(M_PI) / ShadowSides;
        shadow.push_back({0.62f * std::cos(a), 0.004f, 0.1f + 0.4f * std::sin(a)});
    }
    MeshShapes::flatPolygon(mesh, shadow, {0.74f, 0.72f, 0.68f, 1.0f});
    return mesh.build("hoods/figure_" + std::to_string(index));
}

struct Figure {
    float x;
    float z;
    float yaw;
    MeshColour robe;
};

const Figure Figures[] = {
    {-3.4f, -0.6f, 18.0f, {0.3f, 0.34f, 0.42f, 1.0f}},  // slate
    {-2.2f, 0.5f, 10.0f, {0.5f, 0.17f, 0.15f, 1.0f}},   // oxblood
    {-1.0f, -1.0f, 4.0f, {0.6f, 0.47f, 0.22f, 1.0f}},   // ochre
    {0.1f, 0.3f, -3.0f, {0.22f, 0.22f, 0.25f, 1.0f}},   // charcoal
    {1.2f, -0.8f, -8.0f, {0.3f, 0.38f, 0.25f, 1.0f}},   // moss
    {2.3f, 0.4f, -14.0f, {0.4f, 0.25f, 0.4f, 1.0f}},    // plum
    {3.5f, -0.5f, -20.0f, {0.56f, 0.29f, 0.16f, 1.0f}}, // rust
};

constexpr int FlightCount = 22;

} // namespace

namespace HoodsScene {

bool write(DataGenOutput& out) {
    const std::string file = ShowResources::pathOf(ShowResources::HoodsScene);
    DataGenRandom& random = out.random();
    SceneBuilder scene;
    if (!scene.setPartClock(HoodsEvent))
        return out.fail(file, scene.error());
    float start = 0.0f;
    float seconds = 0.0f;
    SceneBuilder::partWindow(HoodsEvent, &start, &seconds);
    const float end = seconds + 1.0f;

    scene.addCamera("camera_1", {-2.2f, 1.55f, 7.2f}, {-4.0f, -9.0f, 0.0f}, 38.0f, 0.3f, 60.0f);
    // The camera glides from left to right, turning to keep the group in view.
    scene.addAction("camera_glide", VekAnimatedPropertyId::PositionXYZ, {"camera_1"}, 0.0f,
                    {{0.0f, {-2.2f, 1.55f, 7.2f}}, {end, {2.1f, 1.4f, 6.3f}}});
    scene.addAction("camera_turn", VekAnimatedPropertyId::RotationXYZ, {"camera_1"}, 0.0f,
                    {{0.0f, {-4.0f, -9.0f, 0.0f}}, {end, {-3.0f, 9.0f, 0.0f}}});

    VekMesh* studio = studioMesh();
    scene.addObject("studio", studio);
    vekRelease(studio);

    for (size_t i = 0; i < std::size(Figures); ++i) {
        const Figure& f = Figures[i];
        VekMesh* mesh = figureMesh(int(i + 1), f.robe, random);
        const std::string name = "hooded_figure_" + std::to_string(i + 1);
        VekObject3D* object = scene.addObject(name.c_str(), mesh, {f.x, 0.0f, f.z});
        vekRelease(mesh);
        object->setRotation(0.0f, f.yaw, 0.0f);
        // Each sways on its own beat.
        const float beat = random.range(2.2f, 3.4f);
        std::vector<SceneKey> sway;
        for (int k = 0; beat * float(k) < end + beat; ++k) {
            const float swing = (k % 2 ? 1.0f : -1.0f) * random.range(3.0f, 7.0f);
            sway.push_back({beat * float(k), {k == 0 ? f.yaw : f.yaw + swing}});
        }
        scene.addAction((name + "_sway").c_str(), VekAnimatedPropertyId::RotationY, {name.c_str()},
                        0.0f, sway);
    }

    // The templates: plain meshes that the part paints black.
    ButterflyLook templateLook;
    templateLook.vertexColours = false;
    ButterflyMeshes templates(templateLook, "hoods/butterfly_");
    if (!templates.isComplete())
        return out.fail(file, "the butterfly templates were not made");
    const struct {
        const char* name;
        unsigned tag;
        VekMesh* mesh;
    } templateObjects[] = {
        {"butterfly_torso_template", ButterflyObject3D::TorsoTemplateTag, templates.torso()},
        {"butterfly_left_wing_template", ButterflyObject3D::LeftWingTemplateTag,
         templates.leftWing()},
        {"butterfly_right_wing_template", ButterflyObject3D::RightWingTemplateTag,
         templates.rightWing()}};
    for (const auto& t : templateObjects)
        scene.addObject(t.name, t.mesh, {0.0f, -5.0f, 0.0f})->setTag(t.tag);

    // Butterflies leave the hoods one after another and fly up and away.
    std::vector<std::string> names;
    for (int i = 0; i < FlightCount; ++i)
        names.push_back("black_butterfly_" + std::to_string(i + 1));
    for (int i = 0; i < FlightCount; ++i) {
        const Figure& from = Figures[size_t(random.below(int(std::size(Figures))))];
        const float showAt = 0.3f + 7.4f * float(i) / FlightCount + random.range(0.0f, 0.3f);
        const float hideAt = std::fmin(showAt + random.range(3.4f, 5.2f), end - 0.05f);
        const float drift = (random.chance(0.5f) ? 1.0f : -1.0f) * random.range(1.8f, 4.2f);
        const float rise = random.range(1.2f, 2.4f);
        const float toCamera = random.range(-0.4f, 2.2f);
        ButterflyFlight flight;
        flight.name = names[size_t(i)].c_str();
        flight.tag = Strips::PlaceholderTag;
        flight.rotation = {random.range(-50.0f, -25.0f), 0.0f, drift > 0.0f ? -35.0f : 35.0f};
        flight.scale = random.range(0.2f, 0.28f);
        flight.showAt = showAt;
        flight.hideAt = hideAt;
        constexpr int Points = 9;
        const Vec3 origin{from.x + random.range(-0.1f, 0.1f), 1.85f, from.z + 0.2f};
        const float phase = random.range(0.0f, 6.28f);
        for (int p = 0; p < Points; ++p) {
            const float t = float(p) / (Points - 1);
            // Out of the hood and up at once, then away sideways in lazy loops.
            const float loop = p == 0 ? 0.0f : 0.35f * std::sin(phase + t * 9.0f);
            flight.path.push_back({origin.x + drift * t * t + loop,
                                   origin.y + rise * std::sqrt(t) + 0.6f * loop,
                                   origin.z + toCamera * t});
        }
        if (!addButterflyFlight(scene, flight))
            return out.fail(file, scene.error());
    }
    return scene.write(out, file);
}

} // namespace HoodsScene
