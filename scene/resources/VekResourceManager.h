#pragma once

#include "scene/resources/VekResourceEntry.h"
#include "scene/resources/VekResourceKind.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

class VekFont;
class VekMesh;
class VekMeshAnimFramer;
class VekObject;
class VekObject3D;
class VekParticlesPool;
class VekScene3D;
class VekScene3DDelegate;
class VekTexture;
class VekTextureAnimFramer;

// Every asset by a small id: the resource list "data/res.vrs" names 36 slots (ids 0 to 35), each
// a file of one kind. A slot's asset is loaded on its first lookup by the loader of its kind and
// then shared through a weak reference while anyone holds it; uses of groups of ids keep assets
// alive between lookups. Preparing (uploading textures) is a separate step, run once per slot.
// Without a table (no list read, or one whose "resources" is not exactly 36 items) every lookup
// gives null and uses, releases and prepares do nothing, as do ids above 35. Paths lie under the
// data directory (VekFileSystem::resourcesDirectory) + "data/". Lookups hand the caller one
// reference; a loader's own error codes are not passed on.
class VekResourceManager {
public:
    static constexpr uint32_t SlotCount = 36;

    // loadList results.
    static constexpr int32_t ListRead = 0;
    static constexpr int32_t ListNotRead = -2;
    static constexpr int32_t ListEmpty = -3;
    static constexpr int32_t ListNotJSON = -4;
    // prepareResource: nothing loaded to prepare; prepared already.
    static constexpr int8_t NotLoaded = -100;
    static constexpr int8_t AlreadyPrepared = 1;

    // No table until loadList.
    VekResourceManager();
    virtual ~VekResourceManager();
    VekResourceManager(const VekResourceManager&) = delete;
    VekResourceManager& operator=(const VekResourceManager&) = delete;

    // Borrowed (the shared slot owns it); null until an application stores one.
    static VekResourceManager* shared() { return shared_.get(); }
    // Takes the manager (null empties the slot); the one held before is destroyed.
    static void setShared(std::unique_ptr<VekResourceManager> manager);
    static void destroyShared() { setShared(nullptr); }
    // The list file's path.
    static std::string listPath();

    // Reads the list into a new table (an old one is unloaded first). ListRead also when the
    // "resources" array is missing or not exactly 36 items: then there is no table
    // (listedCount says what was found). ListNotRead, ListEmpty, ListNotJSON otherwise.
    int32_t loadList();
    bool hasTable() const { return table_ != nullptr; }
    // The number of items of the last list's "resources" array; -1 when it was missing or not
    // an array, or no list was read.
    int32_t listedCount() const { return listedCount_; }
    // Borrowed (the table owns it); null without a table, past id 35 or for an empty slot.
    VekResourceEntry* entryAt(uint32_t id) const;

    // The slot's object, loaded on demand; caller owns one reference. Null without a table, past
    // id 35, for an empty or unknown slot or when loading failed.
    VekObject* resource(uint32_t id);
    // resource, then prepareResource when it gave an object.
    VekObject* preparedResource(uint32_t id);
    // One use of a slot: -1 for an empty slot (or none at all), the unchanged count when the
    // lookup gives null, else the new count.
    int32_t useResource(uint32_t id);
    // One use of each id of a group: a count n followed by n ids (null or n = 0: nothing).
    void useResources(const int32_t* group);
    void useResources(std::span<const int32_t> ids);
    // One use given back: the new count; -1 for an empty slot (or none at all).
    int32_t releaseResource(uint32_t id);
    void releaseResources(const int32_t* group);
    void releaseResources(std::span<const int32_t> ids);
    // prepareResource on each id of a group whose asset is loaded (empty slots, ids past 35 and
    // slots with nothing loaded are left alone): its uploads happen now rather than at its first
    // prepared lookup.
    void prepareResources(const int32_t* group);
    void prepareResources(std::span<const int32_t> ids);
    // Destroys every entry and the table.
    void unloadAll();

    // Loads the entry's asset by its kind (the delegate goes to the scene loader only); caller
    // owns one reference; null when nothing was loaded. Subclasses choose delegates and kinds.
    virtual VekObject* loadResource(uint32_t id, VekResourceEntry* entry,
                                    VekScene3DDelegate* delegate);
    // The status the loader of the last loadResource gave: 0 or more loaded, negative failed
    // (also for kinds that keep an empty object for a broken file); -1 for no entry or path.
    int32_t lastLoadResult() const { return lastLoadResult_; }
    // Called after every successful load; nothing here.
    virtual void didLoadResource(uint32_t id, VekResourceEntry* entry);
    // Uploads the textures of the loaded object once: 0 done, AlreadyPrepared, NotLoaded, or
    // prepareMesh's negative result (the entry stays unprepared).
    virtual int8_t prepareResource(uint32_t id, VekResourceEntry* entry);

    // Uploads of one object's textures: 0, or -1 for null.
    static int32_t prepareTexture(VekTexture* texture);
    // Every texture of the mesh, then of its sub-meshes.
    static int32_t prepareMesh(VekMesh* mesh);
    // The object's mesh, then its children's.
    static int32_t prepareObject3D(VekObject3D* object);
    static int32_t prepareScene(VekScene3D* scene);
    static int32_t prepareParticles(VekParticlesPool* pool);
    static int32_t prepareFont(VekFont* font);
    static int32_t prepareMeshAnimFramer(VekMeshAnimFramer* framer);
    static int32_t prepareTextureAnimFramer(VekTextureAnimFramer* framer);

    // The kind of a "type" name (exact, case-sensitive); Unknown for null or another name.
    static VekResourceKind kindForName(const char* name);
    // The kind's "type" name, default folder and extension (empty for none); null / empty for
    // Unknown.
    static const char* kindName(VekResourceKind kind);
    static const char* kindFolder(VekResourceKind kind);
    static const char* kindExtension(VekResourceKind kind);
    // Where the entry's file lies: data directory, "data/", the entry's folder (or the kind's),
    // the file name and the kind's extension. Empty for null or an unknown kind.
    static std::string pathOf(const VekResourceEntry* entry);

private:
    using Table = std::array<std::unique_ptr<VekResourceEntry>, SlotCount>;

    std::unique_ptr<Table> table_;
    int32_t listedCount_ = -1;
    int32_t lastLoadResult_ = -1;

    static inline std::unique_ptr<VekResourceManager> shared_;
};
