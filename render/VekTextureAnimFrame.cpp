/*
 * Keeps one atlas frame's texture, corner texture coordinates, pixel size and two pivots
 * consistent with each other. Changing the corners or the texture first recomputes the pixel size,
 * then derives the pixel pivot from the fractional pivot. Setting the pixel pivot runs the other
 * way. Both conversion loops alternate truncation and division until a round changes nothing,
 * capped at eight rounds. Drawing binds the texture and hands the corners to glTexCoordPointer, so
 * it needs the current GL context.
 */
#include "render/VekTextureAnimFrame.h"

#include "core/io/VekFileSystem.h"
#include "platform/VekGL.h"
#include "render/VekTexture.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <type_traits>

// glTexCoordPointer reads corners_ as eight tightly packed floats, so a padded point type would
// feed GL wrong values.
static_assert(sizeof(VekPoint2F) == 2 * sizeof(float) && std::is_standard_layout_v<VekPoint2F>,
              "corners are handed to GL as pairs of floats");

namespace {

// Top corners carry v = 1 because v = 1 is the image's top row.
const VekPoint2F FullTexture[4] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};

// Each round can only move a pixel pivot one step toward zero; a few rounds always settle.
constexpr int PivotRounds = 8;

// Truncated toward zero and held within 16 bits (NaN gives 0), so no conversion is undefined.
int16_t truncateToInt16(float value) {
    // The NaN check must come first, because std::clamp gives NaN back unchanged. Examples: 40.7
    // gives 40, -3.9 gives -3, 1e6 gives 32767.
    if (std::isnan(value))
        return 0;
    return int16_t(int32_t(std::clamp(value, -32768.0f, 32767.0f)));
}

// The pixels a span of texture coordinates covers: its magnitude, as a mirrored frame is just as
// large, truncated and held within 16 bits.
uint32_t pixelExtent(uint32_t textureSize, float from, float to) {
    // Example: width 256 with u from 0.25 to 0.5 gives 64; the mirrored span from 0.5 to 0.25 also
    // gives 64.
    const float extent = std::fabs(float(textureSize) * (to - from));
    // Converting NaN to uint32_t would be undefined, and every comparison with it is false.
    if (std::isnan(extent))
        return 0;
    return extent >= 65535.0f ? 65535u : uint32_t(extent);
}

// Takes int64_t so that both int8_t corners and uint32_t corners are range-checked without
// wrapping before the caller narrows them to int8_t.
bool validCorner(int64_t corner) {
    return corner >= 0 && corner < 4;
}

} // namespace

VekTextureAnimFrame::VekTextureAnimFrame() {
    std::copy(std::begin(FullTexture), std::end(FullTexture), corners_);
}

VekTextureAnimFrame::~VekTextureAnimFrame() {
    vekReleaseAndClear(texture_);
}

void VekTextureAnimFrame::setTexCoord(int8_t corner, float u, float v) {
    // The unchanged case returns early, so no pivot is recomputed. The pixel size must be updated
    // before pivotChanged, which reads it.
    if (!validCorner(corner) || corners_[corner].isEqual(u, v))
        return;
    corners_[corner].set(u, v);
    updatePixelSize();
    pivotChanged();
}

void VekTextureAnimFrame::setTexCoordU(int8_t corner, float u) {
    if (validCorner(corner))
        setTexCoord(corner, u, corners_[corner].y());
}

void VekTextureAnimFrame::setTexCoordV(int8_t corner, float v) {
    if (validCorner(corner))
        setTexCoord(corner, corners_[corner].x(), v);
}

void VekTextureAnimFrame::setTexCoordFromPixels(uint32_t corner, float x, float y) {
    if (!texture_ || texture_->getWidth() == 0 || texture_->getHeight() == 0 ||
        !validCorner(corner))
        return;
    // Example: a texture 512 wide with x = 128 gives u = 0.25.
    setTexCoord(int8_t(corner), x / float(texture_->getWidth()), y / float(texture_->getHeight()));
}

void VekTextureAnimFrame::setTexCoordUFromPixels(uint32_t corner, float x) {
    if (texture_ && texture_->getWidth() > 0 && validCorner(corner))
        setTexCoordU(int8_t(corner), x / float(texture_->getWidth()));
}

void VekTextureAnimFrame::setTexCoordVFromPixels(uint32_t corner, float y) {
    if (texture_ && texture_->getHeight() > 0 && validCorner(corner))
        setTexCoordV(int8_t(corner), y / float(texture_->getHeight()));
}

void VekTextureAnimFrame::resetTexCoords() {
    if (isFullTexture())
        return;
    // All four at once: a corner at a time would snap the pivot to passing sizes.
    std::copy(std::begin(FullTexture), std::end(FullTexture), corners_);
    updatePixelSize();
    pivotChanged();
}

bool VekTextureAnimFrame::isFullTexture() const {
    for (int i = 0; i < 4; ++i)
        if (!corners_[i].isEqual(FullTexture[i]))
            return false;
    return true;
}

void VekTextureAnimFrame::setPivot(float x, float y) {
    if (pivot_.isEqual(x, y))
        return;
    pivot_.set(x, y);
    pivotChanged();
}

void VekTextureAnimFrame::setPivot(const VekPoint2F* pivot) {
    if (pivot)
        setPivot(pivot->x(), pivot->y());
}

void VekTextureAnimFrame::setPivotX(float x) {
    setPivot(x, pivot_.y());
}

void VekTextureAnimFrame::setPivotY(float y) {
    setPivot(pivot_.x(), y);
}

void VekTextureAnimFrame::setPixelPivot(int16_t x, int16_t y) {
    if (pixelPivot_.x() == x && pixelPivot_.y() == y)
        return;
    pixelPivot_.set(x, y);
    pixelPivotChanged();
}

void VekTextureAnimFrame::setPixelPivot(const VekPoint2S* pivot) {
    if (pivot)
        setPixelPivot(int16_t(pivot->x()), int16_t(pivot->y()));
}

void VekTextureAnimFrame::setPixelPivotX(int16_t x) {
    setPixelPivot(x, int16_t(pixelPivot_.y()));
}

void VekTextureAnimFrame::setPixelPivotY(int16_t y) {
    setPixelPivot(int16_t(pixelPivot_.x()), y);
}

void VekTextureAnimFrame::setTexture(VekTexture* texture) {
    if (texture == texture_)
        return;
    vekAssignRetained(texture_, texture);
    updatePixelSize();
    pivotChanged();
}

int32_t VekTextureAnimFrame::loadTexture(const char* path) {
    if (!path)
        return -1;
    // Releasing first means that after -2 the frame has no texture, while the pixel size and
    // pivots keep their earlier values.
    vekReleaseAndClear(texture_);
    VekTexture* texture = nullptr;
    if (VekTexture::loadDefault(path, &texture) < 0) {
        // A failed request still hands over the texture it made.
        vekReleaseAndClear(texture);
        // A bare file name is used as it is; otherwise only the file-name part is looked up under
        // the resources directory.
        const std::string name = VekFileSystem::directoryName(path).empty()
                                     ? std::string(path)
                                     : VekFileSystem::fileName(path);
        const std::string fallback = VekFileSystem::joinPathParts(
            {VekFileSystem::resourcesDirectory().c_str(), "data/textures/", name.c_str()});
        if (VekTexture::loadDefault(fallback.c_str(), &texture) < 0) {
            vekReleaseAndClear(texture);
            return -2;
        }
    }
    // The request's reference becomes the frame's.
    texture_ = texture;
    updatePixelSize();
    pivotChanged();
    return 0;
}

const VekPoint2F* VekTextureAnimFrame::texCoordsBound() {
    if (texture_)
        texture_->bind();
    return corners_;
}

int32_t VekTextureAnimFrame::applyTexCoords() {
    // Stride 0 means the corners are read as tightly packed pairs, which the static_assert
    // guarantees.
    glTexCoordPointer(2, GL_FLOAT, 0, texCoordsBound());
    return 0;
}

void VekTextureAnimFrame::updatePixelSize() {
    if (!texture_)
        return;
    // The width comes from the top edge (corners 0 to 1) and the height from the left edge
    // (corners 3 to 0); corner 2 never counts.
    pixelSize_.set(pixelExtent(texture_->getWidth(), corners_[0].x(), corners_[1].x()),
                   pixelExtent(texture_->getHeight(), corners_[3].y(), corners_[0].y()));
}

VekPoint2S VekTextureAnimFrame::pixelPivotFromPivot() const {
    // Example: pixel width 64 with pivot x 0.5 gives 32.
    return VekPoint2S(truncateToInt16(float(pixelSize_.width()) * pivot_.x()),
                      truncateToInt16(float(pixelSize_.height()) * pivot_.y()));
}

VekPoint2F VekTextureAnimFrame::pivotFromPixelPivot() const {
    const uint32_t w = pixelSize_.width(), h = pixelSize_.height();
    // A zero-size axis keeps the current fraction rather than dividing by zero.
    return VekPoint2F(w > 0 ? float(pixelPivot_.x()) / float(w) : pivot_.x(),
                      h > 0 ? float(pixelPivot_.y()) / float(h) : pivot_.y());
}

// Example: pixel width 3 with pivot 0.5 gives pixel 1 (1.5 truncated), then pivot 1/3. That maps
// back to pixel 1, so the loop stops with the pivot snapped to 1/3.
void VekTextureAnimFrame::pivotChanged() {
    // The cap ends the loop even if truncation and division never agree.
    for (int round = 0; round < PivotRounds; ++round) {
        const VekPoint2S pixel = pixelPivotFromPivot();
        if (pixel.isEqual(&pixelPivot_))
            return;
        pixelPivot_ = pixel;
        const VekPoint2F pivot = pivotFromPixelPivot();
        if (pivot.isEqual(pivot_))
            return;
        pivot_ = pivot;
    }
}

// The mirror of pivotChanged, starting from the pixel pivot the caller set.
void VekTextureAnimFrame::pixelPivotChanged() {
    for (int round = 0; round < PivotRounds; ++round) {
        const VekPoint2F pivot = pivotFromPixelPivot();
        if (pivot.isEqual(pivot_))
            return;
        pivot_ = pivot;
        const VekPoint2S pixel = pixelPivotFromPivot();
        if (pixel.isEqual(&pixelPivot_))
            return;
        pixelPivot_ = pixel;
    }
}
