/*
 * Implements a floating-point canvas that paints shapes described by signed distances. Each
 * PaintShape carries bounds and a distance function that is negative inside, zero on the outline
 * and positive outside. fill walks the pixels within the bounds, turns the distance at each pixel
 * centre into coverage across a feather band, and blends the paint colour through put. Pixels are
 * held premultiplied as four floats and read back by at, rgba8 and grey8; rgba8 also bleeds colour
 * into transparent pixels. The Paint helpers (smoothstep, mix, hashed value noise and its fractal
 * sum) are pure functions the painters share.
 */
#include "pictures/PixelCanvas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Distance from p to the segment ab.
float segmentDistance(PaintPoint p, PaintPoint a, PaintPoint b) {
    const float ex = b.x - a.x, ey = b.y - a.y;
    const float px = p.x - a.x, py = p.y - a.y;
    const float ee = ex * ex + ey * ey;
    // t is p's projection onto ab, clamped to the segment's ends; a zero-length segment measures
    // to a.
    const float t = ee > 0.0f ? std::clamp((px * ex + py * ey) / ee, 0.0f, 1.0f) : 0.0f;
    return planeLength(px - ex * t, py - ey * t);
}

void boundsOf(const std::vector<PaintPoint>& points, float grow, PaintShape* shape) {
    // The box starts inverted so the first point sets all four edges; grow widens it on every
    // side.
    shape->left = shape->top = std::numeric_limits<float>::max();
    shape->right = shape->bottom = std::numeric_limits<float>::lowest();
    for (const PaintPoint& p : points) {
        shape->left = std::min(shape->left, p.x - grow);
        shape->top = std::min(shape->top, p.y - grow);
        shape->right = std::max(shape->right, p.x + grow);
        shape->bottom = std::max(shape->bottom, p.y + grow);
    }
}

uint8_t toByte(float v) {
    // Clamped to 0..1, then scaled and rounded: 0.5 becomes 128.
    return uint8_t(std::lround(Paint::clamp01(v) * 255.0f));
}

} // namespace

PaintShape PaintShape::circle(PaintPoint centre, float radius) {
    PaintShape s{centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius, {}};
    s.distance = [centre, radius](float x, float y) {
        return planeLength(x - centre.x, y - centre.y) - radius;
    };
    return s;
}

PaintShape PaintShape::ellipse(PaintPoint centre, float rx, float ry, float angle) {
    // The bounds use the larger radius on every side, which holds the ellipse at any angle.
    const float reach = std::max(rx, ry);
    PaintShape s{centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach, {}};
    const float c = std::cos(angle), sn = std::sin(angle);
    // The radii are floored after the bounds are taken, so a zero radius cannot divide by zero in
    // the distance.
    rx = std::max(rx, 1e-4f);
    ry = std::max(ry, 1e-4f);
    s.distance = [=](float x, float y) {
        const float dx = x - centre.x, dy = y - centre.y;
        // (u, v) is the point in the ellipse's own axes, turned back by the angle.
        const float u = dx * c + dy * sn, v = -dx * sn + dy * c;
        // The scaled radius over the gradient's length: a first-order distance.
        const float k0 = planeLength(u / rx, v / ry);
        const float k1 = planeLength(u / (rx * rx), v / (ry * ry));
        // At the centre the gradient vanishes, so the distance there is minus the smaller radius.
        // Check with a circle of radius 10 at u = 20: k0 = 2 and k1 = 0.2, giving 2 x 1 / 0.2 =
        // 10.
        return k1 > 0.0f ? k0 * (k0 - 1.0f) / k1 : -std::min(rx, ry);
    };
    return s;
}

PaintShape PaintShape::roundedBox(PaintPoint centre, float halfWidth, float halfHeight,
                                  float radius) {
    PaintShape s{centre.x - halfWidth,
                 centre.y - halfHeight,
                 centre.x + halfWidth,
                 centre.y + halfHeight,
                 {}};
    // The corner radius may not exceed either half size; 0 gives a sharp box.
    radius = std::clamp(radius, 0.0f, std::min(halfWidth, halfHeight));
    s.distance = [=](float x, float y) {
        const float qx = std::fabs(x - centre.x) - (halfWidth - radius);
        const float qy = std::fabs(y - centre.y) - (halfHeight - radius);
        // Outside, the length of the positive parts; inside, the larger (less negative) axis
        // value. For half sizes 10 by 5 and radius 2 at the centre: qx = -8 and qy = -3, giving -3
        // - 2 = -5, the distance to the long edges.
        return planeLength(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
               std::min(std::max(qx, qy), 0.0f) - radius;
    };
    return s;
}

PaintShape PaintShape::polygon(std::vector<PaintPoint> points) {
    PaintShape s;
    if (points.size() < 3) {
        // Fewer than three points enclose nothing: the distance is always the float maximum, so
        // fill gives no pixel any coverage.
        s.distance = [](float, float) { return std::numeric_limits<float>::max(); };
        return s;
    }
    boundsOf(points, 0.0f, &s);
    s.distance = [points = std::move(points)](float x, float y) {
        float best = std::numeric_limits<float>::max();
        bool inside = false;
        // j trails i by one, so the last edge joins the final point back to the first.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const PaintPoint a = points[j], b = points[i];
            best = std::min(best, segmentDistance({x, y}, a, b));
            // Crossings of a ray to the right: odd means inside.
            if ((b.y > y) != (a.y > y) && x < (a.x - b.x) * (y - b.y) / (a.y - b.y) + b.x)
                inside = !inside;
        }
        // The distance to the nearest edge, negative when inside by the even-odd rule, so
        // self-crossing outlines leave holes.
        return inside ? -best : best;
    };
    return s;
}

PaintShape PaintShape::stroke(std::vector<PaintPoint> points, float halfWidth) {
    PaintShape s;
    if (points.empty()) {
        s.distance = [](float, float) { return std::numeric_limits<float>::max(); };
        return s;
    }
    boundsOf(points, halfWidth, &s);
    s.distance = [points = std::move(points), halfWidth](float x, float y) {
        // Starting from the first point makes a one-point stroke a dot of radius halfWidth.
        float best = planeLength(x - points[0].x, y - points[0].y);
        for (size_t i = 1; i < points.size(); ++i)
            best = std::min(best, segmentDistance({x, y}, points[i - 1], points[i]));
        return best - halfWidth;
    };
    return s;
}

PixelCanvas::PixelCanvas(int width, int height, Rgba fill) {
    // A size below 1 leaves the canvas without pixels, and fill then returns at once.
    if (width < 1 || height < 1)
        return;
    width_ = width;
    height_ = height;
    pixels_.resize(size_t(width) * size_t(height) * 4);
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        // Stored premultiplied: a fill of (1, 0, 0, 0.5) is held as (0.5, 0, 0, 0.5).
        pixels_[i] = fill.r * fill.a;
        pixels_[i + 1] = fill.g * fill.a;
        pixels_[i + 2] = fill.b * fill.a;
        pixels_[i + 3] = fill.a;
    }
}

Rgba PixelCanvas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return {0.0f, 0.0f, 0.0f, 0.0f};
    const float* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    // A fully transparent pixel reads back as transparent black; any other is divided back to
    // straight colour.
    if (p[3] <= 0.0f)
        return {0.0f, 0.0f, 0.0f, 0.0f};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

void PixelCanvas::put(int x, int y, const Rgba& colour, float coverage, PaintBlend blend) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    // Coverage scales the colour's own alpha, and nothing changes when the product is 0.
    const float a = Paint::clamp01(colour.a) * Paint::clamp01(coverage);
    if (a <= 0.0f)
        return;
    float* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    // Over blends the premultiplied source over the pixel. Add keeps the old colour in full and
    // adds the new, so it only brightens, while alpha still combines as Over does. Example: a =
    // 0.5 onto alpha 0.5 gives alpha 0.75 in both modes.
    const float keep = blend == PaintBlend::Over ? 1.0f - a : 1.0f;
    p[0] = colour.r * a + p[0] * keep;
    p[1] = colour.g * a + p[1] * keep;
    p[2] = colour.b * a + p[2] * keep;
    p[3] = a + p[3] * (1.0f - a);
}

void PixelCanvas::fill(const PaintShape& shape, const Rgba& colour, float feather,
                       PaintBlend blend) {
    fill(
        shape, [&colour](float, float) { return colour; }, feather, blend);
}

void PixelCanvas::fill(const PaintShape& shape, const std::function<Rgba(float x, float y)>& paint,
                       float feather, PaintBlend blend) {
    if (!shape.distance || pixels_.empty())
        return;
    // A floor on the feather keeps the coverage division from dividing by zero.
    feather = std::max(feather, 1e-3f);
    // The scan box is the shape's bounds widened by half the feather band plus a pixel, then
    // clamped to the canvas.
    const float grow = feather * 0.5f + 1.0f;
    const int x0 = std::max(0, int(std::floor(shape.left - grow)));
    const int y0 = std::max(0, int(std::floor(shape.top - grow)));
    const int x1 = std::min(width_ - 1, int(std::ceil(shape.right + grow)));
    const int y1 = std::min(height_ - 1, int(std::ceil(shape.bottom + grow)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
            // Coverage is 0.5 on the outline, 1 from half a feather inside and 0 from half a
            // feather outside. With a feather of 2, a pixel centre 0.5 inside gets 0.75.
            const float coverage = Paint::clamp01(0.5f - shape.distance(cx, cy) / feather);
            if (coverage > 0.0f)
                put(x, y, paint(cx, cy), coverage, blend);
        }
}

// The paint function is sampled at every pixel centre with full coverage; no shape limits it.
void PixelCanvas::paint(const std::function<Rgba(float x, float y)>& paint, PaintBlend blend) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            put(x, y, paint(float(x) + 0.5f, float(y) + 0.5f), 1.0f, blend);
}

void PixelCanvas::drawMask(const uint8_t* mask, int maskWidth, int maskHeight, int x, int y,
                           const Rgba& colour, PaintBlend blend) {
    if (!mask)
        return;
    // Mask bytes are coverage over 255; zero bytes are skipped, and parts of the mask off the
    // canvas are dropped by put.
    for (int row = 0; row < maskHeight; ++row)
        for (int column = 0; column < maskWidth; ++column)
            if (const uint8_t m = mask[size_t(row) * size_t(maskWidth) + size_t(column)])
                put(x + column, y + row, colour, float(m) / 255.0f, blend);
}

void PixelCanvas::clipTo(const PaintShape& shape, float feather) {
    if (!shape.distance)
        return;
    feather = std::max(feather, 1e-3f);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            // Same coverage rule as fill. Since colours are premultiplied, scaling all four
            // channels fades a pixel without changing its hue.
            const float keep =
                Paint::clamp01(0.5f - shape.distance(float(x) + 0.5f, float(y) + 0.5f) / feather);
            float* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
            for (int c = 0; c < 4; ++c)
                p[c] *= keep;
        }
}

std::vector<uint8_t> PixelCanvas::rgba8() const {
    const size_t count = size_t(width_) * size_t(height_);
    std::vector<uint8_t> bytes(count * 4);
    // Straight colours of the painted pixels; the rest are filled from their neighbours, ring
    // by ring, a few rings deep (as far as mipmaps reach in practice), then with the mean.
    std::vector<float> colour(count * 3, 0.0f);
    std::vector<uint8_t> known(count, 0);
    double sum[3] = {0.0, 0.0, 0.0};
    size_t painted = 0;
    for (size_t i = 0; i < count; ++i) {
        const float* p = &pixels_[i * 4];
        // A pixel whose alpha would round to byte 0 counts as unpainted, and its colour is filled
        // in from neighbours.
        if (toByte(p[3]) == 0)
            continue;
        for (int c = 0; c < 3; ++c) {
            colour[i * 3 + c] = p[c] / p[3];
            sum[c] += colour[i * 3 + c];
        }
        known[i] = 1;
        ++painted;
    }
    std::vector<uint8_t> next = known;
    // Each ring reads only the pixels known before it and marks new ones in next, so the filled
    // area grows one pixel per ring. There are at most 8 rings, ending early once every pixel is
    // known.
    for (int ring = 0; ring < 8 && painted < count; ++ring) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const size_t i = size_t(y) * size_t(width_) + size_t(x);
                if (known[i])
                    continue;
                float total[3] = {0.0f, 0.0f, 0.0f};
                int found = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_)
                            continue;
                        const size_t n = size_t(ny) * size_t(width_) + size_t(nx);
                        if (!known[n])
                            continue;
                        for (int c = 0; c < 3; ++c)
                            total[c] += colour[n * 3 + c];
                        ++found;
                    }
                // A pixel with no known neighbour waits for a later ring. With two known
                // neighbours, one red and one blue, it takes their mean, purple.
                if (!found)
                    continue;
                for (int c = 0; c < 3; ++c)
                    colour[i * 3 + c] = total[c] / float(found);
                next[i] = 1;
            }
        known = next;
    }
    for (size_t i = 0; i < count; ++i) {
        for (int c = 0; c < 3; ++c) {
            // Pixels still unknown after the rings take the mean colour of all painted pixels, or
            // black if none was painted. Only colour is filled: alpha stays as painted.
            const float v = known[i]      ? colour[i * 3 + c]
                            : painted > 0 ? float(sum[c] / double(painted))
                                          : 0.0f;
            bytes[i * 4 + c] = toByte(v);
        }
        bytes[i * 4 + 3] = toByte(pixels_[i * 4 + 3]);
    }
    return bytes;
}

std::vector<uint8_t> PixelCanvas::grey8() const {
    const size_t count = size_t(width_) * size_t(height_);
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i) {
        const float* p = &pixels_[i * 4];
        // Weighs the premultiplied channels by the 0.299/0.587/0.114 luma weights, so transparent
        // areas come out black.
        bytes[i] = toByte(0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]);
    }
    return bytes;
}

namespace Paint {

float smoothstep(float edge0, float edge1, float x) {
    // Equal edges make a hard step. Edges given in reverse order give a falling ramp, which the
    // painters use to fade with distance.
    if (edge0 == edge1)
        return x < edge0 ? 0.0f : 1.0f;
    const float t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

float mix(float a, float b, float t) {
    return a + (b - a) * t;
}

Rgba mix(const Rgba& a, const Rgba& b, float t) {
    return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t), mix(a.a, b.a, t)};
}

Rgba faded(const Rgba& colour, float f) {
    return {colour.r, colour.g, colour.b, colour.a * f};
}

float hash01(int32_t x, int32_t y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 0x8DA6B343u ^ uint32_t(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // The top 24 bits of the mixed hash divided by 2^24, so the result lies in [0, 1).
    return float(h >> 8) * (1.0f / 16777216.0f);
}

float noise(float x, float y, uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int32_t ix = int32_t(fx), iy = int32_t(fy);
    // Value noise: hashes at the four surrounding lattice corners, blended with smoothstep
    // weights, then mapped from [0, 1) to [-1, 1).
    const float tx = smoothstep(0.0f, 1.0f, x - fx), ty = smoothstep(0.0f, 1.0f, y - fy);
    const float top = mix(hash01(ix, iy, seed), hash01(ix + 1, iy, seed), tx);
    const float bottom = mix(hash01(ix, iy + 1, seed), hash01(ix + 1, iy + 1, seed), tx);
    return mix(top, bottom, ty) * 2.0f - 1.0f;
}

float fractal(float x, float y, uint32_t seed, int octaves) {
    float sum = 0.0f, weight = 1.0f, total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        // Each octave doubles the frequency, halves the weight and shifts the seed by 101.
        // Dividing by the total weight (1.75 for three octaves) keeps the result within [-1, 1).
        sum += noise(x, y, seed + uint32_t(i) * 101u) * weight;
        total += weight;
        x *= 2.0f;
        y *= 2.0f;
        weight *= 0.5f;
    }
    // Zero or fewer octaves give 0.
    return total > 0.0f ? sum / total : 0.0f;
}

} // namespace Paint
