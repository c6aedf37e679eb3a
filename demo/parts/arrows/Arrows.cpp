/*
 * Runs the arrows part of the show. setUpScene takes the overlay, template and kept-mesh objects
 * out of the loaded scene, keeps a reference to the pattern object the delegate built, and points
 * the release action's updater at this part. Each release value that reaches setAnimatedProperty
 * becomes a count of pending arrows, and frame sends them off after drawing. Each arrow is a
 * template clone driven by three updaters; its flight updater calls arrowLanded, which removes the
 * arrow and widens the pattern's shown copies. Arrow n always goes to position n of the shuffled
 * pattern, so the copies are revealed in release order.
 */
#include "demo/parts/arrows/Arrows.h"

#include "anim/VekPoint1FUpdater.h"
#include "core/object/VekAnimatedPropertyId.h"
#include "demo/parts/arrows/ArrowObject3D.h"
#include "demo/parts/arrows/ArrowsSceneDelegate.h"
#include "demo/parts/arrows/PatternObject3D.h"
#include "demo/parts/arrows/PatternedMesh.h"
#include "render/VekCamera3D.h"
#include "scene/mesh/VekMesh.h"
#include "scene/object/VekObject3D.h"
#include "scene/resources/VekResourceManager.h"
#include "scene/world/VekScene3D.h"
#include "scene/world/VekScene3DAction.h"

#include <cmath>
#include <new>
#include <numbers>
#include <string>

namespace {

// The hop's formula: a turn of 0 degrees gives about 17.8 units, 63 degrees about 6.3.
constexpr double HopCentre = 98.9601669028;
constexpr double HopScale = 1.09955741003;
constexpr double HopFactor = 0.2;

uint32_t idOf(VekAnimatedPropertyId id) {
    return uint32_t(id);
}

// The object of the tag, retained, with every top-level object of the tag taken out of the
// scene; null when there is none.
VekObject3D* takeOut(VekScene3D* scene, uint32_t tag) {
    VekObject3D* object = scene->findObjectByTag(tag);
    if (!object)
        return nullptr;
    // Retained before removal so the object outlives the scene letting go of it; the caller owns
    // that reference.
    object->retain();
    scene->removeObjectsByTag(tag);
    return object;
}

} // namespace

Arrows::Arrows() : ScenePart(ReportName, SceneId) {
    setSmoothShading(true);
}

// Each of the four fields holds at most the one reference setUpScene took.
Arrows::~Arrows() {
    vekReleaseAndClear(keptMesh_);
    vekReleaseAndClear(template_);
    vekReleaseAndClear(patternObject_);
    vekReleaseAndClear(overlay_);
}

std::unique_ptr<VekScene3DDelegate> Arrows::createSceneDelegate() {
    // Because of nothrow, the delegate pointer is null when memory runs out.
    return std::unique_ptr<VekScene3DDelegate>(new (std::nothrow) ArrowsSceneDelegate);
}

int32_t Arrows::prepareScene(VekScene3D*) {
    return 1;
}

void Arrows::setUpScene() {
    VekScene3D* scene = this->scene();
    overlay_ = takeOut(scene, OverlayTag);
    if (!overlay_)
        noteMissing("tag " + std::to_string(OverlayTag));
    template_ = takeOut(scene, TemplateTag);
    if (!template_)
        noteMissing("tag " + std::to_string(TemplateTag));
    else if (VekMesh* mesh = template_->mesh())
        mesh->setMaterialRGBA(0.0f, 0.0f, 0.0f, 1.0f);
    if (VekObject3D* kept = takeOut(scene, KeptMeshTag)) {
        // Only the mesh is kept, with its own reference; the object itself is released right
        // after.
        keptMesh_ = kept->mesh();
        if (keptMesh_)
            keptMesh_->retain();
        vekRelease(kept);
    } else {
        noteMissing("tag " + std::to_string(KeptMeshTag));
    }
    // Unlike the others, the pattern object stays in the scene so it keeps drawing; the part only
    // adds a reference.
    patternObject_ = dynamic_cast<PatternObject3D*>(scene->findObjectByTag(PatternTag));
    if (patternObject_) {
        patternObject_->retain();
        const PatternedMesh* patterned = patternObject_->patternedMesh();
        // total_ is P, the number of positions and so the most arrows that can fly. Without a
        // patterned mesh it is 0, and every release value then gives no arrows.
        total_ = patterned ? float(patterned->positionCount()) : 0.0f;
        // What the delegate could not use while the scene loaded.
        std::string& problem = ArrowsSceneDelegate::patternProblem();
        if (!problem.empty())
            noteMissing(problem);
        // Cleared so the same report is not made again.
        problem.clear();
    } else {
        noteMissing("tag " + std::to_string(PatternTag));
    }

    VekScene3DAction* action =
        scene->findAction(ReleaseActionName, idOf(VekAnimatedPropertyId::PropertyFloat));
    if (VekUpdater* updater = action ? action->updater() : nullptr) {
        // The updater now feeds this part instead of the scene, at ReleaseIndex, which is how
        // setAnimatedProperty tells its value apart.
        updater->addTarget(this);
        updater->removeTarget(scene, false);
        updater->setIndex(ReleaseIndex);
    } else {
        noteMissing(std::string("action \"") + ReleaseActionName + "\"");
    }
    // Every copy starts hidden; arrowLanded reveals them one landing at a time.
    if (patternObject_)
        patternObject_->setCopyCount(0);
    // Reset so setting up again starts counting from zero.
    released_ = 0;
    pending_ = 0;
}

void Arrows::setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                                 const void* value) {
    VekObject::setAnimatedProperty(source, propertyId, index, value);
    if (propertyId != idOf(VekAnimatedPropertyId::PropertyFloat) || index != ReleaseIndex || !value)
        return;
    // Held to the positions left: a value above 1 (or a huge one) must not release more arrows
    // than there are places, nor overflow the count.
    const double wanted = std::trunc(double(*static_cast<const float*>(value)) * double(total_));
    const double left = double(total_) - double(released_);
    const double more = wanted - double(released_);
    pending_ = more > 0.0 ? int32_t(more < left ? more : left) : 0;
}

int8_t Arrows::frame(double dt) {
    const int8_t status = beginFrame(dt);
    if (!isReady())
        return status;
    updateScene(dt);
    if (overlay_)
        overlay_->update(this, dt);
    drawScene();
    // The overlay is drawn after the scene, with the camera switched to the normalised
    // orthographic projection, so it lies on top.
    if (overlay_) {
        camera()->applyOrthoNormalized();
        overlay_->renderTree();
    }
    // Arrows are released after drawing, so new ones first appear on the next frame. pending_ is
    // then zeroed so each value releases only once.
    for (int32_t i = 0; i < pending_; ++i)
        releaseArrow();
    pending_ = 0;
    return status;
}

uint8_t Arrows::releaseArrow() {
    const PatternedMesh* patterned = patternObject_ ? patternObject_->patternedMesh() : nullptr;
    VekMesh* positions = patterned ? patterned->positions() : nullptr;
    // released_ is the next position: arrows go to positions 0, 1, 2 in turn, which the delegate's
    // shuffle spread over random places.
    const uint32_t n = uint32_t(released_);
    if (!positions || !template_ || n >= patterned->positionCount())
        return 1;
    const VekPoint3F* normals = positions->vertexNormals();
    // The z of the position normal is the turn in degrees that the delegate stored; the angle is 0
    // when the normals are absent.
    const float angle = normals && n < positions->vertexNormalCount() ? normals[n].z() : 0.0f;
    const double hop = std::fabs((double(angle) - HopCentre) / HopScale + HopScale) * HopFactor;

    auto* arrow = new (std::nothrow) ArrowObject3D(float(hop));
    if (!arrow)
        return 1;
    // The ArrowObject3D is built first with its hop, and then the template's content is cloned
    // into it.
    template_->clone(0, 1, 0, arrow);
    // Example: the fourth arrow, n 3, carries tag 103; arrowLanded reads it back from the flight
    // updater's user value.
    const int32_t tag = int32_t(n) + ArrowTagBase;
    arrow->setTag(uint32_t(tag));
    arrow->setPosition(positions->vertexAt(n));
    arrow->setRotationZ(angle);
    const float x = arrow->positionX();
    // The flight runs along x from FlightDistance left of the place to the place, over
    // FlightSeconds, and calls arrowLanded with this part as listener.
    VekPoint1FUpdater* flight = VekPoint1FUpdater::createRepeatNotify(
        uint16_t(VekAnimatedPropertyId::PositionX), arrow, 1, 0, this,
        static_cast<VekUpdaterCallback>(&Arrows::arrowLanded), FlightSeconds, x - FlightDistance,
        x);
    if (flight)
        flight->setUserValue(tag);
    // Drives the arrow's value at HopIndex from 0 to pi over the same time as the flight.
    if (VekPoint1FUpdater* hopUpdater =
            VekPoint1FUpdater::createRepeat(uint16_t(VekAnimatedPropertyId::Point1F), arrow, 1, 0,
                                            FlightSeconds, 0.0f, std::numbers::pi_v<float>))
        hopUpdater->setIndex(ArrowObject3D::HopIndex);
    // Rolls from 180 - angle to angle: for an angle of 63 it starts at 117 degrees and ends at 63,
    // the turn its pattern copy has.
    VekPoint1FUpdater::createRepeat(uint16_t(VekAnimatedPropertyId::RotationZ), arrow, 1, 0,
                                    FlightSeconds, 180.0f - angle, angle);
    scene()->addObject(arrow);
    // The scene now holds the arrow, so the creation reference is dropped.
    vekRelease(arrow);
    ++released_;
    return 0;
}

void Arrows::arrowLanded(uint32_t, VekUpdater* updater) {
    const int32_t tag = updater ? updater->userValue() : 0;
    // Tags below ArrowTagBase, including the 0 given for a null updater, are not arrows.
    if (tag < ArrowTagBase || !scene())
        return;
    scene()->removeObjectsByTag(uint32_t(tag));
    // Example: tag 104 is arrow 4, so copies 0 to 4 show, 5 in all.
    const uint32_t shown = uint32_t(tag - ArrowTagBase + 1);
    // The count is only raised, never lowered, so an arrow landing after a later one hides
    // nothing.
    if (patternObject_ && patternObject_->copyCount() < shown)
        patternObject_->setCopyCount(shown);
}
