/*
 * Stores an event payload as a heap object of the value's own type, together with a deleter that
 * knows that type. Every typed setter goes through setPayload, which frees the old payload first,
 * and the destructor frees whatever is left.
 */
#include "core/object/VekEvent.h"

#include "core/math/VekColor1F.h"
#include "core/math/VekColor2F.h"
#include "core/math/VekColor3F.h"
#include "core/math/VekColor4F.h"
#include "core/math/VekPoint2F.h"
#include "core/math/VekPoint3F.h"

#include <new>

VekEvent::~VekEvent() {
    freePayload();
}

void VekEvent::freePayload() {
    if (payload_ && destroyPayload_)
        destroyPayload_(payload_);
    // Both are cleared so a later free or the destructor does not delete the same payload again.
    payload_ = nullptr;
    destroyPayload_ = nullptr;
}

// The payload is a real object of the value's type, so a receiver may read it as that type.
template <class T> void VekEvent::setPayload(const T& value) {
    // Because the old payload is freed first, a failed allocation leaves the event with no payload
    // rather than the old one.
    freePayload();
    T* copy = new (std::nothrow) T(value);
    if (!copy)
        return;
    payload_ = copy;
    // The lambda captures nothing and fixes T, so the void pointer is deleted as the type it was
    // created as.
    destroyPayload_ = [](void* p) { delete static_cast<T*>(p); };
}

void VekEvent::setPayloadUInt8(uint8_t value) {
    setPayload(value);
}

void VekEvent::setPayloadByte(int8_t value) {
    setPayload(value);
}

void VekEvent::setPayloadUInt16(uint16_t value) {
    setPayload(value);
}

void VekEvent::setPayloadInt16(int16_t value) {
    setPayload(value);
}

void VekEvent::setPayloadUInt32(uint32_t value) {
    setPayload(value);
}

void VekEvent::setPayloadInt32(int32_t value) {
    setPayload(value);
}

void VekEvent::setPayloadFloat(float value) {
    setPayload(value);
}

void VekEvent::setPayloadDouble(double value) {
    setPayload(value);
}

void VekEvent::setPayloadColor1F(const VekColor1F& value) {
    setPayload(value);
}

void VekEvent::setPayloadColor2F(const VekColor2F& value) {
    setPayload(value);
}

void VekEvent::setPayloadColor3F(const VekColor3F& value) {
    setPayload(value);
}

void VekEvent::setPayloadColor4F(const VekColor4F& value) {
    setPayload(value);
}

void VekEvent::setPayloadPoint2F(const VekPoint2F& value) {
    setPayload(value);
}

void VekEvent::setPayloadPoint3F(const VekPoint3F& value) {
    setPayload(value);
}
