#pragma once

#include "core/object/VekObject.h"

#include <cjson/cJSON.h>

#include <cstdint>

class VekFrameAnimKey;
class VekStringU16;

// A key-frame animation: keys in play order, each lasting its time and carrying a frame id or a
// few values. Shared by reference count between the controllers that play it. A slot may be empty
// (a file element that made no key); every reader skips or answers 0 for it. Read and written as
// VEKFAN JSON documents.
class VekFrameAnim : public VekObject {
public:
    VekFrameAnim() = default;
    // count empty slots.
    explicit VekFrameAnim(uint32_t count);
    ~VekFrameAnim() override;

    // Null deletes the name.
    void setName(const char* name);
    const VekStringU16* name() const { return name_; }

    // Clears the keys, then n empty slots; -1 (no slots) when they cannot be allocated.
    int32_t allocateKeys(uint32_t count);
    int32_t setKeyCount(uint32_t count);
    void clearKeys();
    void clear();
    // Takes ownership of key (null empties the slot); the slot's previous key is deleted.
    // -1 for an index past the count (the key is deleted then).
    int32_t setKeyAt(uint32_t index, VekFrameAnimKey* key);

    uint32_t keyCount() const { return keyCount_; }
    // Null out of range or for an empty slot.
    VekFrameAnimKey* keyAt(uint32_t index) const {
        return index < keyCount_ ? keys_[index] : nullptr;
    }
    uint32_t keyFrameId(uint32_t index) const;
    float keyFloatValue(uint32_t index) const;
    float* keyFloatValues(uint32_t index) const;
    float keyFloatValueAt(uint32_t index, uint32_t value) const;
    uint8_t keyUint8Value(uint32_t index) const;
    uint8_t* keyUint8Values(uint32_t index) const;
    uint8_t keyUint8ValueAt(uint32_t index, uint32_t value) const;
    int32_t keyInt32Value(uint32_t index) const;
    int32_t* keyInt32Values(uint32_t index) const;
    int32_t keyInt32ValueAt(uint32_t index, uint32_t value) const;
    float keyTime(uint32_t index) const;
    uint8_t keyInterpolation(uint32_t index) const;
    float totalTime() const;

    VekFrameAnim* retain() {
        VekObject::retain();
        return this;
    }
    void printInfo() const;

    // A new VEKFAN document; null when memory ran out. The caller deletes it.
    cJSON* toJSON(bool withHeader) const;
    // 0, -1 no path, -2 no document, -3 cannot create the file, -4 writing or replacing it failed
    // (the file already there is left as it was).
    int32_t saveFile(const char* path, bool formatted) const;
    // Replaces name and keys; -4 for a null document, else 0.
    int32_t fromJSON(const cJSON* root);
    // 0, -1 no path, -2 read failed, -3 empty, -4 parse failed.
    int32_t loadFile(const char* path);
    // -1 null path or out, -2 *out already set, -3 no memory; otherwise a new animation in *out
    // (kept there even when loading fails with -4) and 0.
    static int32_t createFromFile(const char* path, VekFrameAnim** out);

private:
    // A new key for one key object; null when the object makes no key.
    static VekFrameAnimKey* keyFromJSON(const cJSON* item);

    VekStringU16* name_ = nullptr;
    VekFrameAnimKey** keys_ = nullptr;
    uint32_t keyCount_ = 0;
};
