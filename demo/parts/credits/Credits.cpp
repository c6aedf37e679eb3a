#include "demo/parts/credits/Credits.h"

#include "anim/VekColor1FUpdater.h"
#include "anim/VekProgress.h"
#include "core/math/VekColor4F.h"
#include "demo/parts/credits/CreditsSceneDelegate.h"
#include "platform/VekGL.h"
#include "render/VekCamera3D.h"
#include "render/VekDrawStyle.h"
#include "render/VekSprite2D.h"
#include "render/VekTexture.h"
#include "scene/mesh/VekMeshVertexColorsLayer.h"
#include "scene/object/VekObject3D.h"
#include "scene/resources/VekResourceManager.h"
#include "scene/world/VekScene3D.h"

#include <new>
#include <string>

namespace {

// The index at which a sprite takes its alpha: any, as sprites do not look at it.
constexpr uint32_t AnyIndex = 255;

} // namespace

Credits::Credits() : ScenePart(ReportName, SceneId) {}

Credits::~Credits() {
    releaseCards();
    vekReleaseAndClear(paper_);
    vekReleaseAndClear(page_);
}

std::unique_ptr<VekScene3DDelegate> Credits::createSceneDelegate() {
    return std::unique_ptr<VekScene3DDelegate>(new (std::nothrow) CreditsSceneDelegate);
}

int32_t Credits::prepareScene(VekScene3D*) {
    return 1;
}

void Credits::setUpScene() {
    // The cards' lines are drawn at about their size or larger, the paper over the whole frame.
    dropSceneMipmaps();
    collectCards();
    page_ = new (std::nothrow) VekSprite2D;
    if (page_) {
        page_->setPosition(0.0f, 0.0f);
        page_->setSize(1.0f, 1.0f);
        page_->setColor(PageGrey, PageGrey, PageGrey, 1.0f);
    }

    VekResourceManager* manager = VekResourceManager::shared();
    VekObject* object = manager ? manager->preparedResource(PaperTextureId) : nullptr;
    auto* texture = dynamic_cast<VekTexture*>(object);
    // A texture whose file did not read is kept empty by the manager: nothing to draw with.
    if (!texture || (!texture->isUploaded() && !texture->hasPixels())) {
        vekRelease(object);
        noteMissing("texture " + std::to_string(PaperTextureId));
        return;
    }
    paper_ = new (std::nothrow) VekSprite2D;
    if (paper_) {
        paper_->setPosition(0.0f, 0.0f);
        // Exactly the normalised frame.
        paper_->setSize(1.0f, camera()->getHeightToWidth());
        paper_->setColor(1.0f, 1.0f, 1.0f, PaperAlpha);
        texture->dropMipmaps();
        paper_->setTexture(texture);
        paper_->resetTexCoords();
        VekColor1FUpdater::createRepeat(uint16_t(VekAnimatedPropertyId::Alpha), AnyIndex, paper_, 0,
                                        VekProgressFlag::PingPong | VekProgressFlag::Endless,
                                        PulseSeconds, PulseLow, PulseHigh);
    }
    vekRelease(texture);
}

bool Credits::isClearCard(const VekObject3D& card) {
    if (card.hasFlags(VekObject3DFlags::IgnoreColor))
        return false;
    const VekMeshVertexColorsLayer* layer = card.colorLayer();
    if (layer && layer->isEnabled())
        return false;
    if (card.opacity() <= 0.0f)
        return true;
    const VekColor4F* color = card.color();
    return color && color->alpha() <= 0.0f;
}

void Credits::releaseCards() {
    for (VekObject3D* card : cards_)
        vekRelease(card);
    cards_.clear();
}

void Credits::collectCards() {
    releaseCards();
    if (!scene())
        return;
    // What such an object leaves behind at alpha 0 is nothing: no colour through the blending,
    // no depth, no children drawn under it.
    for (VekObject3D* object : scene()->objects())
        if (object && !object->isHidden() && object->blendMode() == VekBlendMode::Alpha &&
            object->hasFlags(VekObject3DFlags::NoDepthWrite) && object->childCount() == 0) {
            object->retain();
            cards_.push_back(object);
        }
}

void Credits::showCards() {
    for (VekObject3D* card : cards_)
        card->show();
}

void Credits::hideClearCards() {
    for (VekObject3D* card : cards_)
        if (isClearCard(*card))
            card->hide();
}

void Credits::drawFlat(VekSprite2D* sprite, uint8_t blendMode, double dt) {
    if (!sprite)
        return;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    camera()->applyOrthoNormalized();
    VekDrawStyle::applyBlendMode(blendMode);
    sprite->update(this, dt);
    sprite->draw();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

int8_t Credits::frame(double dt) {
    const int8_t status = beginFrame(dt);
    if (!isReady())
        return status;
    // The page is opaque: unblended it gives the same grey, and the rasteriser need not read
    // the frame under it.
    drawFlat(page_, VekBlendMode::None, dt);
    VekDrawStyle::applyBlendMode(VekBlendMode::Alpha);
    showCards();
    updateScene(dt);
    hideClearCards();
    drawScene();
    drawFlat(paper_, VekBlendMode::Multiply, dt);
    VekDrawStyle::applyBlendMode(VekBlendMode::Alpha);
    return status;
}
