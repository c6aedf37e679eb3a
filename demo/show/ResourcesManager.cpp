/*
 * Specialises the engine's resource manager for the show. createShared reads the resource list and
 * installs the manager as the shared one only when the list parses and fills its table; otherwise
 * it prints the reason and returns -1. Loading sends the music through the sound preference and
 * gives a scene a delegate from its part's hooks, detached afterwards. It also reports each
 * failing slot once on stderr. Preparing a scene runs its part's prepare hook before the base
 * preparation.
 */
#include "demo/show/ResourcesManager.h"

#include "core/io/VekFileSystem.h"
#include "demo/parts/DemoParts.h"
#include "demo/show/AppPreferences.h"
#include "scene/world/VekScene3D.h"
#include "scene/world/VekScene3DDelegate.h"

#include <cstdio>
#include <new>

ResourcesManager::ResourcesManager() = default;

ResourcesManager::~ResourcesManager() = default;

int32_t ResourcesManager::createShared() {
    // A failed allocation returns -1 without a message.
    std::unique_ptr<ResourcesManager> manager(new (std::nothrow) ResourcesManager);
    if (!manager)
        return -1;
    const std::string path = listPath();
    // A negative loadList result is a read failure. ListEmpty and ListNotJSON add their reason to
    // the message; any other negative value adds none.
    const int32_t read = manager->loadList();
    if (read < 0) {
        std::fprintf(stderr, "flutterine: could not read the resource list \"%s\"%s\n",
                     path.c_str(),
                     read == ListEmpty     ? " (empty file)"
                     : read == ListNotJSON ? " (not JSON)"
                                           : "");
        return -1;
    }
    // The list parsed but gave no table. A negative listedCount means the resources array is
    // absent; otherwise its count differs from SlotCount.
    if (!manager->hasTable()) {
        if (manager->listedCount() < 0)
            std::fprintf(stderr,
                         "flutterine: the resource list \"%s\" has no \"resources\" array\n",
                         path.c_str());
        else
            std::fprintf(stderr,
                         "flutterine: the resource list \"%s\" holds %d resources instead of %u\n",
                         path.c_str(), int(manager->listedCount()), unsigned(SlotCount));
        return -1;
    }
    // The manager is installed only after every check has passed, so a failed call installs
    // nothing.
    setShared(std::move(manager));
    return 0;
}

const DemoSceneHooks* ResourcesManager::sceneHooks(uint32_t id) const {
    return DemoParts::sceneHooks(id);
}

VekObject* ResourcesManager::loadResource(uint32_t id, VekResourceEntry* entry,
                                          VekScene3DDelegate* delegate) {
    // Sound preference 1 loads the track whole as Music and 2 loads it as a stream. Any other
    // value, or no preferences at all, returns null without loading.
    if (id == MusicId && entry) {
        AppPreferences* preferences = AppPreferences::instance();
        const int8_t sound = preferences ? preferences->sound() : 0;
        if (sound == 1)
            entry->setKind(VekResourceKind::Music);
        else if (sound == 2)
            entry->setKind(VekResourceKind::MusicStream);
        else
            return nullptr;
        return loadAndReport(id, entry, delegate);
    }
    const DemoSceneHooks* hooks = sceneHooks(id);
    // A part may supply a delegate factory. The delegate is owned here and destroyed when this
    // call returns.
    std::unique_ptr<VekScene3DDelegate> own =
        hooks && hooks->createDelegate ? hooks->createDelegate() : nullptr;
    if (!own)
        return loadAndReport(id, entry, delegate);
    VekObject* object = loadAndReport(id, entry, own.get());
    // The delegate serves the load only: the scene must not call it once it is gone.
    if (object && entry && entry->kind() == VekResourceKind::Scene)
        static_cast<VekScene3D*>(object)->setDelegate(nullptr);
    return object;
}

VekObject* ResourcesManager::loadAndReport(uint32_t id, VekResourceEntry* entry,
                                           VekScene3DDelegate* delegate) {
    // Some kinds keep an empty object for a missing file: the file is looked for first.
    const std::string path = pathOf(entry);
    // An empty path is never counted as missing; a file that is absent is flagged even if the base
    // load still returns an object.
    const bool missing = !path.empty() && !VekFileSystem::fileExists(path.c_str());
    VekObject* object = VekResourceManager::loadResource(id, entry, delegate);
    // A slot that gave nothing is tried again at its next lookup: it is named only once.
    const bool failed = missing || ((!object || lastLoadResult() < 0) && !path.empty());
    if (!failed || id >= SlotCount || reported_[id])
        return object;
    reported_[id] = true;
    std::fprintf(stderr, "flutterine: resource %u: %s \"%s\"\n", unsigned(id),
                 missing ? "no file" : "could not load", path.c_str());
    return object;
}

// Adds nothing to the base behaviour; the call passes straight through.
void ResourcesManager::didLoadResource(uint32_t id, VekResourceEntry* entry) {
    VekResourceManager::didLoadResource(id, entry);
}

// An entry without an object returns NotLoaded, and an already prepared one returns
// AlreadyPrepared without running the hooks again. A scene's part hook runs before the base
// preparation.
int8_t ResourcesManager::prepareResource(uint32_t id, VekResourceEntry* entry) {
    VekObject* object = entry ? entry->weakObject() : nullptr;
    if (!object)
        return NotLoaded;
    if (entry->isPrepared())
        return AlreadyPrepared;
    if (entry->kind() == VekResourceKind::Scene) {
        const DemoSceneHooks* hooks = sceneHooks(id);
        if (hooks && hooks->prepareScene)
            hooks->prepareScene(static_cast<VekScene3D*>(object));
    }
    return VekResourceManager::prepareResource(id, entry);
}
