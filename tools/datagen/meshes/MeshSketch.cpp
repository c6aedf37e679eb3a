/*
 * Collects faceted, light-baked geometry with several named colour layers and makes a VekMesh of
 * it, its numbers rounded to binary fractions. Placement is an origin plus three axis vectors.
 * triangle and quad map every corner through placement_ first, so shapes are written in local
 * coordinates. Each corner stores an RGB triple per layer, lit by that layer's own light unless
 * unlit_ is set, and two UV floats; faces never share vertices. box, prism, tube and rod are built
 * from triangle and quad, and build copies the collected arrays into the mesh.
 */
#include "meshes/MeshSketch.h"

#include "core/math/VekPoint2F.h"
#include "core/math/VekPoint3I.h"
#include "render/VekTexture.h"
#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekMeshTextureLayer.h"
#include "scene/mesh/VekMeshVertexColorsLayer.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

namespace {

// Degrees to radians: 90 · Radians is π/2.
constexpr float Radians = std::numbers::pi_v<float> / 180.0f;

// Rounded to a binary fraction: the files print such values in a few digits, and nothing
// drawn changes.
float rounded(float v, float steps) {
    // Snaps v to a multiple of 1/steps. With steps 1024, 0.3 becomes round(307.2) / 1024 =
    // 307/1024.
    return std::round(v * steps) / steps;
}

} // namespace

// ---- Placement ----

Placement Placement::at(float px, float py, float pz) {
    // Only origin is set; the axes keep Placement's defaults.
    Placement p;
    p.origin = VekPoint3F(px, py, pz);
    return p;
}

// Turns the y and z axes within their own plane, about this placement's x axis. At 90° the new y
// is the old z and the new z is the old −y.
Placement Placement::turnedX(float degrees) const {
    const float c = std::cos(degrees * Radians);
    const float s = std::sin(degrees * Radians);
    Placement p = *this;
    p.y = y * c + z * s;
    p.z = z * c - y * s;
    return p;
}

// At 90° the new x is the old −z and the new z is the old x.
Placement Placement::turnedY(float degrees) const {
    const float c = std::cos(degrees * Radians);
    const float s = std::sin(degrees * Radians);
    Placement p = *this;
    p.x = x * c - z * s;
    p.z = z * c + x * s;
    return p;
}

// At 90° the new x is the old y and the new y is the old −x.
Placement Placement::turnedZ(float degrees) const {
    const float c = std::cos(degrees * Radians);
    const float s = std::sin(degrees * Radians);
    Placement p = *this;
    p.x = x * c + y * s;
    p.y = y * c - x * s;
    return p;
}

// Stretches each axis vector, so applied points scale along the placement's own axes, not the
// world's.
Placement Placement::scaled(float sx, float sy, float sz) const {
    Placement p = *this;
    p.x = x * sx;
    p.y = y * sy;
    p.z = z * sz;
    return p;
}

// Directions go through applyDirection alone, which leaves out the origin.
VekPoint3F Placement::apply(const VekPoint3F& p) const {
    return origin + applyDirection(p);
}

// The weighted sum of the three axes with d's components as the weights.
VekPoint3F Placement::applyDirection(const VekPoint3F& d) const {
    return x * d.x() + y * d.y() + z * d.z();
}

// ---- MeshSketch ----

VekPoint3F MeshSketch::forFile(const VekPoint3F& p) {
    // Positions are snapped to 1/1024.
    return VekPoint3F(rounded(p.x(), 1024.0f), rounded(p.y(), 1024.0f), rounded(p.z(), 1024.0f));
}

MeshSketch::MeshSketch(std::vector<Layer> layers)
    : layers_(std::move(layers)), colours_(layers_.size()) {
    // Normalised once here, so the dot product in addCorner is the cosine to the light.
    for (Layer& layer : layers_)
        layer.light.towardsLight.normalize();
}

void MeshSketch::addCorner(const VekPoint3F& p, const std::vector<SketchColour>& colours,
                           const VekPoint3F& normal, const float* uv) {
    vertices_.push_back(p);
    for (size_t i = 0; i < layers_.size(); ++i) {
        // Missing entries fall back to SketchColour{}, so colours may be shorter than the layer
        // list.
        const SketchColour colour = i < colours.size() ? colours[i] : SketchColour{};
        const SketchLight& light = layers_[i].light;
        const float lit = std::max(0.0f, normal.dot(light.towardsLight));
        // Unlit corners keep their colour as given. Otherwise, with ambient 0.4 and a cosine of
        // 0.5, f = 0.4 + 0.6 · 0.5 = 0.7. Channels are capped at 1 but not floored.
        const float f = unlit_ ? 1.0f : light.ambient + (1.0f - light.ambient) * lit;
        colours_[i].push_back(std::min(1.0f, colour.r * f));
        colours_[i].push_back(std::min(1.0f, colour.g * f));
        colours_[i].push_back(std::min(1.0f, colour.b * f));
    }
    // Two floats per vertex either way, so uv_ stays indexable as 2·i.
    uv_.push_back(uv ? uv[0] : 0.0f);
    uv_.push_back(uv ? uv[1] : 0.0f);
}

void MeshSketch::triangle(const VekPoint3F& a, const VekPoint3F& b, const VekPoint3F& c,
                          const std::vector<SketchColour>& colours, const std::vector<float>& uv) {
    const VekPoint3F pa = placement_.apply(a);
    const VekPoint3F pb = placement_.apply(b);
    const VekPoint3F pc = placement_.apply(c);
    VekPoint3F normal;
    // The face normal comes from the placed corners, so lighting follows the placement's turns.
    normal.setNormal(pa, pb, pc);
    // UVs count only when all three corners have a pair. Once any face is textured, the whole mesh
    // gets a texture layer.
    const bool hasUV = uv.size() >= 6;
    textured_ = textured_ || hasUV;
    // Three new vertices per face: the flat shading relies on no face sharing a corner.
    const int32_t first = int32_t(vertices_.size());
    addCorner(pa, colours, normal, hasUV ? &uv[0] : nullptr);
    addCorner(pb, colours, normal, hasUV ? &uv[2] : nullptr);
    addCorner(pc, colours, normal, hasUV ? &uv[4] : nullptr);
    triangles_.insert(triangles_.end(), {first, first + 1, first + 2});
}

void MeshSketch::quad(const VekPoint3F& a, const VekPoint3F& b, const VekPoint3F& c,
                      const VekPoint3F& d, const std::vector<SketchColour>& colours,
                      const std::vector<float>& uv) {
    const VekPoint3F pa = placement_.apply(a);
    const VekPoint3F pb = placement_.apply(b);
    const VekPoint3F pc = placement_.apply(c);
    const VekPoint3F pd = placement_.apply(d);
    // The normal of the whole face, so a slightly bent quad still shades as one.
    VekPoint3F normal = (pc - pa).cross(pd - pb);
    // Crossing the diagonals gives one normal even when the four corners are not coplanar.
    normal.normalize();
    // Eight floats are needed, two per corner.
    const bool hasUV = uv.size() >= 8;
    textured_ = textured_ || hasUV;
    const int32_t first = int32_t(vertices_.size());
    addCorner(pa, colours, normal, hasUV ? &uv[0] : nullptr);
    addCorner(pb, colours, normal, hasUV ? &uv[2] : nullptr);
    addCorner(pc, colours, normal, hasUV ? &uv[4] : nullptr);
    addCorner(pd, colours, normal, hasUV ? &uv[6] : nullptr);
    // Split along a–c, matching MeshBuilder::quad.
    triangles_.insert(triangles_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void MeshSketch::gradientQuad(const VekPoint3F& a, const VekPoint3F& b, const VekPoint3F& c,
                              const VekPoint3F& d,
                              const std::vector<std::array<SketchColour, 4>>& colours) {
    // The face is drawn unlit and with default colours, then overwritten. The caller's unlit_
    // setting is put back afterwards.
    const bool unlit = unlit_;
    unlit_ = true;
    quad(a, b, c, d, {});
    unlit_ = unlit;
    // Each corner's own colour in place of the face's white.
    const size_t first = vertices_.size() - 4;
    // Each vertex holds 3 floats per layer, so corner k of this quad starts at 3·(first + corner).
    // Layers with no entry in colours keep the defaults, and these colours are neither lit nor
    // clamped.
    for (size_t k = 0; k < layers_.size() && k < colours.size(); ++k)
        for (size_t corner = 0; corner < 4; ++corner) {
            float* rgb = &colours_[k][3 * (first + corner)];
            rgb[0] = colours[k][corner].r;
            rgb[1] = colours[k][corner].g;
            rgb[2] = colours[k][corner].b;
        }
}

// centre and the half extents are local. The placement can turn the box, because every face goes
// through quad.
void MeshSketch::box(const VekPoint3F& centre, float hx, float hy, float hz,
                     const std::vector<SketchColour>& colours) {
    auto corner = [&](int i) {
        return centre + VekPoint3F(i & 1 ? hx : -hx, i & 2 ? hy : -hy, i & 4 ? hz : -hz);
    };
    // Corners by bits: x 1, y 2, z 4.
    static constexpr int Faces[6][4] = {{4, 5, 7, 6}, {1, 0, 2, 3}, {5, 1, 3, 7},
                                        {0, 4, 6, 2}, {6, 7, 3, 2}, {0, 1, 5, 4}};
    // Each face lists its corners counter-clockwise from outside: {4, 5, 7, 6} is the +z face.
    for (const auto& f : Faces)
        quad(corner(f[0]), corner(f[1]), corner(f[2]), corner(f[3]), colours);
}

// outlineXY holds flat x, y pairs; an odd trailing float is ignored.
void MeshSketch::prism(const std::vector<float>& outlineXY, float z0, float z1,
                       const std::vector<SketchColour>& colours) {
    const size_t n = outlineXY.size() / 2;
    if (n < 3)
        return;
    auto at = [&](size_t i, float z) {
        return VekPoint3F(outlineXY[2 * (i % n)], outlineXY[2 * (i % n) + 1], z);
    };
    // Both caps are fans from point 0. The bottom one takes the points in reverse, so the caps
    // face opposite ways.
    for (size_t i = 1; i + 1 < n; ++i) {
        triangle(at(0, z1), at(i, z1), at(i + 1, z1), colours);
        triangle(at(0, z0), at(i + 1, z0), at(i, z0), colours);
    }
    // i % n joins the last point back to the first.
    for (size_t i = 0; i < n; ++i)
        quad(at(i, z0), at(i + 1, z0), at(i + 1, z1), at(i, z1), colours);
}

// The axis is y. r0 and r1 are the radii at y0 and y1.
void MeshSketch::tube(int sides, float y0, float r0, float y1, float r1,
                      const std::vector<SketchColour>& colours) {
    if (sides < 3)
        return;
    auto ring = [&](int i, float y, float r) {
        // The i % sides wrap makes segment sides − 1 end on the same point that segment 0 starts
        // from.
        const float a = 2.0f * std::numbers::pi_v<float> * float(i % sides) / float(sides);
        return VekPoint3F(r * std::cos(a), y, -r * std::sin(a));
    };
    for (int i = 0; i < sides; ++i) {
        // With both radii positive each segment is a quad. A radius that is not positive makes a
        // cone to an apex on the axis.
        if (r0 > 0.0f && r1 > 0.0f)
            quad(ring(i, y0, r0), ring(i + 1, y0, r0), ring(i + 1, y1, r1), ring(i, y1, r1),
                 colours);
        else if (r1 > 0.0f)
            triangle(ring(i, y0, 0.0f), ring(i + 1, y1, r1), ring(i, y1, r1), colours);
        else
            triangle(ring(i, y0, r0), ring(i + 1, y0, r0), ring(i, y1, 0.0f), colours);
    }
    const VekPoint3F bottom(0.0f, y0, 0.0f);
    const VekPoint3F top(0.0f, y1, 0.0f);
    // Only ends with a positive radius get a cap. The two caps wind oppositely, so each faces away
    // from the tube.
    for (int i = 0; i < sides; ++i) {
        if (r0 > 0.0f)
            triangle(bottom, ring(i + 1, y0, r0), ring(i, y0, r0), colours);
        if (r1 > 0.0f)
            triangle(top, ring(i, y1, r1), ring(i + 1, y1, r1), colours);
    }
}

void MeshSketch::rod(const VekPoint3F& a, const VekPoint3F& b, float h,
                     const std::vector<SketchColour>& colours) {
    // A zero-length rod has no direction, so nothing is drawn.
    VekPoint3F along = b - a;
    if (along.isZero())
        return;
    along.normalize();
    // Any side vector not along the rod.
    VekPoint3F side = std::fabs(along.y()) < 0.9f ? along.cross(VekPoint3F(0.0f, 1.0f, 0.0f))
                                                  : along.cross(VekPoint3F(1.0f, 0.0f, 0.0f));
    // The helper axis switches to x when the rod is nearly vertical, so the cross product does not
    // vanish.
    side.normalize();
    const VekPoint3F up = side.cross(along);
    // The corners of a square cross-section, 2h across, at ±side ±up.
    const VekPoint3F offsets[4] = {(side + up) * h, (up - side) * h, (-side - up) * h,
                                   (side - up) * h};
    // Four side quads, each between corners i and i + 1 at both ends.
    for (int i = 0; i < 4; ++i) {
        const VekPoint3F& o0 = offsets[i];
        const VekPoint3F& o1 = offsets[(i + 1) % 4];
        quad(a + o0, b + o0, b + o1, a + o1, colours);
    }
    // End caps list the corners in opposite orders, so each faces out of its own end.
    quad(b + offsets[0], b + offsets[3], b + offsets[2], b + offsets[1], colours);
    quad(a + offsets[0], a + offsets[1], a + offsets[2], a + offsets[3], colours);
}

// Unlike MeshBuilder::build, this makes a mesh even with no triangles.
VekMesh* MeshSketch::build(const std::string& name, const std::string& textureName, uint8_t wrapS,
                           uint8_t wrapT) const {
    auto* mesh = new (std::nothrow) VekMesh;
    if (!mesh)
        return nullptr;
    mesh->setName(name.c_str());
    const uint32_t n = vertexCount();
    const uint32_t t = triangleCount();
    // Once a step fails, ok stays false, every later step is skipped, and the mesh is released at
    // the end.
    bool ok = mesh->allocateVertices(n) == 0 && mesh->allocateTriangles(t) == 0;
    for (uint32_t i = 0; ok && i < n; ++i)
        mesh->vertices()[i] = forFile(vertices_[i]);
    for (uint32_t i = 0; ok && i < t; ++i)
        mesh->triangles()[i].set(triangles_[3 * i], triangles_[3 * i + 1], triangles_[3 * i + 2]);
    // One colour layer per Layer, named after it, with 3 components and values snapped to 1/512.
    if (ok && !layers_.empty())
        ok = mesh->createVertexColorsLayers(uint16_t(layers_.size())) == 0;
    for (size_t k = 0; ok && k < layers_.size(); ++k) {
        VekMeshVertexColorsLayer* layer = mesh->vertexColorsLayerAt(uint32_t(k));
        layer->setName(layers_[k].name.c_str());
        ok = layer->allocateValues(n, 3) == 0;
        for (size_t i = 0; ok && i < colours_[k].size(); ++i)
            layer->values()[i] = rounded(colours_[k][i], 512.0f);
    }
    // The texture layer is made only if some face had UVs. UVs are snapped to 1/4096 and get the
    // given wrap modes.
    if (ok && textured_) {
        ok = mesh->createTextureLayers(1) == 0 && mesh->allocateTextures(1) == 0;
        VekMeshTextureLayer* layer = ok ? mesh->textureLayerAt(0) : nullptr;
        ok = layer && layer->allocateTexCoords(n) == 0;
        for (uint32_t i = 0; ok && i < n; ++i)
            layer->setTexCoord(i, rounded(uv_[2 * i], 4096.0f), rounded(uv_[2 * i + 1], 4096.0f));
        if (ok) {
            layer->setTexIndex(0);
            layer->setWrapModes(wrapS, wrapT);
        }
        // A stand-in of that name: the writer writes the name, the reader loads the file.
        auto* texture = ok && !textureName.empty() ? new (std::nothrow) VekTexture : nullptr;
        // Named only when a name was given. The reference new returned is released after
        // setTextureAt.
        if (texture) {
            texture->setName(textureName.c_str());
            mesh->setTextureAt(0, texture);
            vekRelease(texture);
        }
    }
    if (!ok)
        vekReleaseAndClear(mesh);
    return mesh;
}
