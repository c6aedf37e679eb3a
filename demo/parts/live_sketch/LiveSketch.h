#pragma once

#include "core/math/VekPoint2F.h"
#include "demo/show/DemoResourceId.h"
#include "demo/show/ScenePart.h"

#include <array>
#include <cstdint>
#include <memory>

class VekObject3D;
class VekScene3D;
class VekScene3DDelegate;
class VekSprite2D;

// Part 4 of the show: a hand drawing that keeps boiling. The scene's twelve drawing layers (tags
// 100 to 111) are mirrored at random, stretched along x by 1.3 to 1.7 times the scene's
// "layer_scale_x" and shifted within 0.14 by 0.1 scene units of their anchor every 0.03 s, over
// grey paper drawn as a full-frame sprite. Even layers are anchored where layer 0 stood at the
// first activation, odd ones where layer 1 stood (the first of its kind that is there). The
// scene's "layer_scale_x" action is redirected to the part. A missing layer is not jittered and
// a missing stretch stays 1. Holds one reference to each layer and owns the paper sprite.
class LiveSketch : public ScenePart {
public:
    static constexpr uint32_t SceneId = DemoResourceId::LiveSketchScene;
    static constexpr const char* ReportName = "part 4 (live sketch)";
    static constexpr uint32_t FirstLayerTag = 100;
    static constexpr uint32_t LayerCount = 12;
    // The index the redirected "layer_scale_x" values arrive with.
    static constexpr uint32_t LayerScaleIndex = 750;
    static constexpr double JitterInterval = 0.03;
    static constexpr float PaperGrey = 0.8f;

    LiveSketch();
    ~LiveSketch() override;

    // The scene's delegate for its load; caller owns it.
    static std::unique_ptr<VekScene3DDelegate> createSceneDelegate();
    // Nothing to prepare: 1.
    static int32_t prepareScene(VekScene3D* scene);

    // The paper, the scene over it, then the jitter when its time has come.
    int8_t frame(double dt) override;
    // Property 44 with index 750: the scene's stretch. Everything else is ignored.
    void setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                             const void* value) override;

    // Mirrors, stretches and shifts every layer anew, drawing from the shared randomizer
    // (nothing without one); the timer starts again from 0.
    void jitterLayers();
    // Adds dt to the timer and jitters once it reaches 0.03 s.
    void advanceJitterTimer(double dt);

    // Borrowed (this part holds them); null until the first activation or when missing.
    VekObject3D* layer(uint32_t i) const { return i < LayerCount ? layers_[i] : nullptr; }
    float layerScaleX() const { return layerScaleX_; }
    double jitterTimer() const { return jitterTimer_; }
    VekPoint2F anchor(uint32_t i) const { return i % 2 ? basePositionOdd_ : basePositionEven_; }

protected:
    // The layers, their anchors, the paper and the redirected stretch.
    void setUpScene() override;

private:
    void drawPaper(double dt);

    VekSprite2D* background_ = nullptr;
    std::array<VekObject3D*, LayerCount> layers_{};
    VekPoint2F basePositionEven_;
    VekPoint2F basePositionOdd_;
    double jitterTimer_ = 0.0;
    float layerScaleX_ = 1.0f;
};
