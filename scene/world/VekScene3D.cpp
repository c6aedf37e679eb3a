// VekScene3D: the scene at run time (clock, passes, actions, objects, cameras).
#include "scene/world/VekScene3D.h"

#include "anim/VekProgress.h"
#include "anim/VekUpdater.h"
#include "core/math/VekRotation3F.h"
#include "core/object/VekPropertySet.h"
#include "render/VekCamera.h"
#include "render/VekDrawStyle.h"
#include "scene/object/VekCollider.h"
#include "scene/object/VekObject3D.h"
#include "scene/world/VekScene3DAction.h"
#include "scene/world/VekScene3DDelegate.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// The vector is emptied by the swap before any entry is released, so whatever a release sets off
// finds the scene's list already empty and never a pointer that was just released.
template <class T> void releaseAll(std::vector<T*>& list) {
    std::vector<T*> old;
    old.swap(list);
    for (T* entry : old)
        vekRelease(entry);
}

// An index at or past the count does nothing; the entry leaves the list before its one reference
// is released.
template <class T> void eraseAt(std::vector<T*>& list, uint32_t index) {
    if (index >= list.size())
        return;
    T* entry = list[index];
    list.erase(list.begin() + ptrdiff_t(index));
    vekRelease(entry);
}

// Walks from the end so that erasing at i shifts only entries already checked; every match goes,
// each releasing one reference. Example: [a, b, a] matching a: i = 2 erased gives [a, b], i = 1
// kept, i = 0 erased gives [b].
template <class T, class Match> void eraseWhere(std::vector<T*>& list, Match match) {
    for (size_t i = list.size(); i-- > 0;)
        if (match(list[i]))
            eraseAt(list, uint32_t(i));
}

// No bounds check here: every caller rejects an index at or past the count, so these inserts never
// append.
template <class T> void insertBefore(std::vector<T*>& list, T* entry, uint32_t index) {
    list.insert(list.begin() + ptrdiff_t(index), entry);
}

// A null on either side is no match, so a null name never matches, not even another null.
bool sameText(const char* a, const char* b) {
    return a && b && std::strcmp(a, b) == 0;
}

// An updater drives the target when the target is in its target list (index 0 or more); a null on
// either side is false.
bool drives(const VekUpdater* updater, const VekObject* target) {
    return updater && target && updater->indexOfTarget(target) >= 0;
}

} // namespace

// ---- Lifecycle ----

VekScene3D::VekScene3D() = default;

// The result of loadFile is dropped, so a scene built from a bad path is simply empty.
VekScene3D::VekScene3D(const char* path) {
    loadFile(path);
}

VekScene3D::~VekScene3D() {
    clear();
}

// Also run by the destructor; afterwards the scene is like a new one, with no delegate, clock,
// name, properties or list entries.
void VekScene3D::clear() {
    delegate_ = nullptr;
    properties_.reset();
    removeAllObjects();
    removeAllCameras();
    removeAllActions();
    removeClock();
    name_.reset();
    fileName_.reset();
}

VekObjectKind VekScene3D::kind() const {
    return VekObjectKind::Scene;
}

namespace {

// The orientation and collider an object's update reads, each held apart from the object.
void prefetchParts(const VekObject3D* object) {
    // The rotation may span several 64-byte lines, so one prefetch is issued per 64-byte step from
    // its start; the collider gets only its first line.
    if (const VekRotation3F* orientation = object->orientation()) {
        const char* first = reinterpret_cast<const char*>(orientation);
        for (size_t line = 0; line < sizeof(VekRotation3F); line += 64)
            __builtin_prefetch(first + line);
    }
    if (const VekCollider* collider = object->collider())
        __builtin_prefetch(collider);
}

} // namespace

// ---- Clock ----

VekProgress* VekScene3D::createClock(uint16_t loops, uint8_t flags, float duration) {
    // The old clock goes first, so when allocation fails the scene is left without a clock and
    // null is returned.
    removeClock();
    clock_ = new (std::nothrow) VekProgress(loops, flags, duration);
    return clock_;
}

void VekScene3D::removeClock() {
    vekReleaseAndClear(clock_);
}

// ---- Per frame ----

int32_t VekScene3D::update(VekObject*, double dt) {
    // The context is not used. A missing clock or one at its end means no action is stepped this
    // frame.
    if (!clock_ || clock_->isAtEnd())
        return 1;
    const int32_t status = clock_->advance(float(dt));
    // A status at or below None means the clock did not move (paused, for one), so the actions are
    // not stepped.
    if (status <= VekProgressStatus::None)
        return 1;
    // resetActions(0) puts the clock back to 0 without pausing it, so the position read next is 0
    // and each action starts its loop again.
    if (status == VekProgressStatus::Wrapped)
        resetActions(0);
    const float time = clock_->position();
    // Indexed, with the size read on every pass, so the loop stays valid if an action's update
    // appends to the list.
    for (size_t i = 0; i < actions_.size(); ++i)
        actions_[i]->update(this, float(dt), time);
    return 1;
}

int32_t VekScene3D::updateObjects(VekObject* context, VekLightingManager* lightingManager,
                                  VekObjectRenderingManager* renderingManager, double dt) {
    // Every object builds on the same model-view: read it once rather than once per object.
    // Inside another object's update the base is that object's matrix already.
    VekGLMatrix4x4 modelView;
    // A non-null base means this pass runs inside another object's update; that base is kept and
    // restored at the end rather than replaced.
    const VekGLMatrix4x4* outerBase = VekObject3D::updateBase();
    if (!outerBase) {
        modelView.readModelView();
        VekObject3D::setUpdateBase(&modelView);
    }
    // For a distance d: at index i the fields of object i + d are fetched and the parts of object
    // i + d/2, whose fields were asked for d/2 steps earlier.
    for (size_t i = 0; i < objects_.size();) {
        // The objects lie scattered in memory: their fields are asked for a few objects ahead,
        // and the parts they point to once those fields have arrived, halfway there.
        if (i + VekObject3D::PrefetchDistance < objects_.size())
            objects_[i + VekObject3D::PrefetchDistance]->prefetch();
        if (i + VekObject3D::PrefetchDistance / 2 < objects_.size())
            prefetchParts(objects_[i + VekObject3D::PrefetchDistance / 2]);
        // On 2 the object is released and removed, and i stays put because the next object has
        // moved into slot i.
        if (objects_[i]->updateAndCull(context, lightingManager, renderingManager, dt) == 2)
            eraseAt(objects_, uint32_t(i));
        else
            ++i;
    }
    // Restores the outer base (null at top level), so the pointer to the local matrix never
    // outlives this call.
    VekObject3D::setUpdateBase(outerBase);
    return 1;
}

void VekScene3D::drawObjects() {
    VekObject3D::renderList(objects_.data(), objects_.size());
}

// Relies on the list being sorted by order (sortObjectsByOrder): a negative answer is below the
// range, 0 inside it, positive above it and ends the walk.
void VekScene3D::drawOrderRange(int32_t lo, int32_t hi) {
    for (VekObject3D* object : objects_) {
        const int32_t where = object->compareOrderRange(lo, hi);
        if (where > 0)
            break;
        if (where == 0)
            object->renderTree();
    }
}

// ---- Actions ----

void VekScene3D::resetActions(int32_t pause) {
    // Without a clock only the actions are reset; pause 0 or less leaves the clock running.
    if (clock_) {
        clock_->reset();
        if (pause > 0)
            clock_->pause();
    }
    resetAllActions();
}

void VekScene3D::resetAllActions() {
    for (VekScene3DAction* action : actions_)
        action->reset();
}

void VekScene3D::addAction(VekScene3DAction* action) {
    if (action)
        actions_.push_back(action->retain());
}

void VekScene3D::insertActionAt(VekScene3DAction* action, uint32_t index) {
    // An index equal to the count is rejected, so appending needs addAction.
    if (action && index < actions_.size())
        insertBefore(actions_, action->retain(), index);
}

void VekScene3D::removeAction(VekScene3DAction* action) {
    // Every occurrence of the pointer is removed, each releasing the reference its add took.
    eraseWhere(actions_, [action](const VekScene3DAction* a) { return a == action; });
}

void VekScene3D::removeActionAt(uint32_t index) {
    eraseAt(actions_, index);
}

// A null target removes nothing; actions without an updater never match.
void VekScene3D::removeActionsForTarget(const VekObject* target) {
    if (target)
        eraseWhere(actions_,
                   [target](const VekScene3DAction* a) { return drives(a->updater(), target); });
}

void VekScene3D::removeAllActions() {
    releaseAll(actions_);
}

VekScene3DAction* VekScene3D::actionAt(uint32_t index) const {
    return index < actions_.size() ? actions_[index] : nullptr;
}

// A null name matches nothing, as does an action without an updater.
VekScene3DAction* VekScene3D::findAction(const char* name, uint32_t propertyId) const {
    for (VekScene3DAction* action : actions_)
        if (action->updater() && action->updater()->propertyId() == propertyId &&
            sameText(action->name(), name))
            return action;
    return nullptr;
}

VekScene3DAction* VekScene3D::findActionByName(const char* name) const {
    for (VekScene3DAction* action : actions_)
        if (sameText(action->name(), name))
            return action;
    return nullptr;
}

VekScene3DAction* VekScene3D::actionForTarget(const VekObject* target, uint32_t propertyId) const {
    for (VekScene3DAction* action : actions_)
        if (drives(action->updater(), target) && action->updater()->propertyId() == propertyId)
            return action;
    return nullptr;
}

VekScene3DAction* VekScene3D::actionForAnyTarget(const VekObject* target) const {
    for (VekScene3DAction* action : actions_)
        if (drives(action->updater(), target))
            return action;
    return nullptr;
}

// ---- Objects ----

void VekScene3D::addObject(VekObject3D* object) {
    if (!object)
        return;
    // When the delegate returns an object, that pointer is stored with the reference it handed
    // over and the given object is not retained; a null answer stores the given object retained.
    VekObject3D* replacement = delegate_ ? delegate_->objectToAdd(object) : nullptr;
    objects_.push_back(replacement ? replacement : object->retain());
}

void VekScene3D::insertObjectAt(VekObject3D* object, uint32_t index) {
    if (!object || index >= objects_.size())
        return;
    VekObject3D* replacement = delegate_ ? delegate_->objectToAdd(object) : nullptr;
    insertBefore(objects_, replacement ? replacement : object->retain(), index);
}

VekObject3D* VekScene3D::objectAt(uint32_t index) const {
    return index < objects_.size() ? objects_[index] : nullptr;
}

VekObject3D* VekScene3D::findObjectByName(const char* name) const {
    for (VekObject3D* object : objects_)
        if (sameText(object->name(), name))
            return object;
    return nullptr;
}

VekObject3D* VekScene3D::findObjectByTag(uint32_t tag) const {
    for (VekObject3D* object : objects_)
        if (object->tag() == tag)
            return object;
    return nullptr;
}

// Counts over the whole list on each call; there is no cached count.
uint32_t VekScene3D::visibleObjectCount() const {
    return uint32_t(std::count_if(objects_.begin(), objects_.end(),
                                  [](const VekObject3D* o) { return !o->isDisabledOrHidden(); }));
}

void VekScene3D::removeObject(VekObject3D* object) {
    eraseWhere(objects_, [object](const VekObject3D* o) { return o == object; });
}

void VekScene3D::removeObjectAt(uint32_t index) {
    eraseAt(objects_, index);
}

void VekScene3D::removeObjectsByTag(uint32_t tag) {
    eraseWhere(objects_, [tag](const VekObject3D* o) { return o->tag() == tag; });
}

// An empty prefix has length 0, so every named object is removed; unnamed objects are always kept.
void VekScene3D::removeObjectsWithNamePrefix(const char* prefix) {
    if (!prefix)
        return;
    const size_t length = std::strlen(prefix);
    eraseWhere(objects_, [prefix, length](const VekObject3D* o) {
        return o->name() && std::strncmp(o->name(), prefix, length) == 0;
    });
}

void VekScene3D::removeAllObjects() {
    releaseAll(objects_);
}

void VekScene3D::sortObjectsByOrder() {
    // std::sort is not stable, so objects of equal order may swap places between sorts.
    std::sort(objects_.begin(), objects_.end(), VekObject3D::orderLess);
}

void VekScene3D::readObjectsProperties() {
    for (VekObject3D* object : objects_)
        object->readProperties();
}

// Objects of any other blend mode keep their depth settings.
void VekScene3D::configureAdditiveObjects(bool depthWrite, bool depthTest, bool moveToEnd) {
    auto additive = [](const VekObject3D* o) { return o->blendMode() == VekBlendMode::Additive; };
    for (VekObject3D* object : objects_) {
        if (!additive(object))
            continue;
        if (depthWrite)
            object->enableDepthWrite();
        else
            object->disableDepthWrite();
        if (depthTest)
            object->enableDepthTest();
        else
            object->disableDepthTest();
    }
    // stable_partition keeps each group's order: [A1, N1, A2, N2] with A additive becomes [N1, N2,
    // A1, A2].
    if (moveToEnd)
        std::stable_partition(objects_.begin(), objects_.end(),
                              [&additive](const VekObject3D* o) { return !additive(o); });
}

// ---- Cameras ----

void VekScene3D::addCamera(VekCamera* camera) {
    if (!camera)
        return;
    // Same ownership rule as addObject, asking cameraToAdd instead.
    VekCamera* replacement = delegate_ ? delegate_->cameraToAdd(camera) : nullptr;
    cameras_.push_back(replacement ? replacement : camera->retain());
}

void VekScene3D::insertCameraAt(VekCamera* camera, uint32_t index) {
    if (!camera || index >= cameras_.size())
        return;
    VekCamera* replacement = delegate_ ? delegate_->cameraToAdd(camera) : nullptr;
    insertBefore(cameras_, replacement ? replacement : camera->retain(), index);
}

VekCamera* VekScene3D::cameraAt(uint32_t index) const {
    return index < cameras_.size() ? cameras_[index] : nullptr;
}

VekCamera* VekScene3D::findCameraByName(const char* name) const {
    for (VekCamera* camera : cameras_)
        if (sameText(camera->getName(), name))
            return camera;
    return nullptr;
}

void VekScene3D::removeCamera(VekCamera* camera) {
    eraseWhere(cameras_, [camera](const VekCamera* c) { return c == camera; });
}

void VekScene3D::removeCameraAt(uint32_t index) {
    eraseAt(cameras_, index);
}

// Only the first camera of that name is removed, unlike the object removals, which remove every
// match.
void VekScene3D::removeCameraByName(const char* name) {
    for (size_t i = 0; i < cameras_.size(); ++i)
        if (sameText(cameras_[i]->getName(), name)) {
            eraseAt(cameras_, uint32_t(i));
            return;
        }
}

void VekScene3D::removeAllCameras() {
    releaseAll(cameras_);
}

// ---- Name and properties ----

void VekScene3D::setName(const char* name) {
    // The text is copied, so the caller's string need not outlive the call.
    if (name)
        name_ = name;
    else
        name_.reset();
}

void VekScene3D::setFileName(const char* fileName) {
    if (fileName)
        fileName_ = fileName;
    else
        fileName_.reset();
}

// Returns 1 without touching an existing set; after a failed allocation properties() stays null.
int32_t VekScene3D::createProperties() {
    if (properties_)
        return 1;
    properties_.reset(new (std::nothrow) VekPropertySet);
    return properties_ ? 0 : -1;
}

void VekScene3D::deleteProperties() {
    properties_.reset();
}
