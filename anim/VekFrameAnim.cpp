/*
 * Stores a frame animation as an optional name and an owned array of keyCount_ key pointers, any
 * slot of which may be empty. The per-key getters look up a slot through keyAt and forward to the
 * key, answering zero or null when there is none. toJSON and fromJSON map the animation to and
 * from a cJSON object with a name and a frame_anim_keys array. Each entry holds a time in
 * milliseconds, one value field chosen by key type and an optional interpolation. saveFile,
 * loadFile and createFromFile wrap these with the file helpers.
 */
#include "anim/VekFrameAnim.h"

#include "anim/VekFrameAnimKey.h"
#include "anim/VekFrameAnimKeyFloat.h"
#include "anim/VekFrameAnimKeyId.h"
#include "anim/VekFrameAnimKeyInt32.h"
#include "anim/VekFrameAnimKeyUint8.h"
#include "core/io/VekFileHelpers.h"
#include "core/text/VekStringU16.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace {

// Value arrays are counted in 16 bits: longer arrays keep their first values.
uint16_t valueCountOf(const cJSON* item) {
    // For example, 5 gives 1, an array of 70000 numbers gives 65535, and a string or object gives
    // 0.
    if (cJSON_IsNumber(item))
        return 1;
    int size = cJSON_IsArray(item) ? cJSON_GetArraySize(item) : 0;
    return size > UINT16_MAX ? UINT16_MAX : uint16_t(size);
}

// A value key of type Key holding the item's numbers (one number, or an array), each stored by
// write (key, index, element); null when there are none. A key whose values could not be
// allocated stays empty.
template <class Key, class Write> VekFrameAnimKey* valueKeyFrom(const cJSON* item, Write write) {
    const uint16_t count = valueCountOf(item);
    if (count == 0)
        return nullptr;
    Key* key = new (std::nothrow) Key(count);
    // A key whose value storage did not get the full count is returned without values; a failed
    // allocation returns null.
    if (!key || key->valueCount() != count)
        return key;
    if (cJSON_IsNumber(item)) {
        write(key, 0, item);
        return key;
    }
    uint16_t i = 0;
    // Walking the children stops at count, so values beyond the clamp are dropped.
    for (const cJSON* element = item->child; element && i < count; element = element->next)
        write(key, i++, element);
    return key;
}

// A single number for one value, an array for more, nothing for none.
template <class T>
void writeValues(cJSON* object, const char* name, const T* values, uint16_t count) {
    if (count == 0 || !values)
        return;
    // One value is written as a bare number, which valueCountOf reads back as a count of 1.
    if (count == 1) {
        cJSON_AddNumberToObject(object, name, double(values[0]));
        return;
    }
    cJSON* array = cJSON_AddArrayToObject(object, name);
    // A null array ends the loop at once.
    for (uint16_t i = 0; array && i < count; ++i)
        cJSON_AddItemToArray(array, cJSON_CreateNumber(double(values[i])));
}

} // namespace

VekFrameAnim::VekFrameAnim(uint32_t count) {
    // A zero count leaves keys_ null and keyCount_ at zero.
    if (count > 0)
        allocateKeys(count);
}

VekFrameAnim::~VekFrameAnim() {
    clear();
}

void VekFrameAnim::setName(const char* name) {
    // The old name is released first, so a null argument leaves the animation unnamed.
    vekReleaseAndClear(name_);
    if (name)
        name_ = new (std::nothrow) VekStringU16(name, 0);
}

int32_t VekFrameAnim::allocateKeys(uint32_t count) {
    // Existing keys are always discarded first, so a failed allocation leaves zero keys and
    // returns -1.
    clearKeys();
    if (count == 0)
        return 0;
    // The trailing parentheses value-initialise the slots, so every key pointer starts null.
    keys_ = new (std::nothrow) VekFrameAnimKey*[count]();
    if (!keys_)
        return -1;
    keyCount_ = count;
    return 0;
}

int32_t VekFrameAnim::setKeyCount(uint32_t count) {
    if (count == 0) {
        clearKeys();
        return 0;
    }
    // Only an unchanged count keeps the existing keys; any other count discards them all rather
    // than resizing.
    if (count == keyCount_)
        return 0;
    return allocateKeys(count);
}

void VekFrameAnim::clearKeys() {
    // Deleting an empty slot does nothing.
    for (uint32_t i = 0; i < keyCount_; ++i)
        delete keys_[i];
    delete[] keys_;
    keys_ = nullptr;
    keyCount_ = 0;
}

void VekFrameAnim::clear() {
    vekReleaseAndClear(name_);
    clearKeys();
}

int32_t VekFrameAnim::setKeyAt(uint32_t index, VekFrameAnimKey* key) {
    // The key is owned from the call on: when the index is out of range it is deleted and -1 is
    // returned.
    if (index >= keyCount_) {
        delete key;
        return -1;
    }
    VekFrameAnimKey* old = keys_[index];
    keys_[index] = key;
    // The previous key is deleted only after the slot points at the new one.
    delete old;
    return 0;
}

uint32_t VekFrameAnim::keyFrameId(uint32_t index) const {
    VekFrameAnimKey* key = keyAt(index);
    // The result is zero when keyAt gives no key; the getters below follow the same pattern with 0
    // or null.
    return key ? key->frameId() : 0;
}

float VekFrameAnim::keyFloatValue(uint32_t index) const {
    VekFrameAnimKey* key = keyAt(index);
    return key ? key->floatValue() : 0.0f;
}

float* VekFrameAnim::keyFloatValues(uint32_t index) const {
    VekFrameAnimKey* key = keyAt(index);
    return key ? key->floatValues() : nullptr;
}

float VekFrameAnim::keyFloatValueAt(uint32_t index, uint32_t value) const {
    VekFrameAnimKey* key = keyAt(index);
    return key ? key->floatValueAt(value) : 0.0f;
}

uint8_t VekFrameAnim::keyUint8Value(uint32_t index) const {
    VekFrameAnimKey* key = keyAt(index);
    return key ? key->uint8Value() : 0;
}

uint8_t* VekFrameAnim::keyUint8Values(uint32_t index) const {
    VekFrameAnimKey* key = keyAt(index);
    return key ? key->uint8Values() : nullptr;
}

uint8_t VekFrameAnim::keyUint8ValueAt(uint32_t index, uint32_t value) const {
    VekFrameAnimKey* key = keyAt(index);
    return key ? key->uint8ValueAt(value) : 0;
}

int32_t VekFrameAnim::keyInt32Value(uint32_t index) const {
    VekFrameAnimKey* key = keyAt(index);
    return key ? key->int32Value() : 0;
}

int32_t* VekFrameAnim::keyInt32Values(uint32_t index) const {
    VekFrameAnimKey* key = keyAt(index);
    return key ? key->int32Values() : nullptr;
}

int32_t VekFrameAnim::keyInt32ValueAt(uint32_t index, uint32_t value) const {
    VekFrameAnimKey* key = keyAt(index);
    return key ? key->int32ValueAt(value) : 0;
}

float VekFrameAnim::keyTime(uint32_t index) const {
    VekFrameAnimKey* key = keyAt(index);
    return key ? key->time() : 0.0f;
}

uint8_t VekFrameAnim::keyInterpolation(uint32_t index) const {
    VekFrameAnimKey* key = keyAt(index);
    return key ? key->interpolation() : 0;
}

float VekFrameAnim::totalTime() const {
    float total = 0.0f;
    // Empty slots add 0; e.g. key times 0.5 and 0.25 sum to 0.75.
    for (uint32_t i = 0; i < keyCount_; ++i)
        total += keyTime(i);
    return total;
}

void VekFrameAnim::printInfo() const {
    printf("\n------------------- FRAME ANIM INFO -------------------\n");
    printf("Number of keys: %d\n", int(keyCount_));
    if (keyCount_ > 0) {
        printf("key: time, frame\n");
        for (uint32_t i = 0; i < keyCount_; ++i)
            printf("%d: %4.3f, %d\n", int(i), double(keyTime(i)), int(keyFrameId(i)));
    }
    printf("-------------------------------------------------------\n");
}

cJSON* VekFrameAnim::toJSON(bool withHeader) const {
    cJSON* root = cJSON_CreateObject();
    if (!root)
        return nullptr;
    if (withHeader) {
        VekFileHelpers::writeDataType(root, "VEKFAN");
        VekFileHelpers::writeVersion(root, "2.0");
    }
    // The name is written only when it has characters.
    if (name_ && name_->length() > 0)
        cJSON_AddStringToObject(root, "name", name_->toString(0).c_str());
    // With no keys, the frame_anim_keys array is left out altogether.
    if (keyCount_ == 0)
        return root;
    cJSON* array = cJSON_AddArrayToObject(root, "frame_anim_keys");
    for (uint32_t i = 0; array && i < keyCount_; ++i) {
        const VekFrameAnimKey* key = keys_[i];
        // Empty slots are skipped, so the written array can be shorter than keyCount_, and a
        // reload closes up the gaps.
        if (!key)
            continue;
        cJSON* object = cJSON_CreateObject();
        // A failed object allocation ends the loop, keeping the keys written so far.
        if (!object)
            break;
        cJSON_AddNumberToObject(object, "time", double(key->timeMilliseconds()));
        // Types 1 to 4 select frame_id, float, uint8 or int32 values; any other type writes only
        // the time and interpolation.
        switch (key->keyType()) {
        case 1:
            cJSON_AddNumberToObject(object, "frame_id", double(key->frameId()));
            break;
        case 2:
            writeValues(object, "float_values", key->floatValues(), key->valueCount());
            break;
        case 3:
            writeValues(object, "uint8_values", key->uint8Values(), key->valueCount());
            break;
        case 4:
            writeValues(object, "int32_values", key->int32Values(), key->valueCount());
            break;
        default:
            break;
        }
        // Interpolations other than linear and bezier are not written, so they are absent from the
        // JSON.
        if (key->interpolation() == VekKeyInterpolation::Linear)
            cJSON_AddStringToObject(object, "interpolation", "linear");
        else if (key->interpolation() == VekKeyInterpolation::Bezier)
            cJSON_AddStringToObject(object, "interpolation", "bezier");
        cJSON_AddItemToArray(array, object);
    }
    return root;
}

int32_t VekFrameAnim::saveFile(const char* path, bool formatted) const {
    if (!path)
        return -1;
    cJSON* root = toJSON(true);
    const int32_t written = VekFileHelpers::writeJSONFile(path, root, formatted);
    cJSON_Delete(root);
    // The writer's codes for no document, not created and not written are one lower here.
    return written == 1 ? 0 : written - 1;
}

VekFrameAnimKey* VekFrameAnim::keyFromJSON(const cJSON* item) {
    if (!cJSON_IsObject(item))
        return nullptr;
    VekFrameAnimKey* key = nullptr;
    // The first field present decides the key type, in the order frame_id, float_values,
    // uint8_values, int32_values; an object with none of them makes no key.
    if (const cJSON* frame = cJSON_GetObjectItem(item, "frame_id")) {
        // The frame key starts with time 0, which the time field below replaces.
        key = new (std::nothrow) VekFrameAnimKeyId(uint32_t(frame->valueint), 0.0f);
    } else if (const cJSON* floats = cJSON_GetObjectItem(item, "float_values")) {
        key = valueKeyFrom<VekFrameAnimKeyFloat>(
            floats, [](VekFrameAnimKey* k, uint16_t i, const cJSON* v) {
                k->setFloatValueAt(i, float(v->valuedouble));
            });
    } else if (const cJSON* bytes = cJSON_GetObjectItem(item, "uint8_values")) {
        key = valueKeyFrom<VekFrameAnimKeyUint8>(
            bytes, [](VekFrameAnimKey* k, uint16_t i, const cJSON* v) {
                // The conversion wraps, so 300 is stored as 44.
                k->setUint8ValueAt(i, uint8_t(v->valueint));
            });
    } else if (const cJSON* ints = cJSON_GetObjectItem(item, "int32_values")) {
        key = valueKeyFrom<VekFrameAnimKeyInt32>(
            ints, [](VekFrameAnimKey* k, uint16_t i, const cJSON* v) {
                k->setInt32ValueAt(i, int32_t(v->valueint));
            });
    }
    if (!key)
        return nullptr;
    const cJSON* time = cJSON_GetObjectItem(item, "time");
    // A missing or non-numeric time leaves the key's time as constructed.
    if (cJSON_IsNumber(time))
        key->setTimeMilliseconds(uint32_t(time->valueint));
    const cJSON* interpolation = cJSON_GetObjectItem(item, "interpolation");
    // A JSON true counts as linear; other strings or types leave the interpolation unset.
    if (cJSON_IsTrue(interpolation))
        key->setInterpolation(VekKeyInterpolation::Linear);
    else if (const char* text = cJSON_GetStringValue(interpolation)) {
        if (strcmp(text, "linear") == 0)
            key->setInterpolation(VekKeyInterpolation::Linear);
        else if (strcmp(text, "bezier") == 0)
            key->setInterpolation(VekKeyInterpolation::Bezier);
    }
    return key;
}

int32_t VekFrameAnim::fromJSON(const cJSON* root) {
    // A null root returns -4 before anything is cleared, so the current content survives.
    if (!root)
        return -4;
    clear();
    if (const char* name = cJSON_GetStringValue(cJSON_GetObjectItem(root, "name")))
        setName(name);
    const cJSON* keys = cJSON_GetObjectItem(root, "frame_anim_keys");
    int size = cJSON_IsArray(keys) ? cJSON_GetArraySize(keys) : 0;
    // Without a usable array, or when the slots cannot be allocated, the animation ends up with no
    // keys and still reports 0.
    if (size <= 0 || allocateKeys(uint32_t(size)) != 0)
        return 0;
    // Slots stay aligned with the array: an element that makes no key leaves its slot empty.
    uint32_t i = 0;
    for (const cJSON* element = keys->child; element && i < keyCount_; element = element->next)
        keys_[i++] = keyFromJSON(element);
    return 0;
}

int32_t VekFrameAnim::loadFile(const char* path) {
    cJSON* root = nullptr;
    int32_t read = VekFileHelpers::readJSONFile(path, &root);
    // A nonzero read code is passed through, and no parsing is attempted.
    if (read != 0)
        return read;
    int32_t result = fromJSON(root);
    // The parsed tree is deleted whether or not loading succeeded.
    cJSON_Delete(root);
    return result;
}

int32_t VekFrameAnim::createFromFile(const char* path, VekFrameAnim** out) {
    if (!path || !out)
        return -1;
    // An existing *out is never overwritten.
    if (*out)
        return -2;
    *out = new (std::nothrow) VekFrameAnim;
    if (!*out)
        return -3;
    // On -4, *out still points at the new animation, which the caller then owns.
    return (*out)->loadFile(path) != 0 ? -4 : 0;
}
