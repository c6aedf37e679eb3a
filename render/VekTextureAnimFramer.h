#pragma once

#include "anim/VekAnimFramer.h"

#include <cjson/cJSON.h>

#include <cstdint>

class VekPoint2F;
class VekTextureAnimFrame;

// Status codes of VekTextureAnimFramer::saveFile.
namespace VekTextureAnimFramerSave {
constexpr int32_t Saved = 0;
constexpr int32_t NoPath = -1;
constexpr int32_t NotOpened = -2;
constexpr int32_t NotWritten = -3;
} // namespace VekTextureAnimFramerSave

// A numbered list of texture-atlas frames, read from and written to VEKTFR documents
// ("texture_anim_frames"). Owns its frames; a slot may be empty. Frame ids in a file are slot
// indices from 0 to 65535; an element with any other id (negative, fractional, larger, not a
// number) is skipped, so a bad file can neither make the slot count undefined nor enormous.
class VekTextureAnimFramer : public VekAnimFramer {
public:
    // Ids beyond this are refused by the reader.
    static constexpr uint32_t MaxFrameId = 65535;

    VekTextureAnimFramer() = default;
    // count empty slots.
    explicit VekTextureAnimFramer(uint32_t count);
    ~VekTextureAnimFramer() override;

    void reset() override;
    // -1 without slots or past the count, 1 when the slot holds a frame (both as the base says);
    // otherwise a new frame there: 0, or -2 when memory is short (the slot stays empty).
    int32_t createFrameAt(uint32_t index) override;
    // -1 when out is null or not empty; otherwise a new frame in out (owned by the caller until
    // placed in a slot): 0, or -2 when memory is short.
    int32_t newFrame(VekAnimFrame** out) override;
    VekAnimFrame* frameAt(uint32_t index) const override;
    // Borrowed (the framer owns it); null past the count or for an empty slot.
    VekTextureAnimFrame* textureFrameAt(uint32_t index) const;

    // The frame's texture bound and its corners (borrowed); null past the count or for an empty
    // slot.
    const VekPoint2F* frameTexCoordsBound(uint32_t index);
    // The frame's corners as the texture-coordinate array: 0, -1 past the count, -2 empty slot.
    int32_t applyFrameTexCoords(uint32_t index);

    // Setters of one frame; nothing for an empty slot or an index past the count.
    void setFramePivot(uint32_t index, float x, float y);
    void setFramePivotX(uint32_t index, float x);
    void setFramePivotY(uint32_t index, float y);
    void setFramePixelPivot(uint32_t index, int16_t x, int16_t y);
    void setFramePixelPivotX(uint32_t index, int16_t x);
    void setFramePixelPivotY(uint32_t index, int16_t y);
    void setFrameTexCoord(uint32_t index, int8_t corner, float u, float v);
    void setFrameTexCoordU(uint32_t index, int8_t corner, float u);
    void setFrameTexCoordV(uint32_t index, int8_t corner, float v);

    // A new VEKTFR document (the caller deletes it); null when memory ran out. A frame's
    // "tex_name" is its texture's file name without ".tga", as the reader adds it back.
    cJSON* toJSON() const;
    // A VekTextureAnimFramerSave code. The file is replaced only once fully written.
    int32_t saveFile(const char* path, bool formatted) const;
    // Replaces every frame with those of the document; textures are looked up beside filePath
    // (which may be null), then in the data directory's "data/textures/". -1 for a null
    // document, else 0, also when it holds no frames.
    int32_t fromJSON(const cJSON* document, const char* filePath);
    // -1 null path, -2 read failed, -3 empty file, -4 not JSON, else fromJSON's result.
    int32_t loadFile(const char* path);

    VekTextureAnimFramer* retain() {
        VekObject::retain();
        return this;
    }

private:
    // The slot an element names, or -1 when its id is missing or unusable.
    static int64_t frameIdOf(const cJSON* element);
    void readFrame(VekTextureAnimFrame* frame, const cJSON* element, const char* filePath);
};
