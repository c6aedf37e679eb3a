#pragma once

#include "demo/show/DemoResourceId.h"
#include "demo/show/ScenePart.h"

#include <cstdint>
#include <memory>

class PatternObject3D;
class VekMesh;
class VekObject3D;
class VekScene3D;
class VekScene3DDelegate;
class VekUpdater;

// Part 9 of the show: arrows. The scene's picture area (tag 10) has become a PatternObject3D
// (the delegate): one shape per dark pixel of the picture, in random order, none shown at first.
// The scene's "num_released_arrows" value (0 to 1) says which fraction of the positions should
// have an arrow out; each new arrow, a clone of the template (tag 11), flies 35 units in from the
// left over 1.2 s, hopping up and rolling over onto its place, and on landing leaves and shows
// the shapes up to its own. The overlay (tag 20) is drawn last in normalised 2D; the tag-12
// objects leave the scene, their mesh kept.
//
// Missing pieces are skipped and named once: without the pattern object nothing is released,
// without the template no arrow flies, without the action none is released. The value is held
// to the positions left, whatever the scene gives. Holds one reference to the overlay, the
// pattern object, the template and the kept mesh; the flying arrows belong to the scene.
class Arrows : public ScenePart {
public:
    static constexpr uint32_t SceneId = DemoResourceId::ArrowsScene;
    static constexpr uint32_t PictureId = DemoResourceId::ArrowsPictureTexture;
    static constexpr uint32_t PatternId = DemoResourceId::PatternShapeMesh;
    static constexpr const char* ReportName = "part 9 (arrows)";
    static constexpr uint32_t PatternTag = 10;
    static constexpr uint32_t TemplateTag = 11;
    static constexpr uint32_t KeptMeshTag = 12;
    static constexpr uint32_t OverlayTag = 20;
    static constexpr const char* ReleaseActionName = "num_released_arrows";
    // The index the release action's value arrives with.
    static constexpr uint32_t ReleaseIndex = 120;
    // Arrow n carries tag n + ArrowTagBase, and its flight's updater that user value.
    static constexpr int32_t ArrowTagBase = 100;
    static constexpr float FlightSeconds = 1.2f;
    // How far left of its place an arrow starts.
    static constexpr float FlightDistance = 35.0f;

    Arrows();
    ~Arrows() override;

    static std::unique_ptr<VekScene3DDelegate> createSceneDelegate();
    // Nothing to prepare: 1.
    static int32_t prepareScene(VekScene3D* scene);

    // The release action's value (id 44, index ReleaseIndex) sets the arrows to release on the
    // next frame; everything else goes to the base.
    void setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                             const void* value) override;
    // The scene, the overlay, then the pending releases.
    int8_t frame(double dt) override;

    // Sends the next arrow off: 0, or 1 when every position has its arrow or nothing can fly.
    uint8_t releaseArrow();
    // The listener of an arrow's flight: the arrow leaves and the shapes up to its own show.
    void arrowLanded(uint32_t code, VekUpdater* updater);

    int32_t released() const { return released_; }
    int32_t pending() const { return pending_; }
    // The number of positions, as the part counts them.
    float total() const { return total_; }
    // Borrowed (the part holds them); null when missing.
    PatternObject3D* patternObject() const { return patternObject_; }
    VekObject3D* overlay() const { return overlay_; }
    VekObject3D* arrowTemplate() const { return template_; }

protected:
    void setUpScene() override;

private:
    VekObject3D* overlay_ = nullptr;
    PatternObject3D* patternObject_ = nullptr;
    VekObject3D* template_ = nullptr;
    VekMesh* keptMesh_ = nullptr;
    int32_t released_ = 0;
    int32_t pending_ = 0;
    float total_ = 0.0f;
};
