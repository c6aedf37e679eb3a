/*
 * Turns the arrows scene's picture area into a pattern object while the scene loads. objectToAdd
 * hands tag 10 to createPatternObject, which fetches the picture and pattern resources, records
 * what was missing in a static string the part reports later, and calls buildPatternObject. That
 * function flips the picture, scans its dark pixels into places and turns, and builds a position
 * mesh of the places for the object's patterned mesh. It then turns each copy about its place,
 * stores the turn in degrees in the position normals and shuffles the copies.
 */
#include "demo/parts/arrows/ArrowsSceneDelegate.h"

#include "demo/parts/arrows/Arrows.h"
#include "demo/parts/arrows/PatternObject3D.h"
#include "demo/parts/arrows/PatternedMesh.h"
#include "demo/show/SceneOverlay.h"
#include "render/VekTexture.h"
#include "scene/mesh/VekMesh.h"
#include "scene/resources/VekResourceManager.h"

#include <cmath>
#include <new>
#include <vector>

namespace {

// 0.35 pi: the turn of the darkest pixel, in radians.
constexpr double MaxTurn = 1.09955741003;
constexpr double DegreesPerRadian = 57.2957795131;

// The turn of a pixel of first byte v.
float turnOf(uint8_t v) {
    // A v of 0 gives MaxTurn, about 1.0996 radians; a v of 232, the lightest pixel still counted,
    // gives about 0.0047.
    return float(double(v) * -MaxTurn / 233.0 + MaxTurn);
}

// The dark pixels' places and turns, scanned row by row from the top.
struct PixelPlaces {
    std::vector<VekPoint3F> points;
    std::vector<float> turns;
};

PixelPlaces scanPicture(VekTexture* picture, const VekPoint3F& low, const VekPoint3F& high) {
    PixelPlaces places;
    const uint32_t width = picture->getWidth(), height = picture->getHeight();
    // Each column or row is one step of the bounds' width or depth divided by the pixel count.
    const float dx = std::fabs(high.x() - low.x()) / float(width);
    const float dz = std::fabs(high.z() - low.z()) / float(height);
    float z = low.z();
    for (uint32_t y = 0; y < height; ++y, z += dz) {
        float x = low.x();
        for (uint32_t c = 0; c < width; ++c) {
            // x steps before the pixel is read, so column c sits at low.x + (c + 1) dx. Over x
            // from -50 to 50 with width 100, column 0 lands at -49 and column 99 at 50. z steps
            // after each row, so row 0 sits at low.z.
            x += dx;
            uint8_t* pixel = nullptr;
            // Only the first byte of a pixel is read; unreadable pixels and those above DarkLimit
            // are skipped.
            if (picture->pixelAt(c, y, &pixel) < 1 || !pixel ||
                *pixel > ArrowsSceneDelegate::DarkLimit)
                continue;
            // points and turns grow together, so index i of each refers to the same pixel, and in
            // newPositionMesh to vertex i.
            places.points.emplace_back(x, 0.0f, z);
            places.turns.push_back(turnOf(*pixel));
        }
    }
    return places;
}

// A mesh of the points with zeroed normals; caller owns one reference, null when memory ran
// out.
VekMesh* newPositionMesh(const std::vector<VekPoint3F>& points) {
    auto* mesh = new (std::nothrow) VekMesh;
    if (!mesh)
        return nullptr;
    const uint32_t n = uint32_t(points.size());
    // Normals are allocated for every vertex so buildPatternObject can store each turn there; if
    // either allocation fails, the mesh is dropped.
    if (mesh->allocateVertices(n) != 0 || mesh->allocateVertexNormals(n) != 0) {
        vekRelease(mesh);
        return nullptr;
    }
    for (uint32_t i = 0; i < n; ++i)
        mesh->vertices()[i] = points[i];
    return mesh;
}

} // namespace

// The checks run in this order, so a missing picture reports only that.
const char* ArrowsSceneDelegate::pictureProblem(const VekTexture* picture) {
    if (!picture)
        return "is missing";
    if (picture->getWidth() == 0 || picture->getHeight() == 0)
        return "has no size";
    if (!picture->hasPixels())
        return "has no pixel data";
    return nullptr;
}

VekObject3D* ArrowsSceneDelegate::objectToAdd(VekObject3D* object) {
    if (!object)
        return nullptr;
    // Only tag 10 gets a new object; the overlay is prepared in place and, like everything else,
    // gets null.
    if (object->tag() == Arrows::PatternTag)
        return createPatternObject(object, Arrows::PictureId, Arrows::PatternId);
    if (object->tag() == Arrows::OverlayTag)
        SceneOverlay::prepare(object);
    return nullptr;
}

std::string& ArrowsSceneDelegate::patternProblem() {
    // One string shared by every caller for the program's life; the part reads and clears it in
    // setUpScene.
    static std::string problem;
    return problem;
}

PatternObject3D* ArrowsSceneDelegate::createPatternObject(VekObject3D* source, uint32_t pictureId,
                                                          uint32_t patternId) {
    VekResourceManager* manager = VekResourceManager::shared();
    VekObject* pictureResource = manager ? manager->preparedResource(pictureId) : nullptr;
    VekObject* patternResource = manager ? manager->preparedResource(patternId) : nullptr;
    auto* picture = dynamic_cast<VekTexture*>(pictureResource);
    auto* pattern = dynamic_cast<VekMesh*>(patternResource);
    std::string& problem = patternProblem();
    // Cleared first so it describes only this call: with neither picture nor pattern it reads
    // "picture <id> (is missing), pattern mesh <id>".
    problem.clear();
    if (const char* why = pictureProblem(picture))
        problem = "picture " + std::to_string(pictureId) + " (" + why + ")";
    if (!pattern)
        problem += (problem.empty() ? "" : ", ") + std::string("pattern mesh ") +
                   std::to_string(patternId);
    PatternObject3D* object = buildPatternObject(source, picture, pattern);
    const PatternedMesh* patterned = object ? object->patternedMesh() : nullptr;
    // A pattern object is still returned when the copies would not fit; its mesh is simply empty,
    // and the part is told why.
    if (patterned && (patterned->buildStatus() == PatternedMeshBuild::TooLarge ||
                      patterned->buildStatus() == PatternedMeshBuild::OutOfMemory))
        problem += (problem.empty() ? "" : ", ") + std::string("room for the pattern's copies");
    // The resources' references are dropped here; the patterned mesh retains the pattern it uses.
    vekRelease(pictureResource);
    vekRelease(patternResource);
    return object;
}

PatternObject3D* ArrowsSceneDelegate::buildPatternObject(VekObject3D* source, VekTexture* picture,
                                                         VekMesh* pattern) {
    auto* object = new (std::nothrow) PatternObject3D;
    if (!object)
        return nullptr;
    VekMesh* area = nullptr;
    if (source) {
        // The source's content is cloned into the new object; the source's mesh gives the x-z
        // bounds the picture is spread over.
        source->clone(0, 1, 0, object);
        area = source->mesh();
    }
    object->setColorRGBA(0.0f, 0.0f, 0.0f, 1.0f);
    object->setFaceVisibilityTree(true, true, false);
    PixelPlaces places;
    // Any unusable input leaves places empty and positions null, so setMeshes gets no position
    // mesh and the patterned mesh stays empty.
    const bool usable = !pictureProblem(picture) && pattern && area && area->vertexCount() > 0;
    if (usable) {
        // Rows are stored bottom first: flipped, row 0 is the picture's top.
        picture->flipVertical();
        VekPoint3F low, high;
        area->vertexBounds(&low, &high);
        places = scanPicture(picture, low, high);
    }
    VekMesh* positions = usable ? newPositionMesh(places.points) : nullptr;
    object->setMeshes(positions, pattern);
    vekRelease(positions);

    PatternedMesh* patterned = object->patternedMesh();
    if (!patterned)
        return object;
    // The copies are placed now so their vertices exist to be turned below.
    patterned->applyChangesNow();
    // Each copy turned about z round its place; the turn in degrees travels in the normals.
    VekMesh* mesh = patterned->positions();
    VekPoint3F* normals = mesh ? mesh->vertexNormals() : nullptr;
    const uint32_t vertexCount = patterned->pattern() ? patterned->pattern()->vertexCount() : 0;
    // Runs over places.turns, which matches the position vertices one to one; without normals it
    // stops at once.
    for (uint32_t i = 0; normals && i < places.turns.size(); ++i) {
        const float turn = places.turns[i];
        // Example: the largest turn, about 1.0996 radians, is stored as about 63 degrees.
        normals[i].set(0.0f, 0.0f, float(double(turn) * DegreesPerRadian));
        VekPoint3F* copy = patterned->copyVertices(i);
        if (!copy)
            continue;
        const VekPoint3F& place = places.points[i];
        for (uint32_t j = 0; j < vertexCount; ++j) {
            // Each copy is moved to the origin, turned and moved back, so it turns about its own
            // place rather than the scene's origin.
            copy[j] -= place;
            copy[j].rotateZ(turn);
            copy[j] += place;
        }
    }
    // Shuffled after turning, so each copy carries its turned vertices, place and normal together.
    patterned->shuffle();
    return object;
}
