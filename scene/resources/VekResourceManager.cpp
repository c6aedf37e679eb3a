// Sections: the kind table; the shared instance and the list; lookups, uses and releases;
// loading by kind; preparing.
#include "scene/resources/VekResourceManager.h"

#include "anim/VekTimeLine.h"
#include "app/VekSound.h"
#include "core/io/VekFileHelpers.h"
#include "core/io/VekFileSystem.h"
#include "core/object/VekPropertySet.h"
#include "core/object/VekPropertyValue.h"
#include "render/VekFont.h"
#include "render/VekFontInfo.h"
#include "render/VekFontInfoSet.h"
#include "render/VekTexture.h"
#include "render/VekTextureAnimFrame.h"
#include "render/VekTextureAnimFramer.h"
#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekMeshAnimFramer.h"
#include "scene/object/VekObject3D.h"
#include "scene/particles/VekParticlesPool.h"
#include "scene/world/VekScene3D.h"

#include <cjson/cJSON.h>

#include <cstring>
#include <new>

// ---- The kind table ----

namespace {

// One row of the kind table: the list's type name, the default folder under data/, and the
// extension, which is empty where the file name keeps its own.
struct KindInfo {
    const char* name;
    const char* folder;
    const char* extension;
};

// In kind order: the index is the kind.
constexpr KindInfo Kinds[] = {
    {"mesh", "meshes/", "vms"},
    {"texture", "textures/", "tga"},
    {"scene", "scenes/", "vsc"},
    // Sound files keep whatever extension the list gives them.
    {"sound", "sounds/", ""},
    {"music", "sounds/", ""},
    {"music_stream", "sounds/", ""},
    {"particles", "particles/", "vpr"},
    {"font", "fonts/", "vft"},
    {"font_info", "fonts/", ""},
    {"font_info_set", "fonts/", "vfs"},
    {"mesh_anim_frames", "anims/", "vmf"},
    {"texture_anim_frames", "anims/", "vtf"},
    {"time_line", "others/", "vtl"},
};

const KindInfo* kindInfo(VekResourceKind kind) {
    // Unknown (-1) and any value past the table give null.
    const auto index = int32_t(kind);
    if (index < 0 || index >= int32_t(std::size(Kinds)))
        return nullptr;
    return &Kinds[index];
}

// The count-prefixed form as a span: nothing for null or a count below 1.
std::span<const int32_t> groupIds(const int32_t* group) {
    // The first int is the count: {3, 4, 7, 9} gives 4, 7 and 9, while {0} or a negative count
    // gives nothing.
    if (!group || group[0] < 1)
        return {};
    return {group + 1, size_t(group[0])};
}

// An id of the list as a slot index; SlotCount for anything out of range.
uint32_t slotOf(int32_t id) {
    // SlotCount is never a valid slot, so entryAt turns it into null and the id is skipped.
    return id >= 0 && uint32_t(id) < VekResourceManager::SlotCount ? uint32_t(id)
                                                                   : VekResourceManager::SlotCount;
}

// Texture flags and pixel format from the list's options; options of another type are ignored.
void textureOptions(const VekPropertySet* options, uint8_t* flags, uint8_t* pixelFormat) {
    *flags = VekTexture::loadDefaults.textureFlags;
    *pixelFormat = VekPixelFormatDefault;
    if (!options)
        return;
    // A missing option keeps the bit from loadDefaults; true sets it and false clears it.
    auto setBit = [&](const char* name, uint8_t bit) {
        if (const VekPropertyValue* value = options->hasType(name, VekPropertyBool))
            *flags = value->getBool() ? uint8_t(*flags | bit) : uint8_t(*flags & ~bit);
    };
    setBit("mipmap", VekTextureFlags::Mipmaps);
    setBit("keep_data", VekTextureFlags::KeepPixels);
    // The default is passed as the fallback for the name's conversion.
    if (const VekPropertyValue* value = options->hasType("pixel_format", VekPropertyString))
        *pixelFormat =
            VekFileHelpers::pixelFormatFromName(value->getString().c_str(), VekPixelFormatDefault);
}

} // namespace

VekResourceKind VekResourceManager::kindForName(const char* name) {
    if (!name)
        return VekResourceKind::Unknown;
    // Linear search over the table; the first matching name's index is the kind. A null or
    // unmatched name gives Unknown.
    for (size_t i = 0; i < std::size(Kinds); ++i)
        if (std::strcmp(name, Kinds[i].name) == 0)
            return VekResourceKind(i);
    return VekResourceKind::Unknown;
}

const char* VekResourceManager::kindName(VekResourceKind kind) {
    const KindInfo* info = kindInfo(kind);
    return info ? info->name : nullptr;
}

const char* VekResourceManager::kindFolder(VekResourceKind kind) {
    const KindInfo* info = kindInfo(kind);
    // Unlike kindName's null, an unknown kind gets an empty text here and in kindExtension.
    return info ? info->folder : "";
}

const char* VekResourceManager::kindExtension(VekResourceKind kind) {
    const KindInfo* info = kindInfo(kind);
    return info ? info->extension : "";
}

std::string VekResourceManager::pathOf(const VekResourceEntry* entry) {
    // Empty when there is no entry, its kind is unknown or it has no file name, which makes
    // loadResource fail. A texture named wall without a folder joins the resources directory,
    // data/, textures/ and wall, with tga as the extension.
    if (!entry || !kindInfo(entry->kind()) || entry->fileName().empty())
        return std::string();
    const char* folder = entry->folder() ? entry->folder()->c_str() : kindFolder(entry->kind());
    return VekFileSystem::joinPath(
        kindExtension(entry->kind()),
        {VekFileSystem::resourcesDirectory().c_str(), "data/", folder, entry->fileName().c_str()});
}

// ---- The shared instance and the list ----

VekResourceManager::VekResourceManager() = default;

VekResourceManager::~VekResourceManager() {
    unloadAll();
}

// Passing null destroys the current manager and leaves none.
void VekResourceManager::setShared(std::unique_ptr<VekResourceManager> manager) {
    // The old manager unloads while the slot already names its successor (or nothing).
    std::unique_ptr<VekResourceManager> old = std::move(shared_);
    shared_ = std::move(manager);
}

std::string VekResourceManager::listPath() {
    // The list lives in data/ as res, with the vrs extension.
    return VekFileSystem::joinPath("vrs",
                                   {VekFileSystem::resourcesDirectory().c_str(), "data/", "res"});
}

int32_t VekResourceManager::loadList() {
    const std::string path = listPath();
    cJSON* document = nullptr;
    const int32_t read = VekFileHelpers::readJSONFile(path.c_str(), &document);
    // Read failures return before unloadAll, so a list that cannot be read keeps the current
    // table.
    if (read == -3)
        return ListEmpty;
    if (read == -4)
        return ListNotJSON;
    if (read != 0)
        return ListNotRead;

    // From here the old table is gone: a resources member that is not an array, or whose length is
    // not SlotCount, ends with no table at all and is still reported as ListRead; listedCount_
    // holds the length found, or -1.
    unloadAll();
    const cJSON* resources = cJSON_GetObjectItem(document, "resources");
    listedCount_ = cJSON_IsArray(resources) ? cJSON_GetArraySize(resources) : -1;
    if (listedCount_ != int32_t(SlotCount)) {
        cJSON_Delete(document);
        return ListRead;
    }
    // If this allocation fails, the loop stops at once and table_ stays null.
    table_.reset(new (std::nothrow) Table);
    uint32_t slot = 0;
    const cJSON* item = nullptr;
    // slot counts every item, so item n fills slot n, and the length check above keeps it below
    // SlotCount. A failed entry allocation leaves the slot null; an unknown type still makes an
    // entry, whose Unknown kind never loads.
    cJSON_ArrayForEach(item, resources) {
        if (!table_)
            break;
        const char* fileName = cJSON_GetStringValue(cJSON_GetObjectItem(item, "file_name"));
        // Without a file name there is nothing to load: the slot stays empty.
        if (fileName) {
            const char* folder = cJSON_GetStringValue(cJSON_GetObjectItem(item, "folder"));
            const char* type = cJSON_GetStringValue(cJSON_GetObjectItem(item, "type"));
            std::unique_ptr<VekPropertySet> options(
                VekPropertySet::createFromJSON(cJSON_GetObjectItem(item, "options")));
            (*table_)[slot].reset(new (std::nothrow) VekResourceEntry(
                fileName, folder, kindForName(type), std::move(options)));
        }
        ++slot;
    }
    cJSON_Delete(document);
    return ListRead;
}

VekResourceEntry* VekResourceManager::entryAt(uint32_t id) const {
    // Null without a table, for an id past the list, or for an empty slot.
    if (!table_ || id >= SlotCount)
        return nullptr;
    return (*table_)[id].get();
}

void VekResourceManager::unloadAll() {
    if (!table_)
        return;
    // Entries go in slot order, each dropping its weak hold and strong reference, before the table
    // itself is freed.
    for (std::unique_ptr<VekResourceEntry>& entry : *table_)
        entry.reset();
    table_.reset();
}

// ---- Lookups, uses and releases ----

VekObject* VekResourceManager::resource(uint32_t id) {
    // A live object is shared with one more retain; otherwise it is loaded afresh, and
    // didLoadResource runs only when that load gave an object.
    VekResourceEntry* entry = entryAt(id);
    if (!entry)
        return nullptr;
    if (VekObject* live = entry->weakObject())
        return live->retain();
    VekObject* object = loadResource(id, entry, nullptr);
    if (!object)
        return nullptr;
    didLoadResource(id, entry);
    return object;
}

VekObject* VekResourceManager::preparedResource(uint32_t id) {
    // Preparation follows every successful lookup but does nothing for an entry already prepared;
    // its result is not passed on.
    VekObject* object = resource(id);
    if (object)
        prepareResource(id, entryAt(id));
    return object;
}

int32_t VekResourceManager::useResource(uint32_t id) {
    VekResourceEntry* entry = entryAt(id);
    if (!entry)
        return -1;
    // The reference that resource returns goes to the entry as one use; when nothing loads, the
    // count is returned unchanged.
    return entry->use(resource(id));
}

void VekResourceManager::useResources(const int32_t* group) {
    useResources(groupIds(group));
}

void VekResourceManager::useResources(std::span<const int32_t> ids) {
    for (int32_t id : ids) {
        // Ids out of range, and ids naming empty slots, are skipped without any sign.
        const uint32_t slot = slotOf(id);
        if (VekResourceEntry* entry = entryAt(slot))
            entry->use(resource(slot));
    }
}

int32_t VekResourceManager::releaseResource(uint32_t id) {
    VekResourceEntry* entry = entryAt(id);
    // -1 for a missing entry, else the count after the release.
    return entry ? entry->release() : -1;
}

void VekResourceManager::releaseResources(const int32_t* group) {
    releaseResources(groupIds(group));
}

void VekResourceManager::releaseResources(std::span<const int32_t> ids) {
    for (int32_t id : ids)
        if (VekResourceEntry* entry = entryAt(slotOf(id)))
            entry->release();
}

void VekResourceManager::prepareResources(const int32_t* group) {
    prepareResources(groupIds(group));
}

void VekResourceManager::prepareResources(std::span<const int32_t> ids) {
    for (int32_t id : ids) {
        const uint32_t slot = slotOf(id);
        VekResourceEntry* entry = entryAt(slot);
        // Only objects still alive are prepared; nothing is loaded here.
        if (entry && entry->weakObject())
            prepareResource(slot, entry);
    }
}

// ---- Loading by kind ----

namespace {

// Loaders that hand their object out through a pointer that starts null: whatever they left
// there is the result, whatever their status says (it goes to *status).
template <class T, class Loader> VekObject* loadInto(int32_t* status, Loader load) {
    // The pointer starts null, so a loader that fails before writing leaves no object.
    T* object = nullptr;
    *status = load(&object);
    return object;
}

// Loaders that fill a new empty object: it is kept even when the file is missing or broken, and
// only the status (in *status) tells.
template <class T, class Loader> VekObject* loadIntoNew(int32_t* status, Loader load) {
    T* object = new (std::nothrow) T;
    *status = object ? load(object) : -1;
    return object;
}

} // namespace

VekObject* VekResourceManager::loadResource(uint32_t, VekResourceEntry* entry,
                                            VekScene3DDelegate* delegate) {
    // Set first so that an empty path reports -1.
    lastLoadResult_ = -1;
    const std::string path = pathOf(entry);
    if (path.empty())
        return nullptr;
    const char* file = path.c_str();
    VekObject* object = nullptr;
    switch (entry->kind()) {
    case VekResourceKind::Mesh:
        object = loadInto<VekMesh>(&lastLoadResult_,
                                   [&](VekMesh** out) { return VekMesh::loadShared(file, out); });
        break;
    case VekResourceKind::Texture: {
        uint8_t flags = 0;
        uint8_t pixelFormat = 0;
        // Options are read on each load, so each texture slot can ask for its own mip-mapping,
        // kept pixels and pixel format.
        textureOptions(entry->options(), &flags, &pixelFormat);
        object = loadInto<VekTexture>(&lastLoadResult_, [&](VekTexture** out) {
            return VekTexture::load(file, out, VekTexture::loadDefaults.loadFlags, flags,
                                    pixelFormat);
        });
        break;
    }
    case VekResourceKind::Scene:
        object = loadInto<VekScene3D>(&lastLoadResult_, [&](VekScene3D** out) {
            return VekScene3D::load(file, out, delegate);
        });
        break;
    case VekResourceKind::Sound:
    case VekResourceKind::Music:
    case VekResourceKind::MusicStream: {
        // The kind's value is the sound's load mode: 1 effect, 3 music, 7 streamed music.
        const uint8_t mode =
            entry->kind() == VekResourceKind::Sound ? VekSoundFlags::Shareable
            : entry->kind() == VekResourceKind::Music
                ? uint8_t(VekSoundFlags::Shareable | VekSoundFlags::Music)
                : uint8_t(VekSoundFlags::Shareable | VekSoundFlags::Music | VekSoundFlags::Stream);
        object = loadInto<VekSound>(&lastLoadResult_, [&](VekSound** out) {
            // Shareable is passed as the request's flags for every sound kind; the mode above is
            // what tells the three kinds apart.
            return VekSound::request(file, out, VekSoundFlags::Shareable, mode);
        });
        break;
    }
    case VekResourceKind::Particles:
        // The pool is kept and remembered even when its file failed; lastLoadResult_ then holds
        // loadFile's status.
        object = loadIntoNew<VekParticlesPool>(
            &lastLoadResult_, [&](VekParticlesPool* pool) { return pool->loadFile(file); });
        break;
    case VekResourceKind::Font:
        object = loadInto<VekFont>(&lastLoadResult_,
                                   [&](VekFont** out) { return VekFont::getOrLoad(file, out); });
        break;
    case VekResourceKind::FontInfo:
        object = loadInto<VekFontInfo>(
            &lastLoadResult_, [&](VekFontInfo** out) { return VekFontInfo::create(file, out); });
        break;
    case VekResourceKind::FontInfoSet:
        object = loadIntoNew<VekFontInfoSet>(&lastLoadResult_,
                                             [&](VekFontInfoSet* set) { return set->load(file); });
        break;
    case VekResourceKind::MeshAnimFrames:
        object = loadInto<VekMeshAnimFramer>(&lastLoadResult_, [&](VekMeshAnimFramer** out) {
            return VekMeshAnimFramer::load(file, out);
        });
        break;
    case VekResourceKind::TextureAnimFrames:
        object = loadIntoNew<VekTextureAnimFramer>(
            &lastLoadResult_, [&](VekTextureAnimFramer* framer) { return framer->loadFile(file); });
        break;
    case VekResourceKind::TimeLine:
        object = loadIntoNew<VekTimeLine>(&lastLoadResult_,
                                          [&](VekTimeLine* line) { return line->loadFile(file); });
        break;
    // Never reached: kindInfo rejects Unknown, so pathOf returned an empty path above.
    case VekResourceKind::Unknown:
        break;
    }
    // Set even when object is null, which lets go of any earlier weak hold.
    entry->setWeakObject(object);
    return object;
}

// Does nothing here; resource calls it after each fresh load.
void VekResourceManager::didLoadResource(uint32_t, VekResourceEntry*) {}

// ---- Preparing ----

int8_t VekResourceManager::prepareResource(uint32_t, VekResourceEntry* entry) {
    // NotLoaded when the entry is null or its object has died; AlreadyPrepared once the flag is
    // set, even if the object has since been reloaded.
    VekObject* object = entry ? entry->weakObject() : nullptr;
    if (!object)
        return NotLoaded;
    if (entry->isPrepared())
        return AlreadyPrepared;
    switch (entry->kind()) {
    case VekResourceKind::Mesh: {
        // A negative mesh result is returned as it is, and the entry stays unprepared.
        const int32_t result = prepareMesh(static_cast<VekMesh*>(object));
        if (result < 0)
            return int8_t(result);
        break;
    }
    case VekResourceKind::Texture:
        prepareTexture(static_cast<VekTexture*>(object));
        break;
    case VekResourceKind::Scene:
        prepareScene(static_cast<VekScene3D*>(object));
        break;
    case VekResourceKind::Particles:
        prepareParticles(static_cast<VekParticlesPool*>(object));
        break;
    case VekResourceKind::Font:
        prepareFont(static_cast<VekFont*>(object));
        break;
    // Other kinds need no work and are only marked prepared.
    default:
        break;
    }
    entry->setPrepared(true);
    return 0;
}

int32_t VekResourceManager::prepareTexture(VekTexture* texture) {
    if (!texture)
        return -1;
    // Uploads happen once: an uploaded texture is left alone, and the result is 0 either way.
    if (!texture->isUploaded())
        texture->upload();
    return 0;
}

int32_t VekResourceManager::prepareMesh(VekMesh* mesh) {
    if (!mesh)
        return -1;
    // Textures first, then each sub-mesh recursively; child results are not checked, so any
    // non-null mesh gives 0.
    for (uint16_t i = 0; i < mesh->textureCount(); ++i)
        if (VekTexture* texture = mesh->textureAt(i))
            prepareTexture(texture);
    for (VekMesh* subMesh : mesh->subMeshes())
        prepareMesh(subMesh);
    return 0;
}

int32_t VekResourceManager::prepareObject3D(VekObject3D* object) {
    if (!object)
        return -1;
    // Walks the whole object tree depth first, preparing each object's mesh before its children.
    if (VekMesh* mesh = object->mesh())
        prepareMesh(mesh);
    for (VekObject3D* child : object->children())
        prepareObject3D(child);
    return 0;
}

int32_t VekResourceManager::prepareScene(VekScene3D* scene) {
    if (!scene)
        return -1;
    // Only the scene's listed objects are walked here; their children come through
    // prepareObject3D.
    for (VekObject3D* object : scene->objects())
        prepareObject3D(object);
    return 0;
}

int32_t VekResourceManager::prepareParticles(VekParticlesPool* pool) {
    if (!pool)
        return -1;
    // A pool, like a font, needs only its texture uploaded.
    if (VekTexture* texture = pool->texture())
        prepareTexture(texture);
    return 0;
}

int32_t VekResourceManager::prepareFont(VekFont* font) {
    if (!font)
        return -1;
    if (VekTexture* texture = font->getTexture())
        prepareTexture(texture);
    return 0;
}

int32_t VekResourceManager::prepareMeshAnimFramer(VekMeshAnimFramer* framer) {
    if (!framer)
        return -1;
    // Each frame's mesh is prepared in frame order; null frames are skipped.
    for (uint32_t i = 0; i < framer->frameCount(); ++i)
        if (VekMesh* mesh = framer->meshAt(i))
            prepareMesh(mesh);
    return 0;
}

int32_t VekResourceManager::prepareTextureAnimFramer(VekTextureAnimFramer* framer) {
    if (!framer)
        return -1;
    // Frames without a texture are skipped.
    for (uint32_t i = 0; i < framer->frameCount(); ++i)
        if (const VekTextureAnimFrame* frame = framer->textureFrameAt(i))
            if (VekTexture* texture = frame->getTexture())
                prepareTexture(texture);
    return 0;
}
