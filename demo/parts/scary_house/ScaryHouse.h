#pragma once

#include "core/math/VekColor4F.h"
#include "core/math/VekRect2F.h"
#include "demo/show/DemoResourceId.h"
#include "demo/show/ScenePart.h"

#include <cstdint>
#include <memory>
#include <vector>

class VekObject3D;
class VekScene3D;
class VekScene3DDelegate;
class VekShapedMesh;

// Which objects a pass of the scary house shows: tag bits of ScaryHouseTag.
namespace ScaryHouseLightMode {
constexpr uint32_t Dark = 1;
constexpr uint32_t Light = 2;
// Between frames.
constexpr uint32_t Both = 3;
} // namespace ScaryHouseLightMode

// Part 7 of the show: the scary house. One place in two versions: the light one over the whole
// frame, the dark one drawn again inside a vertical band (fractions of the camera's viewport)
// that the scene's "dark_area_pos_x" and "dark_area_width" move, clipped by a scissor box. Each
// version gets its flat cover in the normalised frame (the dark one scrolling sideways seven
// texture widths a second). Two swings rock with one 3 s phase (46 and 16 degrees), the light
// human riding the light swing blends between its "front" and "back" shapes, and the dark human
// and its glow flicker. Whatever the scene lacks is left out: a missing swing does not rock, a
// missing cover is not drawn, a missing action leaves the band where it starts (out of view on
// the left), a band of negative width counts as none. Objects that use their colour by day show
// their mesh's grey by night: an ignored colour alone would leave them in whatever colour GL
// last had. Holds one reference to each object it keeps from the first activation.
class ScaryHouse : public ScenePart {
public:
    static constexpr uint32_t SceneId = DemoResourceId::ScaryHouseScene;
    static constexpr const char* ReportName = "part 7 (scary house)";
    // The part's own updater indexes: the swing phase, the human's sway, the band's x and width.
    static constexpr uint32_t SwingIndex = 700;
    static constexpr uint32_t SwayIndex = 701;
    static constexpr uint32_t BandXIndex = 702;
    static constexpr uint32_t BandWidthIndex = 703;
    static constexpr float LightSwingDegrees = 46.0f;
    static constexpr float DarkSwingDegrees = 16.0f;
    static constexpr float SwingSeconds = 3.0f;
    static constexpr float SwaySeconds = 1.5f;
    // Texture widths a second.
    static constexpr float CoverScroll = 7.0f;

    ScaryHouse();
    ~ScaryHouse() override;

    // The scene's delegate for its load; caller owns it.
    static std::unique_ptr<VekScene3DDelegate> createSceneDelegate();
    // The light pass's visibility, and the light human moved onto the light swing (its height
    // made relative to the swing's; x and z kept). 1.
    static int32_t prepareScene(VekScene3D* scene);
    // Shows the top-level objects whose tag has a bit of mode, hides the others, and switches
    // the shown ones' colours to the pass (ScaryHouseLightMode). Nothing for a null scene.
    static void applyLightMode(uint32_t mode, VekScene3D* scene);
    // The band in whole viewport pixels (x, y, width, height), its width never below 0: false
    // when it does not meet the viewport (touching counts).
    static bool bandInPixels(const VekRect2F& viewport, const VekRect2F& area, int32_t* box);
    // The viewport's pixels outside the band box (x, y, width, height), as up to four boxes
    // (left, right, below, above) written to out; returns how many. The whole viewport for a
    // null box.
    static int32_t aroundBand(const VekRect2F& viewport, const int32_t* box, int32_t out[4][4]);

    // Swing phase, sway, and the band's x and width at the part's own indexes.
    void setAnimatedProperty(VekObject* source, uint32_t propertyId, uint32_t index,
                             const void* value) override;
    // The light pass over the frame, then the dark pass in the band.
    int8_t frame(double dt) override;

    const VekRect2F& darkArea() const { return darkArea_; }
    // Borrowed (the part holds them); null when the scene has none.
    VekObject3D* lightHuman() const { return lightHuman_; }
    VekObject3D* lightSwing() const { return lightSwing_; }
    VekObject3D* darkSwing() const { return darkSwing_; }
    VekObject3D* darkCover() const { return darkCover_; }
    VekObject3D* lightCover() const { return lightCover_; }

protected:
    // Takes the swings, the human and the covers, starts the part's updaters and takes over the
    // band's actions.
    void setUpScene() override;

private:
    // The light human's shaped mesh; null when it has none.
    VekShapedMesh* humanMesh() const;
    void takeOverAction(const char* name, uint32_t index);
    // Retained; null (and noted) when missing.
    VekObject3D* keep(VekObject3D* object, const std::string& what);
    void flicker(uint32_t tag, float from, float to);
    void setSway(float sway);
    // The day or night colour of the objects that change it between the passes.
    void paintPass(uint32_t mode);

    // An object whose colour shows by day, with that colour (its mesh's material by night).
    struct DayColour {
        VekObject3D* object;
        VekColor4F day;
    };

    VekRect2F darkArea_;
    VekObject3D* lightHuman_ = nullptr;
    // -1 when the mesh has no such shape.
    int32_t frontShapeIndex_ = -1;
    int32_t backShapeIndex_ = -1;
    VekObject3D* lightSwing_ = nullptr;
    VekObject3D* darkSwing_ = nullptr;
    VekObject3D* darkCover_ = nullptr;
    VekObject3D* lightCover_ = nullptr;
    // Each object retained.
    std::vector<DayColour> dayColours_;
};
