/*
 * Draws the scary house as two passes over one scene. applyLightMode shows the objects tagged for
 * a pass and switches their colours, paintPass sets the day or night colour of the objects that
 * keep one, and frame draws the light pass everywhere and the dark pass again only inside a
 * scissored band. setUpScene retains the swings, the human and both covers, starts the swing-phase
 * and sway updaters aimed at this part, and redirects the band's actions to it.
 * setAnimatedProperty turns those values into swing rotations, shape weights and the band
 * rectangle. The covers leave the scene's object list and are updated and drawn by frame itself.
 */
#include "demo/parts/scary_house/ScaryHouse.h"

#include "anim/VekColor1FUpdater.h"
#include "anim/VekPoint1FTrans.h"
#include "anim/VekPoint1FUpdater.h"
#include "anim/VekProgress.h"
#include "demo/parts/scary_house/ScaryHouseSceneDelegate.h"
#include "platform/VekGL.h"
#include "render/VekCamera3D.h"
#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekMeshTextureLayer.h"
#include "scene/mesh/VekShapedMesh.h"
#include "scene/object/VekObject3D.h"
#include "scene/world/VekScene3D.h"
#include "scene/world/VekScene3DAction.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>
#include <string>
#include <vector>

namespace {

// An object takes a grey from any updater index up to 1.
constexpr uint32_t ObjectGreyIndex = 1;

// Text for a missing-object note.
std::string tagText(uint32_t tag) {
    return "tag " + std::to_string(tag);
}

} // namespace

ScaryHouse::ScaryHouse() : ScenePart(ReportName, SceneId) {
    setSmoothShading(true);
}

ScaryHouse::~ScaryHouse() {
    // Each object in dayColours_ was retained when collected in setUpScene.
    for (DayColour& d : dayColours_)
        vekRelease(d.object);
    vekReleaseAndClear(lightCover_);
    vekReleaseAndClear(darkCover_);
    vekReleaseAndClear(darkSwing_);
    vekReleaseAndClear(lightSwing_);
    vekReleaseAndClear(lightHuman_);
}

std::unique_ptr<VekScene3DDelegate> ScaryHouse::createSceneDelegate() {
    return std::unique_ptr<VekScene3DDelegate>(new (std::nothrow) ScaryHouseSceneDelegate);
}

// ---- The scene ----

void ScaryHouse::applyLightMode(uint32_t mode, VekScene3D* scene) {
    if (!scene)
        return;
    // The Dark bit of the mode picks the colour variant for the shown objects.
    const bool dark = mode & ScaryHouseLightMode::Dark;
    for (VekObject3D* object : scene->objects()) {
        const uint32_t tag = object->tag();
        // An object is shown when its tag shares a bit with the mode. Example: a tag of Dark |
        // Light shows in both passes, and mode Both shows every object tagged with either bit.
        object->setVisible((tag & mode) != 0 ? 1 : 0);
        if ((tag & mode) == 0)
            continue;
        if (tag & ScaryHouseTag::LayerColors) {
            // Layer 0 is the dark colouring and layer 1 the light one; the scene delegate accepts
            // colour layers only in that order.
            object->setMeshColorLayerIndex(dark ? 0 : 1);
            object->updateColors(nullptr);
        } else if (tag & ScaryHouseTag::LightObjectColor) {
            if (dark)
                object->ignoreObjectColor();
            else
                object->useObjectColor();
        }
    }
}

int32_t ScaryHouse::prepareScene(VekScene3D* scene) {
    if (!scene)
        return 1;
    // The scene starts with the light pass's visibility.
    applyLightMode(ScaryHouseLightMode::Light, scene);
    VekObject3D* human = scene->findObjectByTag(ScaryHouseTag::LightHuman);
    VekObject3D* swing = scene->findObjectByTag(ScaryHouseTag::LightSwing);
    // The part says what is missing when it looks for them.
    if (!human || !swing)
        return 1;
    // Example: a human at y 2.5 and a swing at y 1.5 give a y of 1.0 under the swing.
    human->setPositionY(human->positionY() - swing->positionY());
    swing->addChild(human);
    // The human stops being a top-level object, so applyLightMode no longer toggles it. setUpScene
    // finds it as the swing's child.
    scene->removeObject(human);
    return 1;
}

// ---- Set-up ----

VekObject3D* ScaryHouse::keep(VekObject3D* object, const std::string& what) {
    if (!object) {
        noteMissing(what);
        return nullptr;
    }
    return object->retain();
}

VekShapedMesh* ScaryHouse::humanMesh() const {
    VekMesh* mesh = lightHuman_ ? lightHuman_->mesh() : nullptr;
    // The type flag is checked before the downcast; any other mesh yields null.
    return mesh && (mesh->typeFlags() & VekMeshTypeFlags::Shaped)
               ? static_cast<VekShapedMesh*>(mesh)
               : nullptr;
}

void ScaryHouse::takeOverAction(const char* name, uint32_t index) {
    VekScene3DAction* action =
        scene()->findAction(name, uint32_t(VekAnimatedPropertyId::PropertyFloat));
    VekUpdater* updater = action ? action->updater() : nullptr;
    if (!updater) {
        noteMissing(std::string("action \"") + name + "\"");
        return;
    }
    // Same redirection as the sketch part: the part replaces the scene as target, and the index
    // marks the values for setAnimatedProperty.
    updater->addTarget(this);
    updater->removeTarget(scene(), false);
    updater->setIndex(index);
}

void ScaryHouse::flicker(uint32_t tag, float from, float to) {
    VekObject3D* object = scene()->findObjectByTag(tag);
    if (!object) {
        noteMissing(tagText(tag));
        return;
    }
    // Bounces the object's grey between from and to, endlessly and ping-pong, at ObjectGreyIndex.
    // The returned updater is not kept.
    VekColor1FUpdater::createRepeat(uint16_t(VekAnimatedPropertyId::ColorGrey), ObjectGreyIndex,
                                    object, 0, VekProgressFlag::PingPong | VekProgressFlag::Endless,
                                    0.15f, from, to);
}

void ScaryHouse::setUpScene() {
    using Id = VekAnimatedPropertyId;
    VekScene3D* scene = this->scene();
    lightSwing_ =
        keep(scene->findObjectByTag(ScaryHouseTag::LightSwing), tagText(ScaryHouseTag::LightSwing));
    // The light human is expected to be the swing's first child, where prepareScene put it.
    if (lightSwing_)
        lightHuman_ = keep(lightSwing_->childAt(0), "the light human on the light swing");
    darkSwing_ =
        keep(scene->findObjectByTag(ScaryHouseTag::DarkSwing), tagText(ScaryHouseTag::DarkSwing));

    // The phase runs from 0 to 2π every SwingSeconds. setAnimatedProperty takes its sine, so both
    // swings rock in step, one cycle every 3 s.
    if (VekUpdater* phase = VekPoint1FUpdater::createRepeat(uint16_t(Id::Point1F), this, 0,
                                                            VekProgressFlag::Endless, SwingSeconds,
                                                            0.0f, 2.0f * std::numbers::pi_v<float>))
        phase->setIndex(SwingIndex);
    // From 0 towards 1: half way through its first sweep from -1.
    if (VekPoint1FUpdater* sway = VekPoint1FUpdater::createRepeat(
            uint16_t(Id::Point1F), this, 0, VekProgressFlag::PingPong | VekProgressFlag::Endless,
            SwaySeconds, -1.0f, 1.0f)) {
        // The sway runs between -1 and 1 and back. setSway splits it into the two shape weights.
        sway->setIndex(SwayIndex);
        if (sway->tween())
            sway->tween()->setFraction(0.5f);
    }

    if (VekShapedMesh* mesh = humanMesh()) {
        // Both weights start at 0. The returned index is negative when the shape is missing, and
        // that disables its weight in setSway.
        frontShapeIndex_ = mesh->setShapeWeight("front", 0.0f);
        backShapeIndex_ = mesh->setShapeWeight("back", 0.0f);
        if (frontShapeIndex_ < 0)
            noteMissing("the light human's shape \"front\"");
        if (backShapeIndex_ < 0)
            noteMissing("the light human's shape \"back\"");
    } else if (lightHuman_) {
        noteMissing("the light human's shaped mesh");
    }

    takeOverAction("dark_area_pos_x", BandXIndex);
    takeOverAction("dark_area_width", BandWidthIndex);
    // The band's right edge lies at -0.51 + 0.5 = -0.01, left of the viewport, so bandInPixels
    // reports no band until the actions move it.
    darkArea_ = VekRect2F(-0.51f, 0.0f, 0.5f, 1.0f);

    flicker(ScaryHouseTag::DarkHumanGlowObject, 0.55f, 0.75f);
    flicker(ScaryHouseTag::DarkHuman, 0.2f, 0.215f);

    // The objects the delegate marked LightObjectColor that have a colour, each with that colour
    // as its day colour.
    for (VekObject3D* object : scene->objects())
        if ((object->tag() & ScaryHouseTag::LightObjectColor) && object->color())
            dayColours_.push_back({object->retain(), *object->color()});

    darkCover_ =
        keep(scene->findObjectByTag(ScaryHouseTag::DarkCover), tagText(ScaryHouseTag::DarkCover));
    lightCover_ =
        keep(scene->findObjectByTag(ScaryHouseTag::LightCover), tagText(ScaryHouseTag::LightCover));
    // The covers are removed from the scene's list, so applyLightMode never hides them; frame
    // updates and renders them itself.
    for (VekObject3D* cover : {darkCover_, lightCover_}) {
        if (!cover)
            continue;
        cover->setVisible(1);
        scene->removeObject(cover);
    }
    // The pictures are drawn at about their size or larger, where the mipmap lookup picks the
    // full-size image anyway and costs the software rasteriser per pixel, over the whole frame
    // for the covers.
    std::vector<VekObject3D*> textured = scene->objects();
    // The covers are added back here because they are no longer in the scene's list. Null entries
    // are skipped in the loop.
    textured.insert(textured.end(), {darkCover_, lightCover_});
    for (VekObject3D* object : textured)
        if (VekMesh* mesh = object ? object->mesh() : nullptr)
            mesh->dropTextureMipmaps();
}

void ScaryHouse::paintPass(uint32_t mode) {
    for (DayColour& d : dayColours_) {
        const VekMesh* mesh = d.object->mesh();
        const VekColor4F* grey = mesh ? mesh->material() : nullptr;
        // By night the mesh's material is used, set from "dark_grey" by the delegate; without one
        // the day colour stays. Modes Light and Both use the day colour.
        const VekColor4F& colour = mode == ScaryHouseLightMode::Dark && grey ? *grey : d.day;
        d.object->useObjectColor();
        d.object->setColorRGBA(colour.red(), colour.green(), colour.blue(), colour.alpha());
    }
}

// ---- Values ----

void ScaryHouse::setSway(float sway) {
    VekShapedMesh* mesh = humanMesh();
    if (!mesh)
        return;
    // Example: a sway of -0.4 gives front 0.4 and back 0; a sway of 0.7 gives front 0 and back
    // 0.7. The two weights are never nonzero together.
    const float front = sway < 0.0f ? -sway : 0.0f;
    const float back = sway > 0.0f ? sway : 0.0f;
    if (frontShapeIndex_ >= 0)
        mesh->setShapeWeightAt(uint32_t(frontShapeIndex_), front);
    if (backShapeIndex_ >= 0)
        mesh->setShapeWeightAt(uint32_t(backShapeIndex_), back);
}

void ScaryHouse::setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                                     const void* value) {
    VekObject::setAnimatedProperty(source, propertyId, index, value);
    if (!value)
        return;
    const float v = *static_cast<const float*>(value);
    using Id = VekAnimatedPropertyId;
    if (propertyId == uint32_t(Id::Point1F) && index == SwingIndex) {
        // The rotations stay within ±46 and ±16 degrees.
        const float s = std::sin(v);
        if (lightSwing_)
            lightSwing_->setRotationX(LightSwingDegrees * s);
        if (darkSwing_)
            darkSwing_->setRotationX(DarkSwingDegrees * s);
    } else if (propertyId == uint32_t(Id::Point1F) && index == SwayIndex) {
        setSway(v);
    } else if (propertyId == uint32_t(Id::PropertyFloat) && index == BandXIndex) {
        darkArea_.setX(v);
    } else if (propertyId == uint32_t(Id::PropertyFloat) && index == BandWidthIndex) {
        darkArea_.setWidth(v);
    }
}

// ---- Frame ----

bool ScaryHouse::bandInPixels(const VekRect2F& viewport, const VekRect2F& area, int32_t* box) {
    // A negative width would reach glScissor as an error and leave the last box in force.
    const VekRect2F band(viewport.x() + area.x() * viewport.width(),
                         viewport.y() + area.y() * viewport.height(),
                         std::max(0.0f, area.width()) * viewport.width(),
                         std::max(0.0f, area.height()) * viewport.height());
    // Example: viewport (0, 0, 1280, 720) and area x 0.25, width 0.3 give the box (320, 0, 384,
    // 720). Float values are truncated toward zero.
    if (!viewport.intersects(&band))
        return false;
    box[0] = int32_t(band.x());
    box[1] = int32_t(band.y());
    box[2] = int32_t(band.width());
    box[3] = int32_t(band.height());
    return true;
}

int32_t ScaryHouse::aroundBand(const VekRect2F& viewport, const int32_t* box, int32_t out[4][4]) {
    const int32_t left = int32_t(viewport.x()), bottom = int32_t(viewport.y());
    const int32_t right = left + int32_t(viewport.width());
    const int32_t top = bottom + int32_t(viewport.height());
    int32_t count = 0;
    auto add = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        if (x1 > x0 && y1 > y0) {
            out[count][0] = x0;
            out[count][1] = y0;
            out[count][2] = x1 - x0;
            out[count][3] = y1 - y0;
            ++count;
        }
    };
    if (!box) {
        add(left, bottom, right, top);
        return count;
    }
    // The box is clamped into the viewport, and each far edge is kept at or past its near edge, so
    // no strip gets a negative size.
    const int32_t bandLeft = std::clamp(box[0], left, right);
    const int32_t bandRight = std::clamp(box[0] + box[2], bandLeft, right);
    const int32_t bandBottom = std::clamp(box[1], bottom, top);
    const int32_t bandTop = std::clamp(box[1] + box[3], bandBottom, top);
    // The left and right strips span the full height; the strips below and above span only the
    // band's width. Example: a box (320, 0, 384, 720) in a 1280 by 720 viewport gives 0 to 320 and
    // 704 to 1280, and the empty strips are not added, so the count is 2.
    add(left, bottom, bandLeft, top);
    add(bandRight, bottom, right, top);
    add(bandLeft, bottom, bandRight, bandBottom);
    add(bandLeft, bandTop, bandRight, top);
    return count;
}

int8_t ScaryHouse::frame(double dt) {
    const int8_t status = beginFrame(dt);
    if (!isReady())
        return status;
    VekCamera3D* camera = this->camera();
    VekScene3D* scene = this->scene();
    // The dark cover's texture scrolls CoverScroll × dt per frame. Example: dt 0.02 moves it 0.14
    // texture widths.
    if (VekMesh* mesh = darkCover_ ? darkCover_->mesh() : nullptr)
        if (VekMeshTextureLayer* layer = mesh->textureLayerAt(0))
            layer->offsetU(CoverScroll * float(dt));

    updateScene(dt);
    // The covers are updated here because they are out of the scene's list.
    for (VekObject3D* cover : {darkCover_, lightCover_})
        if (cover)
            cover->update(this, dt);

    const VekRect2F& viewport = *camera->getViewport();
    int32_t box[4];
    // Computed once per frame, both to spare the light cover and to scissor the dark pass.
    const bool band = bandInPixels(viewport, darkArea_, box);

    applyLightMode(ScaryHouseLightMode::Light, scene);
    paintPass(ScaryHouseLightMode::Light);
    camera->applyViewMatrix();
    scene->drawObjects();
    camera->applyOrthoNormalized();
    if (lightCover_) {
        // The dark pass paints over every pixel of the band: the light cover, a blended layer
        // over the whole frame, is spared there.
        int32_t around[4][4];
        // Without a band, the whole viewport is one box.
        const int32_t count = aroundBand(viewport, band ? box : nullptr, around);
        glEnable(GL_SCISSOR_TEST);
        for (int32_t i = 0; i < count; ++i) {
            glScissor(around[i][0], around[i][1], around[i][2], around[i][3]);
            lightCover_->renderTree();
        }
        glDisable(GL_SCISSOR_TEST);
    }

    applyLightMode(ScaryHouseLightMode::Dark, scene);
    paintPass(ScaryHouseLightMode::Dark);
    camera->applyProjection();
    if (band) {
        // The scissor is still off here, so the whole depth buffer is cleared and the light pass's
        // depths cannot hide the dark scene.
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(box[0], box[1], box[2], box[3]);
        camera->applyViewMatrix();
        scene->drawObjects();
        camera->applyOrthoNormalized();
        if (darkCover_)
            darkCover_->renderTree();
        glDisable(GL_SCISSOR_TEST);
    }
    // Ending on Both leaves every tagged object visible between frames.
    applyLightMode(ScaryHouseLightMode::Both, scene);
    paintPass(ScaryHouseLightMode::Both);
    return status;
}
