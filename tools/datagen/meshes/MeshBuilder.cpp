/*
 * Turns lists of points, colours and triangles into VekMesh objects, and adds faceted solids to
 * them. Vec3, MeshColour and MeshLight are the small maths the shapes need. MeshBuilder keeps
 * three per-vertex arrays (points, colours, and two UV floats per point) that stay the same
 * length, so the index returned by vertex() selects a point in all three, plus a flat list of
 * index triples. facet() gives every triangle three vertices of its own, coloured by the builder's
 * light on that face, which is what makes the shading flat. The MeshShapes functions only call
 * vertex, triangle and facet, so a caller adds shapes first and calls build() once at the end.
 */
#include "meshes/MeshBuilder.h"

#include "core/math/VekPoint3F.h"
#include "core/math/VekPoint3I.h"
#include "core/object/VekObject.h"
#include "render/VekTexture.h"
#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekMeshTextureLayer.h"
#include "scene/mesh/VekMeshVertexColorsLayer.h"

#include <algorithm>
#include <cmath>
#include <new>

// Square root of the dot product with itself: (3, 4, 0) gives 5.
float Vec3::length() const {
    return std::sqrt(dot(*this));
}

// The zero test avoids dividing by zero. Any other vector comes out with length 1: (0, 3, 4)
// becomes (0, 0.6, 0.8).
Vec3 Vec3::normalised() const {
    const float l = length();
    return l > 0.0f ? *this * (1.0f / l) : *this;
}

// A straight linear blend of all four channels, alpha included. t = 0 gives this colour and t = 1
// gives o. t is not clamped, so values outside 0..1 extrapolate. Red 0.2 mixed towards 1.0 at t =
// 0.25 gives 0.4.
MeshColour MeshColour::mixed(const MeshColour& o, float t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

// The normal is normalised here, so callers may pass a raw cross product, as facet does; towards
// is used as it stands. Faces turned away from the light get the ambient term only. With the
// defaults, a face turned straight at the light gets 0.42 + 0.62 = 1.04.
float MeshLight::brightness(const Vec3& normal) const {
    return ambient + diffuse * std::max(0.0f, normal.normalised().dot(towards));
}

// Every vertex starts out white with UV (0, 0), so the colour and UV arrays grow in step with
// points_. The returned index is the vertex's position in all three arrays.
uint32_t MeshBuilder::vertex(const Vec3& p) {
    points_.push_back(p);
    colours_.push_back(MeshColour());
    uvs_.push_back(0.0f);
    uvs_.push_back(0.0f);
    return uint32_t(points_.size() - 1);
}

// Setting hasColours_ makes build write a colour layer for the whole mesh. Vertices added without
// a colour then show the default white.
uint32_t MeshBuilder::vertex(const Vec3& p, const MeshColour& colour) {
    const uint32_t index = vertex(p);
    colours_[index] = colour;
    hasColours_ = true;
    return index;
}

// Sets both flags, so this vertex counts towards both the colour layer and the texture layer.
uint32_t MeshBuilder::vertex(const Vec3& p, const MeshColour& colour, float u, float v) {
    const uint32_t index = vertex(p, colour);
    uvs_[index * 2] = u;
    uvs_[index * 2 + 1] = v;
    hasUVs_ = true;
    return index;
}

// Only hasUVs_ is set: the vertex keeps its white default and does not by itself bring in a colour
// layer.
uint32_t MeshBuilder::vertexUV(const Vec3& p, float u, float v) {
    const uint32_t index = vertex(p);
    uvs_[index * 2] = u;
    uvs_[index * 2 + 1] = v;
    hasUVs_ = true;
    return index;
}

// The indices are stored as given and are not checked against vertexCount(). Their order decides
// which side is the front.
void MeshBuilder::triangle(uint32_t a, uint32_t b, uint32_t c) {
    triangles_.insert(triangles_.end(), {a, b, c});
}

// Splits along the a–c diagonal. When a, b, c, d run counter-clockwise, both halves face the same
// way.
void MeshBuilder::quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
}

// The cross product follows the a→b→c winding, so the normal points out of the front. Its length
// is twice the triangle's area, which makes it a test for degenerate facets.
void MeshBuilder::facet(const Vec3& a, const Vec3& b, const Vec3& c, const MeshColour& colour) {
    const Vec3 normal = (b - a).cross(c - a);
    // Slivers of no area would only flicker.
    if (normal.length() <= 1e-9f)
        return;
    // Brightness is capped at 1 so a face lit head-on keeps its given colour instead of going past
    // it. A face at right angles to the default light gets 0.42 of the colour; alpha is left
    // unscaled. The three new vertices share no index with any neighbour.
    const MeshColour shaded = colour.scaled(std::min(1.0f, light_.brightness(normal)));
    triangle(vertex(a, shaded), vertex(b, shaded), vertex(c, shaded));
}

void MeshBuilder::facetQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                            const MeshColour& colour) {
    // Each half is shaded on its own normal, so a quad that is not flat shows a crease along a–c.
    facet(a, b, c, colour);
    facet(a, c, d, colour);
}

// The second call reverses the winding. The back copy therefore has the opposite normal and
// usually a different brightness.
void MeshBuilder::facetBothSides(const Vec3& a, const Vec3& b, const Vec3& c,
                                 const MeshColour& colour) {
    facet(a, b, c, colour);
    facet(a, c, b, colour);
}

// Each index of other is shifted by the number of vertices already here. With 10 vertices present,
// other's triangle (0, 1, 2) becomes (10, 11, 12).
void MeshBuilder::append(const MeshBuilder& other, const Vec3& offset) {
    const uint32_t base = vertexCount();
    for (size_t i = 0; i < other.points_.size(); ++i) {
        points_.push_back(other.points_[i] + offset);
        colours_.push_back(other.colours_[i]);
        uvs_.push_back(other.uvs_[i * 2]);
        uvs_.push_back(other.uvs_[i * 2 + 1]);
    }
    for (uint32_t index : other.triangles_)
        triangles_.push_back(base + index);
    // A layer that either builder carried is kept. Vertices that came from a builder without
    // colours bring their white defaults.
    hasColours_ = hasColours_ || other.hasColours_;
    hasUVs_ = hasUVs_ || other.hasUVs_;
}

// With no triangle there is nothing to draw, so no VekMesh is made at all. The mesh is dropped if
// either allocation fails.
VekMesh* MeshBuilder::build(const std::string& name, const std::string& textureName) const {
    if (triangles_.empty())
        return nullptr;
    auto* mesh = new (std::nothrow) VekMesh;
    if (!mesh)
        return nullptr;
    mesh->setName(name.c_str());
    const uint32_t n = vertexCount();
    if (mesh->allocateVertices(n) != 0 || mesh->allocateTriangles(triangleCount()) != 0) {
        vekRelease(mesh);
        return nullptr;
    }
    for (uint32_t i = 0; i < n; ++i)
        mesh->vertices()[i].set(points_[i].x, points_[i].y, points_[i].z);
    for (uint32_t i = 0; i < triangleCount(); ++i)
        mesh->triangles()[i].set(int32_t(triangles_[i * 3]), int32_t(triangles_[i * 3 + 1]),
                                 int32_t(triangles_[i * 3 + 2]));

    // If the colour layer cannot be made or filled, the mesh is still returned, just without
    // colours.
    if (hasColours_ && mesh->createVertexColorsLayers(1) >= 0) {
        // Alpha is written only when some vertex needs it. Four components when any alpha is below
        // 1, otherwise three.
        const bool translucent = std::any_of(colours_.begin(), colours_.end(),
                                             [](const MeshColour& c) { return c.a < 1.0f; });
        const uint8_t components = translucent ? 4 : 3;
        VekMeshVertexColorsLayer* layer = mesh->vertexColorsLayerAt(0);
        if (layer && layer->allocateValues(n, components) == 0) {
            float* out = layer->values();
            for (uint32_t i = 0; i < n; ++i) {
                const MeshColour& c = colours_[i];
                const float channels[4] = {c.r, c.g, c.b, c.a};
                // Channels are clamped into 0..1, because mixed() can extrapolate past either end.
                for (uint8_t k = 0; k < components; ++k)
                    *out++ = std::clamp(channels[k], 0.0f, 1.0f);
            }
        }
    }
    // Texture index 0 is set whenever the layer exists, even if allocating its coordinates failed.
    if (hasUVs_ && mesh->createTextureLayers(1) >= 0) {
        VekMeshTextureLayer* layer = mesh->textureLayerAt(0);
        if (layer && layer->allocateTexCoords(n) == 0)
            for (uint32_t i = 0; i < n; ++i)
                layer->setTexCoord(i, uvs_[i * 2], uvs_[i * 2 + 1]);
        if (layer)
            layer->setTexIndex(0);
        // A texture entry is made only when a name was given and a slot could be allocated. The
        // reference new returned is released after setTextureAt.
        if (!textureName.empty() && mesh->allocateTextures(1) == 0) {
            // Only the name is written: the generator never reads or uploads pictures.
            auto* texture = new (std::nothrow) VekTexture;
            if (texture) {
                texture->setName(textureName.c_str());
                mesh->setTextureAt(0, texture);
                vekRelease(texture);
            }
        }
    }
    return mesh;
}

namespace MeshShapes {

namespace {

// A point of ring (radius, height) at angle, in the frame (origin, side, up, front).
Vec3 ringPoint(const Vec3& origin, const Vec3& side, const Vec3& up, const Vec3& front,
               float radius, float height, float angle) {
    // Angle 0 lies on +side, and positive angles turn towards -front. With radius 1 and a quarter
    // turn, the point is origin + up·height − front.
    return origin + up * height + side * (radius * std::cos(angle)) +
           front * (-radius * std::sin(angle));
}

// Each pair of consecutive rings becomes one band of segments faces. The bands are wound so the
// fronts face outwards from the axis, in the frame's own terms.
void latheFrame(MeshBuilder& mesh, const Vec3& origin, const Vec3& side, const Vec3& up,
                const Vec3& front, const std::vector<std::pair<float, float>>& rings, int segments,
                const MeshColour& colour, float phase, bool capped = true) {
    // Fewer than three segments or two rings give no volume, so nothing is added.
    if (segments < 3 || rings.size() < 2)
        return;
    const float step = 2.0f * float(M_PI) / float(segments);
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        const auto [r0, h0] = rings[r];
        const auto [r1, h1] = rings[r + 1];
        for (int s = 0; s < segments; ++s) {
            const float a0 = phase + step * float(s);
            const float a1 = a0 + step;
            const Vec3 p00 = ringPoint(origin, side, up, front, r0, h0, a0);
            const Vec3 p01 = ringPoint(origin, side, up, front, r0, h0, a1);
            const Vec3 p10 = ringPoint(origin, side, up, front, r1, h1, a0);
            const Vec3 p11 = ringPoint(origin, side, up, front, r1, h1, a1);
            // A zero-radius ring collapses to a point, because p00 and p01 (or p10 and p11)
            // coincide. That band is then drawn as one triangle instead of a quad with an edge of
            // no length.
            if (r0 <= 0.0f)
                mesh.facet(p00, p11, p10, colour);
            else if (r1 <= 0.0f)
                mesh.facet(p00, p01, p10, colour);
            else
                mesh.facetQuad(p00, p01, p11, p10, colour);
        }
    }
    // Open ends get a cap facing outwards.
    const auto capEnd = [&](float radius, float height, bool top) {
        // A pointed end is already closed by its band's triangles.
        if (radius <= 0.0f)
            return;
        const Vec3 centre = origin + up * height;
        for (int s = 0; s < segments; ++s) {
            const Vec3 p0 = ringPoint(origin, side, up, front, radius, height, phase + step * s);
            const Vec3 p1 =
                ringPoint(origin, side, up, front, radius, height, phase + step * (s + 1));
            // The two caps wind in opposite orders, so each faces out of its own end.
            if (top)
                mesh.facet(centre, p0, p1, colour);
            else
                mesh.facet(centre, p1, p0, colour);
        }
    };
    // band() passes false and stays an open sleeve.
    if (!capped)
        return;
    // The first ring is the bottom end and the last ring the top.
    capEnd(rings.front().first, rings.front().second, false);
    capEnd(rings.back().first, rings.back().second, true);
}

} // namespace

// Uses the world axes as the frame: side +x, up +y, front +z.
void lathe(MeshBuilder& mesh, const Vec3& base, const std::vector<std::pair<float, float>>& rings,
           int segments, const MeshColour& colour, float phase) {
    latheFrame(mesh, base, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, rings, segments, colour, phase);
}

// A profile of two rings of the same radius, height apart, with no caps and phase 0.
void band(MeshBuilder& mesh, const Vec3& base, float radius, float height, int segments,
          const MeshColour& colour) {
    latheFrame(mesh, base, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {{radius, 0.0f}, {radius, height}},
               segments, colour, 0.0f, false);
}

// Needs at least two stops and one row. The rows divide the span from the first stop's height to
// the last's evenly.
void gradientWall(MeshBuilder& mesh, float left, float right, float z,
                  const std::vector<std::pair<float, MeshColour>>& stops, int rows) {
    if (stops.size() < 2 || rows < 1)
        return;
    // Assumes the stops rise in height; bottom and top are taken from the ends of the list.
    const float bottom = stops.front().first, top = stops.back().first;
    // The colour at a height, between the stops around it.
    const auto colourAt = [&](float y) {
        // Finds the first stop at or above y and blends from the stop before it. A pair of stops
        // at the same height gives t = 0, the lower colour.
        for (size_t i = 0; i + 1 < stops.size(); ++i)
            if (y <= stops[i + 1].first) {
                const float span = stops[i + 1].first - stops[i].first;
                const float t = span > 0.0f ? (y - stops[i].first) / span : 0.0f;
                return stops[i].second.mixed(stops[i + 1].second, std::clamp(t, 0.0f, 1.0f));
            }
        return stops.back().second;
    };
    // Worked example: stops 0 (black) and 2 (white) with 4 rows. Row 1 spans 0.5 to 1.0, its
    // middle is 0.75, so t = 0.375 and its grey is 0.375.
    for (int r = 0; r < rows; ++r) {
        const float y0 = bottom + (top - bottom) * float(r) / float(rows);
        const float y1 = bottom + (top - bottom) * float(r + 1) / float(rows);
        // Flat shading gives each row one colour: that of its middle.
        const MeshColour c = colourAt((y0 + y1) * 0.5f);
        // Plain vertex colours with no light, and four fresh vertices per row. With left < right
        // this runs counter-clockwise seen from +z.
        mesh.quad(mesh.vertex({left, y0, z}, c), mesh.vertex({right, y0, z}, c),
                  mesh.vertex({right, y1, z}, c), mesh.vertex({left, y1, z}, c));
    }
}

// A zero-length axis returns early, since normalised() leaves the zero vector as it is.
void latheAlong(MeshBuilder& mesh, const Vec3& a, const Vec3& b,
                const std::vector<std::pair<float, float>>& rings, int segments,
                const MeshColour& colour) {
    const Vec3 up = (b - a).normalised();
    if (up.length() <= 0.0f)
        return;
    // The helper axis must not lie along up, or its cross product with up would be close to zero.
    // So y is used unless up is within about 25° of ±y, and then x is used.
    const Vec3 reference = std::fabs(up.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    const Vec3 side = reference.cross(up).normalised();
    // side x up points along front for the right-handed frame (side, up, front).
    const Vec3 front = side.cross(up);
    latheFrame(mesh, a, side, up, front, rings, segments, colour, 0.0f);
}

// Rotates each corner's x and z offsets about y. At a yaw of 90° the +x half extent ends up along
// -z; y is untouched.
void box(MeshBuilder& mesh, const Vec3& centre, const Vec3& half, const MeshColour& colour,
         float yaw) {
    const float c = std::cos(yaw);
    const float s = std::sin(yaw);
    const auto corner = [&](float sx, float sy, float sz) {
        const float x = half.x * sx;
        const float z = half.z * sz;
        return centre + Vec3{x * c + z * s, half.y * sy, -x * s + z * c};
    };
    // Corners 0–3 lie on -z and corners 4–7 on +z. Each group runs (−x,−y), (+x,−y), (+x,+y),
    // (−x,+y), so each facetQuad below lists one face counter-clockwise from outside.
    const Vec3 p[8] = {corner(-1, -1, -1), corner(1, -1, -1), corner(1, 1, -1), corner(-1, 1, -1),
                       corner(-1, -1, 1),  corner(1, -1, 1),  corner(1, 1, 1),  corner(-1, 1, 1)};
    mesh.facetQuad(p[4], p[5], p[6], p[7], colour); // front (+z)
    mesh.facetQuad(p[1], p[0], p[3], p[2], colour); // back
    mesh.facetQuad(p[5], p[1], p[2], p[6], colour); // +x
    mesh.facetQuad(p[0], p[4], p[7], p[3], colour); // -x
    mesh.facetQuad(p[7], p[6], p[2], p[3], colour); // top
    mesh.facetQuad(p[0], p[1], p[5], p[4], colour); // bottom
}

// A straight profile as long as a–b, capped at both ends, with sides faces around it. Fewer than
// three sides adds nothing.
void rod(MeshBuilder& mesh, const Vec3& a, const Vec3& b, float radius, int sides,
         const MeshColour& colour) {
    latheAlong(mesh, a, b, {{radius, 0.0f}, {radius, (b - a).length()}}, sides, colour);
}

// Fewer than three points make no area.
void flatPolygon(MeshBuilder& mesh, const std::vector<Vec3>& points, const MeshColour& colour) {
    if (points.size() < 3)
        return;
    // Each point gets one unlit vertex that the fan's triangles share. n points give n − 2
    // triangles: the six-point eye spot gives four.
    const uint32_t first = mesh.vertex(points[0], colour);
    uint32_t previous = mesh.vertex(points[1], colour);
    for (size_t i = 2; i < points.size(); ++i) {
        const uint32_t next = mesh.vertex(points[i], colour);
        mesh.triangle(first, previous, next);
        previous = next;
    }
}

} // namespace MeshShapes
