#pragma once

#include "core/object/VekWeakReference.h"
#include "render/VekDrawStyle.h"

#include <cstdint>
#include <memory>

class VekParticlesPool;

// Bits of a layer's flag byte.
namespace VekParticlesLayerFlags {
// The layer is not drawn.
constexpr uint8_t Disabled = 1;
// A one-component colour track gives alpha, not grey.
constexpr uint8_t AlphaOnly = 2;
constexpr uint8_t DepthTest = 4;
constexpr uint8_t DepthMask = 8;
} // namespace VekParticlesLayerFlags

// One drawing pass of a particle pool, owned by it: flags, a blend mode and three key tracks over
// a particle's life (seconds of age): colour (1, 3 or 4 components; 0 means no track), size
// (world units, the full width of the quad) and texture frame (an index into the pool's grid).
// Colours and sizes are interpolated linearly between keys, frames are held. Times are expected
// ascending; nothing sorts them, and where they are not, evaluation falls back to the last key.
// A track holds at most 65535 keys. Default key times spread the keys over the pool's life time,
// read through a weak reference (3 seconds once the pool is gone).
class VekParticlesLayer {
public:
    static constexpr uint8_t DefaultBlend = VekBlendMode::Additive;
    static constexpr uint16_t MaxKeys = UINT16_MAX;

    // Depth test on, depth mask off, enabled, additive, no keys. The pool is held weakly.
    explicit VekParticlesLayer(VekParticlesPool* pool);
    VekParticlesLayer(const VekParticlesLayer&) = delete;
    VekParticlesLayer& operator=(const VekParticlesLayer&) = delete;
    ~VekParticlesLayer();

    // State.
    uint8_t flags() const { return flags_; }
    void setDisabled(bool on) { setFlag(VekParticlesLayerFlags::Disabled, on); }
    bool isDisabled() const { return flags_ & VekParticlesLayerFlags::Disabled; }
    void setAlphaOnly(bool on) { setFlag(VekParticlesLayerFlags::AlphaOnly, on); }
    bool isAlphaOnly() const { return flags_ & VekParticlesLayerFlags::AlphaOnly; }
    void setDepthTest(bool on) { setFlag(VekParticlesLayerFlags::DepthTest, on); }
    bool depthTest() const { return flags_ & VekParticlesLayerFlags::DepthTest; }
    void setDepthMask(bool on) { setFlag(VekParticlesLayerFlags::DepthMask, on); }
    bool depthMask() const { return flags_ & VekParticlesLayerFlags::DepthMask; }
    // A blend mode: 2 alpha, 3 additive, 4 multiply.
    void setBlend(uint8_t blend) { blend_ = blend; }
    uint8_t blend() const { return blend_; }
    // Enables or disables GL_DEPTH_TEST and sets glDepthMask by the two bits; needs a GL context.
    void applyDepthState() const;

    // Colour track.
    // 0 with the track emptied and the new count of components, 1 when c is the current count,
    // -1 (nothing changed) for c other than 0, 1, 3 or 4; 0 leaves no colour track.
    int32_t setColourComponents(int8_t c);
    int8_t colourComponents() const { return colourComponents_; }
    uint16_t colourKeyCount() const { return colour_.count; }
    // n keys of value 1.0 at default times: 0, 1 when n is the count already, -1 without
    // components (for n > 0) or when memory ran out (the track is then empty).
    int32_t setColourKeyCount(uint16_t n);
    // Copies the components of key i to out: 0, -1 for a bad index or a null out.
    int32_t colourKey(uint16_t i, float* out) const;
    // Borrowed (the layer holds them): the components of key i, null out of range.
    const float* colourKeyValues(uint16_t i) const;
    // Copies the components of key i from values: 0, -1 for a bad index or null values.
    int32_t setColourKey(uint16_t i, const float* values);
    float colourKeyTime(uint16_t i) const { return keyTime(colour_, i); }
    int32_t setColourKeyTime(uint16_t i, float t) { return setKeyTime(colour_, i, t); }
    // A key of value 1.0 at time t, before the first later key: 0, 1 when a key has exactly that
    // time, -1 without components or on a full track, -2 when memory ran out (track cleared).
    int32_t addColourKeyAt(float t);
    // 0, -1 for a bad index, -2 when it was the only key (as clearColourKeys).
    int32_t removeColourKey(uint16_t i);
    // No keys and no components.
    void clearColourKeys();
    // The index of the key at exactly time t; -2 when none is, -1 for an empty track.
    int32_t findColourKey(float t) const { return findKey(colour_, t); }
    void resetColourKeyTimes();

    // Size track, as the colour track with one value per key (default 1.0).
    uint16_t sizeKeyCount() const { return size_.count; }
    // 0, 1 when n is the count already, -1 when memory ran out (the track is then empty).
    int32_t setSizeKeyCount(uint16_t n);
    // 0.0 out of range.
    float sizeKey(uint16_t i) const { return i < size_.count ? size_.values[i] : 0.0f; }
    int32_t setSizeKey(uint16_t i, float value);
    float sizeKeyTime(uint16_t i) const { return keyTime(size_, i); }
    int32_t setSizeKeyTime(uint16_t i, float t) { return setKeyTime(size_, i, t); }
    // 0, 1 when a key has exactly that time, -1 on a full track, -2 when memory ran out.
    int32_t addSizeKeyAt(float t);
    // 0, -1 for a bad index, -2 when it was the only key (the track is cleared).
    int32_t removeSizeKey(uint16_t i);
    void clearSizeKeys();
    int32_t findSizeKey(float t) const { return findKey(size_, t); }
    void resetSizeKeyTimes();

    // Texture track: one frame index per key (default 0); its default times give every key the
    // same share of the life, so the last key starts one share before the end.
    uint16_t textureKeyCount() const { return texture_.count; }
    // 0, 1 when n is the count already, -3 when memory ran out (the track is then empty).
    int32_t setTextureKeyCount(uint16_t n);
    // 0 out of range.
    uint16_t textureKey(uint16_t i) const { return i < texture_.count ? texture_.values[i] : 0; }
    int32_t setTextureKey(uint16_t i, uint16_t frame);
    float textureKeyTime(uint16_t i) const { return keyTime(texture_, i); }
    int32_t setTextureKeyTime(uint16_t i, float t) { return setKeyTime(texture_, i, t); }
    // 0, 1 when a key has exactly that time, -1 on a full track, -2 when memory ran out.
    int32_t addTextureKeyAt(float t);
    // 0, -1 for a bad index, -2 when it was the only key (the track is cleared).
    int32_t removeTextureKey(uint16_t i);
    void clearTextureKeys();
    int32_t findTextureKey(float t) const { return findKey(texture_, t); }
    void resetTextureKeyTimes();

    // Evaluation at a particle's age.
    // Four floats RGBA: white without keys; one component v gives (v, v, v, 1), or (1, 1, 1, v)
    // when alpha-only; three give alpha 1.
    void colourAt(float* rgba, float age) const;
    // 1.0 without keys.
    float sizeAt(float age) const;
    // The frame index, -1 without keys.
    int32_t textureFrameAt(float age) const;

    // Drops every key whose time is greater than life, scanning each track from its end (size,
    // texture, then colour).
    void trimKeysAfter(float life);
    // Default times for the non-empty tracks (colour, size, texture).
    void resetAllKeyTimes();

private:
    template <class V> struct Track {
        std::unique_ptr<V[]> values;
        std::unique_ptr<float[]> times;
        uint16_t count = 0;
    };

    void setFlag(uint8_t bit, bool on) { flags_ = on ? (flags_ | bit) : (flags_ & ~bit); }
    float lifeTime() const;

    template <class V> static void clearTrack(Track<V>& track);
    // n keys of the given value and width at default times; false when memory ran out.
    template <class V>
    bool fillTrack(Track<V>& track, uint16_t n, uint32_t width, V value, bool frameTimes);
    // 0, 1 when a key has exactly that time, -1 on a full track, -2 when memory ran out.
    template <class V> int32_t insertKey(Track<V>& track, uint32_t width, V value, float t);
    // 0, -1 for a bad index, -2 for the only key (the caller clears the track).
    template <class V> static int32_t removeKey(Track<V>& track, uint32_t width, uint16_t i);
    template <class V> static int32_t findKey(const Track<V>& track, float t) {
        if (track.count == 0)
            return -1;
        for (uint16_t i = 0; i < track.count; ++i)
            if (track.times[i] == t)
                return i;
        return -2;
    }
    template <class V> static float keyTime(const Track<V>& track, uint16_t i) {
        return i < track.count ? track.times[i] : 0.0f;
    }
    template <class V> static int32_t setKeyTime(Track<V>& track, uint16_t i, float t) {
        if (i >= track.count)
            return -1;
        track.times[i] = t;
        return 0;
    }
    void defaultTimes(float* times, uint16_t n, bool frameTimes) const;

    VekWeakHolder pool_;
    uint8_t flags_ = VekParticlesLayerFlags::DepthTest;
    uint8_t blend_ = DefaultBlend;
    int8_t colourComponents_ = 0;
    Track<float> colour_;
    Track<float> size_;
    Track<uint16_t> texture_;
};
