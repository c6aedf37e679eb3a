/*
 * Reads and writes mesh flip-book animations as JSON documents whose entries map a frame slot to a
 * mesh file name. load creates a framer and calls loadFile, which parses the file and hands the
 * tree to fromJSON. fromJSON clears the frames, sizes the slot list from the largest valid id,
 * then fills slots through createMeshFrameAt and VekMeshAnimFrame::loadMesh. The frames created
 * here come from the newFrame override, which is why frameAt results are cast to VekMeshAnimFrame.
 * saveFile goes the other way through toJSON.
 */
#include "scene/mesh/VekMeshAnimFramer.h"

#include "core/io/VekFileHelpers.h"
#include "core/io/VekFileSystem.h"
#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekMeshAnimFrame.h"

#include <new>
#include <string>

namespace {

// The frame id of an entry when it is a number within the slots a file may ask for.
bool frameIdOf(const cJSON* entry, uint32_t* id) {
    const cJSON* item = cJSON_GetObjectItem(entry, "frame_id");
    // The negated test also rejects NaN. The bound admits values below 65536, so 65535.9 becomes
    // slot 65535 and 3.7 becomes slot 3.
    if (!cJSON_IsNumber(item) || !(item->valuedouble >= 0.0) ||
        item->valuedouble >= double(VekMeshAnimFramer::MaxFrameId) + 1.0)
        return false;
    *id = uint32_t(item->valuedouble);
    return true;
}

} // namespace

void VekMeshAnimFramer::reset() {
    clear();
}

int32_t VekMeshAnimFramer::newFrame(VekAnimFrame** out) {
    // A failing base check stops here with -1; otherwise *out receives a fresh VekMeshAnimFrame.
    if (VekAnimFramer::newFrame(out) < 0)
        return -1;
    *out = new (std::nothrow) VekMeshAnimFrame;
    return *out ? 0 : -2;
}

int32_t VekMeshAnimFramer::createMeshFrameAt(uint32_t index) {
    // A missing or already filled slot returns the base code unchanged, so fromJSON can tell a
    // duplicate id (1) from a failure.
    const int32_t check = createFrameAt(index);
    if (check != 0)
        return check;
    VekAnimFrame* frame = nullptr;
    if (newFrame(&frame) != 0)
        return -2;
    frames_[index] = frame;
    return 0;
}

VekMesh* VekMeshAnimFramer::meshAt(uint32_t index) const {
    const auto* frame = static_cast<const VekMeshAnimFrame*>(frameAt(index));
    return frame ? frame->mesh() : nullptr;
}

int32_t VekMeshAnimFramer::fromJSON(const cJSON* root) {
    if (!root)
        return -1;
    // Cleared first, so a document without entries leaves an empty framer and still returns 0.
    clear();
    const cJSON* entries = cJSON_GetObjectItem(root, "mesh_anim_frames");
    if (!cJSON_IsArray(entries) || !entries->child)
        return 0;
    // First pass only sizes the list: ids 2, 7 and 70000 give largest 7 and 8 slots. With no valid
    // id, one empty slot is made.
    uint32_t largest = 0;
    for (const cJSON* entry = entries->child; entry; entry = entry->next) {
        uint32_t id = 0;
        if (frameIdOf(entry, &id) && id > largest)
            largest = id;
    }
    // A failed resize returns 0 with no frames.
    if (resize(largest + 1) < 0)
        return 0;
    const std::string meshes = VekFileSystem::joinDirectoryPath(
        {VekFileSystem::resourcesDirectory().c_str(), "data/meshes/"});
    for (const cJSON* entry = entries->child; entry; entry = entry->next) {
        uint32_t id = 0;
        const char* name = cJSON_GetStringValue(cJSON_GetObjectItem(entry, "mesh_name"));
        // Entries without a name or a valid id are skipped, and their slots stay empty.
        if (!name || !frameIdOf(entry, &id))
            continue;
        const int32_t made = createMeshFrameAt(id);
        // 1 means an earlier entry already made this slot; the load below then replaces its mesh,
        // so the last entry for an id wins.
        if (made != 0 && made != 1)
            continue;
        const std::string path = VekFileSystem::joinPath("vms", {meshes.c_str(), name});
        // The load result is not checked: a mesh that fails to load leaves the slot holding a
        // frame without a mesh.
        static_cast<VekMeshAnimFrame*>(frameAt(id))
            ->loadMesh(path.c_str(), VekMeshShareFilter::Shareable);
    }
    return 0;
}

int32_t VekMeshAnimFramer::loadFile(const char* path) {
    cJSON* root = nullptr;
    // readJSONFile's codes pass up unchanged.
    const int32_t read = VekFileHelpers::readJSONFile(path, &root);
    if (read != 0)
        return read;
    const int32_t result = fromJSON(root);
    cJSON_Delete(root);
    return result;
}

int32_t VekMeshAnimFramer::load(const char* path, VekMeshAnimFramer** out) {
    if (!path || !out)
        return -1;
    // A non-null *out is refused, so a reference the caller already holds is not overwritten.
    if (*out)
        return -2;
    auto* framer = new (std::nothrow) VekMeshAnimFramer;
    if (!framer)
        return -3;
    if (framer->loadFile(path) != 0) {
        // On failure the framer's only reference is dropped and *out stays null.
        vekRelease(framer);
        return -4;
    }
    *out = framer;
    return 0;
}

cJSON* VekMeshAnimFramer::toJSON() const {
    cJSON* root = cJSON_CreateObject();
    if (!root)
        return nullptr;
    VekFileHelpers::writeDataType(root, "VEKMFR");
    VekFileHelpers::writeVersion(root, "2.0");
    // With no frames the document holds only type and version, which fromJSON reads back as an
    // empty framer.
    if (frameCount() == 0)
        return root;
    cJSON* entries = cJSON_AddArrayToObject(root, "mesh_anim_frames");
    for (uint32_t i = 0; entries && i < frameCount(); ++i) {
        const VekMesh* mesh = meshAt(i);
        // The slot index is written as frame_id, so gaps survive a round trip: meshes in slots 0
        // and 5 give ids 0 and 5, and the reader sizes 6 slots.
        if (!mesh || !mesh->name() || !*mesh->name())
            continue;
        const std::string name = VekFileSystem::removeExtension(mesh->name(), "vms");
        cJSON* entry = cJSON_CreateObject();
        cJSON_AddNumberToObject(entry, "frame_id", i);
        cJSON_AddStringToObject(entry, "mesh_name", name.c_str());
        cJSON_AddItemToArray(entries, entry);
    }
    return root;
}

int32_t VekMeshAnimFramer::saveFile(const char* path, bool formatted) const {
    if (!path)
        return -1;
    cJSON* root = toJSON();
    const int32_t written = VekFileHelpers::writeJSONFile(path, root, formatted);
    cJSON_Delete(root);
    // writeJSONFile reports success as 1; -3 passes through and any other failure becomes -2.
    if (written == 1)
        return 0;
    return written == -3 ? -3 : -2;
}
