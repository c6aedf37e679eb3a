/*
 * Builds a meadow of flat stems, one per vertex of a shared roots mesh, where the root's y scales
 * the stem's size. Until generate succeeds, the other methods do nothing or return neutral values.
 * generate fixes each root's random bends, the level heights and the per-level wind weights, then
 * writes the triangles. setHeight and setWind change the stored offsets and sway, and update
 * writes the vertices from them. update skips plants outside an optional view volume and repacks
 * the triangles when the shown set changes. tipOffset and topSway give the top of each stem, for
 * placing things on it.
 */
#include "demo/parts/garden/PlantsMesh.h"

#include "core/math/VekMath.h"
#include "core/math/VekPoint3I.h"
#include "core/math/VekRandomizer.h"
#include "render/VekFrustum.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

namespace {

// Any constant will do: the garden only needs the same layout on every run.
constexpr uint32_t PlantsSeed = 0x5EED0450u;

constexpr float ThreePi = 9.424778f;
constexpr double Pi = 3.14159265358979323846;

// Triangle indices are signed 32-bit: a roots mesh that would need more vertices is refused.
constexpr uint64_t MaxVertices = INT32_MAX;

} // namespace

PlantsMesh::PlantsMesh() = default;

PlantsMesh::~PlantsMesh() {
    vekReleaseAndClear(roots_);
}

void PlantsMesh::generate(VekMesh* roots, int8_t segments, float width, float height) {
    // It runs only once: an already generated mesh, no roots, or fewer than one segment leaves
    // everything unchanged.
    if (segmentCount_ != 0 || !roots || segments < 1)
        return;
    const uint32_t n = roots->vertexCount();
    const uint32_t levels = uint32_t(segments) + 1;
    // Each level holds a left and a right vertex, so a stem takes 2 × levels vertices; with 8
    // segments that is 18 per root.
    if (uint64_t(2) * levels * n > MaxVertices)
        return;
    offsets_.reset(new (std::nothrow) VekPoint3F[size_t(levels) * n]);
    bend_.reset(new (std::nothrow) float[levels]);
    sway_.reset(new (std::nothrow) float[levels]);
    bendReach_.reset(new (std::nothrow) float[size_t(4) * n]);
    shown_.reset(new (std::nothrow) uint8_t[n]);
    // On any failed allocation everything is dropped and segmentCount_ stays 0, so the mesh stays
    // empty and generate may be tried again.
    if (!offsets_ || !bend_ || !sway_ || !bendReach_ || !shown_ ||
        allocateVertices(2 * levels * n) < 0 || allocateTriangles(2 * uint32_t(segments) * n) < 0) {
        offsets_.reset();
        bend_.reset();
        sway_.reset();
        bendReach_.reset();
        shown_.reset();
        freeVertices();
        return;
    }
    vekAssignRetained(roots_, roots);
    segmentCount_ = segments;
    rootCount_ = n;
    halfWidth_ = width * 0.5f;

    const VekPoint3F* rootPoints = roots->vertices();
    VekRandomizer random(PlantsSeed);
    for (uint32_t r = 0; r < n; ++r) {
        // The root's y is not a position but a size: it scales the stem's sideways bend here and
        // its height in applyHeight.
        const float size = rootPoints[r].y();
        // Frequencies are drawn between 2π and 3π over the whole stem, so each stem waves one to
        // one and a half times from root to tip.
        const float a = random.random(VekMath::TwoPi, ThreePi) / float(segments);
        const float b = random.random(VekMath::TwoPi, ThreePi) / float(segments);
        const float ax = random.random(0.008f, 0.08f) * size;
        const float az = random.random(0.008f, 0.08f) * size;
        VekPoint3F* plant = offsets_.get() + size_t(r) * levels;
        plant[0].setZero();
        // reach keeps min x, max x, min z and max z of the stem's offsets. It starts at 0, so the
        // root itself is inside, and update builds its culling box from it.
        float* reach = bendReach_.get() + size_t(4) * r;
        std::fill_n(reach, 4, 0.0f);
        for (uint32_t j = 1; j < levels; ++j) {
            plant[j].set(std::sin(float(j) * a) * ax, 0.0f, std::sin(float(j) * b) * az);
            reach[0] = std::min(reach[0], plant[j].x());
            reach[1] = std::max(reach[1], plant[j].x());
            reach[2] = std::min(reach[2], plant[j].z());
            reach[3] = std::max(reach[3], plant[j].z());
        }
        shown_[r] = 1;
    }
    if (height != height_)
        applyHeight(height);

    for (uint32_t k = 0; k < levels; ++k) {
        // bend follows sin from 3π to 3.5π: 0 at the root, falling to −1 at the tip. With wind w
        // the tip therefore sways by −w and the base stays put.
        const float angle = float(double(k) / double(segments) * (Pi * 0.5) + 3.0 * Pi);
        bend_[k] = std::sin(angle);
        sway_[k] = 0.0f;
    }

    writeTriangles();
}

void PlantsMesh::writeTriangles() {
    const uint32_t levels = uint32_t(segmentCount_) + 1;
    VekPoint3I* triangles = this->triangles();
    VekPoint3I* out = triangles;
    for (uint32_t r = 0; r < rootCount_; ++r) {
        if (!shown_[r])
            continue;
        // Root r's vertices start at 2 × levels × r (36 for r = 2 with 9 levels). Each segment
        // becomes the quad between two levels, as two triangles sharing the edge v+1, v+2.
        const int32_t first = int32_t(2 * levels * r);
        for (int32_t j = 0; j < segmentCount_; ++j) {
            const int32_t v = first + 2 * j;
            *out++ = VekPoint3I(v, v + 1, v + 2);
            *out++ = VekPoint3I(v + 3, v + 2, v + 1);
        }
    }
    // Hidden plants take no triangles, so shownTriangles_ counts only the packed ones and can be
    // less than the 2 × segments × roots allocated.
    shownTriangles_ = uint32_t(out - triangles);
}

// The view matrix and the time are not used here.
void PlantsMesh::update(const VekGLMatrix4x4*, float, const VekFrustum* volume) {
    if (segmentCount_ == 0 || !roots_)
        return;
    const uint32_t levels = uint32_t(segmentCount_) + 1;
    // The roots mesh is shared: it may have lost vertices since generation, and a plant without
    // its root is not drawn.
    const uint32_t n = std::min(rootCount_, roots_->vertexCount());
    const float* sway = sway_.get();
    // Sway moves x only, so the lowest and highest level values widen the box in x; z needs only
    // the reach.
    const auto [swayLow, swayHigh] = std::minmax_element(sway, sway + levels);
    const float halfWidth = std::fabs(halfWidth_);
    const VekPoint3F* rootPoints = roots_->vertices();
    bool changed = false;
    for (uint32_t r = 0; r < rootCount_; ++r) {
        const VekPoint3F* plant = offsets_.get() + size_t(r) * levels;
        uint8_t show = r < n;
        if (show && volume) {
            const VekPoint3F& p = rootPoints[r];
            // Every vertex of the plant lies in this box, whatever its level.
            const float* reach = bendReach_.get() + size_t(4) * r;
            // Vertices use the offset's y and not the root's, so the box spans 0 to the top level,
            // and goes below 0 when the top is negative.
            const float top = plant[levels - 1].y();
            const VekPoint3F low(p.x() + reach[0] + *swayLow - halfWidth, std::min(0.0f, top),
                                 p.z() + reach[2]);
            const VekPoint3F high(p.x() + reach[1] + *swayHigh + halfWidth, std::max(0.0f, top),
                                  p.z() + reach[3]);
            show = volume->isBoxVisible(&low, &high);
        }
        // Only a change in which plants are shown rewrites the triangles.
        if (show != shown_[r]) {
            shown_[r] = show;
            changed = true;
        }
        // Hidden plants keep their old vertices until they are shown again.
        if (!show)
            continue;
        const VekPoint3F& p = rootPoints[r];
        VekPoint3F* out = vertices() + size_t(2) * levels * r;
        for (uint32_t j = 0; j < levels; ++j) {
            const VekPoint3F& o = plant[j];
            const float x = p.x() + o.x();
            const float z = p.z() + o.z();
            out->set(x - halfWidth_ + sway[j], o.y(), z);
            ++out;
            out->set(x + halfWidth_ + sway[j], o.y(), z);
            ++out;
        }
    }
    if (changed)
        writeTriangles();
}

void PlantsMesh::applyHeight(float height) {
    height_ = height;
    if (segmentCount_ == 0)
        return;
    const uint32_t levels = uint32_t(segmentCount_) + 1;
    // Each level rises by height / segments times the root's size: height 0.5, 8 segments and size
    // 1 give 0.0625 per level and 0.5 at the tip.
    const float step = height / float(segmentCount_);
    const VekPoint3F* rootPoints = roots_->vertices();
    const uint32_t n = std::min(rootCount_, roots_->vertexCount());
    for (uint32_t r = 0; r < n; ++r) {
        const float size = rootPoints[r].y();
        VekPoint3F* plant = offsets_.get() + size_t(r) * levels;
        float level = 0.0f;
        for (uint32_t j = 1; j < levels; ++j) {
            level += step;
            plant[j].setY(size * level);
        }
    }
}

void PlantsMesh::setHeight(float height) {
    if (height != height_)
        applyHeight(height);
}

void PlantsMesh::setWind(float wind) {
    if (wind == wind_)
        return;
    wind_ = wind;
    if (segmentCount_ == 0)
        return;
    // Sway is kept per level, not per plant, so every stem bends alike; update adds it to each
    // stem's x.
    for (int32_t k = 0; k <= segmentCount_; ++k)
        sway_[k] = bend_[k] * wind;
}

float PlantsMesh::topSway() const {
    // The sway of the top level, which is −wind because bend ends at −1; 0 before generate.
    return segmentCount_ > 0 ? sway_[segmentCount_] : 0.0f;
}

bool PlantsMesh::isPlantShown(uint32_t r) const {
    return r < rootCount_ && shown_[r] != 0;
}

// The tip's offset from the root's x and z; a default point for an unknown root or an empty mesh.
VekPoint3F PlantsMesh::tipOffset(uint32_t r) const {
    if (segmentCount_ == 0 || r >= rootCount_)
        return VekPoint3F();
    const uint32_t levels = uint32_t(segmentCount_) + 1;
    return offsets_[size_t(r) * levels + uint32_t(segmentCount_)];
}
