#pragma once

#include "core/math/VekPoint3F.h"
#include "scene/mesh/VekMesh.h"

#include <array>
#include <cstdint>
#include <memory>

class VekFrustum;
class VekGLMatrix4x4;
class VekTexture;

// A camera-facing square around every vertex of a source mesh: each update takes the view's right
// and up axes from the model-view matrix and places four corners around each source vertex, so
// the squares lie in the view plane wherever the source vertices move. build gives every square a
// random brightness k and colour (r, g, b) from a randomizer of a fixed seed (the same on every
// run; the seeding resets the process-wide generator): stored as (r, g, b, k) in the source's
// colour layer 0 and as (k r, k g, k b) on the square's four corners. Twinkle slots, when asked
// for, dim random squares for 0.02 to 0.2 s each.
//
// Square i uses vertices 4i to 4i + 3 (corner 0 lower left, 1 lower right, 2 upper right, 3
// upper left) and triangles 2i, 2i + 1; texture coordinate (0, 0) sits at the upper left. The
// texture itself is the user's to set. Sizes are full edges in world units; a size of 0
// collapses every square to its centre.
//
// An update given a view volume leaves out the squares wholly outside it, and all of them at
// size 0: their corners are not placed and the triangles hold only the squares shown, square
// after square, rewritten when that set changes.
//
// A picture with clear margins can name the part of it that holds paint: every square is then
// trimmed to that part of itself, with the texture coordinates it had there. Each pixel inside
// keeps its texel, those outside showed nothing: the same picture with fewer pixels to blend.
class BillboardMesh : public VekMesh {
public:
    // A rectangle of texture coordinates, u0 <= u1 and v0 <= v1 within 0 to 1.
    struct PictureArea {
        float u0 = 0.0f;
        float v0 = 0.0f;
        float u1 = 1.0f;
        float v1 = 1.0f;
    };

    // source is retained (null leaves nothing to build); twinkleCount free slots.
    BillboardMesh(VekMesh* source, uint16_t twinkleCount, float size);
    ~BillboardMesh() override;

    // Geometry, texture coordinates and colours for the source's current vertex count; the
    // ranges are [min, max) (a range of one value gives that value).
    void build(float kMin, float kMax, float rMin, float rMax, float gMin, float gMax, float bMin,
               float bMax);
    // Places the squares for this view (a null view keeps the last corners) and runs the
    // twinkles, dt in seconds. Twinkles draw from the shared randomizer; without one they pause.
    // With a volume (borrowed for the call, in this mesh's space) only the squares that may reach
    // into it are placed and drawn; null draws all.
    void update(const VekGLMatrix4x4* view, float dt, const VekFrustum* volume = nullptr);
    // Seen at the next update.
    void setSize(float size) { halfSize_ = size * 0.5f; }
    // Trims the squares to that part of their picture: texture coordinates at once, corners at
    // the next update. An area out of order or outside 0 to 1 is ignored: false.
    bool setPictureArea(const PictureArea& area);
    const PictureArea& pictureArea() const { return area_; }
    // The texture coordinates outside which a texture samples only clear texels, as the mesh
    // draws it: linear filtering of the full-size image, repeating or clamped at the edges. Read
    // from its pixels, or from GL when they were let go after the upload (the 2D binding is put
    // back). The whole picture for a texture without pixels or alpha, one that builds mipmaps
    // (smaller levels reach farther) or one with no paint; null gives the whole picture too.
    static PictureArea paintedAreaOf(const VekTexture* texture);
    float size() const { return halfSize_ * 2.0f; }
    // Borrowed (this mesh holds it).
    VekMesh* sourceMesh() const { return source_; }
    // The squares built.
    uint32_t squareCount() const { return squareCount_; }
    // Whether square i was drawn by the last update; false out of range.
    bool isSquareShown(uint32_t i) const;
    // The triangles of the squares shown: a prefix of triangles().
    uint32_t triangleCount() const override { return shownTriangles_; }

private:
    struct Twinkle {
        int32_t vertex = -1;
        float timeLeft = 0.0f;
    };

    // The texture coordinates of every corner from the picture area.
    void writeTexCoords();
    // The four corners of square i in its base colour scaled by factor.
    void paintSquare(uint32_t i, float factor);
    // Restores the squares whose time ran out and dims new ones.
    void runTwinkles(float dt);
    // The triangles of the squares shown, square after square.
    void writeTriangles();

    VekMesh* source_ = nullptr;
    uint16_t twinkleCount_ = 0;
    std::array<VekPoint3F, 4> corners_{};
    float halfSize_ = 0.0f;
    PictureArea area_;
    std::unique_ptr<Twinkle[]> twinkles_;
    uint32_t squareCount_ = 0;
    // Per square 1 while it is drawn.
    std::unique_ptr<uint8_t[]> shown_;
    uint32_t shownTriangles_ = 0;
};
