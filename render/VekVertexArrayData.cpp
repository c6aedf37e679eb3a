// Vertex-array data. Sections: element conversions; VekVertexArray; arrays; indices; GL buffer
// objects; drawing; files (VEKVAD).
#include "render/VekVertexArrayData.h"

#include "core/io/VekFileHelpers.h"
#include "core/io/VekFileSystem.h"
#include "core/math/VekPoint2F.h"
#include "core/text/VekUtils.h"
#include "platform/VekGL.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

namespace {

// Indexed by slot and used by both toJSON and fromJSON, so the order must match
// VekVertexArraySlot.
const char* const ArrayKeys[VekVertexArraySlot::Count] = {"vertices", "normals", "vertex_colors_0",
                                                          "texture_coords_0"};

// The byte-group types are stored, written and read one byte at a time.
bool isByteGroup(uint32_t type) {
    return type == GL_2_BYTES || type == GL_3_BYTES || type == GL_4_BYTES;
}

// JSON numbers per element: one, or one per byte of a byte group.
uint32_t valuesPerElement(uint32_t type) {
    return isByteGroup(type) ? VekUtils::glTypeSize(type) : 1;
}

template <class T> double load(const uint8_t* p) {
    T value;
    // memcpy keeps the read free of alignment and aliasing rules, since the buffers are raw bytes.
    std::memcpy(&value, p, sizeof(T));
    return double(value);
}

// Saturated, then truncated: a float-to-integer conversion out of range is undefined.
template <class T> void storeInteger(uint8_t* p, double value) {
    constexpr double low = double(std::numeric_limits<T>::min());
    constexpr double high = double(std::numeric_limits<T>::max());
    // For int8_t, 300.0 gives 127 and -300.0 gives -128; values in between are truncated, so 2.9
    // gives 2.
    const T converted = value <= low    ? std::numeric_limits<T>::min()
                        : value >= high ? std::numeric_limits<T>::max()
                                        : T(value);
    std::memcpy(p, &converted, sizeof(T));
}

template <class T> void storeFloat(uint8_t* p, double value) {
    const T converted = T(value);
    std::memcpy(p, &converted, sizeof(T));
}

// One value (an element, or one byte of a byte group) at p.
double loadValue(uint32_t type, const uint8_t* p) {
    switch (type) {
    case GL_BYTE:
        return load<int8_t>(p);
    case GL_SHORT:
        return load<int16_t>(p);
    case GL_UNSIGNED_SHORT:
        return load<uint16_t>(p);
    case GL_INT:
        return load<int32_t>(p);
    case GL_UNSIGNED_INT:
        return load<uint32_t>(p);
    case GL_FLOAT:
        return load<float>(p);
    case GL_DOUBLE:
        return load<double>(p);
    default:
        // Unsigned bytes, and each byte of a byte group, fall to the default.
        return load<uint8_t>(p);
    }
}

void storeValue(uint32_t type, uint8_t* p, double value) {
    switch (type) {
    case GL_BYTE:
        return storeInteger<int8_t>(p, value);
    case GL_SHORT:
        return storeInteger<int16_t>(p, value);
    case GL_UNSIGNED_SHORT:
        return storeInteger<uint16_t>(p, value);
    case GL_INT:
        return storeInteger<int32_t>(p, value);
    case GL_UNSIGNED_INT:
        return storeInteger<uint32_t>(p, value);
    case GL_FLOAT:
        return storeFloat<float>(p, value);
    case GL_DOUBLE:
        return storeFloat<double>(p, value);
    default:
        return storeInteger<uint8_t>(p, value);
    }
}

// Bytes per stored value: the element size, or 1 within a byte group.
uint32_t valueSize(uint32_t type) {
    return isByteGroup(type) ? 1 : VekUtils::glTypeSize(type);
}

bool isIndexType(uint32_t type) {
    return type == GL_UNSIGNED_BYTE || type == GL_UNSIGNED_SHORT || type == GL_UNSIGNED_INT;
}

uint32_t indexAt(uint32_t type, const uint8_t* indices, uint32_t i) {
    const uint32_t size = VekUtils::glTypeSize(type);
    // Index i lies at i times the type size; for GL_UNSIGNED_INT, i = 2 starts at byte 8.
    return uint32_t(loadValue(type, indices + size_t(i) * size));
}

// An index of a file: anything that is not a whole number in range becomes the largest index,
// which no array reaches.
uint32_t indexFromItem(const cJSON* item) {
    // A non-number reads as index 0.
    if (!cJSON_IsNumber(item))
        return 0;
    const double value = item->valuedouble;
    // NaN and negatives fail the first test and huge values the second; both give the largest
    // index.
    if (!(value >= 0.0) || value > 4294967295.0)
        return std::numeric_limits<uint32_t>::max();
    // Fractions truncate: 3.7 becomes 3.
    return uint32_t(value);
}

// Appends the buffer's values (count of them, of type) to a new JSON array; null when memory ran
// out.
cJSON* numbersArray(uint32_t type, const uint8_t* data, size_t count) {
    cJSON* array = cJSON_CreateArray();
    const uint32_t size = valueSize(type);
    // Each value gets its own JSON number, so a byte group contributes one number per byte.
    for (size_t i = 0; array && i < count; ++i) {
        cJSON* number = cJSON_CreateNumber(loadValue(type, data + i * size));
        if (!number) {
            cJSON_Delete(array);
            return nullptr;
        }
        cJSON_AddItemToArray(array, number);
    }
    return array;
}

} // namespace

// VekVertexArray

int32_t VekVertexArray::init(uint32_t componentCount, uint32_t dataType, uint32_t vertices) {
    const uint32_t size = VekUtils::glTypeSize(dataType);
    // An unknown type (size 0) or a component count outside 1 to 4 is refused before anything
    // changes.
    if (componentCount < 1 || componentCount > 4 || size == 0)
        return -1;
    const size_t bytes = size_t(componentCount) * vertices * size;
    // A large enough buffer is zeroed and reused, and capacity keeps its older, larger size; zero
    // bytes always take the allocation path.
    if (data && bytes <= capacity && bytes > 0) {
        std::memset(data.get(), 0, bytes);
    } else {
        clear();
        // The () zero-initializes the new bytes, matching the memset of the reuse path.
        data.reset(new (std::nothrow) uint8_t[bytes]());
        if (!data)
            return -2;
        // On allocation failure, clear() has already emptied the array.
        capacity = bytes;
    }
    components = componentCount;
    type = dataType;
    vertexCount = vertices;
    return 0;
}

void VekVertexArray::clear() {
    data.reset();
    capacity = 0;
    components = 0;
    type = 0;
    vertexCount = 0;
}

// Arrays

int32_t VekVertexArrayData::createArray(uint32_t which, int32_t components, uint32_t type,
                                        int32_t count) {
    if (which >= VekVertexArraySlot::Count || components < 1 || count < 0)
        return -1;
    // Marked before init, so even a failed init, which may leave the slot cleared, forces a fresh
    // index check.
    indexCheck_ = IndexCheck::Stale;
    markChanged();
    const int32_t result = arrays_[which].init(uint32_t(components), type, uint32_t(count));
    // vertexCount_ follows the last array created, not the shortest; fromJSON recomputes it
    // afterwards.
    if (result == 0)
        vertexCount_ = uint32_t(count);
    return result;
}

VekVertexArray* VekVertexArrayData::getArray(uint32_t which) {
    // The non-const form marks a change because the caller may write through the returned pointer.
    markChanged();
    return which < VekVertexArraySlot::Count && !arrays_[which].empty() ? &arrays_[which] : nullptr;
}

const VekVertexArray* VekVertexArrayData::getArray(uint32_t which) const {
    return which < VekVertexArraySlot::Count && !arrays_[which].empty() ? &arrays_[which] : nullptr;
}

void* VekVertexArrayData::arrayData(uint32_t which) {
    markChanged();
    VekVertexArray* array = getArray(which);
    return array ? array->data.get() : nullptr;
}

void VekVertexArrayData::freeArray(uint32_t which) {
    if (which >= VekVertexArraySlot::Count)
        return;
    arrays_[which].clear();
    indexCheck_ = IndexCheck::Stale;
    markChanged();
}

void VekVertexArrayData::freeArrays() {
    for (uint32_t slot = 0; slot < VekVertexArraySlot::Count; ++slot)
        freeArray(slot);
}

uint32_t VekVertexArrayData::readableVertexCount() const {
    bool any = false;
    uint32_t count = std::numeric_limits<uint32_t>::max();
    for (uint32_t slot = 0; slot < VekVertexArraySlot::Count; ++slot) {
        const VekVertexArray& array = arrays_[slot];
        if (array.empty())
            continue;
        any = true;
        // GL reads three components per normal whatever the array says.
        const uint32_t stride = slot == VekVertexArraySlot::Normals ? 3 : array.components;
        count = std::min(count, uint32_t(array.elementCount() / stride));
    }
    // With no arrays the limit is 0, so every index counts as out of range.
    return any ? count : 0;
}

// Indices

int32_t VekVertexArrayData::setIndices(uint32_t primitive, uint32_t count, uint32_t type) {
    if (!isIndexType(type))
        return -1;
    markChanged();
    // size_t keeps count times the type size from wrapping in 32 bits.
    const size_t bytes = size_t(count) * VekUtils::glTypeSize(type);
    // The reuse path zeroes the old buffer; the allocation path goes through dropIndices, which
    // marks the check stale itself.
    if (indices_ && bytes <= indexCapacity_ && bytes > 0) {
        std::memset(indices_.get(), 0, bytes);
        indexCheck_ = IndexCheck::Stale;
    } else {
        dropIndices();
        indices_.reset(new (std::nothrow) uint8_t[bytes]());
        if (!indices_)
            return -2;
        indexCapacity_ = bytes;
    }
    primitive_ = primitive;
    indexCount_ = count;
    indexType_ = type;
    return 0;
}

void VekVertexArrayData::dropIndices() {
    indices_.reset();
    indexCapacity_ = 0;
    primitive_ = 0;
    indexCount_ = 0;
    indexType_ = 0;
    indexCheck_ = IndexCheck::Stale;
    markChanged();
}

void VekVertexArrayData::freeIndices() {
    dropIndices();
    // freeIndices also forgets the vertex count, whereas dropIndices alone keeps it, which
    // fromJSON relies on.
    vertexCount_ = 0;
}

void* VekVertexArrayData::indexData() {
    // The caller may rewrite indices through the pointer, so their range is checked again before
    // the next draw.
    indexCheck_ = IndexCheck::Stale;
    markChanged();
    return indices_.get();
}

bool VekVertexArrayData::indicesInRange() const {
    const uint32_t limit = readableVertexCount();
    // Linear in indexCount_; drawElements caches the answer in indexCheck_.
    for (uint32_t i = 0; i < indexCount_; ++i)
        if (indexAt(indexType_, indices_.get(), i) >= limit)
            return false;
    return true;
}

// GL buffer objects

namespace {

// Slot arrays start on this boundary in the vertex buffer, as they do in client memory.
constexpr size_t BufferAlignment = 16;

// Buffer objects are core from GL 1.5 on. Asked of the current context once it answers.
bool hasBufferObjects() {
    // Shared by every caller; -1 means not yet asked. A null version string, as when no context is
    // current, returns false without caching.
    static int known = -1;
    if (known < 0) {
        const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        if (!version)
            return false;
        int major = 0, minor = 0;
        // A version of "2.1 ..." gives 2 and 1 and sets known to 1, while "1.4" sets it to 0.
        known = std::sscanf(version, "%d.%d", &major, &minor) == 2 &&
                (major > 1 || (major == 1 && minor >= 5));
    }
    return known == 1;
}

// What GL holds for the bound buffer of target after an upload; an upload that ran out of
// memory leaves less.
bool holds(GLenum target, size_t bytes) {
    GLint size = 0;
    glGetBufferParameteriv(target, GL_BUFFER_SIZE, &size);
    // A negative size from GL counts as not holding the data.
    return size >= 0 && size_t(size) == bytes;
}

} // namespace

VekVertexArrayData::~VekVertexArrayData() {
    releaseGLBuffers();
}

void VekVertexArrayData::setKeepsGLBuffers(bool keep) {
    // Buffers are released before the flag changes; turning keeping on uploads nothing until
    // prepareGLBuffers runs.
    if (!keep)
        releaseGLBuffers();
    keepsGLBuffers_ = keep;
}

void VekVertexArrayData::releaseGLBuffers() {
    deleteGLBuffers();
}

void VekVertexArrayData::deleteGLBuffers() const {
    GLuint names[2];
    GLsizei count = 0;
    if (glBuffers_.vertices != 0)
        names[count++] = glBuffers_.vertices;
    if (glBuffers_.indices != 0)
        names[count++] = glBuffers_.indices;
    if (count > 0)
        glDeleteBuffers(count, names);
    // Resets all of glBuffers_, offsets and flags included, to its defaults.
    glBuffers_ = GLBuffers{};
}

bool VekVertexArrayData::uploadGLBuffers() const {
    size_t total = 0;
    for (uint32_t slot = 0; slot < VekVertexArraySlot::Count; ++slot) {
        // Each slot's offset is the running total, so an empty slot shares the offset of the next
        // one.
        glBuffers_.offsets[slot] = total;
        if (!arrays_[slot].empty())
            total += (arrays_[slot].elementCount() * VekUtils::glTypeSize(arrays_[slot].type) +
                      BufferAlignment - 1) /
                     BufferAlignment * BufferAlignment;
    }
    const size_t indexBytes = size_t(indexCount_) * VekUtils::glTypeSize(indexType_);
    // Nothing to draw keeps nothing in GL.
    if (total == 0 || indexBytes == 0 || !indices_ || total > size_t(INT32_MAX) ||
        indexBytes > size_t(INT32_MAX))
        return false;
    if (glBuffers_.vertices == 0)
        glGenBuffers(1, &glBuffers_.vertices);
    if (glBuffers_.indices == 0)
        glGenBuffers(1, &glBuffers_.indices);
    // No upload is tried when either name is still 0.
    if (glBuffers_.vertices == 0 || glBuffers_.indices == 0)
        return false;
    glBindBuffer(GL_ARRAY_BUFFER, glBuffers_.vertices);
    // Allocated empty first, then filled slot by slot at the aligned offsets.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(total), nullptr, GL_STATIC_DRAW);
    // A failed allocation leaves a smaller size, which stops the copies.
    bool ok = holds(GL_ARRAY_BUFFER, total);
    for (uint32_t slot = 0; ok && slot < VekVertexArraySlot::Count; ++slot) {
        const VekVertexArray& array = arrays_[slot];
        if (!array.empty())
            glBufferSubData(GL_ARRAY_BUFFER, GLintptr(glBuffers_.offsets[slot]),
                            GLsizeiptr(array.elementCount() * VekUtils::glTypeSize(array.type)),
                            array.data.get());
    }
    // Unbound before returning so that later client-array code sees no buffer.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (ok) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, glBuffers_.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexBytes), indices_.get(),
                     GL_STATIC_DRAW);
        ok = holds(GL_ELEMENT_ARRAY_BUFFER, indexBytes);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    return ok;
}

bool VekVertexArrayData::prepareGLBuffers() const {
    if (!keepsGLBuffers_)
        return false;
    // With stale clear and a failure recorded, nothing is retried until glBuffers_.stale is set
    // again.
    if (!glBuffers_.stale) {
        if (glBuffers_.failed)
            return false;
        const bool vertices = glIsBuffer(glBuffers_.vertices);
        const bool indices = glIsBuffer(glBuffers_.indices);
        if (vertices && indices)
            return true;
        // A name that is no buffer any more went with its context; one still alive is reused.
        if (!vertices)
            glBuffers_.vertices = 0;
        if (!indices)
            glBuffers_.indices = 0;
    }
    // Without buffer objects in GL the upload is not tried, and drawing falls back to client
    // memory.
    const bool uploaded = hasBufferObjects() && uploadGLBuffers();
    if (!uploaded)
        deleteGLBuffers();
    glBuffers_.stale = false;
    // A failure is remembered so that later calls return false at once.
    glBuffers_.failed = !uploaded;
    return uploaded;
}

// Drawing

namespace {

void enableSlot(uint32_t slot, const VekVertexArray& array, const void* data) {
    const GLint components = GLint(array.components);
    switch (slot) {
    case VekVertexArraySlot::Vertices:
        glEnableClientState(GL_VERTEX_ARRAY);
        // Stride 0 means tightly packed; data is either a client pointer or an offset into the
        // bound buffer.
        glVertexPointer(components, array.type, 0, data);
        break;
    case VekVertexArraySlot::Normals:
        glEnableClientState(GL_NORMAL_ARRAY);
        // Normals take no component count; GL reads three each, which readableVertexCount accounts
        // for.
        glNormalPointer(array.type, 0, data);
        break;
    case VekVertexArraySlot::Colors:
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(components, array.type, 0, data);
        break;
    default:
        // The texture-coordinate slot also enables 2D texturing on unit 0, and disableSlot turns
        // it off again.
        glActiveTexture(GL_TEXTURE0);
        glClientActiveTexture(GL_TEXTURE0);
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(components, array.type, 0, data);
        break;
    }
}

void disableSlot(uint32_t slot) {
    switch (slot) {
    case VekVertexArraySlot::Vertices:
        glDisableClientState(GL_VERTEX_ARRAY);
        break;
    case VekVertexArraySlot::Normals:
        glDisableClientState(GL_NORMAL_ARRAY);
        break;
    case VekVertexArraySlot::Colors:
        glDisableClientState(GL_COLOR_ARRAY);
        break;
    default:
        glActiveTexture(GL_TEXTURE0);
        glClientActiveTexture(GL_TEXTURE0);
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        break;
    }
}

} // namespace

void VekVertexArrayData::applyArrays() const {
    const bool buffered = prepareGLBuffers();
    // The buffer is bound while the pointers are set, so the offsets passed below are read
    // relative to it.
    if (buffered)
        glBindBuffer(GL_ARRAY_BUFFER, glBuffers_.vertices);
    for (uint32_t slot = 0; slot < VekVertexArraySlot::Count; ++slot) {
        // Unlike enableArrays, this also disables the slots that are empty.
        if (arrays_[slot].empty())
            disableSlot(slot);
        else if (buffered)
            enableSlot(slot, arrays_[slot],
                       reinterpret_cast<const void*>(glBuffers_.offsets[slot]));
        else
            enableSlot(slot, arrays_[slot], arrays_[slot].data.get());
    }
    // The pointers keep the buffer; the binding goes back for client-array draws elsewhere.
    if (buffered)
        glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void VekVertexArrayData::enableArrays(uint32_t mask) const {
    const bool buffered = prepareGLBuffers();
    if (buffered)
        glBindBuffer(GL_ARRAY_BUFFER, glBuffers_.vertices);
    for (uint32_t slot = 0; slot < VekVertexArraySlot::Count; ++slot) {
        // Bit n of mask selects slot n; empty slots are skipped even when selected.
        if (!(mask & (1u << slot)) || arrays_[slot].empty())
            continue;
        if (buffered)
            enableSlot(slot, arrays_[slot],
                       reinterpret_cast<const void*>(glBuffers_.offsets[slot]));
        else
            enableSlot(slot, arrays_[slot], arrays_[slot].data.get());
    }
    if (buffered)
        glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void VekVertexArrayData::disableArrays(uint32_t mask) {
    for (uint32_t slot = 0; slot < VekVertexArraySlot::Count; ++slot)
        if (mask & (1u << slot))
            disableSlot(slot);
}

void VekVertexArrayData::drawElements() {
    if (!indices_ || indexCount_ == 0)
        return;
    // Checked once per change of indices or arrays, not per frame.
    if (indexCheck_ == IndexCheck::Stale)
        indexCheck_ = indicesInRange() ? IndexCheck::InRange : IndexCheck::OutOfRange;
    if (indexCheck_ == IndexCheck::OutOfRange)
        return;
    if (!prepareGLBuffers()) {
        // Without GL buffers the indices are read from client memory.
        glDrawElements(primitive_, GLsizei(indexCount_), indexType_, indices_.get());
        return;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, glBuffers_.indices);
    // nullptr here is offset 0 into the bound index buffer.
    glDrawElements(primitive_, GLsizei(indexCount_), indexType_, nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

int32_t VekVertexArrayData::getBounds2D(VekPoint2F* min, VekPoint2F* max) const {
    const VekVertexArray& v = arrays_[VekVertexArraySlot::Vertices];
    // Only two-component float vertices are measured; otherwise both points are zeroed and -1 is
    // returned.
    if (v.empty() || vertexCount_ == 0 || v.components != 2 || v.type != GL_FLOAT) {
        if (min)
            min->set(0.0f, 0.0f);
        if (max)
            max->set(0.0f, 0.0f);
        return -1;
    }
    // Reads no more vertices than both counts allow.
    const uint32_t count = std::min(vertexCount_, v.vertexCount);
    const auto vertex = [&v](uint32_t i) {
        float xy[2] = {0.0f, 0.0f};
        if (v.vertexCount > 0)
            std::memcpy(xy, v.data.get() + size_t(i) * sizeof(xy), sizeof(xy));
        return VekPoint2F(xy[0], xy[1]);
    };
    // Starting from the first vertex, min and max widen per vertex: (0,1) and (2,-1) give min
    // (0,-1) and max (2,1).
    VekPoint2F low = vertex(0), high = low;
    for (uint32_t i = 1; i < count; ++i) {
        const VekPoint2F p = vertex(i);
        low.set(std::min(low.x(), p.x()), std::min(low.y(), p.y()));
        high.set(std::max(high.x(), p.x()), std::max(high.y(), p.y()));
    }
    if (min)
        *min = low;
    if (max)
        *max = high;
    return 0;
}

// Files

cJSON* VekVertexArrayData::toJSON(bool withHeader) const {
    cJSON* root = cJSON_CreateObject();
    if (!root)
        return nullptr;
    if (withHeader) {
        VekFileHelpers::writeDataType(root, "VEKVAD");
        VekFileHelpers::writeVersion(root, "1.0");
    }
    bool complete = true;
    // Indices go first; their data holds values of indexType_, whatever its width.
    if (indices_ && indexCount_ > 0) {
        cJSON* object = cJSON_AddObjectToObject(root, "indices");
        complete = object && cJSON_AddStringToObject(object, "primitive_type",
                                                     VekUtils::primitiveTypeName(primitive_));
        // numbersArray is skipped when the object could not be made, and the failure carries into
        // complete.
        cJSON* data = complete ? numbersArray(indexType_, indices_.get(), indexCount_) : nullptr;
        complete = data && cJSON_AddItemToObject(object, "data", data);
    }
    for (uint32_t slot = 0; complete && slot < VekVertexArraySlot::Count; ++slot) {
        const VekVertexArray& array = arrays_[slot];
        if (array.empty() || array.type == 0 || array.components == 0)
            continue;
        cJSON* object = cJSON_AddObjectToObject(root, ArrayKeys[slot]);
        complete = object &&
                   cJSON_AddNumberToObject(object, "num_coords", double(array.components)) &&
                   cJSON_AddStringToObject(object, "data_type", VekUtils::dataTypeName(array.type));
        cJSON* data = complete ? numbersArray(array.type, array.data.get(),
                                              array.elementCount() * valuesPerElement(array.type))
                               : nullptr;
        complete = data && cJSON_AddItemToObject(object, "data", data);
    }
    if (!complete) {
        cJSON_Delete(root);
        return nullptr;
    }
    return root;
}

void VekVertexArrayData::readIndices(const cJSON* object) {
    // Old indices and the vertex count are dropped first, so a malformed object leaves none.
    freeIndices();
    const cJSON* name = cJSON_GetObjectItem(object, "primitive_type");
    const cJSON* data = cJSON_GetObjectItem(object, "data");
    if (!cJSON_IsString(name) || !cJSON_IsArray(data))
        return;
    const int count = cJSON_GetArraySize(data);
    // Indices are always read back as unsigned ints, whatever type was written; an empty data
    // array leaves no indices.
    if (count < 1 || setIndices(VekUtils::primitiveTypeFromName(name->valuestring), uint32_t(count),
                                GL_UNSIGNED_INT) != 0)
        return;
    uint8_t* out = indices_.get();
    // Writes one uint32_t per item; count came from the same array, so out stays within the
    // buffer.
    for (const cJSON* item = data->child; item; item = item->next, out += sizeof(uint32_t)) {
        const uint32_t index = indexFromItem(item);
        std::memcpy(out, &index, sizeof(index));
    }
}

void VekVertexArrayData::readArray(uint32_t slot, const cJSON* object) {
    // Cleared first, so a malformed object leaves the slot empty.
    freeArray(slot);
    const cJSON* coords = cJSON_GetObjectItem(object, "num_coords");
    const cJSON* typeName = cJSON_GetObjectItem(object, "data_type");
    const cJSON* data = cJSON_GetObjectItem(object, "data");
    if (!cJSON_IsNumber(coords) || !cJSON_IsString(typeName) || !cJSON_IsArray(data))
        return;
    // GL takes one to four components; 0 would divide by zero below.
    if (!(coords->valuedouble >= 1.0 && coords->valuedouble < 5.0))
        return;
    // Truncates, so 3.9 gives 3.
    const uint32_t components = uint32_t(coords->valuedouble);
    const uint32_t type = VekUtils::dataTypeFromName(typeName->valuestring);
    // An unknown type name gives a size of 0 and leaves the slot empty.
    if (VekUtils::glTypeSize(type) == 0)
        return;
    // Values past the last whole vertex are left out.
    const uint32_t perVertex = components * valuesPerElement(type);
    // Three float components and 10 numbers give 3 vertices; the tenth number is dropped.
    const uint32_t vertices = uint32_t(cJSON_GetArraySize(data)) / perVertex;
    if (vertices == 0 || createArray(slot, int32_t(components), type, int32_t(vertices)) != 0)
        return;
    const size_t values = size_t(vertices) * perVertex;
    const uint32_t size = valueSize(type);
    uint8_t* out = arrays_[slot].data.get();
    size_t i = 0;
    for (const cJSON* item = data->child; item && i < values; item = item->next, ++i)
        storeValue(type, out + i * size, cJSON_IsNumber(item) ? item->valuedouble : 0.0);
}

int32_t VekVertexArrayData::fromJSON(const cJSON* root) {
    if (!root)
        return -1;
    bool read = false;
    const cJSON* indices = cJSON_GetObjectItem(root, "indices");
    // Indices are read before the arrays but checked against them only at the end, once every
    // array is known.
    if (cJSON_IsObject(indices)) {
        readIndices(indices);
        read = true;
    }
    for (uint32_t slot = 0; slot < VekVertexArraySlot::Count; ++slot) {
        const cJSON* object = cJSON_GetObjectItem(root, ArrayKeys[slot]);
        if (cJSON_IsObject(object)) {
            readArray(slot, object);
            read = true;
        }
    }
    // An object with neither indices nor arrays changes nothing and still returns 0.
    if (!read)
        return 0;
    // Arrays of a file may differ in length: GL may only read as far as the shortest.
    bool any = false;
    uint32_t count = std::numeric_limits<uint32_t>::max();
    for (const VekVertexArray& array : arrays_)
        if (!array.empty()) {
            any = true;
            count = std::min(count, array.vertexCount);
        }
    // Needed because each createArray overwrote vertexCount_ with its own count.
    vertexCount_ = any ? count : 0;
    // dropIndices rather than freeIndices, so the vertex count just found is kept.
    if (indices_ && !indicesInRange())
        dropIndices();
    return 0;
}

int32_t VekVertexArrayData::loadFile(const char* path) {
    cJSON* root = nullptr;
    const int32_t read = VekFileHelpers::readJSONFile(path, &root);
    if (read != 0)
        return read;
    // Cleared only after a successful read, so a failed read keeps the current data; slots absent
    // from the file stay empty.
    freeArrays();
    freeIndices();
    const int32_t result = fromJSON(root);
    cJSON_Delete(root);
    // The hash covers the whole path, the name only its file part.
    setNameHash(VekUtils::hashString(path));
    setName(VekFileSystem::fileName(path).c_str());
    return result;
}
