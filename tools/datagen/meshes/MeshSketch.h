#pragma once

#include "core/math/VekPoint3F.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class VekMesh;

// A colour of a sketched face, channels from 0 to 1.
struct SketchColour {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
};

// Where sketched points go: p' = origin + x * p.x + y * p.y + z * p.z (the axes may be scaled).
// The identity leaves points as they are.
struct Placement {
    VekPoint3F origin{0.0f, 0.0f, 0.0f};
    VekPoint3F x{1.0f, 0.0f, 0.0f};
    VekPoint3F y{0.0f, 1.0f, 0.0f};
    VekPoint3F z{0.0f, 0.0f, 1.0f};

    static Placement at(float px, float py, float pz);
    // The same placement with its local frame turned about its own axis (degrees,
    // counter-clockwise looking down the axis), or scaled along its own axes.
    Placement turnedX(float degrees) const;
    Placement turnedY(float degrees) const;
    Placement turnedZ(float degrees) const;
    Placement scaled(float sx, float sy, float sz) const;
    // The point p placed by this placement.
    VekPoint3F apply(const VekPoint3F& p) const;
    // A direction placed without the origin (not normalised).
    VekPoint3F applyDirection(const VekPoint3F& d) const;
};

// The light a colour layer bakes into its faces: a face gets its colour times
// ambient + (1 - ambient) * max(0, normal . towards the light).
struct SketchLight {
    VekPoint3F towardsLight{0.0f, 1.0f, 0.0f};
    float ambient = 1.0f;
};

// Builds low-poly meshes face by face: every face has its own corners, so each face keeps one
// flat colour per colour layer (baked with the layer's light), and optional texture coordinates
// on layer 0. Solids are placed by the current placement. Faces are counter-clockwise seen from
// the side they face. The result is a plain VekMesh for the engine's writer.
class MeshSketch {
public:
    // One named colour layer per light, in layer order; none for meshes coloured otherwise.
    struct Layer {
        std::string name;
        SketchLight light;
    };
    explicit MeshSketch(std::vector<Layer> layers = {});

    void setPlacement(const Placement& placement) { placement_ = placement; }
    // Faces added while unlit keep their colours as given: lamps, windows, skies.
    void setUnlit(bool unlit) { unlit_ = unlit; }
    const Placement& placement() const { return placement_; }
    size_t layerCount() const { return layers_.size(); }

    // colours: one per layer (missing ones are white). uv: one pair per corner, or empty.
    void triangle(const VekPoint3F& a, const VekPoint3F& b, const VekPoint3F& c,
                  const std::vector<SketchColour>& colours, const std::vector<float>& uv = {});
    // a, b, c, d in order round the face.
    void quad(const VekPoint3F& a, const VekPoint3F& b, const VekPoint3F& c, const VekPoint3F& d,
              const std::vector<SketchColour>& colours, const std::vector<float>& uv = {});
    // A quad with a colour per corner on every layer (colours[layer][corner]), never shaded.
    void gradientQuad(const VekPoint3F& a, const VekPoint3F& b, const VekPoint3F& c,
                      const VekPoint3F& d, const std::vector<std::array<SketchColour, 4>>& colours);
    // A box centred on the placement's origin with the given half sides, all six faces.
    void box(const VekPoint3F& centre, float hx, float hy, float hz,
             const std::vector<SketchColour>& colours);
    // A prism along z from z0 to z1 over a convex outline in x-y (counter-clockwise seen from
    // +z), with both caps.
    void prism(const std::vector<float>& outlineXY, float z0, float z1,
               const std::vector<SketchColour>& colours);
    // An n-sided tube along y from y0 (radius r0) to y1 (radius r1), with caps where the radius
    // is above 0; a radius of 0 makes a cone.
    void tube(int sides, float y0, float r0, float y1, float r1,
              const std::vector<SketchColour>& colours);
    // A rod of square section (half width h) from a to b, its faces turned round the rod.
    void rod(const VekPoint3F& a, const VekPoint3F& b, float h,
             const std::vector<SketchColour>& colours);

    uint32_t vertexCount() const { return uint32_t(vertices_.size()); }
    uint32_t triangleCount() const { return uint32_t(triangles_.size() / 3); }
    const std::vector<VekPoint3F>& vertices() const { return vertices_; }
    // A point as build writes it: rounded to 1/1024, which files print in few digits.
    static VekPoint3F forFile(const VekPoint3F& p);

    // A new mesh of that name (caller owns one reference) with the vertices, triangles, colour
    // layers and, when any face had coordinates, one texture layer on slot 0 with the wrap modes
    // (VekWrapMode codes) and the texture the reader finds by textureName under
    // "data/textures/" (no extension; empty for none). Null when memory ran out.
    VekMesh* build(const std::string& name, const std::string& textureName = std::string(),
                   uint8_t wrapS = 0, uint8_t wrapT = 0) const;

private:
    // A colour per layer, shaded by the normal unless unlit.
    void addCorner(const VekPoint3F& p, const std::vector<SketchColour>& colours,
                   const VekPoint3F& normal, const float* uv);

    std::vector<Layer> layers_;
    Placement placement_;
    std::vector<VekPoint3F> vertices_;
    std::vector<int32_t> triangles_;
    // Per layer, three floats per vertex.
    std::vector<std::vector<float>> colours_;
    std::vector<float> uv_;
    bool textured_ = false;
    bool unlit_ = false;
};
