#include "demo/parts/garden/BillboardMesh.h"

#include "core/math/VekGLMatrix4x4.h"
#include "core/math/VekPoint3I.h"
#include "core/math/VekRandomizer.h"
#include "platform/VekGL.h"
#include "render/VekFrustum.h"
#include "render/VekTexture.h"
#include "scene/mesh/VekMeshTextureLayer.h"
#include "scene/mesh/VekMeshVertexColorsLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

namespace {

// Any constant will do: the colours only need to be the same on every run.
constexpr uint32_t BillboardSeed = 0x5EED0451u;

// Triangle indices are signed 32-bit.
constexpr uint32_t MaxSquares = INT32_MAX / 4;

// Texture coordinates of corners 0 to 3 as fractions of the picture area: (0, 0) at the upper
// left.
constexpr float CornerUV[4][2] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};

// The first and last index of a run of count lines (rows or columns) holding paint, trimmed to
// the lines a linear sample reads nothing but clear texels beyond: a sample at t (in texels) reads
// lines floor(t - 0.5) and the next. The opposite edge line wraps around to this side when the
// texture repeats, so a side is trimmed only when that line is clear too. As fractions of count.
void trimmedRange(int32_t first, int32_t last, int32_t count, float* low, float* high) {
    *low = first > 0 && last < count - 1 ? (float(first) - 0.5f) / float(count) : 0.0f;
    *high = last < count - 1 && first > 0 ? (float(last) + 1.5f) / float(count) : 1.0f;
}

// The source's (r, g, b, k) colours when its layer 0 holds them for count squares; else null.
const float* baseColors(const VekMesh* source, uint32_t count) {
    const VekMeshVertexColorsLayer* layer = source ? source->vertexColorsLayerAt(0) : nullptr;
    if (!layer || layer->components() != 4 || layer->count() < count)
        return nullptr;
    return layer->values();
}

} // namespace

BillboardMesh::BillboardMesh(VekMesh* source, uint16_t twinkleCount, float size)
    : twinkleCount_(twinkleCount), halfSize_(size * 0.5f) {
    vekAssignRetained(source_, source);
    if (twinkleCount > 0) {
        twinkles_.reset(new (std::nothrow) Twinkle[twinkleCount]);
        if (!twinkles_)
            twinkleCount_ = 0;
    }
}

BillboardMesh::~BillboardMesh() {
    vekReleaseAndClear(source_);
}

void BillboardMesh::build(float kMin, float kMax, float rMin, float rMax, float gMin, float gMax,
                          float bMin, float bMax) {
    squareCount_ = 0;
    shownTriangles_ = 0;
    if (!source_)
        return;
    const uint32_t n = source_->vertexCount();
    if (n > MaxSquares)
        return;
    VekRandomizer random(BillboardSeed);
    source_->createVertexColorsLayers(1);
    VekMeshVertexColorsLayer* sourceColors = source_->vertexColorsLayerAt(0);
    if (!sourceColors || sourceColors->allocateValues(n, 4) < 0)
        return;
    shown_.reset(new (std::nothrow) uint8_t[n]);
    if (!shown_ || allocateVertices(4 * n) < 0 || allocateTriangles(2 * n) < 0)
        return;
    createTextureLayers(1);
    createVertexColorsLayers(1);
    VekMeshTextureLayer* uv = textureLayerAt(0);
    VekMeshVertexColorsLayer* colors = vertexColorsLayerAt(0);
    if (!uv || uv->allocateTexCoords(4 * n) < 0 || !colors || colors->allocateValues(4 * n, 3) < 0)
        return;

    float* base = sourceColors->values();
    for (uint32_t i = 0; i < n; ++i) {
        const float k = random.random(kMin, kMax);
        const float r = random.random(rMin, rMax);
        const float g = random.random(gMin, gMax);
        const float b = random.random(bMin, bMax);
        float* rgbk = base + size_t(4) * i;
        rgbk[0] = r;
        rgbk[1] = g;
        rgbk[2] = b;
        rgbk[3] = k;
    }
    squareCount_ = n;
    writeTexCoords();
    for (uint32_t i = 0; i < n; ++i)
        paintSquare(i, base[size_t(4) * i + 3]);
    std::fill_n(shown_.get(), n, uint8_t(1));
    writeTriangles();
}

void BillboardMesh::writeTriangles() {
    VekPoint3I* triangles = this->triangles();
    VekPoint3I* out = triangles;
    for (uint32_t i = 0; i < squareCount_; ++i) {
        if (!shown_[i])
            continue;
        const int32_t v = int32_t(4 * i);
        *out++ = VekPoint3I(v, v + 2, v + 1);
        *out++ = VekPoint3I(v, v + 3, v + 2);
    }
    shownTriangles_ = uint32_t(out - triangles);
}

void BillboardMesh::writeTexCoords() {
    VekMeshTextureLayer* uv = textureLayerAt(0);
    if (!uv || uv->texCoordCount() < 4 * squareCount_)
        return;
    const float u[2] = {area_.u0, area_.u1};
    const float v[2] = {area_.v0, area_.v1};
    for (uint32_t i = 0; i < squareCount_; ++i)
        for (uint32_t j = 0; j < 4; ++j)
            uv->setTexCoord(4 * i + j, u[CornerUV[j][0] > 0.0f], v[CornerUV[j][1] > 0.0f]);
}

bool BillboardMesh::setPictureArea(const PictureArea& area) {
    if (!(0.0f <= area.u0 && area.u0 <= area.u1 && area.u1 <= 1.0f && 0.0f <= area.v0 &&
          area.v0 <= area.v1 && area.v1 <= 1.0f))
        return false;
    area_ = area;
    writeTexCoords();
    return true;
}

BillboardMesh::PictureArea BillboardMesh::paintedAreaOf(const VekTexture* texture) {
    PictureArea area;
    if (!texture || texture->buildsMipmaps())
        return area;
    const int32_t width = int32_t(texture->getWidth()), height = int32_t(texture->getHeight());
    if (width < 1 || height < 1)
        return area;
    // The alpha of every texel, at stride bytes from one to the next: the texture's own pixels
    // (the last byte of grey-alpha and rgba pixels), or those GL holds once they were let go.
    const uint8_t* alpha = nullptr;
    size_t stride = 0;
    std::vector<uint8_t> readBack;
    const int32_t bytes = texture->getBytesPerPixel();
    if (texture->hasPixels()) {
        if (bytes != 2 && bytes != 4)
            return area;
        alpha = texture->getPixels() + (bytes - 1);
        stride = size_t(bytes);
    } else if (texture->isUploaded()) {
        // Read once while the scene is prepared; the binding is put back.
        readBack.resize(size_t(width) * size_t(height) * 4);
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glBindTexture(GL_TEXTURE_2D, texture->glName());
        // Rows of four bytes a texel meet any pack alignment: GL's is left as it is.
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, readBack.data());
        glBindTexture(GL_TEXTURE_2D, GLuint(bound));
        alpha = readBack.data() + 3;
        stride = 4;
    } else {
        return area;
    }
    int32_t left = width, right = -1, bottom = height, top = -1;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = alpha + size_t(y) * size_t(width) * stride;
        for (int32_t x = 0; x < width; ++x) {
            if (row[size_t(x) * stride] == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            bottom = std::min(bottom, y);
            top = std::max(top, y);
        }
    }
    if (right < 0)
        return area;
    trimmedRange(left, right, width, &area.u0, &area.u1);
    trimmedRange(bottom, top, height, &area.v0, &area.v1);
    return area;
}

bool BillboardMesh::isSquareShown(uint32_t i) const {
    return i < squareCount_ && shown_[i] != 0;
}

void BillboardMesh::paintSquare(uint32_t i, float factor) {
    const float* base = baseColors(source_, squareCount_);
    VekMeshVertexColorsLayer* colors = vertexColorsLayerAt(0);
    if (!base || !colors || colors->components() != 3 || colors->count() < 4 * squareCount_)
        return;
    const float* rgbk = base + size_t(4) * i;
    float* out = colors->values() + size_t(12) * i;
    for (uint32_t j = 0; j < 4; ++j) {
        out[3 * j] = factor * rgbk[0];
        out[3 * j + 1] = factor * rgbk[1];
        out[3 * j + 2] = factor * rgbk[2];
    }
}

void BillboardMesh::update(const VekGLMatrix4x4* view, float dt, const VekFrustum* volume) {
    if (!source_ || squareCount_ == 0)
        return;
    if (view) {
        const VekPoint3F right = view->getRightVector();
        const VekPoint3F up = view->getUpVector();
        const float h = halfSize_;
        const float rx = right.x() * h, ry = right.y() * h, rz = right.z() * h;
        const float ux = up.x() * h, uy = up.y() * h, uz = up.z() * h;
        // Along right and up, where the area's edges lie in the square: -1 to 1 for the whole
        // picture. Texture v grows downwards, from the upper edge.
        const float left = 2.0f * area_.u0 - 1.0f, right1 = 2.0f * area_.u1 - 1.0f;
        const float upper = 1.0f - 2.0f * area_.v0, lower = 1.0f - 2.0f * area_.v1;
        auto corner = [&](float a, float b) {
            return VekPoint3F(a * rx + b * ux, a * ry + b * uy, a * rz + b * uz);
        };
        corners_[0] = corner(left, lower);
        corners_[1] = corner(right1, lower);
        corners_[2] = corner(right1, upper);
        corners_[3] = corner(left, upper);
    }
    // The source is shared: it may have lost vertices since the build, and a square without its
    // centre is not drawn.
    const uint32_t n = std::min(squareCount_, source_->vertexCount());
    // No corner lies farther from its centre than this; at 0 there is nothing to see.
    float reach = 0.0f;
    for (const VekPoint3F& corner : corners_)
        reach = std::max(reach, std::sqrt(corner.x() * corner.x() + corner.y() * corner.y() +
                                          corner.z() * corner.z()));
    const VekPoint3F* centres = source_->vertices();
    VekPoint3F* out = vertices();
    bool changed = false;
    for (uint32_t i = 0; i < squareCount_; ++i) {
        uint8_t show = i < n;
        if (show && volume)
            show = reach > 0.0f && volume->isSphereVisible(&centres[i], reach);
        if (show != shown_[i]) {
            shown_[i] = show;
            changed = true;
        }
        if (!show)
            continue;
        const VekPoint3F& c = centres[i];
        VekPoint3F* square = out + size_t(4) * i;
        for (const VekPoint3F& corner : corners_) {
            square->set(c.x() + corner.x(), c.y() + corner.y(), c.z() + corner.z());
            ++square;
        }
    }
    if (changed)
        writeTriangles();
    if (twinkleCount_ > 0)
        runTwinkles(dt);
}

void BillboardMesh::runTwinkles(float dt) {
    const float* base = baseColors(source_, squareCount_);
    for (uint16_t s = 0; s < twinkleCount_; ++s) {
        Twinkle& slot = twinkles_[s];
        if (slot.vertex < 0)
            continue;
        slot.timeLeft -= dt;
        if (slot.timeLeft > 0.0f)
            continue;
        if (base)
            paintSquare(uint32_t(slot.vertex), base[size_t(4) * uint32_t(slot.vertex) + 3]);
        slot.vertex = -1;
    }
    VekRandomizer* random = VekRandomizer::shared();
    if (!random || !base)
        return;
    for (uint16_t s = 0; s < twinkleCount_; ++s) {
        Twinkle& slot = twinkles_[s];
        if (slot.vertex >= 0)
            continue;
        slot.vertex = random->randomInt(int32_t(squareCount_));
        slot.timeLeft = random->random(0.02f, 0.2f);
        const float k = base[size_t(4) * uint32_t(slot.vertex) + 3];
        paintSquare(uint32_t(slot.vertex), k * random->random(0.5f));
    }
}
