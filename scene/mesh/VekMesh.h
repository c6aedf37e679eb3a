#pragma once

// Sections: bit sets; VekMesh: creation and the container, virtual getters, name and flags,
// material, arrays, layers and shapes, textures, sub-meshes, properties, geometry, files.

#include "core/math/VekBox3F.h"
#include "core/math/VekPoint3F.h"
#include "core/math/VekPoint3I.h"
#include "core/object/VekObject.h"
#include "scene/mesh/VekMeshShape.h"

#include <cjson/cJSON.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class VekColor4F;
class VekFace;
class VekMeshTextureLayer;
class VekMeshVertexColorsLayer;
class VekPropertySet;
class VekSphereF;
class VekTexture;

// Bits of a mesh's flags.
namespace VekMeshFlags {
// findShared may hand the mesh out again.
constexpr uint8_t Shareable = 1;
// Not drawn (its sub-meshes still are).
constexpr uint8_t Hidden = 2;
constexpr uint8_t MaterialDisabled = 4;
} // namespace VekMeshFlags

// Bits of VekMesh::typeFlags.
namespace VekMeshTypeFlags {
constexpr uint8_t Mesh = 1;
constexpr uint8_t Mutable = 2;
constexpr uint8_t Modifiable = 4;
constexpr uint8_t Shaped = 8;
} // namespace VekMeshTypeFlags

// The parts VekMesh::copyFrom copies (and that mutable meshes keep as their own). Bit 1024
// selects nothing; shapes and sub-meshes are never copied.
namespace VekMeshCopyMask {
constexpr uint32_t Vertices = 1;
constexpr uint32_t Triangles = 2;
constexpr uint32_t VertexNormals = 4;
constexpr uint32_t FaceNormals = 8;
constexpr uint32_t ColorLayers = 16;
constexpr uint32_t TextureLayers = 32;
constexpr uint32_t Textures = 64;
constexpr uint32_t Name = 128;
constexpr uint32_t Spheres = 256;
constexpr uint32_t Properties = 512;
constexpr uint32_t Material = 2048;
constexpr uint32_t Flags = 4096;
constexpr uint32_t All = 8191;
} // namespace VekMeshCopyMask

// Which registered meshes VekMesh::findShared may return.
namespace VekMeshShareFilter {
constexpr uint8_t None = 0;
constexpr uint8_t Shareable = 1;
constexpr uint8_t NotShareable = 2;
constexpr uint8_t Any = 3;
} // namespace VekMeshShareFilter

// The engine's triangle mesh: vertex positions, index triangles, vertex and face normals,
// vertex-colour and texture-coordinate layers (each reference counted), a table of texture slots
// (each retained), blend shapes, an optional material colour, cached bounding and collision
// spheres, sub-meshes drawn after it (each retained) and named properties. Meshes are loaded from
// VEKMSH files; every mesh is listed in one process-wide container (not retained), from which a
// loader may take a mesh already loaded from the same path (its hash).
//
// An array exists exactly when its count is non-zero. Geometry is read through the virtual
// getters, never the fields, so a derived mesh that shows another mesh's arrays behaves the
// same. Loading refuses what would make readers run past an array: a triangle array naming a
// vertex that does not exist and per-vertex arrays shorter than the vertices are dropped, as are
// shape arrays of another length than the mesh's.
class VekMesh : public VekObject {
public:
    // The bits of a property index that number a texture layer (TexCoordOffset and its kind).
    static constexpr uint32_t TextureLayerIndexMask = 0xFFFF;

    // ---- Creation and the container ----
    // Empty, registered.
    VekMesh();
    // Registered and loaded from the file (loadFile); empty when that fails.
    explicit VekMesh(const char* path);
    // Cleared and unregistered.
    ~VekMesh() override;

    // The registered meshes, oldest first; borrowed.
    static const std::vector<VekMesh*>& container() { return container_; }
    // *out must be non-null and empty (-2 otherwise). With filter bit 1 or 2 a registered mesh
    // of that hash passing the filter is retained into *out: 1. Otherwise a new mesh with these
    // flags and hash: 0; -1 when memory ran out. *out holds one reference for the caller.
    static int32_t getOrCreate(uint32_t hash, VekMesh** out, uint8_t filter, uint8_t flags);
    // Borrowed (the container lists it): the oldest mesh with the hash that passes the filter;
    // null for hash 0 or no match.
    static VekMesh* findShared(uint32_t hash, uint8_t filter);
    // Borrowed: the first shape with that name hash among the meshes passing the filter.
    static VekMeshShape* findShapeByHash(uint32_t hash, uint8_t filter);
    static void printContainer();
    // Takes the mesh out of the container (the destructor does).
    void unregister();

    // A new mesh (caller owns one reference) of the same hash, filled by copyFrom with mask and
    // named after this one with "-copy_" and its own address; null when it cannot be made.
    VekMesh* copy(uint32_t mask);
    // Copies the parts mask names (VekMeshCopyMask) from source's own fields into target; a part
    // the source lacks is removed from the target. -1 for a null source or target, else 0.
    static int32_t copyFrom(const VekMesh* source, uint32_t mask, VekMesh* target);
    // Frees the name, every array, layer, texture slot, shape, sub-mesh, the properties, the
    // material and both spheres; the hash and the flags stay.
    void clear();
    // clear, and hash and flags back to 0.
    void init();

    // Texture-coordinate offsets of the texture layer numbered by the low 16 bits of index:
    // TexCoordOffset (a VekPoint2F), TexCoordOffsetU and TexCoordOffsetV (a float) add to every
    // coordinate, so repeated calls accumulate. Anything else is ignored.
    void setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                             const void* value) override;

    // ---- Virtual getters (derived meshes may answer from another mesh) ----
    // VekMeshTypeFlags.
    virtual uint8_t typeFlags() const { return VekMeshTypeFlags::Mesh; }
    virtual int32_t isMutable() const { return 0; }
    // Borrowed (the mesh owns it), whatever the disabled bit says; null without one.
    virtual VekColor4F* material() const { return material_.get(); }
    // A new face of triangle index (the face normal with it when the mesh has one) in *out,
    // which the caller deletes: 0; -1 for an index out of range, a triangle that names a vertex
    // the mesh has not got, no vertices or a null out (out untouched); -2 (with face normals) or
    // -3 (without) when memory runs out (out null).
    virtual int32_t createFace(uint32_t index, VekFace** out);
    // Sets the corners (and the normal when there are face normals) of an existing face: 0; -1
    // as createFace or for a null face.
    virtual int32_t fillFace(uint32_t index, VekFace* face);
    // Borrowed; null out of range.
    virtual VekPoint3F* vertexAt(uint32_t index) const;
    // The cached sphere around the vertex bounds, computed first when missing and create is set;
    // null without one. The mesh keeps it.
    virtual VekSphereF* boundingSphere(bool create);
    // The cached sphere about the origin through the farthest vertex, scaled by the property
    // "collision_sphere_scale" when there is one; computed like boundingSphere.
    virtual VekSphereF* collisionSphere(bool create);
    virtual uint8_t flags() const { return flags_; }
    // The arrays are owned by the mesh (or the mesh it shows); null when empty.
    virtual VekPoint3F* vertices() const { return vertices_.get(); }
    virtual uint32_t vertexCount() const { return vertexCount_; }
    virtual VekPoint3I* triangles() const { return triangles_.get(); }
    virtual uint32_t triangleCount() const { return triangleCount_; }
    virtual VekPoint3F* vertexNormals() const { return vertexNormals_.get(); }
    virtual uint32_t vertexNormalCount() const { return vertexNormalCount_; }
    virtual VekPoint3F* faceNormals() const { return faceNormals_.get(); }
    virtual uint32_t faceNormalCount() const { return faceNormalCount_; }
    // Layers, textures and shapes: borrowed; null out of range or when there are none.
    virtual uint16_t textureLayerCount() const { return uint16_t(textureLayers_.size()); }
    virtual VekMeshTextureLayer* textureLayerAt(uint32_t index) const;
    virtual VekMeshTextureLayer* const* textureLayers() const;
    // -1 without slots or for a slot out of range; 0 when the slot holds that texture already;
    // else the old one is released, the new one (null empties the slot) retained: 1.
    virtual int32_t setTextureAt(uint32_t index, VekTexture* texture);
    virtual VekTexture* textureAt(int32_t index) const;
    virtual VekTexture* const* textures() const;
    virtual uint16_t textureCount() const { return uint16_t(textures_.size()); }
    // VekTexture::dropMipmaps on every texture of the slots, for a mesh never drawn smaller than
    // its pictures.
    void dropTextureMipmaps();
    virtual uint16_t vertexColorsLayerCount() const { return uint16_t(colorLayers_.size()); }
    virtual VekMeshVertexColorsLayer* vertexColorsLayerAt(uint32_t index) const;
    virtual VekMeshVertexColorsLayer* const* vertexColorsLayers() const;
    virtual uint16_t shapeCount() const { return shapeCount_; }
    // The index of the first shape so named (strcmp) or with that name hash; -2 for a null name,
    // no shapes or no match.
    virtual int32_t shapeIndexByName(const char* name) const;
    virtual int32_t shapeIndexByHash(uint32_t hash) const;
    virtual VekMeshShape* shapeAt(uint32_t index) const;
    virtual VekMeshShape* shapeByName(const char* name) const;
    virtual VekMeshShape* shapeByHash(uint32_t hash) const;
    virtual VekMeshShape* shapes() const { return shapes_.get(); }
    // Borrowed; null when there is none.
    virtual VekPropertySet* properties() const { return properties_.get(); }

    // ---- Name, hash and flags ----
    // Null deletes the name; any other text, empty too, is copied.
    void setName(const char* name);
    // Null when unnamed.
    const char* name() const { return name_ ? name_->c_str() : nullptr; }
    void setHash(uint32_t hash) { hash_ = hash; }
    uint32_t hash() const { return hash_; }
    void setFlags(uint8_t flags) { flags_ = flags; }
    bool isShareable() const { return flags() & VekMeshFlags::Shareable; }
    void setVisible(bool visible);
    bool isVisible() const { return !(flags() & VekMeshFlags::Hidden); }
    void setMaterialEnabled(bool enabled);
    bool isMaterialEnabled() const { return !(flags() & VekMeshFlags::MaterialDisabled); }
    VekMesh* retain() {
        VekObject::retain();
        return this;
    }

    // ---- Material ----
    // Borrowed: the material, or null while it is disabled.
    VekColor4F* activeMaterial() const;
    // Copied into the existing colour, else a copy of it becomes the material; null deletes it.
    void setMaterial(const VekColor4F* color);
    // The colour is created on first use.
    void setMaterialRGBA(float red, float green, float blue, float alpha);

    // ---- Arrays: n zeroed entries in place of the array: 0; n = 0 leaves none; -1 (and none)
    // when memory runs out ----
    int32_t allocateVertices(uint32_t n);
    void freeVertices();
    int32_t allocateTriangles(uint32_t n);
    void freeTriangles();
    int32_t allocateVertexNormals(uint32_t n);
    void freeVertexNormals();
    int32_t allocateFaceNormals(uint32_t n);
    void freeFaceNormals();

    // ---- Layers and shapes ----
    // n new empty layers: 0; n = 0 removes every layer: 1; when layers exist already 2 if there
    // are n (unchanged), else -1; -2 (array) or -3 (a layer) when memory runs out, leaving none.
    int32_t createTextureLayers(uint16_t n);
    int32_t createVertexColorsLayers(uint16_t n);
    // The same for shapes.
    int32_t createShapes(uint16_t n);
    void deleteTextureLayers();
    void deleteVertexColorsLayers();
    void deleteShapes();
    // The first layer of that name: its index; -1 without layers (or, for colour layers, a null
    // name), -2 when none matches. Unnamed layers never match.
    int32_t textureLayerIndex(const char* name) const;
    int32_t textureLayerIndex(const std::string& name) const;
    int32_t vertexColorsLayerIndex(const char* name) const;

    // ---- Textures ----
    // Releases every slot, then n empty slots: 0.
    int32_t allocateTextures(uint16_t n);
    void releaseTextures();

    // ---- Sub-meshes: drawn after this mesh with the same object state; each retained ----
    // Null is ignored.
    void addSubMesh(VekMesh* mesh);
    // Before position index; appended when index is past the end.
    void insertSubMeshAt(VekMesh* mesh, uint32_t index);
    void removeSubMeshAt(uint32_t index);
    void removeSubMesh(VekMesh* mesh);
    void releaseSubMeshes();
    uint32_t subMeshCount() const { return uint32_t(subMeshes_.size()); }
    // Borrowed; null out of range.
    VekMesh* subMeshAt(uint32_t index) const;
    VekMesh* lastSubMesh() const;
    // -1 for null, -2 not found.
    int32_t subMeshIndex(const VekMesh* mesh) const;
    const std::vector<VekMesh*>& subMeshes() const { return subMeshes_; }

    // ---- Properties ----
    // 1 when a set exists, 0 created, -1 out of memory.
    int32_t createProperties();
    void deleteProperties();

    // ---- Geometry (in place, through the getters; the cached spheres are left as they are) ----
    void scaleVertices(float sx, float sy, float sz);
    void scaleVerticesUniform(float factor);
    void translateVertices(float x, float y, float z);
    // Component-wise minimum and maximum over every vertex into whichever is given; nothing
    // without vertices.
    void vertexBounds(VekPoint3F* minimum, VekPoint3F* maximum) const;
    // The same as a box; the default box without vertices.
    VekBox3F vertexBox() const;
    // Swaps the first two corners of every triangle, turning the faces over.
    void flipTriangles();
    // A unit normal per triangle from its corners (counter-clockwise faces the viewer): 0; 1
    // without triangles or vertices (nothing done); -1 when memory ran out. Triangles naming a
    // vertex the mesh has not got get a zero normal.
    int32_t computeFaceNormals();
    // Copied into the cache; null deletes it.
    void setBoundingSphere(const VekSphereF* sphere);
    void setCollisionSphere(const VekSphereF* sphere);

    // Colour-layer component counts by name: "gray" and "alpha" 1, "gray_alpha" 2, "rgb" 3,
    // "rgba" 4; 0 for anything else. componentsName is the inverse (null for other counts).
    static uint8_t componentsFromName(const char* name);
    static const char* componentsName(uint8_t components);

    // ---- Files (VEKMSH JSON) ----
    // Clears the mesh and fills it from a parsed document; textures are TGA files named in the
    // texture directory. 0, or -4 for a null document.
    int32_t fromJSON(const cJSON* root, const char* textureDirectory);
    // Reads the file with the data directory's "data/textures/", then takes the hash of the path
    // and, when unnamed, the file name as its name. 0; -1 null path; -2 unreadable; -3 empty;
    // -4 not JSON.
    int32_t loadFile(const char* path);
    // The mesh of the path's hash that passes filter when there is one (1), else a new mesh with
    // these flags loaded from the file (0); *out holds one reference for the caller. -2 null
    // path; -1 no mesh could be made; -3 the file did not load (*out untouched).
    static int32_t load(const char* path, VekMesh** out, uint8_t filter, uint8_t flags);
    // load sharing with other shared loads: filter and flags Shareable.
    static int32_t loadShared(const char* path, VekMesh** out);
    // A new document (the caller deletes it); null when memory ran out. Texture names are
    // written without the ".tga" the reader adds, and an empty slot as an object without a name,
    // so the document reads back to the same mesh. The argument has no effect.
    cJSON* toJSON(int32_t unused = 0) const;
    // Writes toJSON to the path (formatted or compact), replacing the file only once all of it
    // was written; then an unnamed mesh takes the file name and a mesh without hash the path's.
    // 0; -1 null path; -2 the file cannot be created (or no document); -3 writing failed.
    int32_t saveFile(const char* path, bool formatted);

private:
    // Drops what readers would run past: see the class comment.
    void dropInconsistentArrays();
    // Reads one layer or shape of the file.
    void readColorLayer(const cJSON* item, VekMeshVertexColorsLayer* layer);
    void readTextureLayer(const cJSON* item, VekMeshTextureLayer* layer);
    void readShape(const cJSON* item, VekMeshShape* shape);
    void loadTextures(const cJSON* array, const char* textureDirectory);

    std::optional<std::string> name_;
    uint32_t hash_ = 0;
    uint8_t flags_ = 0;
    std::unique_ptr<VekPoint3F[]> vertices_;
    uint32_t vertexCount_ = 0;
    std::unique_ptr<VekPoint3I[]> triangles_;
    uint32_t triangleCount_ = 0;
    std::unique_ptr<VekPoint3F[]> vertexNormals_;
    uint32_t vertexNormalCount_ = 0;
    std::unique_ptr<VekPoint3F[]> faceNormals_;
    uint32_t faceNormalCount_ = 0;
    std::vector<VekMeshVertexColorsLayer*> colorLayers_;
    std::vector<VekMeshTextureLayer*> textureLayers_;
    std::unique_ptr<VekMeshShape[]> shapes_;
    uint16_t shapeCount_ = 0;
    std::vector<VekTexture*> textures_;
    std::unique_ptr<VekColor4F> material_;
    std::unique_ptr<VekSphereF> boundingSphere_;
    std::unique_ptr<VekSphereF> collisionSphere_;
    std::vector<VekMesh*> subMeshes_;
    std::unique_ptr<VekPropertySet> properties_;

    static inline std::vector<VekMesh*> container_;
};
