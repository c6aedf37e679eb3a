#pragma once

#include <cstdint>
#include <span>

class BaseActivity;
struct DemoSceneHooks;

// Makes a screen of the show; caller owns one reference; null when memory ran out.
using DemoActivityFactory = BaseActivity* (*)();

// One part of the show: its activity id (4 to 17), the name the report prints, the resource ids
// it needs as a count-prefixed group (the form the resource manager takes), its factory, and
// whether the preload makes it and has it prepare ahead (BaseActivity::prepareAhead), for a part
// whose first activation would otherwise build more than a frame's time allows.
struct DemoPart {
    int32_t activityId;
    const char* reportName;
    const int32_t* group;
    DemoActivityFactory create;
    bool madeAhead = false;
};

// The show's part table, resource groups and scene hooks: the one place that knows every part. The
// preload uses every group once (the application's own first); a part's group is released when the
// part ends.
class DemoParts {
public:
    // The fourteen parts in id order (not show order).
    static std::span<const DemoPart> parts();
    // Null outside 4 to 17.
    static const DemoPart* find(int32_t activityId);
    // The part ids in show order, from the time line's table.
    static std::span<const int32_t> showOrder();
    // The font of the fps text and the report, and the music: count-prefixed.
    static const int32_t* applicationGroup();
    // What the part adds to the loading of the scene with that id; null for ids that are no
    // part's scene.
    static const DemoSceneHooks* sceneHooks(uint32_t sceneId);
};
