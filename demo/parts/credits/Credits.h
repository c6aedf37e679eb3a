#pragma once

#include "demo/show/DemoResourceId.h"
#include "demo/show/ScenePart.h"

#include <cstdint>
#include <memory>
#include <vector>

class VekObject3D;
class VekScene3D;
class VekScene3DDelegate;
class VekSprite2D;

// Part 6 of the show: the credits. The scene (what the credits say and how they move is its own
// content) is drawn on a flat grey page and under a paper picture (texture 32) multiplied over
// the finished frame, whose opacity pulses between 0.5 and 0.8, half a second each way; the
// multiply gives destination x (texel + 1 - alpha). Both sprites span the normalised frame and
// neither tests nor writes depth. Without the paper the page shows plain. Owns both sprites
// (one reference each) from the first activation.
//
// The cards fade in from nothing and out to nothing. A card that blends over what lies under it
// (alpha blending, no depth writes, no children, no per-vertex colours) changes no pixel while its
// colour's alpha or its opacity is 0, so it is hidden for that frame's draw instead of drawn.
class Credits : public ScenePart {
public:
    static constexpr uint32_t SceneId = DemoResourceId::CreditsScene;
    static constexpr const char* ReportName = "part 6 (credits)";
    static constexpr uint32_t PaperTextureId = DemoResourceId::PaperGrainTexture;
    static constexpr float PageGrey = 0.55f;
    static constexpr float PaperAlpha = 0.65f;
    static constexpr float PulseLow = 0.5f;
    static constexpr float PulseHigh = 0.8f;
    static constexpr float PulseSeconds = 0.5f;

    Credits();
    ~Credits() override;

    // The scene's delegate for its load; caller owns it.
    static std::unique_ptr<VekScene3DDelegate> createSceneDelegate();
    // Nothing to prepare: 1.
    static int32_t prepareScene(VekScene3D* scene);

    // The page, the scene, the paper over it.
    int8_t frame(double dt) override;
    // Borrowed (the part holds them); null until the first activation (the paper also without
    // its texture).
    VekSprite2D* page() const { return page_; }
    VekSprite2D* paper() const { return paper_; }
    // Whether a card, drawn now, would change no pixel.
    static bool isClearCard(const VekObject3D& card);

protected:
    // Makes the page and the paper and starts the paper's pulse.
    void setUpScene() override;

private:
    // Draws a sprite over the whole frame in the normalised 2D space, without depth.
    void drawFlat(VekSprite2D* sprite, uint8_t blendMode, double dt);
    // The scene's objects that may be hidden while clear: shown for the update (so they are
    // culled as ever), hidden after it while clear.
    void collectCards();
    void releaseCards();
    void showCards();
    void hideClearCards();

    VekSprite2D* page_ = nullptr;
    VekSprite2D* paper_ = nullptr;
    // One reference each: the scene may let an object go before the part does.
    std::vector<VekObject3D*> cards_;
};
