#pragma once

#include "anim/VekPolylineRenderer.h"
#include "core/math/VekColor4F.h"
#include "core/math/VekColorRGBA4F.h"
#include "core/math/VekPoint2F.h"

#include <cstdint>
#include <memory>
#include <optional>

class VekPolyline2F;
class VekTexture;

// Turns a polyline into a triangle strip of a given full width (in the points' units) and draws
// it: every point becomes two vertices, half the width to either side across the direction of
// its segments (a joint takes the mean direction of the two). With TexCoords each point gets
// texture coordinates (0, i) and (1, i), so a texture repeats along the strip once per point;
// with VertexColors each vertex keeps a colour. Holds one reference to its polyline and its
// texture and owns its vertex arrays, which hold two entries per point of capacity. New colour
// entries take the strip's colour, or opaque white without one.
class VekPolyline2FStripRenderer : public VekPolylineRenderer {
public:
    // Width 1, no polyline, no storage.
    VekPolyline2FStripRenderer();
    // Then setPath.
    explicit VekPolyline2FStripRenderer(VekPolyline2F* polyline);
    ~VekPolyline2FStripRenderer() override;

    uint8_t dimensions() const override;
    // On a renderer with storage, setting TexCoords replaces the coordinates by zeros and
    // setting VertexColors the colours by new ones; clearing either frees its array.
    void setFlags(uint8_t mask) override;
    void clearFlags(uint8_t mask) override;
    // Null releases the polyline: 0. A path that is not a 2D polyline: -1. The polyline already
    // held: 1. Otherwise it is kept and built: 0.
    int32_t setPath(VekPath* path) override;
    // Builds every point: 0; 1 (storage cleared) without points.
    int32_t update() override;
    // Builds only the points added since the last build: 0; 2 when there are none; 3 when the
    // polyline has fewer points than were built (only the count is lowered); 1 (storage
    // cleared) without points.
    int32_t updateAppended() override;
    // Builds the vertices of count points from first: 0; 1 without points (storage cleared);
    // 2 when first is past the points or count is 0; -1 when the storage cannot be made.
    int32_t build(uint32_t first, uint32_t count) override;
    // Storage for count points keeping the built entries that fit (and the built count with
    // them): 0; 1 when it already is that size; 2 for 0 (storage cleared); -1, -2 or -3 when
    // the vertices, coordinates or colours could not be allocated (that array is then absent).
    int32_t setCapacity(uint32_t count) override;

    virtual float width() const { return width_; }
    virtual void setWidth(float width) { width_ = width; }
    // Borrowed; null when the strip has no colour of its own.
    virtual const VekColor4F* color() const { return color_ ? &*color_ : nullptr; }
    // A copy; null removes the colour.
    virtual void setColor(const VekColor4F* color);
    // Both vertices of point index: 0; -1 past the built points, without colour storage or for
    // a null colour.
    virtual int32_t setPointColor(uint32_t index, const VekColor4F* color);
    // The points first to first + count - 1: 0; -1 as above or for count 0.
    virtual int32_t setPointsColor(uint32_t first, uint32_t count, const VekColor4F* color);
    // Frees the vertex arrays; nothing is built and there is no storage.
    virtual void clear();

    // Keeps a reference to the texture (null removes it). It is drawn only with TexCoords.
    void setTexture(VekTexture* texture);
    // Borrowed (the renderer holds a reference); null when there is none.
    VekTexture* texture() const { return texture_; }
    VekPolyline2F* polyline() const { return polyline_; }
    // Borrowed (the renderer owns them): two entries per point of capacity; null when absent.
    const VekPoint2F* vertices() const { return vertices_.get(); }
    const VekPoint2F* texCoords() const { return texCoords_.get(); }
    const VekColorRGBA4F* colors() const { return colors_.get(); }

    // Draws the built strip as a triangle strip on the current GL context, in the current
    // matrices. Leaves the depth test off, depth writes off, alpha blending on, 2D texturing on
    // or off as the strip needed it, the current colour changed and the vertex, colour and
    // texture-coordinate client arrays disabled. Nothing happens when nothing is built.
    void draw();

    VekPolyline2FStripRenderer* retain() {
        VekObject::retain();
        return this;
    }

private:
    // The colour new vertices get.
    VekColorRGBA4F newVertexColor() const;
    void fillColors(size_t from, size_t to);

    float width_ = 1.0f;
    VekTexture* texture_ = nullptr;
    VekPolyline2F* polyline_ = nullptr;
    std::optional<VekColor4F> color_;
    std::unique_ptr<VekPoint2F[]> vertices_;
    std::unique_ptr<VekPoint2F[]> texCoords_;
    std::unique_ptr<VekColorRGBA4F[]> colors_;
};

static_assert(std::is_standard_layout_v<VekPoint2F> && sizeof(VekPoint2F) == 2 * sizeof(float),
              "vertex arrays are read by GL as packed float pairs");
