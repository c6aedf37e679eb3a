#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

// A colour with straight (not premultiplied) alpha, channels from 0 to 1.
struct Rgba {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
};

// The length of the vector (x, y).
inline float planeLength(float x, float y) {
    return std::sqrt(x * x + y * y);
}

struct PaintPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// A region of the picture plane: its signed distance in pixels (negative inside) and a box
// outside of which the region certainly is not. Coordinates are pixels, y downward, pixel (x, y)
// covering [x, x + 1) x [y, y + 1).
struct PaintShape {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    std::function<float(float x, float y)> distance;

    static PaintShape circle(PaintPoint centre, float radius);
    // Radii along the ellipse's own axes, turned by angle (radians, clockwise on the picture).
    // The distance is exact on the outline and close to it nearby, enough for an edge.
    static PaintShape ellipse(PaintPoint centre, float rx, float ry, float angle = 0.0f);
    static PaintShape roundedBox(PaintPoint centre, float halfWidth, float halfHeight,
                                 float radius);
    // A simple polygon in either winding; fewer than three points give an empty region.
    static PaintShape polygon(std::vector<PaintPoint> points);
    // The band within halfWidth of a polyline, round at its ends and joints.
    static PaintShape stroke(std::vector<PaintPoint> points, float halfWidth);
};

enum class PaintBlend : uint8_t {
    // Source over destination.
    Over,
    // The source's light added to the destination, as a glow.
    Add,
};

// An RGBA picture being painted in floating point, top row first, starting transparent black
// or filled. Shapes are anti-aliased by their distance; paint callbacks run per pixel centre.
// Pure computation on its own pixels: canvases may be painted on any thread. A size below 1
// gives an empty canvas that ignores all painting.
class PixelCanvas {
public:
    PixelCanvas(int width, int height, Rgba fill = {0.0f, 0.0f, 0.0f, 0.0f});

    int width() const { return width_; }
    int height() const { return height_; }
    // Straight colour of a pixel; transparent black outside.
    Rgba at(int x, int y) const;

    // One pixel, its coverage (0 to 1) scaling the source's alpha; outside pixels are ignored.
    void put(int x, int y, const Rgba& colour, float coverage = 1.0f,
             PaintBlend blend = PaintBlend::Over);
    // The shape in one colour. Coverage falls from 1 to 0 over feather pixels across the
    // outline: 1 gives a crisp anti-aliased edge, more a soft one.
    void fill(const PaintShape& shape, const Rgba& colour, float feather = 1.0f,
              PaintBlend blend = PaintBlend::Over);
    // The shape with a colour per pixel centre.
    void fill(const PaintShape& shape, const std::function<Rgba(float x, float y)>& paint,
              float feather = 1.0f, PaintBlend blend = PaintBlend::Over);
    // Every pixel, with the colour of its centre.
    void paint(const std::function<Rgba(float x, float y)>& paint,
               PaintBlend blend = PaintBlend::Over);
    // An 8-bit coverage mask (rows of maskWidth bytes, top first) in one colour, its top-left
    // pixel at (x, y).
    void drawMask(const uint8_t* mask, int maskWidth, int maskHeight, int x, int y,
                  const Rgba& colour, PaintBlend blend = PaintBlend::Over);

    // Keeps the picture only within the shape, its edge anti-aliased as fill's.
    void clipTo(const PaintShape& shape, float feather = 1.0f);

    // R, G, B, A bytes, top row first. Fully transparent pixels take the colour of the painted
    // pixels nearest to them, so that filtering towards them does not darken an edge.
    std::vector<uint8_t> rgba8() const;
    // Grey bytes: the picture's luminance over black, top row first.
    std::vector<uint8_t> grey8() const;

private:
    // Premultiplied R, G, B, A per pixel.
    std::vector<float> pixels_;
    int width_ = 0;
    int height_ = 0;
};

// Small helpers for painting.
namespace Paint {

inline float clamp01(float v) {
    return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v;
}
// 0 below edge0, 1 above edge1, a smooth step between (edge1 below edge0 turns it round).
float smoothstep(float edge0, float edge1, float x);
float mix(float a, float b, float t);
Rgba mix(const Rgba& a, const Rgba& b, float t);
// The same colour with its alpha times f.
Rgba faded(const Rgba& colour, float f);

// Smooth value noise in about [-1, 1] with a lattice of one unit, the same for the same seed on
// every machine; fractal sums octaves of halving size and weight.
float noise(float x, float y, uint32_t seed);
float fractal(float x, float y, uint32_t seed, int octaves);
// A hash of a lattice point to [0, 1).
float hash01(int32_t x, int32_t y, uint32_t seed);

} // namespace Paint
