#include "anim/VekChannelFrameAnimUpdater.h"

#include "anim/VekFrameAnimController.h"
#include "anim/VekProgress.h"
#include "anim/VekValueChannels.h"

namespace {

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
    const int32_t status = stepChannels(scaledDt, channels, ChannelCount<V>, J);
    writeChannels(value_, channels);
    return status;
}

template <class V, bool J> void VekChannelFrameAnimUpdater<V, J>::restart() {
    VekFrameAnimUpdater::restart();
    if (!controller_)
        return;
    float channels[ChannelCount<V>];
    readChannels(value_, channels);
    currentKeyChannels(channels, ChannelCount<V>);
    writeChannels(value_, channels);
    applyToTargets();
}

template <class V, bool J> void VekChannelFrameAnimUpdater<V, J>::applyKey(uint32_t keyIndex) {
    float channels[ChannelCount<V>];
    readChannels(value_, channels);
    if (keyChannels(keyIndex, channels, ChannelCount<V>))
        writeChannels(value_, channels);
}

template class VekChannelFrameAnimUpdater<float>;
template class VekChannelFrameAnimUpdater<float, true>;
template class VekChannelFrameAnimUpdater<VekPoint2F, true>;
template class VekChannelFrameAnimUpdater<VekPoint3F>;
template class VekChannelFrameAnimUpdater<VekColor3F>;
template class VekChannelFrameAnimUpdater<VekColor4F>;
