/*
 * Builds a ribbon of two vertices per level over each point of a retained roots mesh. generate
 * sets per-stem wiggle offsets from a seeded randomizer, the levels' bend curve and the triangles.
 * applyHeight rescales the offsets' heights, setWind scales the bend into per-level sway, and
 * update writes the vertices from roots, offsets and sway. generate works only once; before it,
 * setHeight and setWind just store their value.
 */
#include "demo/PlantsMesh.h"

#include "core/math/VekPoint3I.h"
#include "core/math/VekRandomizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

namespace {

// Any constant will do: the garden only needs the same layout on every run.
constexpr uint32_t PlantsSeed = 0x5EED0450u;

constexpr float TwoPi = 6.2831855f;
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
    // A second call, a null roots mesh or fewer than one segment changes nothing.
    if (segmentCount_ != 0 || !roots || segments < 1)
        return;
    const uint32_t n = roots->vertexCount();
    const uint32_t levels = uint32_t(segments) + 1;
    // Example: 8 segments over 1000 roots need 2 * 9 * 1000 = 18000 vertices. The product is
    // formed in 64 bits so that it cannot wrap before the check.
    if (uint64_t(2) * levels * n > MaxVertices)
        return;
    auto* offsets = new (std::nothrow) VekPoint3F[size_t(levels) * n];
    auto* bend = new (std::nothrow) float[levels];
    auto* sway = new (std::nothrow) float[levels];
    offsets_.reset(offsets);
    bend_.reset(bend);
    sway_.reset(sway);
    // After any failed allocation everything is freed and segmentCount_ stays 0, so update and the
    // others still do nothing.
    if (!offsets || !bend || !sway || allocateVertices(2 * levels * n) < 0 ||
        allocateTriangles(2 * uint32_t(segments) * n) < 0) {
        offsets_.reset();
        bend_.reset();
        sway_.reset();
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
        const float size = rootPoints[r].y();
        // Each stem gets its own wiggle rates, between 2π and 3π over its whole length. Its
        // amplitudes scale with the root's y, which serves as the stem's size.
        const float a = random.random(TwoPi, ThreePi) / float(segments);
        const float b = random.random(TwoPi, ThreePi) / float(segments);
        const float ax = random.random(0.008f, 0.08f) * size;
        const float az = random.random(0.008f, 0.08f) * size;
        VekPoint3F* plant = offsets_.get() + size_t(r) * levels;
        // Level 0 stays on the root point. The other levels get only x and z here; y comes from
        // applyHeight.
        plant[0].setZero();
        for (uint32_t j = 1; j < levels; ++j)
            plant[j].set(std::sin(float(j) * a) * ax, 0.0f, std::sin(float(j) * b) * az);
    }
    if (height != height_)
        applyHeight(height);

    for (uint32_t k = 0; k < levels; ++k) {
        // The angle runs from 3π at the base to 3.5π at the tip, so bend goes from 0 to -1. With
        // wind 0.145 the tip moves -0.145 in x while the base stays put.
        const float angle = float(double(k) / double(segments) * (Pi * 0.5) + 3.0 * Pi);
        bend_[k] = std::sin(angle);
        sway_[k] = 0.0f;
    }

    VekPoint3I* triangles = this->triangles();
    for (uint32_t r = 0; r < n; ++r) {
        // Stem r's vertices start at 2 * levels * r. Each segment's two triangles join level j's
        // left/right pair (v, v+1) to level j+1's pair (v+2, v+3).
        const int32_t first = int32_t(2 * levels * r);
        for (int32_t j = 0; j < segments; ++j) {
            const int32_t v = first + 2 * j;
            *triangles++ = VekPoint3I(v, v + 1, v + 2);
            *triangles++ = VekPoint3I(v + 3, v + 2, v + 1);
        }
    }
}

void PlantsMesh::update(const VekGLMatrix4x4*, float) {
    if (segmentCount_ == 0 || !roots_)
        return;
    const uint32_t levels = uint32_t(segmentCount_) + 1;
    // The roots mesh is shared: it may have lost vertices since generation.
    const uint32_t n = std::min(rootCount_, roots_->vertexCount());
    const VekPoint3F* rootPoints = roots_->vertices();
    VekPoint3F* out = vertices();
    for (uint32_t r = 0; r < n; ++r) {
        const VekPoint3F& p = rootPoints[r];
        const VekPoint3F* plant = offsets_.get() + size_t(r) * levels;
        for (uint32_t j = 0; j < levels; ++j) {
            const VekPoint3F& o = plant[j];
            const float x = p.x() + o.x();
            const float z = p.z() + o.z();
            // Left and right vertices lie halfWidth_ either side. y is the offset's alone, so
            // every stem starts at y = 0.
            out->set(x - halfWidth_ + sway_[j], o.y(), z);
            ++out;
            out->set(x + halfWidth_ + sway_[j], o.y(), z);
            ++out;
        }
    }
}

void PlantsMesh::applyHeight(float height) {
    height_ = height;
    if (segmentCount_ == 0)
        return;
    const uint32_t levels = uint32_t(segmentCount_) + 1;
    // Example: height 0.5 over 8 segments gives a step of 0.0625, and a root with y = 2 puts level
    // 8 at 2 * 0.5 = 1.0.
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
    // Each level's sway is its fixed bend times the wind, so the base never moves.
    for (int32_t k = 0; k <= segmentCount_; ++k)
        sway_[k] = bend_[k] * wind;
}

float PlantsMesh::topSway() const {
    // 0 before generation; otherwise the top level's sway, which is -wind.
    return segmentCount_ > 0 ? sway_[segmentCount_] : 0.0f;
}

VekPoint3F PlantsMesh::tipOffset(uint32_t r) const {
    // An ungenerated mesh or an r past the roots gives a zero point.
    if (segmentCount_ == 0 || r >= rootCount_)
        return VekPoint3F();
    const uint32_t levels = uint32_t(segmentCount_) + 1;
    return offsets_[size_t(r) * levels + uint32_t(segmentCount_)];
}
