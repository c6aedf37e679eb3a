#pragma once

#include "demo/show/DemoResourceId.h"
#include "demo/show/ScenePart.h"

#include <cstdint>
#include <memory>

class SparseSprite;
class VekScene3D;
class VekScene3DDelegate;

// Part 12 of the show: slogans. The scene's objects are painted in their file's order without
// depth (the delegate), then two layers cover the whole frame in normalised 2D (x 0 to 1, y 0 to
// the frame's height over width): texture 29 flickering in opacity between 0.61 and 0.69, drawn
// with whatever blending the last scene object left, and texture 30 multiplied over everything,
// centred, its colour and size pulsing. Without a texture its layer is left out. Both textures
// are clear in most places (specks and hairs of dust, a vignette clear in the middle), and each
// layer covers only the cells of its texture that change the picture. Holds one reference to
// each layer.
class Slogans : public ScenePart {
public:
    static constexpr uint32_t SceneId = DemoResourceId::SlogansScene;
    static constexpr uint32_t FlickerTextureId = DemoResourceId::DustTexture;
    static constexpr uint32_t MultiplyTextureId = DemoResourceId::VignetteTexture;
    static constexpr const char* ReportName = "part 12 (slogans)";
    // The flicker layer's opacity range and the seconds of one sweep.
    static constexpr float FlickerLow = 0.61f;
    static constexpr float FlickerHigh = 0.69f;
    static constexpr float FlickerSeconds = 0.14f;
    // The multiply layer's size at rest (normalised units), the factor it shrinks by, its grey
    // range (every channel and the alpha alike) and the seconds of one sweep.
    static constexpr float MultiplyWidth = 0.75f;
    static constexpr float MultiplyHeight = 0.54225f;
    static constexpr float MultiplyShrink = 0.78f;
    static constexpr float MultiplyLow = 0.1f;
    static constexpr float MultiplyHigh = 0.2f;
    static constexpr float MultiplySeconds = 1.5f;
    // Across a layer's texture, the cells each layer looks for its clear areas in: about 15
    // pixels a cell on a 1920-pixel frame.
    static constexpr int32_t LayerCellsAcross = 128;

    Slogans();
    ~Slogans() override;

    static std::unique_ptr<VekScene3DDelegate> createSceneDelegate();
    // Nothing to prepare: 1.
    static int32_t prepareScene(VekScene3D* scene);

    // The scene, then both layers over it. Leaves alpha blending on, the depth test on and
    // depth writes on.
    int8_t frame(double dt) override;

    // Makes both layers and finds their cells, a read-back of both textures that would
    // otherwise hold up the part's first frame.
    void prepareAhead() override;

    // Borrowed (the part holds them); null before they are made (ahead, or at the first
    // activation) or without a texture.
    SparseSprite* flickerLayer() const { return flickerLayer_; }
    SparseSprite* multiplyLayer() const { return multiplyLayer_; }

protected:
    // Makes both layers and starts their tweens.
    void setUpScene() override;

private:
    // Each layer not made yet, with its texture and its cells; none without its texture.
    void makeLayers();

    SparseSprite* flickerLayer_ = nullptr;
    SparseSprite* multiplyLayer_ = nullptr;
};
