/*
 * Keeps three keyframe tracks over a particle's age. The colour track holds 1, 3 or 4 floats per
 * key, the size track 1 float and the texture track a uint16_t frame. Each track holds parallel
 * arrays: values of count × width, and times. Inserting a key rebuilds both arrays, and removing
 * one shifts entries down in place. Default key times are spread over the life time of the pool in
 * pool_, or DefaultLifeTime without one. colourAt and sizeAt interpolate linearly, and
 * textureFrameAt steps. trimKeysAfter and resetAllKeyTimes bring the keys in line with a new life
 * time.
 */
#include "scene/particles/VekParticlesLayer.h"

#include "core/math/VekColor4F.h"
#include "platform/VekGL.h"
#include "scene/particles/VekParticlesPool.h"

#include <algorithm>
#include <new>

namespace {

template <class T> std::unique_ptr<T[]> newArray(size_t n) {
    // The nothrow form yields null when allocation fails, which callers turn into error codes
    // instead of exceptions.
    return std::unique_ptr<T[]>(new (std::nothrow) T[n]);
}

// The walk shared by colours and sizes: the key at or around the age, interpolated linearly
// over width values per key.
void interpolate(const float* values, const float* times, uint16_t count, uint32_t width, float age,
                 float* out) {
    auto copyKey = [&](uint32_t key) { std::copy_n(values + key * width, width, out); };
    // For example, times {0, 1, 2}, values {10, 20, 30} and age 1.5 give f = 0.5 and 25.
    if (count == 1 || age <= times[0])
        return copyKey(0);
    if (age >= times[count - 1])
        return copyKey(count - 1u);
    for (uint32_t i = 0; i + 1 < count; ++i) {
        // An exact hit on an inner key copies that key without interpolating.
        if (age == times[i])
            return copyKey(i);
        if (times[i] < age && age < times[i + 1]) {
            const float f = (age - times[i]) / (times[i + 1] - times[i]);
            const float* a = values + i * width;
            const float* b = a + width;
            for (uint32_t c = 0; c < width; ++c)
                out[c] = a[c] + (b[c] - a[c]) * f;
            return;
        }
    }
    // Times out of order leave no pair around the age.
    copyKey(count - 1u);
}

} // namespace

VekParticlesLayer::VekParticlesLayer(VekParticlesPool* pool) {
    pool_.set(pool);
}

VekParticlesLayer::~VekParticlesLayer() = default;

void VekParticlesLayer::applyDepthState() const {
    if (depthTest())
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDepthMask(depthMask() ? GL_TRUE : GL_FALSE);
}

float VekParticlesLayer::lifeTime() const {
    const auto* pool = static_cast<const VekParticlesPool*>(pool_.peek());
    return pool ? pool->lifeTime() : VekParticlesPool::DefaultLifeTime;
}

// Track storage.

template <class V> void VekParticlesLayer::clearTrack(Track<V>& track) {
    track.values.reset();
    track.times.reset();
    track.count = 0;
}

template <class V>
bool VekParticlesLayer::fillTrack(Track<V>& track, uint16_t n, uint32_t width, V value,
                                  bool frameTimes) {
    clearTrack(track);
    // A count of 0 leaves an empty track and still succeeds.
    if (n == 0)
        return true;
    auto values = newArray<V>(size_t(n) * width);
    auto times = newArray<float>(n);
    // On failure the track stays cleared by the clearTrack above.
    if (!values || !times)
        return false;
    std::fill_n(values.get(), size_t(n) * width, value);
    // Every key gets the same value, with times spread over the life time.
    defaultTimes(times.get(), n, frameTimes);
    track.values = std::move(values);
    track.times = std::move(times);
    track.count = n;
    return true;
}

template <class V>
int32_t VekParticlesLayer::insertKey(Track<V>& track, uint32_t width, V value, float t) {
    // A key already at time t gives 1 and changes nothing.
    if (findKey(track, t) >= 0)
        return 1;
    if (track.count == MaxKeys)
        return -1;
    const uint32_t n = track.count + 1u;
    auto values = newArray<V>(size_t(n) * width);
    auto times = newArray<float>(n);
    if (!values || !times) {
        // When allocation fails, the whole track is dropped and -2 is returned.
        clearTrack(track);
        return -2;
    }
    uint32_t at = 0;
    // at is the first index whose time is greater than t, so the times stay ascending. For
    // example, times {0, 1, 2} with t 1.5 give at = 2.
    while (at < track.count && !(track.times[at] > t))
        ++at;
    if (track.count > 0) {
        std::copy_n(track.values.get(), at * width, values.get());
        std::copy_n(track.values.get() + at * width, (track.count - at) * width,
                    values.get() + (at + 1) * width);
        std::copy_n(track.times.get(), at, times.get());
        std::copy_n(track.times.get() + at, track.count - at, times.get() + at + 1);
    }
    std::fill_n(values.get() + at * width, width, value);
    times[at] = t;
    track.values = std::move(values);
    track.times = std::move(times);
    track.count = uint16_t(n);
    return 0;
}

template <class V>
int32_t VekParticlesLayer::removeKey(Track<V>& track, uint32_t width, uint16_t i) {
    if (i >= track.count)
        return -1;
    // The last key cannot be removed. -2 tells the callers to clear the whole track instead.
    if (track.count == 1)
        return -2;
    // Shifting down in place: the spare entry at the end is never read again.
    V* values = track.values.get();
    std::copy(values + (i + 1u) * width, values + track.count * width, values + i * width);
    std::copy(track.times.get() + i + 1, track.times.get() + track.count, track.times.get() + i);
    --track.count;
    return 0;
}

void VekParticlesLayer::defaultTimes(float* times, uint16_t n, bool frameTimes) const {
    const float life = lifeTime();
    times[0] = 0.0f;
    if (frameTimes) {
        // Frame times give n equal slots from 0. For example, life 2 and n 4 give 0, 0.5, 1, 1.5.
        // Otherwise n - 1 steps end at the life time, so life 2 and n 3 give 0, 1, 2.
        const float step = life / float(n);
        for (uint16_t i = 1; i < n; ++i)
            times[i] = times[i - 1] + step;
        return;
    }
    // A single key stays at time 0.
    if (n < 2)
        return;
    const float step = life / float(n - 1);
    for (uint16_t i = 1; i < n; ++i)
        times[i] = times[i - 1] + step;
    // Accumulated steps drift; the last key closes the life exactly.
    times[n - 1] = life;
}

// Colour track.

int32_t VekParticlesLayer::setColourComponents(int8_t c) {
    if (c == colourComponents_)
        return 1;
    // colourAt writes at most four floats; any other width would overrun it.
    if (c != 0 && c != 1 && c != 3 && c != 4)
        return -1;
    // Changing the width drops the keys, because the stride of the stored values changes.
    clearTrack(colour_);
    colourComponents_ = c;
    return 0;
}

int32_t VekParticlesLayer::setColourKeyCount(uint16_t n) {
    if (n == colour_.count)
        return 1;
    // A colour track without components cannot hold keys, so it is cleared and -1 returned.
    if (n > 0 && colourComponents_ == 0) {
        clearTrack(colour_);
        return -1;
    }
    // New colour keys start at 1.0 in every component.
    return fillTrack(colour_, n, uint32_t(colourComponents_), 1.0f, false) ? 0 : -1;
}

int32_t VekParticlesLayer::colourKey(uint16_t i, float* out) const {
    const float* values = colourKeyValues(i);
    if (!values || !out)
        return -1;
    std::copy_n(values, colourComponents_, out);
    return 0;
}

const float* VekParticlesLayer::colourKeyValues(uint16_t i) const {
    return i < colour_.count ? colour_.values.get() + size_t(i) * colourComponents_ : nullptr;
}

int32_t VekParticlesLayer::setColourKey(uint16_t i, const float* values) {
    if (i >= colour_.count || !values)
        return -1;
    std::copy_n(values, colourComponents_, colour_.values.get() + size_t(i) * colourComponents_);
    return 0;
}

int32_t VekParticlesLayer::addColourKeyAt(float t) {
    if (colourComponents_ == 0)
        return -1;
    const int32_t result = insertKey(colour_, uint32_t(colourComponents_), 1.0f, t);
    // An allocation failure also resets the component count to 0.
    if (result == -2)
        clearColourKeys();
    return result;
}

int32_t VekParticlesLayer::removeColourKey(uint16_t i) {
    const int32_t result = removeKey(colour_, uint32_t(colourComponents_), i);
    // Removing the only key clears the colour track and its component count.
    if (result == -2)
        clearColourKeys();
    return result;
}

void VekParticlesLayer::clearColourKeys() {
    clearTrack(colour_);
    colourComponents_ = 0;
}

void VekParticlesLayer::resetColourKeyTimes() {
    if (colour_.count > 0)
        defaultTimes(colour_.times.get(), colour_.count, false);
}

// Size track.

int32_t VekParticlesLayer::setSizeKeyCount(uint16_t n) {
    if (n == size_.count)
        return 1;
    return fillTrack(size_, n, 1, 1.0f, false) ? 0 : -1;
}

int32_t VekParticlesLayer::setSizeKey(uint16_t i, float value) {
    if (i >= size_.count)
        return -1;
    size_.values[i] = value;
    return 0;
}

int32_t VekParticlesLayer::addSizeKeyAt(float t) {
    return insertKey(size_, 1, 1.0f, t);
}

int32_t VekParticlesLayer::removeSizeKey(uint16_t i) {
    const int32_t result = removeKey(size_, 1, i);
    if (result == -2)
        clearTrack(size_);
    return result;
}

void VekParticlesLayer::clearSizeKeys() {
    clearTrack(size_);
}

void VekParticlesLayer::resetSizeKeyTimes() {
    if (size_.count > 0)
        defaultTimes(size_.times.get(), size_.count, false);
}

// Texture track.

int32_t VekParticlesLayer::setTextureKeyCount(uint16_t n) {
    if (n == texture_.count)
        return 1;
    return fillTrack(texture_, n, 1, uint16_t(0), true) ? 0 : -3;
}

int32_t VekParticlesLayer::setTextureKey(uint16_t i, uint16_t frame) {
    if (i >= texture_.count)
        return -1;
    texture_.values[i] = frame;
    return 0;
}

int32_t VekParticlesLayer::addTextureKeyAt(float t) {
    return insertKey(texture_, 1, uint16_t(0), t);
}

int32_t VekParticlesLayer::removeTextureKey(uint16_t i) {
    const int32_t result = removeKey(texture_, 1, i);
    if (result == -2)
        clearTrack(texture_);
    return result;
}

void VekParticlesLayer::clearTextureKeys() {
    clearTrack(texture_);
}

void VekParticlesLayer::resetTextureKeyTimes() {
    if (texture_.count > 0)
        defaultTimes(texture_.times.get(), texture_.count, true);
}

// Evaluation.

void VekParticlesLayer::colourAt(float* rgba, float age) const {
    if (colour_.count == 0 || colourComponents_ == 0) {
        // Without colour keys the result is 1.0 in all four components.
        std::fill_n(rgba, 4, 1.0f);
        return;
    }
    float key[4];
    interpolate(colour_.values.get(), colour_.times.get(), colour_.count,
                uint32_t(colourComponents_), age, key);
    // The 1-, 3- or 4-float key is expanded into four floats, with the isAlphaOnly() setting
    // passed along.
    VekColor4F::floatsToRGBA(rgba, key, colourComponents_, isAlphaOnly());
}

float VekParticlesLayer::sizeAt(float age) const {
    if (size_.count == 0)
        return 1.0f;
    float size = 1.0f;
    interpolate(size_.values.get(), size_.times.get(), size_.count, 1, age, &size);
    return size;
}

int32_t VekParticlesLayer::textureFrameAt(float age) const {
    const uint16_t n = texture_.count;
    // -1 means the layer has no texture frames.
    if (n == 0)
        return -1;
    const float* times = texture_.times.get();
    if (n == 1 || age <= times[0])
        return texture_.values[0];
    if (age >= times[n - 1])
        return texture_.values[n - 1];
    // Frames step rather than blend. For example, times {0, 0.5, 1}, frames {4, 5, 6} and age 0.7
    // give 5.
    for (uint16_t i = 0; i + 1 < n; ++i)
        if (times[i] <= age && age < times[i + 1])
            return texture_.values[i];
    return texture_.values[n - 1];
}

// Life-time changes.

void VekParticlesLayer::trimKeysAfter(float life) {
    // The walk goes backwards so that a removal never shifts an index not yet visited. When a
    // track's only key is past the life time, the whole track is cleared, and for colour so is the
    // component count.
    for (int32_t i = int32_t(size_.count) - 1; i >= 0; --i)
        if (size_.times[i] > life)
            removeSizeKey(uint16_t(i));
    for (int32_t i = int32_t(texture_.count) - 1; i >= 0; --i)
        if (texture_.times[i] > life)
            removeTextureKey(uint16_t(i));
    for (int32_t i = int32_t(colour_.count) - 1; i >= 0; --i)
        if (colour_.times[i] > life)
            removeColourKey(uint16_t(i));
}

// Respaces every track over the current life time. Texture keys use frame times.
void VekParticlesLayer::resetAllKeyTimes() {
    resetColourKeyTimes();
    resetSizeKeyTimes();
    resetTextureKeyTimes();
}
