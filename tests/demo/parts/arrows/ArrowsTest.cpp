// Part 9 (arrows): the pattern built from a picture, then the part played through the show's
// application over small fixtures: releases paced by the scene's value, landings that show the
// copies, values out of range and missing data.
#include "Held.h"
#include "ScenePartTestSupport.h"

#include "core/io/VekPixelFormat.h"
#include "core/math/VekRandomizer.h"
#include "demo/parts/arrows/ArrowObject3D.h"
#include "demo/parts/arrows/Arrows.h"
#include "demo/parts/arrows/ArrowsSceneDelegate.h"
#include "demo/parts/arrows/PatternObject3D.h"
#include "demo/parts/arrows/PatternedMesh.h"
#include "render/VekTexture.h"
#include "scene/mesh/VekMesh.h"
#include "scene/object/VekObject3D.h"
#include "scene/world/VekScene3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace PartFixture;

// Six columns by four rows, one unit of area per pixel.
constexpr int PictureWidth = 6;
constexpr int PictureHeight = 4;
// The picture, top row first: 10 values at or below 232.
constexpr uint8_t Picture[PictureHeight][PictureWidth] = {
    {0, 232, 233, 255, 100, 10},
    {240, 240, 240, 240, 240, 1},
    {50, 150, 250, 200, 231, 255},
    {255, 255, 255, 255, 255, 0},
};
// Counted from Picture at or below 232: row 0 has 0, 232, 100 and 10; row 1 has 1; row 2 has 50,
// 150, 200 and 231; row 3 has 0. That is 4 + 1 + 4 + 1 = 10.
constexpr int DarkPixels = 10;

// The turn of a pixel in degrees.
double degreesOf(uint8_t v) {
    // 0.35π × (1 − v / 233) radians, then times 180/π. For example v = 0 gives 63 degrees, and v =
    // 233 would give 0.
    return 0.35 * std::numbers::pi * (1.0 - double(v) / 233.0) * 57.2957795131;
}

// The picture area: x -3 to 3 and z -2 to 2, so one unit per pixel.
VekObject3D* newArea() {
    // Two triangles over the rectangle y = 0. The local reference is released once the area has
    // been given the mesh.
    auto* mesh = new VekMesh;
    mesh->allocateVertices(4);
    mesh->vertices()[0].set(-3, 0, -2);
    mesh->vertices()[1].set(3, 0, -2);
    mesh->vertices()[2].set(3, 0, 2);
    mesh->vertices()[3].set(-3, 0, 2);
    mesh->allocateTriangles(2);
    mesh->triangles()[0].set(0, 2, 1);
    mesh->triangles()[1].set(0, 3, 2);
    auto* area = new VekObject3D;
    area->setName("area");
    area->setTag(Arrows::PatternTag);
    area->setMesh(mesh);
    vekRelease(mesh);
    return area;
}

// A flat triangle in the y-z plane: one unit up, one along z.
VekMesh* newArrowPattern(bool withTriangle = true) {
    // Vertex 0 is left as allocated. With withTriangle false the mesh has three vertices and no
    // triangles.
    auto* mesh = new VekMesh;
    mesh->allocateVertices(3);
    mesh->vertices()[1].set(0, 1, 0);
    mesh->vertices()[2].set(0, 0, 1);
    if (withTriangle) {
        mesh->allocateTriangles(1);
        mesh->triangles()[0].set(0, 1, 2);
    }
    return mesh;
}

// A grey picture in memory, its rows stored bottom first as loaded pictures are.
VekTexture* newGreyPicture(bool white) {
    // KeepPixels keeps the pixels in memory, so setPixel and later pixelAt can reach them.
    VekTexture* picture = nullptr;
    VekTexture::createEmpty("arrows_test_picture", &picture, 0, VekTextureFlags::KeepPixels,
                            PictureWidth, PictureHeight, VekPixelFormatGray);
    for (int y = 0; y < PictureHeight; ++y)
        for (int c = 0; c < PictureWidth; ++c) {
            const uint8_t v = white ? 255 : Picture[y][c];
            // Top row y = 0 is stored as row 3, and row 3 as row 0.
            picture->setPixel(uint32_t(c), uint32_t(PictureHeight - 1 - y), &v);
        }
    return picture;
}

// The shared randomizer is seeded with 99, so the shuffled order of copies is the same on every
// run.
class ArrowsPatternTest : public ::testing::Test {
protected:
    void SetUp() override { VekRandomizer::createShared(true, 99); }
    void TearDown() override { VekRandomizer::destroyShared(); }
};

TEST_F(ArrowsPatternTest, EveryDarkPixelGetsACopyTurnedByItsDarknessInRandomOrder) {
    Held area(newArea());
    Held pattern(newArrowPattern());
    Held picture(newGreyPicture(false));
    Held object(ArrowsSceneDelegate::buildPatternObject(area.get(), picture.get(), pattern.get()));
    ASSERT_NE(object.get(), nullptr);
    EXPECT_STREQ(object->name(), "area");
    EXPECT_TRUE(object->isFrontVisible());
    EXPECT_TRUE(object->isBackVisible());
    PatternedMesh* mesh = object->patternedMesh();
    ASSERT_NE(mesh, nullptr);
    // One position and one copy for each of the ten dark pixels.
    ASSERT_EQ(mesh->positionCount(), uint32_t(DarkPixels));
    EXPECT_EQ(mesh->copyCount(), uint32_t(DarkPixels));

    // Each place names its pixel: x = -3 + (column + 1), z = -2 + row.
    const VekMesh* positions = mesh->positions();
    std::map<std::pair<int, int>, int> seen;
    bool inScanOrder = true;
    for (uint32_t i = 0; i < positions->vertexCount(); ++i) {
        const VekPoint3F& p = positions->vertices()[i];
        // Inverts x = column − 2 and z = row − 2. For example, Picture[0][0] = 0 sits at (-2, -2),
        // giving column 0 and row 0.
        const int column = int(std::lround(p.x())) + 2, row = int(std::lround(p.z())) + 2;
        ASSERT_TRUE(column >= 0 && column < PictureWidth && row >= 0 && row < PictureHeight);
        const uint8_t v = Picture[row][column];
        EXPECT_LE(v, 232) << column << ", " << row;
        ++seen[{column, row}];
        const double degrees = degreesOf(v);
        // The position's normal carries the turn in degrees in its z.
        EXPECT_NEAR(positions->vertexNormals()[i].z(), degrees, 1e-3);
        // The copy: the pattern turned about z round its place.
        const float turn = float(degrees / 57.2957795131);
        const VekPoint3F* copy = mesh->copyVertices(i);
        for (uint32_t j = 0; j < 3; ++j) {
            VekPoint3F expected = mesh->pattern()->vertices()[j];
            expected.rotateZ(turn);
            EXPECT_NEAR(copy[j].x(), expected.x() + p.x(), 1e-4) << i << "/" << j;
            EXPECT_NEAR(copy[j].y(), expected.y() + p.y(), 1e-4) << i << "/" << j;
            EXPECT_NEAR(copy[j].z(), expected.z() + p.z(), 1e-4) << i << "/" << j;
        }
        // Strict raster order means z rising, then x rising within a row. One step out of that
        // order marks the list as shuffled.
        if (i > 0) {
            const VekPoint3F& q = positions->vertices()[i - 1];
            inScanOrder = inScanOrder && (q.z() < p.z() || (q.z() == p.z() && q.x() < p.x()));
        }
    }
    // Ten distinct pixels from ten positions means no pixel was used twice.
    EXPECT_EQ(seen.size(), size_t(DarkPixels));
    EXPECT_FALSE(inScanOrder);
    // The darkest turn is 0.35 pi (63 degrees), 232 is nearly flat.
    EXPECT_NEAR(degreesOf(0), 63.0, 1e-6);
    EXPECT_NEAR(degreesOf(232) / 57.2957795131, 0.0047, 1e-4);
    // The picture's rows now run top first.
    uint8_t* top = nullptr;
    // Column 5 of the top row is 10. After building, the top row is read from row 0.
    ASSERT_GT(picture->pixelAt(5, 0, &top), 0);
    EXPECT_EQ(*top, Picture[0][5]);
}

TEST_F(ArrowsPatternTest, UnusablePicturesAndPatternsGiveNoCopies) {
    Held area(newArea());
    Held pattern(newArrowPattern());
    Held flat(newArrowPattern(false));
    Held white(newGreyPicture(true));
    Held dark(newGreyPicture(false));
    Held bare(newGreyPicture(false));
    // The picture keeps its size but loses its pixel data.
    bare->freePixels();
    const struct {
        const char* name;
        VekTexture* picture;
        VekMesh* pattern;
        uint32_t positions;
        const char* problem;
    } cases[] = {
        {"white", white.get(), pattern.get(), 0, nullptr},
        {"no pixels", bare.get(), pattern.get(), 0, "has no pixel data"},
        {"no picture", nullptr, pattern.get(), 0, "is missing"},
        {"no pattern", dark.get(), nullptr, 0, nullptr},
        {"pattern without triangles", dark.get(), flat.get(), DarkPixels, nullptr},
    };
    for (const auto& c : cases) {
        Held object(ArrowsSceneDelegate::buildPatternObject(area.get(), c.picture, c.pattern));
        ASSERT_NE(object.get(), nullptr) << c.name;
        // Null for the pictures that are usable. Both sides map null to "" so a null can be
        // compared.
        const char* problem = ArrowsSceneDelegate::pictureProblem(c.picture);
        EXPECT_STREQ(problem ? problem : "", c.problem ? c.problem : "") << c.name;
        ASSERT_NE(object->patternedMesh(), nullptr) << c.name;
        EXPECT_EQ(object->patternedMesh()->positionCount(), c.positions) << c.name;
        // Nothing of the area is drawn in its place.
        EXPECT_EQ(object->patternedMesh()->triangleCount(), 0u) << c.name;
        // Asking for 5 copies leaves 0 in every case, including the one with ten positions.
        object->setCopyCount(5);
        EXPECT_EQ(object->copyCount(), 0u) << c.name;
    }
}

// ---- The part in the show ----

// A grey TGA, top row first.
std::string greyTGA(bool white) {
    // Byte 2 = 3 is uncompressed greyscale in TGA. Width and height fit in their low bytes. Bit 5
    // (0x20) of the descriptor puts the first stored row at the top.
    std::string bytes(18, '\0');
    bytes[2] = 3;
    bytes[12] = char(PictureWidth);
    bytes[14] = char(PictureHeight);
    bytes[16] = 8;
    bytes[17] = 0x20;
    for (int y = 0; y < PictureHeight; ++y)
        for (int c = 0; c < PictureWidth; ++c)
            bytes += char(white ? 255 : Picture[y][c]);
    return bytes;
}

// Which pieces of the part's data are there.
struct ArrowsFixture {
    bool scene = true;
    bool camera = true;
    bool area = true;
    bool arrow = true;
    bool spare = true;
    bool overlay = true;
    bool action = true;
    bool picture = true;
    bool keepData = true;
    // With pattern false, resource 25 is not written, which gives "pattern mesh 25".
    bool pattern = true;
    // The release value's keys.
    std::string keys = R"({"time": 1000, "float_values": 0, "interpolation": "linear"},)"
                       R"( {"time": 0, "float_values": 1})";
};

class ArrowsTest : public ScenePartTest {
protected:
    void write(const ArrowsFixture& f) {
        // Adds "keep_data" to the list entry of "r23". Without it the picture loads with no
        // pixels, and the part reports "has no pixel data".
        if (f.keepData) {
            // The list with the picture's pixels kept.
            std::string list = dir.read("data/res.vrs");
            const std::string entry = R"("file_name": "r23")";
            // The entry must already be in the list, since its text is found and widened in place.
            list.replace(list.find(entry), entry.size(),
                         entry + R"(, "options": {"keep_data": true})");
            dir.write("data/res.vrs", list);
        }
        if (f.picture)
            writeResource(Arrows::PictureId, greyTGA(false));
        if (f.pattern)
            writeResource(Arrows::PatternId,
                          R"({"vertices_xyz": [0,0,0, 0,1,0, 0,0,1], "triangles": [0,1,2]})");
        // The meshes are always written. The flags only drop a resource or the scene's reference
        // to a piece.
        writeMesh("area", R"({"vertices_xyz": [-3,0,-2, 3,0,-2, 3,0,2, -3,0,2],)"
                          R"( "triangles": [0,2,1, 0,3,2]})");
        writeMesh("dart", R"({"vertices_xyz": [0,0,0, 0,0.5,0, 0,0,0.5], "triangles": [0,1,2]})");
        writeMesh("spare", R"({"vertices_xyz": [0,0,0, 1,0,0, 0,0,1], "triangles": [0,2,1]})");
        writeMesh("veil", quadMesh(0, 0, 1, 0.5625f, 0, Veil));
        // Without the scene, resource 22 is never written, which gives "scene 22".
        if (!f.scene)
            return;
        std::vector<std::string> objects;
        if (f.area)
            objects.push_back(object("area", Arrows::PatternTag, "area"));
        if (f.arrow)
            objects.push_back(object("dart", Arrows::TemplateTag, "dart"));
        if (f.spare)
            objects.push_back(object("spare", Arrows::KeptMeshTag, "spare"));
        if (f.overlay)
            objects.push_back(object("veil", Arrows::OverlayTag, "veil"));
        // Straight down from 12 units up. Leaving it out writes no camera at all.
        const std::string cameras =
            f.camera ? R"({"name": "camera_1", "position": [0, 12, 0], "rotation": [-90, 0, 0],)"
                       R"( "fov_y": 40, "near_clip_plane": 1, "far_clip_plane": 50})"
                     : "";
        std::string actions;
        // The listener is "arrows", the scene's own name.
        if (f.action)
            actions = R"({"type": "property_float", "name": "num_released_arrows",)"
                      R"( "frame_anim": {"frame_anim_keys": [)" +
                      f.keys + R"(]}, "listeners": [{"name": "arrows"}], "start_time": 0})";
        writeResource(22, R"({"name": "arrows", "cameras": [)" + cameras + R"(], "objects": [)" +
                              join(objects) + R"(], "actions": [)" + actions +
                              R"(], "time": 20300, "loops": 1})");
    }
    // Null when the activity is missing or is not an Arrows.
    Arrows* arrows() const {
        return dynamic_cast<Arrows*>(application->activityAt(DemoActivityId::Arrows));
    }
    // The flying arrows: the scene's objects of tag 100 and up.
    std::vector<VekObject3D*> flying() const {
        std::vector<VekObject3D*> found;
        for (VekObject3D* o : arrows()->scene()->objects())
            if (o->tag() >= uint32_t(Arrows::ArrowTagBase))
                found.push_back(o);
        return found;
    }

    // A grey veil at alpha 0.3 for the overlay quad.
    static constexpr float Veil[4] = {0.2f, 0.2f, 0.2f, 0.3f};
};

TEST_F(ArrowsTest, TheValueReleasesEveryArrowAndEachLandsAfterItsFlightShowingItsCopies) {
    write({});
    startShow();
    // The part is entered 0.02 s late, which the loop below adds to t.
    runToPart(DemoActivityId::Arrows, 0.02);
    frame(0.05);
    Arrows* part = arrows();
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(linesOf(Arrows::ReportName).empty());
    ASSERT_NE(part->patternObject(), nullptr);
    // Ten dark pixels, so ten arrows to release.
    EXPECT_FLOAT_EQ(part->total(), float(DarkPixels));
    EXPECT_EQ(part->patternObject()->copyCount(), 0u);
    // The template, the spare and the overlay left the scene; the pattern stayed.
    VekScene3D* scene = part->scene();
    // These three tags must leave the scene, while the pattern object stays in it.
    for (uint32_t tag : {Arrows::TemplateTag, Arrows::KeptMeshTag, Arrows::OverlayTag})
        EXPECT_EQ(scene->findObjectByTag(tag), nullptr) << tag;
    EXPECT_EQ(scene->findObjectByTag(Arrows::PatternTag), part->patternObject());

    // Released as the value rises, never more than the value says; the first lands 1.2 s after
    // it left.
    double firstOut = -1.0, firstLanded = -1.0, t = 0.05;
    uint32_t mostFlying = 0;
    while (t < 3.0) {
        frame(0.05);
        t += 0.05;
        // The release value taken as t + 0.02 up to 1. For example, t = 0.3 gives 0.32, so at most
        // 3 + 1 = 4 released.
        const double value = std::min(1.0, t + 0.02);
        EXPECT_LE(part->released(), int32_t(std::trunc(value * DarkPixels)) + 1) << t;
        // The first arrow carries ArrowTagBase. It is out when found and landed when it is gone
        // again.
        const bool firstFlying = scene->findObjectByTag(Arrows::ArrowTagBase) != nullptr;
        if (firstFlying && firstOut < 0.0)
            firstOut = t;
        if (!firstFlying && firstOut >= 0.0 && firstLanded < 0.0)
            firstLanded = t;
        mostFlying = std::max<uint32_t>(mostFlying, uint32_t(flying().size()));
        // Every landed arrow's copy shows, and those released before it.
        EXPECT_GE(part->patternObject()->copyCount(), firstLanded >= 0.0 ? 1u : 0u) << t;
    }
    EXPECT_GT(mostFlying, 3u);
    ASSERT_GE(firstOut, 0.0);
    ASSERT_GE(firstLanded, 0.0);
    // 1.2 s of flight, give or take one 0.05 s frame.
    EXPECT_NEAR(firstLanded - firstOut, 1.2, 0.051);
    EXPECT_EQ(part->released(), DarkPixels);
    EXPECT_TRUE(flying().empty());
    EXPECT_EQ(part->patternObject()->copyCount(), uint32_t(DarkPixels));
    EXPECT_EQ(part->releaseArrow(), 1);
    EXPECT_TRUE(linesOf(Arrows::ReportName).empty());
}

TEST_F(ArrowsTest, AnArrowFliesInFromTheLeftHoppingAndRollingOntoItsPlace) {
    ArrowsFixture f;
    // Half of them out at once, then nothing more.
    f.keys = R"({"time": 0, "float_values": 0.5})";
    write(f);
    startShow();
    runToPart(DemoActivityId::Arrows, 0.02);
    frame(0.05);
    frame(0.05);
    Arrows* part = arrows();
    ASSERT_NE(part, nullptr);
    // Half of ten at once, since the value is 0.5 from the start.
    EXPECT_EQ(part->released(), DarkPixels / 2);
    // Released at the end of the first frame: 0.05 s flown so far, then half of the flight.
    frame(0.55);
    auto* arrow =
        dynamic_cast<ArrowObject3D*>(part->scene()->findObjectByTag(Arrows::ArrowTagBase));
    ASSERT_NE(arrow, nullptr);
    // The first position's place and its turn in degrees.
    const VekMesh* positions = part->patternObject()->patternedMesh()->positions();
    const VekPoint3F place = positions->vertices()[0];
    const float angle = positions->vertexNormals()[0].z();
    EXPECT_NEAR(arrow->hopHeight(),
                std::fabs((angle - 98.9601669028) / 1.09955741003 + 1.09955741003) * 0.2, 1e-4);
    // Half way: half the distance to go, at the top of the hop, rolled half way.
    EXPECT_NEAR(arrow->positionX(), place.x() - 17.5f, 0.1f);
    EXPECT_NEAR(arrow->positionY(), arrow->hopHeight(), 0.05f);
    // Half of a 180-degree roll.
    EXPECT_NEAR(arrow->rotationZ(), 90.0f, 1.0f);
    // The arrow travels at its place's z the whole way.
    EXPECT_FLOAT_EQ(arrow->positionZ(), place.z());
    // 0.05 + 0.55 + 0.65 = 1.25 s since release, past the 1.2 s flight.
    frame(0.65);
    EXPECT_EQ(part->scene()->findObjectByTag(Arrows::ArrowTagBase), nullptr);
    EXPECT_EQ(part->patternObject()->copyCount(), uint32_t(DarkPixels / 2));
    EXPECT_EQ(part->released(), DarkPixels / 2);
}

TEST_F(ArrowsTest, AHugeValueReleasesOnlyThePositionsLeft) {
    ArrowsFixture f;
    f.keys = R"({"time": 0, "float_values": 1e9})";
    write(f);
    startShow();
    runToPart(DemoActivityId::Arrows, 0.02);
    play(0.2);
    Arrows* part = arrows();
    ASSERT_NE(part, nullptr);
    // The value asks for far more than ten, but releases stop at the ten positions. All ten are in
    // the air at 0.2 s.
    EXPECT_EQ(part->released(), DarkPixels);
    EXPECT_EQ(flying().size(), size_t(DarkPixels));
    const float huge = 1e9f;
    // Sets the release value directly. Neither a huge nor a negative value leaves any arrow
    // pending.
    part->setAnimatedProperty(nullptr, 44, Arrows::ReleaseIndex, &huge);
    EXPECT_EQ(part->pending(), 0);
    const float low = -3.0f;
    part->setAnimatedProperty(nullptr, 44, Arrows::ReleaseIndex, &low);
    EXPECT_EQ(part->pending(), 0);
}

// Each case leaves one piece out.
struct ArrowsMissingCase {
    const char* name;
    ArrowsFixture fixture;
    const char* missing;
};

// The full fixture with just the one flag cleared through its member pointer.
ArrowsFixture without(bool ArrowsFixture::*piece) {
    ArrowsFixture f;
    f.*piece = false;
    return f;
}

// Each name becomes the suffix of its test's name, and "missing" must appear in the single report
// line.
const ArrowsMissingCase ArrowsMissingCases[] = {
    {"scene", without(&ArrowsFixture::scene), "scene 22"},
    {"camera", without(&ArrowsFixture::camera), "camera \"camera_1\""},
    {"area", without(&ArrowsFixture::area), "tag 10"},
    {"arrow", without(&ArrowsFixture::arrow), "tag 11"},
    {"spare", without(&ArrowsFixture::spare), "tag 12"},
    {"overlay", without(&ArrowsFixture::overlay), "tag 20"},
    {"action", without(&ArrowsFixture::action), "action \"num_released_arrows\""},
    {"picture", without(&ArrowsFixture::picture), "picture 23"},
    {"kept_pixels", without(&ArrowsFixture::keepData), "picture 23 (has no pixel data)"},
    {"pattern", without(&ArrowsFixture::pattern), "pattern mesh 25"},
};

class ArrowsMissingTest : public ArrowsTest,
                          public ::testing::WithParamInterface<ArrowsMissingCase> {};

TEST_P(ArrowsMissingTest, RunsCleanAndNamesWhatIsMissingOnce) {
    write(GetParam().fixture);
    startShow();
    runToPart(DemoActivityId::Arrows, 0.02);
    // 1.5 s gives time for a repeated report to show up.
    play(1.5);
    ASSERT_NE(arrows(), nullptr);
    const std::vector<std::string> lines = linesOf(Arrows::ReportName);
    // Exactly one line, so a missing piece is named once and not on every frame.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(GetParam().missing), std::string::npos) << lines[0];
}

// Names each instance after its case, for example
// "Arrows/ArrowsMissingTest.RunsCleanAndNamesWhatIsMissingOnce/camera".
INSTANTIATE_TEST_SUITE_P(Arrows, ArrowsMissingTest, ::testing::ValuesIn(ArrowsMissingCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
