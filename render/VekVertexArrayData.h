#pragma once

#include "render/VekGraphicData.h"

#include <cjson/cJSON.h>

#include <cstddef>
#include <cstdint>
#include <memory>

class VekPoint2F;

// The attribute slots of a VekVertexArrayData.
namespace VekVertexArraySlot {
constexpr uint32_t Vertices = 0;
constexpr uint32_t Normals = 1;
constexpr uint32_t Colors = 2;
constexpr uint32_t TexCoords = 3;
constexpr uint32_t Count = 4;
} // namespace VekVertexArraySlot

// Mask bits of enableArrays / disableArrays, one per slot.
namespace VekVertexArrayMask {
constexpr uint32_t Vertices = 1;
constexpr uint32_t Normals = 2;
constexpr uint32_t Colors = 4;
constexpr uint32_t TexCoords = 8;
constexpr uint32_t All = 15;
} // namespace VekVertexArrayMask

// One client array: components per vertex (1 to 4), a GL data type and vertexCount x components
// elements of that type. Empty while data is null.
struct VekVertexArray {
    uint32_t components = 0;
    uint32_t type = 0;
    uint32_t vertexCount = 0;
    // Owned; aligned for every GL type.
    std::unique_ptr<uint8_t[]> data;
    // Bytes of data; init reuses the buffer when it is large enough, so a buffer rebuilt every
    // frame (a font's glyph quads) is allocated once.
    size_t capacity = 0;

    // A zeroed buffer in place of the old contents: 0; -1 components outside 1..4 or a type of
    // size 0; -2 no memory (the record is then empty).
    int32_t init(uint32_t components, uint32_t type, uint32_t vertexCount);
    // A zeroed buffer of another vertex count with the same components and type.
    int32_t resize(uint32_t vertexCount) { return init(components, type, vertexCount); }
    void clear();
    bool empty() const { return data == nullptr; }
    size_t elementCount() const { return size_t(components) * vertexCount; }
};

// Geometry for client-array drawing: up to four attribute arrays (vertices, normals, vertex
// colours, texture coordinates) and an index list of 8, 16 or 32-bit indices with its primitive
// mode. Owns its arrays and indices. The fonts build glyph quads into one; vector images are read
// from VEKVAD files. Indices are checked against the shortest array before they are drawn: a
// file's out-of-range index drops its list, and a list written out of range is not drawn, so GL
// never reads past an array. Drawing needs the current GL context.
//
// Geometry drawn unchanged over many frames may keep a copy in GL buffer objects
// (setKeepsGLBuffers): one buffer for the arrays, one for the indices, created on the GL thread
// at the first draw and uploaded again at the first draw after any change. Drawing then hands
// GL no client memory, so the driver copies nothing per draw. Both bindings are 0 again after
// every call. Without buffer objects (a GL before 1.5, a failed upload, names lost with their
// context) the same calls draw from client memory. Owns the buffer objects; the destructor and
// releaseGLBuffers delete them, which needs the GL context that made them.
class VekVertexArrayData : public VekGraphicData {
public:
    // Bits of flags().
    static constexpr uint8_t NeedsRebuild = 1;

    VekVertexArrayData() = default;
    ~VekVertexArrayData() override;
    uint8_t graphicType() const override { return VekGraphicType::VertexArray; }
    VekVertexArrayData* retain() {
        VekObject::retain();
        return this;
    }

    // Gives slot which a zeroed buffer of components x vertexCount elements of type and sets the
    // vertex count: 0; -1 a slot above 3, components outside 1..4, a negative count or a type of
    // size 0; -2 no memory.
    int32_t createArray(uint32_t which, int32_t components, uint32_t type, int32_t vertexCount);
    // Borrowed (this object owns it); null for a slot above 3 or an empty slot. Taking a writable
    // array or buffer marks the kept GL copy for upload at the next draw: take it again for
    // every change.
    VekVertexArray* getArray(uint32_t which);
    const VekVertexArray* getArray(uint32_t which) const;
    // The slot's buffer (owned by this object), null when absent.
    void* arrayData(uint32_t which);
    void freeArray(uint32_t which);
    void freeArrays();
    uint32_t vertexCount() const { return vertexCount_; }

    // A zeroed list of count indices of indexType (GL_UNSIGNED_BYTE, _SHORT or _INT), in the old
    // list's buffer when that is large enough: 0; -1 any other type; -2 no memory (no list then).
    int32_t setIndices(uint32_t primitive, uint32_t count, uint32_t indexType);
    // Frees the list and zeroes vertex count, primitive, index count and index type.
    void freeIndices();
    // The list's buffer (owned by this object), null when absent. Taking it marks the list for a
    // fresh range check and upload at the next draw: take it again for every change.
    void* indexData();
    const void* indexData() const { return indices_.get(); }
    uint32_t primitiveType() const { return primitive_; }
    uint32_t indexCount() const { return indexCount_; }
    uint32_t indexType() const { return indexType_; }

    uint8_t flags() const { return flags_; }
    bool needsRebuild() const { return flags_ & NeedsRebuild; }
    void setNeedsRebuild() { flags_ |= NeedsRebuild; }
    void clearNeedsRebuild() { flags_ &= uint8_t(~NeedsRebuild); }

    // Keeping a copy in GL buffer objects; switching it off deletes them.
    void setKeepsGLBuffers(bool keep);
    bool keepsGLBuffers() const { return keepsGLBuffers_; }
    // Deletes the buffer objects; a later draw while kept makes new ones.
    void releaseGLBuffers();
    // The buffer objects' GL names, 0 while there are none (not kept, not drawn yet, or failed).
    uint32_t vertexBufferName() const { return glBuffers_.vertices; }
    uint32_t indexBufferName() const { return glBuffers_.indices; }

    // Client states and pointers for every slot: present arrays on, absent ones off. Leaves
    // texture unit 0 active, GL_TEXTURE_2D on exactly when there are texture coordinates, and
    // every client state as set. With kept buffers the pointers are offsets into the array
    // buffer, uploaded first when anything changed.
    void applyArrays() const;
    // glDrawElements of the list (from the index buffer while the arrays are applied from the
    // array buffer); nothing without one, or when an index reaches past the shortest array
    // present.
    void drawElements();
    // The present-array steps of applyArrays for the masked slots that hold an array.
    void enableArrays(uint32_t mask) const;
    // Switches the masked client states off (and GL_TEXTURE_2D with the texture coordinates).
    static void disableArrays(uint32_t mask);

    // Bounds of 2-component GL_FLOAT vertices: 0; -1 with each given output (0, 0) for any other
    // vertices or none. Either output may be null.
    int32_t getBounds2D(VekPoint2F* min, VekPoint2F* max) const;

    // A new VEKVAD document (caller deletes it); null when memory ran out.
    virtual cJSON* toJSON(bool withHeader) const;
    // Reads the index list and the arrays the document names: -1 for null, else 0. An array
    // whose "num_coords" is outside 1..4 or whose "data_type" is unknown is left out, the vertex
    // count is that of the shortest array, and an index list reaching past it is dropped.
    virtual int32_t fromJSON(const cJSON* root);
    // Replaces everything by the file's arrays: -1 no path, -2 read failed, -3 empty, -4 not
    // JSON, else fromJSON's result. The name becomes the file name, the hash that of the path.
    int32_t loadFile(const char* path);

private:
    enum class IndexCheck : uint8_t { Stale, InRange, OutOfRange };

    // GL's copy of the arrays and indices. Kept current lazily from const drawing calls.
    struct GLBuffers {
        uint32_t vertices = 0;
        uint32_t indices = 0;
        // Byte offset of each slot's array in the vertex buffer.
        size_t offsets[VekVertexArraySlot::Count] = {};
        // The client data changed since the last upload.
        bool stale = true;
        // The last upload failed: client memory until the data changes.
        bool failed = false;
    };

    // Uploads when kept and stale: true when drawing may read the buffers.
    bool prepareGLBuffers() const;
    bool uploadGLBuffers() const;
    // Deletes the names and resets the record to stale.
    void deleteGLBuffers() const;
    void markChanged() { glBuffers_.stale = true; }

    // The vertices GL may read from every present array: the smallest over them.
    uint32_t readableVertexCount() const;
    bool indicesInRange() const;
    // Frees the list only; the vertex count stays.
    void dropIndices();
    void readIndices(const cJSON* object);
    void readArray(uint32_t slot, const cJSON* object);

    uint8_t flags_ = NeedsRebuild;
    VekVertexArray arrays_[VekVertexArraySlot::Count];
    uint32_t vertexCount_ = 0;
    uint32_t primitive_ = 0;
    uint32_t indexCount_ = 0;
    uint32_t indexType_ = 0;
    std::unique_ptr<uint8_t[]> indices_;
    size_t indexCapacity_ = 0;
    IndexCheck indexCheck_ = IndexCheck::Stale;
    bool keepsGLBuffers_ = false;
    mutable GLBuffers glBuffers_;
};
