#include "demo/parts/slogans/Slogans.h"

#include "anim/VekColor1FUpdater.h"
#include "anim/VekColor4FUpdater.h"
#include "anim/VekProgress.h"
#include "anim/VekSize2FUpdater.h"
#include "core/math/VekColor4F.h"
#include "core/math/VekSize2F.h"
#include "core/object/VekAnimatedPropertyId.h"
#include "demo/parts/slogans/SlogansSceneDelegate.h"
#include "demo/parts/slogans/SparseSprite.h"
#include "platform/VekGL.h"
#include "render/VekCamera3D.h"
#include "render/VekDrawStyle.h"
#include "render/VekSprite2D.h"
#include "render/VekTexture.h"
#include "render/VekWrapMode.h"
#include "scene/resources/VekResourceManager.h"
#include "scene/world/VekScene3D.h"

#include <algorithm>
#include <new>

namespace {

// The sprite's own alpha, whatever index the updater carries.
constexpr uint32_t SpriteAlphaIndex = 255;
constexpr uint8_t Forever = VekProgressFlag::PingPong | VekProgressFlag::Endless;

// The prepared texture of that id; caller owns one reference. Null when there is none, or
// when its file gave no picture (the manager keeps an empty texture then).
VekTexture* preparedTexture(uint32_t id) {
    VekResourceManager* manager = VekResourceManager::shared();
    VekObject* object = manager ? manager->preparedResource(id) : nullptr;
    auto* texture = dynamic_cast<VekTexture*>(object);
    if (!texture || texture->getWidth() == 0 || texture->getHeight() == 0) {
        vekRelease(object);
        return nullptr;
    }
    return texture;
}

// A layer showing the prepared texture of that id whole, with the cells it covers found (a
// texture that cannot be read back is drawn whole); null without the texture. Caller owns it.
SparseSprite* makeLayer(uint32_t textureId, SparseSprite::Clear clear) {
    VekTexture* texture = preparedTexture(textureId);
    if (!texture)
        return nullptr;
    auto* layer = new (std::nothrow) SparseSprite;
    if (layer) {
        texture->dropMipmaps();
        layer->setTexture(texture);
        layer->resetTexCoords();
        layer->findCells(std::max(1, int32_t(texture->getWidth()) / Slogans::LayerCellsAcross),
                         clear);
    }
    vekRelease(texture);
    return layer;
}

} // namespace

Slogans::Slogans() : ScenePart(ReportName, SceneId) {}

Slogans::~Slogans() {
    vekReleaseAndClear(multiplyLayer_);
    vekReleaseAndClear(flickerLayer_);
}

std::unique_ptr<VekScene3DDelegate> Slogans::createSceneDelegate() {
    return std::unique_ptr<VekScene3DDelegate>(new (std::nothrow) SlogansSceneDelegate);
}

int32_t Slogans::prepareScene(VekScene3D*) {
    return 1;
}

void Slogans::prepareAhead() {
    makeLayers();
}

void Slogans::makeLayers() {
    if (!flickerLayer_)
        flickerLayer_ = makeLayer(FlickerTextureId, SparseSprite::Clear::Alpha);
    if (!multiplyLayer_) {
        multiplyLayer_ = makeLayer(MultiplyTextureId, SparseSprite::Clear::Texel);
        if (multiplyLayer_)
            multiplyLayer_->setWrap(uint8_t(VekWrapMode::Extend), uint8_t(VekWrapMode::Extend));
    }
}

void Slogans::setUpScene() {
    const float ratio = camera()->getHeightToWidth();
    // The wall, strokes, words and layers are drawn at about their size or larger, filling the
    // frame several times over.
    dropSceneMipmaps();
    // Made in the preload when the part table has it made ahead; else now.
    makeLayers();
    if (flickerLayer_) {
        flickerLayer_->setPosition(0.0f, 0.0f);
        flickerLayer_->setSize(1.0f, ratio);
        flickerLayer_->setColor(1.0f, 1.0f, 1.0f, 0.65f);
        VekColor1FUpdater::createRepeat(uint16_t(VekAnimatedPropertyId::Alpha), SpriteAlphaIndex,
                                        flickerLayer_, 0, Forever, FlickerSeconds, FlickerLow,
                                        FlickerHigh);
    } else {
        noteMissing("texture " + std::to_string(FlickerTextureId));
    }

    if (multiplyLayer_) {
        const VekSize2F rest(MultiplyWidth, MultiplyHeight);
        multiplyLayer_->setSize(&rest);
        multiplyLayer_->setPivot(0.5f, 0.5f);
        multiplyLayer_->setPosition(0.5f, 0.5f * ratio);
        multiplyLayer_->setColor(MultiplyHigh, MultiplyHigh, MultiplyHigh, MultiplyHigh);
        const float low = MultiplyLow, high = MultiplyHigh;
        VekColor4FUpdater::create(0, VekColor4F(low, low, low, low),
                                  VekColor4F(high, high, high, high), multiplyLayer_, 0, Forever,
                                  nullptr, nullptr, MultiplySeconds);
        VekSize2FUpdater::createRepeat(
            rest, VekSize2F(MultiplyWidth * MultiplyShrink, MultiplyHeight * MultiplyShrink),
            multiplyLayer_, 0, Forever, MultiplySeconds);
    } else {
        noteMissing("texture " + std::to_string(MultiplyTextureId));
    }
}

int8_t Slogans::frame(double dt) {
    const int8_t status = beginFrame(dt);
    if (!isReady())
        return status;
    updateScene(dt);
    drawScene();

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    camera()->applyOrthoNormalized();
    if (flickerLayer_) {
        flickerLayer_->update(this, dt);
        // Blended as the last scene object left it: the scene's data ends on an alpha-blended
        // object.
        flickerLayer_->draw();
    }
    if (multiplyLayer_) {
        multiplyLayer_->update(this, dt);
        VekDrawStyle::applyBlendMode(VekBlendMode::Multiply);
        multiplyLayer_->draw();
    }
    VekDrawStyle::applyBlendMode(VekBlendMode::Alpha);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    return status;
}
