#pragma once

// Sections: lifecycle and files; clock; per frame; actions; objects; cameras; name and
// properties.

#include "core/object/VekObject.h"

#include <cjson/cJSON.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class VekCamera;
class VekFrameAnim;
class VekLightingManager;
class VekObject3D;
class VekObjectRenderingManager;
class VekProgress;
class VekPropertySet;
class VekScene3DAction;
class VekScene3DDelegate;
class VekUpdater;

// A loaded scene: the cameras and top-level objects of one VEKSCN file (each retained), its
// property set (owned), its timed actions (each retained) and the scene clock that drives them
// (one reference held; its position is the scene time in seconds), plus the delegate asked about
// every camera and object added (not owned). The owner calls, each frame, update (clock and
// actions), then the object update pass with the camera's projection applied, then, after the
// camera's view, one of the draw passes. A loaded scene's clock is reset and paused until the
// owner resumes it. Lookups return borrowed pointers; index operations past the count do nothing
// or give null, and null arguments are ignored or give null.
class VekScene3D : public VekObject {
public:
    // ---- Lifecycle and files ----
    // Empty, without a delegate.
    VekScene3D();
    // Empty, then loadFile (its result is dropped).
    explicit VekScene3D(const char* path);
    ~VekScene3D() override;

    // A new scene with the delegate installed, loaded from the file into *out (caller owns one
    // reference): 0; -1 null path or out, or *out already set; -2 out of memory; -3 the file did
    // not load (nothing stored).
    static int32_t load(const char* path, VekScene3D** out, VekScene3DDelegate* delegate = nullptr);
    // fromJSON of the file, then the file name (without directories) is remembered: fromJSON's
    // result; -1 null path or not JSON; -2 unreadable; -3 empty.
    int32_t loadFile(const char* path);
    // Replaces the cameras, objects, actions and properties with the document's (the delegate is
    // asked about each camera and object), sorts the objects when any has an order, applies the
    // objects' properties and leaves the clock reset and paused. -1 for a null root, else 0:
    // entries that cannot be used are skipped.
    int32_t fromJSON(const cJSON* root);
    // The general reader of one item: an array of at least count numbers into outFloats (which
    // must be empty; -5 shorter, -2 no or a filled vector), a number when count is 1 (-7
    // otherwise), or an object's "frame_anim" into *outFrameAnim (which must be null; caller
    // owns one reference): inline, or a file of that name in the data directory's "data/anims/"
    // with the extension "vms". 0 (nothing for an object without "frame_anim"); -3 inline
    // animation unreadable; -4 file not loaded; -6 "frame_anim" neither object nor string; -2
    // anything else.
    static int32_t parseAction(const cJSON* item, uint32_t count, std::vector<float>* outFloats,
                               VekFrameAnim** outFrameAnim);
    // A new VEKSCN document (the caller deletes it); null when memory ran out. Mesh names are
    // written without the ".vms" the reader adds.
    cJSON* toJSON() const;
    // 0; -1 null path; -2 the file cannot be created; -3 writing failed. The file already there
    // stays whole until the new one is complete.
    int32_t save(const char* path, bool formatted) const;
    // Forgets the delegate, deletes the properties, releases every object, camera and action,
    // removes the clock and deletes the name and the file name.
    void clear();
    VekObjectKind kind() const override;
    VekScene3D* retain() {
        VekObject::retain();
        return this;
    }

    // Not owned; null removes it.
    void setDelegate(VekScene3DDelegate* delegate) { delegate_ = delegate; }
    VekScene3DDelegate* delegate() const { return delegate_; }

    // ---- Clock ----
    // Borrowed (the scene holds it); null without one.
    VekProgress* clock() const { return clock_; }
    // A new clock (VekProgress loops, flags, duration in seconds) replaces the current one;
    // borrowed; null when memory ran out.
    VekProgress* createClock(uint16_t loops, uint8_t flags, float duration);
    void removeClock();

    // ---- Per frame ----
    // Advances the clock and steps every action with the clock's position; a clock that wraps
    // into its next loop goes back to exactly 0 and the actions restart. Nothing without a
    // clock, at its end or while it does not move (paused). 1.
    int32_t update(VekObject* context, double dt) override;
    // The update pass of every top-level object in order; an object whose pass answers 2 is
    // released and dropped. 1.
    int32_t updateObjects(VekObject* context, VekLightingManager* lightingManager,
                          VekObjectRenderingManager* renderingManager, double dt);
    // renderTree of every top-level object in order.
    void drawObjects();
    // renderTree of the objects of order lo to hi, walking the list (sorted by order) from the
    // start: objects below the range are skipped, the first above it ends the walk.
    void drawOrderRange(int32_t lo, int32_t hi);

    // ---- Actions ----
    // The clock (when there is one) back to 0, and paused for pause > 0; then every action reset.
    void resetActions(int32_t pause);
    void resetAllActions();
    // Retained.
    void addAction(VekScene3DAction* action);
    // Before index, only for an index below the count.
    void insertActionAt(VekScene3DAction* action, uint32_t index);
    // Removed actions are released.
    void removeAction(VekScene3DAction* action);
    void removeActionAt(uint32_t index);
    // Every action whose updater drives the target.
    void removeActionsForTarget(const VekObject* target);
    void removeAllActions();
    VekScene3DAction* actionAt(uint32_t index) const;
    uint32_t actionCount() const { return uint32_t(actions_.size()); }
    // A copy of the list (not retained).
    std::vector<VekScene3DAction*> copyActions() const { return actions_; }
    // The first action of that name whose updater has the property id.
    VekScene3DAction* findAction(const char* name, uint32_t propertyId) const;
    VekScene3DAction* findActionByName(const char* name) const;
    // The first action whose updater has the property id and drives the target.
    VekScene3DAction* actionForTarget(const VekObject* target, uint32_t propertyId) const;
    VekScene3DAction* actionForAnyTarget(const VekObject* target) const;

    // ---- Objects ----
    // The delegate's replacement (its reference handed over) or the object retained, appended.
    void addObject(VekObject3D* object);
    // The same before index, only for an index below the count.
    void insertObjectAt(VekObject3D* object, uint32_t index);
    const std::vector<VekObject3D*>& objects() const { return objects_; }
    VekObject3D* objectAt(uint32_t index) const;
    uint32_t objectCount() const { return uint32_t(objects_.size()); }
    // A copy of the list (not retained).
    std::vector<VekObject3D*> copyObjects() const { return objects_; }
    VekObject3D* findObjectByName(const char* name) const;
    VekObject3D* findObjectByTag(uint32_t tag) const;
    // Objects neither disabled nor hidden.
    uint32_t visibleObjectCount() const;
    // Removed objects are released.
    void removeObject(VekObject3D* object);
    void removeObjectAt(uint32_t index);
    void removeObjectsByTag(uint32_t tag);
    void removeObjectsWithNamePrefix(const char* prefix);
    void removeAllObjects();
    // Ascending order; equal orders may change places.
    void sortObjectsByOrder();
    void readObjectsProperties();
    // Every additive object gets depth writes and the depth test on or off as asked; with
    // moveToEnd they move behind the others, keeping their order.
    void configureAdditiveObjects(bool depthWrite, bool depthTest, bool moveToEnd);

    // ---- Cameras ----
    // As addObject, asking the delegate's cameraToAdd.
    void addCamera(VekCamera* camera);
    void insertCameraAt(VekCamera* camera, uint32_t index);
    VekCamera* cameraAt(uint32_t index) const;
    uint32_t cameraCount() const { return uint32_t(cameras_.size()); }
    VekCamera* findCameraByName(const char* name) const;
    // Removed cameras are released.
    void removeCamera(VekCamera* camera);
    void removeCameraAt(uint32_t index);
    void removeCameraByName(const char* name);
    void removeAllCameras();

    // ---- Name and properties ----
    // Null deletes it.
    void setName(const char* name);
    // Null when unnamed.
    const char* name() const { return name_ ? name_->c_str() : nullptr; }
    // Null deletes it.
    void setFileName(const char* fileName);
    const char* fileName() const { return fileName_ ? fileName_->c_str() : nullptr; }
    // 1 when the set exists, 0 created, -1 out of memory.
    int32_t createProperties();
    // Owned; null without a set.
    VekPropertySet* properties() const { return properties_.get(); }
    void deleteProperties();

private:
    // The pieces of fromJSON.
    void readCamera(const cJSON* item);
    void readObject(const cJSON* item, bool* hasOrder);
    void readClock(const cJSON* root);
    void readAction(const cJSON* item);
    // The object, camera or the scene itself named so; null when none.
    VekObject* findTarget(const char* name);
    // The pieces of toJSON.
    cJSON* actionToJSON(const VekScene3DAction* action) const;

    std::optional<std::string> fileName_;
    std::optional<std::string> name_;
    std::vector<VekCamera*> cameras_;
    std::vector<VekObject3D*> objects_;
    std::unique_ptr<VekPropertySet> properties_;
    std::vector<VekScene3DAction*> actions_;
    VekProgress* clock_ = nullptr;
    VekScene3DDelegate* delegate_ = nullptr;
};
