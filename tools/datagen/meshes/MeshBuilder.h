#pragma once

#include <cstdint>
#include <string>
#include <vector>

class VekMesh;

// A point or direction of the generator's geometry.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float f) const { return {x * f, y * f, z * f}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    float dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    Vec3 cross(const Vec3& o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    float length() const;
    // (0, 0, 0) stays as it is.
    Vec3 normalised() const;
};

// A straight colour, channels from 0 to 1.
struct MeshColour {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    MeshColour scaled(float f) const { return {r * f, g * f, b * f, a}; }
    MeshColour mixed(const MeshColour& o, float t) const;
};

// The light baked into facet colours: the parts draw without GL lighting, so shading lives in
// the vertex colours. brightness = ambient + diffuse x max(0, normal . towards light).
struct MeshLight {
    Vec3 towards = Vec3{-0.35f, 0.75f, 0.56f}.normalised();
    float ambient = 0.42f;
    float diffuse = 0.62f;

    float brightness(const Vec3& normal) const;
};

// Collects the vertices, triangles, colours and texture coordinates of one low-poly mesh and
// makes a VekMesh of them. Triangles are counter-clockwise seen from their front. Colours and
// coordinates are kept per vertex; a mesh gets a colour layer only when a vertex was given a
// colour (then every vertex has one: white where none was given), four components when any
// alpha is below 1; and a texture layer only when coordinates were given.
class MeshBuilder {
public:
    explicit MeshBuilder(MeshLight light = MeshLight()) : light_(light) {}

    uint32_t vertexCount() const { return uint32_t(points_.size()); }
    uint32_t triangleCount() const { return uint32_t(triangles_.size() / 3); }
    const MeshLight& light() const { return light_; }

    // The index of the new vertex.
    uint32_t vertex(const Vec3& p);
    uint32_t vertex(const Vec3& p, const MeshColour& colour);
    uint32_t vertex(const Vec3& p, const MeshColour& colour, float u, float v);
    uint32_t vertexUV(const Vec3& p, float u, float v);
    void triangle(uint32_t a, uint32_t b, uint32_t c);
    // Two triangles a-b-c and a-c-d.
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);

    // A facet with vertices of its own, coloured by the light on its face: the flat, faceted
    // look of the show's models.
    void facet(const Vec3& a, const Vec3& b, const Vec3& c, const MeshColour& colour);
    void facetQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                   const MeshColour& colour);
    // The same facet once for each side, for thin sheets seen from both sides.
    void facetBothSides(const Vec3& a, const Vec3& b, const Vec3& c, const MeshColour& colour);

    // The mesh will carry no colour layer (its material shows), whatever was given so far.
    void dropColours() { hasColours_ = false; }
    // Appends another builder's geometry, moved by offset.
    void append(const MeshBuilder& other, const Vec3& offset = Vec3());

    // A new mesh of the collected geometry with that name (caller owns one reference); null
    // when there is no triangle or memory ran out. The texture (when coordinates were given) is
    // named textureName, as the reader finds it under "data/textures/" (no extension).
    VekMesh* build(const std::string& name, const std::string& textureName = std::string()) const;

private:
    MeshLight light_;
    std::vector<Vec3> points_;
    std::vector<MeshColour> colours_;
    std::vector<float> uvs_;
    std::vector<uint32_t> triangles_;
    bool hasColours_ = false;
    bool hasUVs_ = false;
};

// Shapes added to a builder, each faceted and closed unless said otherwise.
namespace MeshShapes {

// A solid of revolution about the y axis through base: rings of (radius, y) from bottom to
// top, segments around; a ring of radius 0 closes the end to a point. The first segment
// starts at +x, turned by phase (radians).
void lathe(MeshBuilder& mesh, const Vec3& base, const std::vector<std::pair<float, float>>& rings,
           int segments, const MeshColour& colour, float phase = 0.0f);
// An open band of a lathe (no end caps) about the y axis, from base up by height.
void band(MeshBuilder& mesh, const Vec3& base, float radius, float height, int segments,
          const MeshColour& colour);
// A wall in the x-y plane at depth z, facing +z, from left to right and from the first stop's
// height to the last's, in rows of one colour each (taken between the stops, each a height and
// its colour): a gradient that stays smooth under flat shading when the rows are many.
void gradientWall(MeshBuilder& mesh, float left, float right, float z,
                  const std::vector<std::pair<float, MeshColour>>& stops, int rows);
// The same with the solid's axis running from a towards b (the profile's y measured along it).
void latheAlong(MeshBuilder& mesh, const Vec3& a, const Vec3& b,
                const std::vector<std::pair<float, float>>& rings, int segments,
                const MeshColour& colour);
// A box of the half extents about centre, turned by yaw (radians about y).
void box(MeshBuilder& mesh, const Vec3& centre, const Vec3& half, const MeshColour& colour,
         float yaw = 0.0f);
// A rod of a few sides from a to b.
void rod(MeshBuilder& mesh, const Vec3& a, const Vec3& b, float radius, int sides,
         const MeshColour& colour);
// A flat convex polygon (counter-clockwise seen from its front) as a fan from its first point,
// with one colour and no shading.
void flatPolygon(MeshBuilder& mesh, const std::vector<Vec3>& points, const MeshColour& colour);

} // namespace MeshShapes
