#pragma once

#include "demo/show/DemoResourceId.h"
#include "scene/resources/VekResourceManager.h"

#include <bitset>
#include <cstdint>
#include <memory>

class VekScene3D;
class VekScene3DDelegate;

// What a part adds to the loading of its scene: a delegate made for the scene's load only (it may
// substitute or adjust objects while the file is read), and a step run once when the scene is
// first prepared, before its textures are uploaded. Either may be missing.
struct DemoSceneHooks {
    // A new delegate the caller owns; null when memory ran out.
    std::unique_ptr<VekScene3DDelegate> (*createDelegate)();
    int32_t (*prepareScene)(VekScene3D* scene);
};

// The show's resource manager: each part's scene is loaded with the part's delegate and prepared
// with the part's step first; the music (MusicId) is read into memory or streamed from its file as
// the sound preference says, and not loaded at all with sound off.
class ResourcesManager : public VekResourceManager {
public:
    static constexpr uint32_t MusicId = DemoResourceId::Music;

    ResourcesManager();
    ~ResourcesManager() override;

    // A new manager made the shared one, with its list read. A list that does not read, or leaves
    // no table (not exactly 36 resources), is named in one line on stderr and no manager is left.
    // 0, or -1 without a manager.
    static int32_t createShared();

    VekObject* loadResource(uint32_t id, VekResourceEntry* entry,
                            VekScene3DDelegate* delegate) override;
    void didLoadResource(uint32_t id, VekResourceEntry* entry) override;
    int8_t prepareResource(uint32_t id, VekResourceEntry* entry) override;

protected:
    // The base load, with one line on stderr naming the file when it is missing, gave nothing or
    // did not load (a kind may keep an empty object for it; the show goes on without it). Each
    // slot is named once, however often it is looked up again.
    VekObject* loadAndReport(uint32_t id, VekResourceEntry* entry, VekScene3DDelegate* delegate);
    // The hooks of the scene with that id (the part table's); null for ids that are no part's
    // scene.
    virtual const DemoSceneHooks* sceneHooks(uint32_t id) const;

private:
    // The slots already named on stderr.
    std::bitset<SlotCount> reported_;
};
