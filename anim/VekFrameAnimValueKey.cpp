/*
 * Holds the value array of the typed keys. setValueCount is the only place that allocates: it
 * gives a zeroed array of the requested size, or none for zero or a failed allocation, so count_
 * always matches values_. The three instantiations at the end are the only value types compiled.
 */
#include "anim/VekFrameAnimValueKey.h"

#include <cstring>
#include <new>

namespace {
uint16_t clampCount(uint32_t count) {
    // Counts above 65535 are cut: 70000 becomes 65535.
    return count > UINT16_MAX ? UINT16_MAX : uint16_t(count);
}
} // namespace

template <class T>
VekFrameAnimValueKey<T>::VekFrameAnimValueKey(uint32_t count, float time) : VekFrameAnimKey(time) {
    setValueCount(clampCount(count));
}

template <class T>
VekFrameAnimValueKey<T>::VekFrameAnimValueKey(const T* values, uint32_t count, float time)
    : VekFrameAnimKey(time) {
    setValueCount(clampCount(count));
    // Copies count_ rather than count, so a clamped count or a failed allocation never overruns
    // the array.
    if (values && values_)
        std::memcpy(values_, values, sizeof(T) * count_);
}

template <class T> VekFrameAnimValueKey<T>::~VekFrameAnimValueKey() {
    delete[] values_;
}

template <class T> void VekFrameAnimValueKey<T>::setValueCount(uint16_t count) {
    // The same count with an existing array keeps its values; any other count drops them and
    // starts from zeroes.
    if (count == count_ && values_)
        return;
    delete[] values_;
    values_ = count > 0 ? new (std::nothrow) T[count]() : nullptr;
    count_ = values_ ? count : 0;
}

template <class T> uint16_t VekFrameAnimValueKey<T>::valueCount() const {
    return count_;
}

template <class T> uint8_t VekFrameAnimValueKey<T>::channelCount() const {
    return channelsOf(count_);
}

template class VekFrameAnimValueKey<float>;
template class VekFrameAnimValueKey<uint8_t>;
template class VekFrameAnimValueKey<int32_t>;
