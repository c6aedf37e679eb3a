// Particle pool: drawing the live particles as quads.
#include "core/math/VekColor.h"
#include "platform/VekGL.h"
#include "render/VekCamera.h"
#include "render/VekDrawStyle.h"
#include "render/VekFrustum.h"
#include "render/VekTexture.h"
#include "scene/particles/VekParticlesPool.h"
#include "scene/particles/VekParticlesSystem.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// A grow-only array shared by every pool's draw, so that steady drawing allocates nothing.
template <class T> class DrawBuffer {
public:
    // Room for n elements; null when memory ran out. Growing drops the contents.
    T* reserve(size_t n) {
        if (n > size_) {
            // Growth is at least half again. A buffer of 100 asked for 120 grows to 150, so a
            // slowly rising demand reallocates rarely.
            const size_t grown = std::max(n, size_ + size_ / 2);
            data_.reset(new (std::nothrow) T[grown]);
            // After a failed allocation the size drops to 0, so the next call tries again rather
            // than returning a stale pointer.
            size_ = data_ ? grown : 0;
        }
        return data_.get();
    }

private:
    std::unique_ptr<T[]> data_;
    size_t size_ = 0;
};

// Reused by every layer of every pool. The pointers stay valid only until the next reserve, and
// renderLayer draws before returning.
DrawBuffer<float> vertexBuffer;
DrawBuffer<float> texCoordBuffer;
DrawBuffer<float> colourBuffer;

// Two triangles per quad over its four corners; the same for every draw, so they are filled once
// when the buffer grows. Null when memory ran out.
const uint32_t* quadIndices(int32_t quads) {
    static std::unique_ptr<uint32_t[]> indices;
    static int32_t filled = 0;
    if (quads > filled) {
        // Sized like DrawBuffer: with 100 quads filled, a request for 101 refills 150 quads, or
        // 900 indices.
        const int32_t grown = std::max(quads, filled + filled / 2);
        indices.reset(new (std::nothrow) uint32_t[size_t(grown) * 6]);
        filled = indices ? grown : 0;
        for (int32_t k = 0; k < filled; ++k) {
            // Quad k owns vertices 4k to 4k+3 and draws triangles (v, v+1, v+2) and (v, v+2, v+3).
            // For k = 2 that is 8, 9, 10, 8, 10, 11.
            const uint32_t v = uint32_t(k) * 4;
            uint32_t* i = indices.get() + size_t(k) * 6;
            i[0] = v;
            i[1] = v + 1;
            i[2] = v + 2;
            i[3] = v;
            i[4] = v + 2;
            i[5] = v + 3;
        }
    }
    return indices.get();
}

// Corner offsets bottom-left, bottom-right, top-right, top-left for a half size h.
void quadCorners(VekParticlesShapeType shape, float h, const VekPoint3F& right,
                 const VekPoint3F& up, VekPoint3F* c) {
    switch (shape) {
    // right and up span the screen plane, so -(right + up) * h is the bottom-left corner and the
    // four corners run counter-clockwise.
    case VekParticlesShapeType::PlaneBillboard:
        c[0] = (right + up) * -h;
        c[1] = (right - up) * h;
        c[2] = (right + up) * h;
        c[3] = (up - right) * h;
        break;
    case VekParticlesShapeType::PlaneXY:
        c[0].set(-h, -h, 0);
        c[1].set(h, -h, 0);
        c[2].set(h, h, 0);
        c[3].set(-h, h, 0);
        break;
    case VekParticlesShapeType::PlaneZY:
        c[0].set(0, -h, -h);
        c[1].set(0, -h, h);
        c[2].set(0, h, h);
        c[3].set(0, h, -h);
        break;
    case VekParticlesShapeType::PlaneXZ:
        c[0].set(-h, 0, -h);
        c[1].set(-h, 0, h);
        c[2].set(h, 0, h);
        c[3].set(h, 0, -h);
        break;
    // Point and object_3d shapes get four zero offsets, so their quads collapse onto the particle
    // position.
    default:
        for (int i = 0; i < 4; ++i)
            c[i].setZero();
        break;
    }
}

// A frame index past the grid (or none) shows the whole texture.
const VekParticlesTextureFrame WholeTexture = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};

} // namespace

void VekParticlesPool::render() {
    if (aliveCount_ <= 0 || capacity_ <= 0)
        return;
    // The arrays are sized by the count; never more quads than there are particles.
    int32_t count = std::min(aliveCount_, capacity_);
    VekPoint3F right;
    VekPoint3F up;
    if (shapeType_ == VekParticlesShapeType::PlaneBillboard) {
        // The identity stands should GL not answer.
        double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        glGetDoublev(GL_MODELVIEW_MATRIX, m);
        // The matrix is column-major. m[0], m[4] and m[8] form its first row and m[1], m[5] and
        // m[9] its second, which are the view's right and up axes in the model space.
        right.set(float(m[0]), float(m[4]), float(m[8])).normalize();
        up.set(float(m[1]), float(m[5]), float(m[9])).normalize();
    }
    // A null order means particles are drawn in pool order, and count may shrink to the number
    // actually gathered.
    const VekParticlesSortEntry* order = sortedOrder(count);
    for (const auto& layer : layers_)
        if (layer && !layer->isDisabled())
            renderLayer(*layer, order, count, right, up);
}

const VekParticlesSortEntry* VekParticlesPool::sortedOrder(int32_t& count) {
    if (sortingType_ == VekParticlesSortingType::Disabled)
        return nullptr;
    const VekCamera* camera = VekCamera::current();
    const VekFrustum* frustum = camera ? camera->getWorldFrustum() : nullptr;
    // Without a world frustum there is no near plane to measure from.
    if (sortingType_ == VekParticlesSortingType::CameraDistance && !frustum)
        return nullptr;
    // The entries belong to VekParticlesSystem, so they are shared scratch that is refilled on
    // every call.
    VekParticlesSortEntry* entries = VekParticlesSystem::sortEntries(count);
    if (!entries)
        return nullptr;
    const VekPoint3F eye =
        camera ? VekPoint3F(camera->getPositionX(), camera->getPositionY(), camera->getPositionZ())
               : VekPoint3F();
    // Walks the pool in index order and stops at count live particles, pairing each key with the
    // particle's index.
    auto gather = [&](auto key) {
        int32_t n = 0;
        for (int32_t i = 0; i < capacity_ && n < count; ++i)
            if (particles_[i].isAlive())
                entries[n++] = {key(particles_[i].position()), uint32_t(i)};
        return n;
    };
    using Sort = VekParticlesSortingType;
    int32_t n = 0;
    switch (sortingType_) {
    case Sort::CameraDistance:
        n = gather([&](const VekPoint3F& p) {
            // Keyed on each particle's distance from the frustum's near plane.
            return frustum->planeDistance(p.x(), p.y(), p.z(), VekFrustumPlane::Near);
        });
        break;
    case Sort::CameraDistanceX:
        // The single-axis camera sorts use the absolute offset from the camera position along that
        // axis only.
        n = gather([&](const VekPoint3F& p) { return std::fabs(p.x() - eye.x()); });
        break;
    case Sort::CameraDistanceY:
        n = gather([&](const VekPoint3F& p) { return std::fabs(p.y() - eye.y()); });
        break;
    case Sort::CameraDistanceZ:
        n = gather([&](const VekPoint3F& p) { return std::fabs(p.z() - eye.z()); });
        break;
    case Sort::AxisX:
        n = gather([](const VekPoint3F& p) { return p.x(); });
        break;
    case Sort::AxisY:
        n = gather([](const VekPoint3F& p) { return p.y(); });
        break;
    case Sort::AxisZ:
        n = gather([](const VekPoint3F& p) { return p.z(); });
        break;
    default:
        return nullptr;
    }
    // count becomes the number gathered, so renderLayer never reads entries past those filled
    // here.
    count = n;
    return VekParticlesSystem::sortDescending(n);
}

void VekParticlesPool::renderLayer(const VekParticlesLayer& layer,
                                   const VekParticlesSortEntry* order, int32_t count,
                                   const VekPoint3F& right, const VekPoint3F& up) {
    const uint16_t sizeKeys = layer.sizeKeyCount();
    // With one size key every quad takes that size, fixed in the corners. With several, the
    // corners are built from half 0.5 and each particle scales them by sizeAt. With none, quads
    // are one unit wide.
    const bool perParticleSize = sizeKeys > 1;
    // A size is the full width of the quad.
    const float half = 0.5f * (sizeKeys == 1 ? layer.sizeKey(0) : 1.0f);
    // Several colour keys need per-vertex colours. One key sets a constant colour, and none draws
    // white.
    const bool colourArray = layer.colourKeyCount() > 1;
    if (colourArray) {
        glEnableClientState(GL_COLOR_ARRAY);
    } else {
        glDisableClientState(GL_COLOR_ARRAY);
        if (layer.colourKeyCount() == 1)
            VekColor::setGLColor(layer.colourKeyValues(0), layer.colourComponents(),
                                 layer.isAlphaOnly());
        else
            glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    }
    VekPoint3F corners[4];
    quadCorners(shapeType_, half, right, up, corners);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    // Texturing needs texture keys on the layer, a texture on the pool and a bind that returns 0.
    // Otherwise quads are drawn untextured.
    const bool textured = layer.textureKeyCount() > 0 && texture_ && texture_->bind() == 0;
    if (textured) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnable(GL_TEXTURE_2D);
    } else {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisable(GL_TEXTURE_2D);
    }
    layer.applyDepthState();
    VekDrawStyle::applyBlendMode(layer.blend());

    // Sized for the whole pool, not the live count: a pool filling up would otherwise grow the
    // buffers frame after frame.
    const size_t room = size_t(std::max(count, capacity_));
    float* vertices = vertexBuffer.reserve(room * 12);
    float* texCoords = textured ? texCoordBuffer.reserve(room * 8) : nullptr;
    float* colours = colourArray ? colourBuffer.reserve(room * 16) : nullptr;
    // Indices are sized to the same room as the vertices, so every quad k that gets written also
    // has its six indices.
    const uint32_t* indices = quadIndices(int32_t(room));
    // When any buffer could not be had, this layer is skipped for the frame, with the GL state
    // above already applied.
    if (!vertices || !indices || (textured && !texCoords) || (colourArray && !colours))
        return;

    int32_t k = 0;
    auto addQuad = [&](const VekParticle& particle) {
        const float age = particle.age();
        const VekPoint3F& p = particle.position();
        // s multiplies corners made for half size 0.5, so a sizeAt of 4 puts the corners 2 units
        // out.
        const float s = perParticleSize ? layer.sizeAt(age) : 1.0f;
        float* v = vertices + size_t(k) * 12;
        for (int c = 0; c < 4; ++c) {
            v[3 * c] = p.x() + s * corners[c].x();
            v[3 * c + 1] = p.y() + s * corners[c].y();
            v[3 * c + 2] = p.z() + s * corners[c].z();
        }
        if (textured) {
            // A null frame, for an index outside the grid, falls back to the whole texture.
            const VekParticlesTextureFrame* frame =
                textureFrame(uint32_t(layer.textureFrameAt(age)));
            const VekPoint2F* uv = (frame ? frame : &WholeTexture)->corners;
            float* t = texCoords + size_t(k) * 8;
            for (int c = 0; c < 4; ++c) {
                t[2 * c] = uv[c].x();
                t[2 * c + 1] = uv[c].y();
            }
        }
        if (colourArray) {
            float* rgba = colours + size_t(k) * 16;
            // colourAt fills the first vertex's four floats, and the loop copies them to the other
            // three, so a quad has one flat colour.
            layer.colourAt(rgba, age);
            for (int c = 1; c < 4; ++c)
                std::copy_n(rgba, 4, rgba + 4 * c);
        }
        ++k;
    };
    if (order) {
        // With an order, count is exactly the number of gathered entries, each naming a live
        // particle.
        for (int32_t i = 0; i < count; ++i)
            addQuad(particles_[order[i].index]);
    } else {
        for (int32_t i = 0; i < capacity_ && k < count; ++i)
            if (particles_[i].isAlive())
                addQuad(particles_[i]);
    }

    glVertexPointer(3, GL_FLOAT, 0, vertices);
    if (colourArray)
        glColorPointer(4, GL_FLOAT, 0, colours);
    if (textured)
        glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
    // Six indices per quad written: k quads, not count, which the unsorted walk may not reach.
    glDrawElements(GL_TRIANGLES, k * 6, GL_UNSIGNED_INT, indices);
}
