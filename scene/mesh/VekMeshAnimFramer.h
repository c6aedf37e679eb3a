#pragma once

#include "anim/VekAnimFramer.h"

#include <cjson/cJSON.h>

#include <cstdint>

class VekMesh;

// A numbered list of mesh frames read from a VEKMFR file ("mesh_anim_frames": objects of
// "frame_id" and "mesh_name", a mesh file in the data directory's "data/meshes/" without its
// ".vms"). Slots may be empty; frames hold one reference to their meshes. Frame ids outside
// 0 to MaxFrameId are skipped, so a file cannot make the list grow without bound.
class VekMeshAnimFramer : public VekAnimFramer {
public:
    static constexpr uint32_t MaxFrameId = 65535;

    VekMeshAnimFramer() = default;
    // count empty slots.
    explicit VekMeshAnimFramer(uint32_t count) : VekAnimFramer(count) {}
    ~VekMeshAnimFramer() override = default;

    void reset() override;
    // A new empty VekMeshAnimFrame in *out (the caller owns it): 0; -1 as the base; -2 out of
    // memory.
    int32_t newFrame(VekAnimFrame** out) override;

    // The base check (-1 no slot there, 1 occupied) when not 0; otherwise a new empty frame in
    // the slot: 0; -2 out of memory.
    int32_t createMeshFrameAt(uint32_t index);
    // Borrowed (its frame holds it); null past the count or for an empty slot.
    VekMesh* meshAt(uint32_t index) const;

    // Deletes every frame, then reads the frames of the document: -1 for a null document, else
    // 0 (entries that do not fit and meshes that do not load leave their slots empty).
    int32_t fromJSON(const cJSON* root);
    // 0 or fromJSON's result; -1 null path, -2 unreadable, -3 empty, -4 not JSON.
    int32_t loadFile(const char* path);
    // A new framer loaded from the path into *out (caller owns one reference): 0; -1 null path
    // or out; -2 *out holds a framer already; -3 out of memory; -4 the file did not load.
    static int32_t load(const char* path, VekMeshAnimFramer** out);
    // A new document (the caller deletes it): one entry per frame whose mesh has a name, written
    // without the ".vms" the reader adds; null when memory ran out.
    cJSON* toJSON() const;
    // 0; -1 null path; -2 the file cannot be created; -3 writing failed. The old file stays
    // whole until the new one is written.
    int32_t saveFile(const char* path, bool formatted) const;

    VekMeshAnimFramer* retain() {
        VekObject::retain();
        return this;
    }
};
