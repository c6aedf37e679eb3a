// The resource list (res.vrs): read, every slot's path made and its (absent) file looked up.
#include "FuzzSupport.h"
#include "core/object/VekObject.h"
#include "scene/resources/VekResourceEntry.h"
#include "scene/resources/VekResourceManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::writeSupportFiles();
    FuzzSupport::scratchDirectory();
    FuzzSupport::writeFile("data/res.vrs", data, size);
    VekResourceManager manager;
    if (manager.loadList() == VekResourceManager::ListRead && manager.hasTable()) {
        for (uint32_t id = 0; id < VekResourceManager::SlotCount; ++id) {
            VekResourceManager::pathOf(manager.entryAt(id));
            vekRelease(manager.resource(id));
        }
    }
    return 0;
}
