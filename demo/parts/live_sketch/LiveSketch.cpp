/*
 * Runs the boiling-sketch part. setUpScene retains the scene's drawing layers, records one anchor
 * for the even layers and one for the odd ones, builds the grey paper sprite, and redirects the
 * "layer_scale_x" updater to this part, so its values reach layerScaleX_ through
 * setAnimatedProperty. Each ready frame draws the paper, then the scene, then advances a timer.
 * Once the timer reaches JitterInterval, jitterLayers gives every retained layer a fresh random
 * mirroring, stretch and offset from its anchor. The stretch is read only at jitter time, so a new
 * value shows at the next jitter.
 */
#include "demo/parts/live_sketch/LiveSketch.h"

#include "anim/VekUpdater.h"
#include "core/math/VekRandomizer.h"
#include "demo/parts/live_sketch/LiveSketchSceneDelegate.h"
#include "platform/VekGL.h"
#include "render/VekCamera3D.h"
#include "render/VekDrawStyle.h"
#include "render/VekSprite2D.h"
#include "scene/object/VekObject3D.h"
#include "scene/world/VekScene3D.h"
#include "scene/world/VekScene3DAction.h"

#include <new>
#include <string>

namespace {

// x and y factors of the four mirrorings.
constexpr float Mirrors[4][2] = {{1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {-1.0f, -1.0f}};

} // namespace

LiveSketch::LiveSketch() : ScenePart(ReportName, SceneId) {}

// Gives up the references setUpScene took on the layers and on the sprite it built.
LiveSketch::~LiveSketch() {
    for (VekObject3D*& layer : layers_)
        vekReleaseAndClear(layer);
    vekReleaseAndClear(background_);
}

std::unique_ptr<VekScene3DDelegate> LiveSketch::createSceneDelegate() {
    // With nothrow a failed allocation yields a null pointer, which the caller has to check.
    return std::unique_ptr<VekScene3DDelegate>(new (std::nothrow) LiveSketchSceneDelegate);
}

int32_t LiveSketch::prepareScene(VekScene3D*) {
    return 1;
}

void LiveSketch::setUpScene() {
    for (uint32_t i = 0; i < LayerCount; ++i) {
        // Tags are consecutive: layer i carries tag 100 + i. A missing layer leaves its slot null
        // and is reported.
        VekObject3D* layer = scene()->findObjectByTag(FirstLayerTag + i);
        if (layer)
            layers_[i] = layer->retain();
        else
            noteMissing("tag " + std::to_string(FirstLayerTag + i));
    }
    // Each drawing stays where its first layer stood; without it, where the next one of its
    // kind stands.
    for (uint32_t parity = 0; parity < 2; ++parity) {
        // Example: when layer 0 is missing, the even anchor comes from layer 2. When no layer of a
        // parity exists, that anchor keeps its default.
        for (uint32_t i = parity; i < LayerCount; i += 2) {
            if (layers_[i]) {
                (parity ? basePositionOdd_ : basePositionEven_) =
                    VekPoint2F(layers_[i]->positionX(), layers_[i]->positionY());
                break;
            }
        }
    }

    // On allocation failure background_ stays null and drawPaper returns at once.
    background_ = new (std::nothrow) VekSprite2D;
    if (background_) {
        background_->setPosition(0.0f, 0.0f);
        background_->setSize(1.0f, 1.0f);
        background_->setColor(PaperGrey, PaperGrey, PaperGrey, 1.0f);
    }

    VekScene3DAction* stretch =
        scene()->findAction("layer_scale_x", uint32_t(VekAnimatedPropertyId::PropertyFloat));
    // The part becomes the updater's target in place of the scene. The index tags each value so
    // setAnimatedProperty can pick it out.
    if (VekUpdater* updater = stretch ? stretch->updater() : nullptr) {
        updater->addTarget(this);
        updater->removeTarget(scene(), false);
        updater->setIndex(LayerScaleIndex);
    } else {
        noteMissing("action \"layer_scale_x\"");
    }
    // Stays 1 until the updater delivers a value, and for good when the action is missing.
    layerScaleX_ = 1.0f;
}

void LiveSketch::setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                                     const void* value) {
    // The base class handles every value first; only the float at LayerScaleIndex is also kept
    // here.
    VekObject::setAnimatedProperty(source, propertyId, index, value);
    if (value && propertyId == uint32_t(VekAnimatedPropertyId::PropertyFloat) &&
        index == LayerScaleIndex)
        layerScaleX_ = *static_cast<const float*>(value);
}

int8_t LiveSketch::frame(double dt) {
    const int8_t status = beginFrame(dt);
    if (!isReady())
        return status;
    // The paper goes first, behind the scene. The jitter runs after drawing, so a new layout shows
    // from the next frame on.
    drawPaper(dt);
    updateScene(dt);
    drawScene();
    advanceJitterTimer(dt);
    return status;
}

void LiveSketch::drawPaper(double dt) {
    if (!background_)
        return;
    // Depth testing and depth writes are off for the paper, so the scene drawn afterwards is not
    // hidden by it. Both are switched back on below.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    camera()->applyOrthoNormalized();
    VekDrawStyle::applyBlendMode(VekBlendMode::Alpha);
    background_->update(this, dt);
    background_->draw();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

void LiveSketch::advanceJitterTimer(double dt) {
    jitterTimer_ += dt;
    // Example: with 0.016 s frames the timer reads 0.032 after two frames and jitters. The timer
    // is then reset to 0, and the 0.002 s surplus is lost.
    if (jitterTimer_ >= JitterInterval)
        jitterLayers();
}

void LiveSketch::jitterLayers() {
    // The surplus over the interval is dropped.
    jitterTimer_ = 0.0;
    VekRandomizer* random = VekRandomizer::shared();
    if (!random)
        return;
    for (uint32_t i = 0; i < LayerCount; ++i) {
        VekObject3D* layer = layers_[i];
        if (!layer)
            continue;
        const VekPoint2F base = anchor(i);
        const float* mirror = Mirrors[random->randomInt(4)];
        const float stretch = random->random(1.3f, 1.7f);
        // Only x is stretched, and y is only mirrored. Example: mirror (-1, 1), stretch 1.5 and
        // layerScaleX_ 1.2 give an x scale of -1.8.
        layer->setScale(mirror[0] * stretch * layerScaleX_, mirror[1], 1.0f);
        // The offset is taken from the anchor, not from the current position, so the layers never
        // drift.
        const float x = base.x() + random->random(-0.14f, 0.14f);
        const float y = base.y() + random->random(-0.1f, 0.1f);
        layer->setPositionXY(x, y);
    }
}
