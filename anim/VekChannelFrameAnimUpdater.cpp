#include "anim/VekChannelFrameAnimUpdater.h"

#include "anim/VekBezier.h"
#include "anim/VekFrameAnimController.h"
#include "anim/VekFrameAnimKey.h"
#include "anim/VekProgress.h"
#include "anim/VekValueChannels.h"

namespace {

// The float array of a key when it holds at least count (1 or more) values, else null. One
// virtual call per key and step: the address of the last value wanted is null exactly when the
// key holds fewer floats.
const float* floatsOf(const VekFrameAnimKey* key, uint32_t count) {
    const float* last = key ? key->floatValuePtr(count - 1) : nullptr;
    return last ? last - (count - 1) : nullptr;
}

// The first n floats of the key; false (channels untouched) when the key is missing or holds
// fewer.
bool keyChannels(const VekFrameAnimKey* key, float* channels, uint8_t n) {
    const float* values = floatsOf(key, n);
    if (!values)
        return false;
    for (uint8_t c = 0; c < n; ++c)
        channels[c] = values[c];
    return true;
}

// One step over n channels. Keys missing or holding too few values leave the channels as they
// are. Returns the status to push on, 0 for nothing.
int32_t stepChannels(VekFrameAnimController* controller, float scaledDt, float* channels, uint8_t n,
                     bool jumpOnStart) {
    const int32_t status = controller->update(scaledDt);
    if (status == VekProgressStatus::None)
        return VekProgressStatus::None;
    if (status == VekProgressStatus::Finished ||
        (jumpOnStart && status == VekProgressStatus::Started)) {
        keyChannels(controller->currentKey(), channels, n);
        return status;
    }
    const VekFrameAnimKey* key = controller->currentKey();
    switch (key ? key->interpolation() : VekKeyInterpolation::Hold) {
    case VekKeyInterpolation::Linear: {
        const float* from = floatsOf(key, n);
        const float* to = floatsOf(controller->nextKey(), n);
        if (!from || !to)
            break;
        // A key of no length is complete.
        const float time = key->time();
        const float t = time > 0.0f ? controller->elapsedInKey() / time : 1.0f;
        for (uint8_t c = 0; c < n; ++c)
            channels[c] = from[c] + (to[c] - from[c]) * t;
        break;
    }
    case VekKeyInterpolation::Bezier: {
        // Values, incoming controls, outgoing controls: three blocks of n.
        const float* from = floatsOf(key, 3u * n);
        const float* to = floatsOf(controller->nextKey(), 2u * n);
        if (!from || !to)
            break;
        VekBezier::cubicInterpolate(n, from, from + 2 * n, to + n, to, channels,
                                    controller->keyProgress());
        break;
    }
    case VekKeyInterpolation::Hold:
        if (status == VekProgressStatus::Moved)
            return VekProgressStatus::None;
        keyChannels(controller->currentKey(), channels, n);
        break;
    default:
        break;
    }
    return status;
}

template <class V> constexpr uint8_t ChannelCount = uint8_t(VekValueChannels<V>::Count);

template <class V> void readChannels(const V& value, float* channels) {
    for (int i = 0; i < VekValueChannels<V>::Count; ++i)
        channels[i] = VekValueChannels<V>::get(value, i);
}

template <class V> void writeChannels(V& value, const float* channels) {
    for (int i = 0; i < VekValueChannels<V>::Count; ++i)
        VekValueChannels<V>::set(value, i, channels[i]);
}

} // namespace

template <class V, bool J>
VekChannelFrameAnimUpdater<V, J>::VekChannelFrameAnimUpdater(uint16_t propertyId, uint32_t index)
    : VekFrameAnimUpdater(propertyId, index) {}

template <class V, bool J> const void* VekChannelFrameAnimUpdater<V, J>::value() const {
    return &value_;
}

template <class V, bool J> int32_t VekChannelFrameAnimUpdater<V, J>::step(float scaledDt) {
    if (!controller_)
        return VekProgressStatus::None;
    float channels[ChannelCount<V>];
    readChannels(value_, channels);
    const int32_t status = stepChannels(controller_, scaledDt, channels, ChannelCount<V>, J);
    writeChannels(value_, channels);
    return status;
}

template <class V, bool J> void VekChannelFrameAnimUpdater<V, J>::restart() {
    VekFrameAnimUpdater::restart();
    if (!controller_)
        return;
    VekChannelFrameAnimUpdater::applyKey(controller_->currentKeyIndex());
    applyToTargets();
}

template <class V, bool J> void VekChannelFrameAnimUpdater<V, J>::applyKey(uint32_t keyIndex) {
    float channels[ChannelCount<V>];
    if (controller_ && keyChannels(controller_->keyAt(keyIndex), channels, ChannelCount<V>))
        writeChannels(value_, channels);
}

template class VekChannelFrameAnimUpdater<float>;
template class VekChannelFrameAnimUpdater<float, true>;
template class VekChannelFrameAnimUpdater<VekPoint2F, true>;
template class VekChannelFrameAnimUpdater<VekPoint3F>;
template class VekChannelFrameAnimUpdater<VekColor3F>;
template class VekChannelFrameAnimUpdater<VekColor4F>;
