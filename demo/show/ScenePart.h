#pragma once

#include "demo/show/BaseActivity.h"

#include <cstdint>
#include <string>

class VekCamera3D;
class VekScene3D;

// The common form of the show's scene parts: an activity that shows one scene resource through
// the scene's camera "camera_1", kept at 16:9 and letterboxed on any display. The first
// activation takes the scene (prepared: the part's preparation step, then its textures) and the
// camera, runs the part's own set-up and lets the scene clock run; the first frame moves the
// clock to the time passed since the show's last time-line point, so the scene plays in step
// with the music even when the switch came a frame late. Each frame then updates the scene
// (clock and actions), its objects under the camera's projection, and draws them under its view.
//
// Data may be missing (no resource manager, a scene that did not load, no camera, an object or
// action the part looks up): the part then skips what is missing (without scene or camera it
// draws nothing: the cleared frame stays black) and prints one line on stderr naming itself and
// everything missing, once, at its first activation. Holds one reference to the scene and one
// to the camera from the first activation until it is destroyed.
class ScenePart : public BaseActivity {
public:
    static constexpr const char* CameraName = "camera_1";

    // partName: the report's name of the part ("part 2 (title)"), which its messages begin
    // with; the scene's resource id.
    ScenePart(const char* partName, uint32_t sceneId);
    ~ScenePart() override;

    // 1 when the base refused, else 0. The first activation takes the scene and camera and runs
    // setUpScene; later ones run reactivate only.
    int32_t activate(bool firstTime) override;
    // The whole frame: beginFrame, updateScene, drawScene. Parts that add steps of their own
    // override it and call the pieces.
    int8_t frame(double dt) override;

    const char* partName() const { return partName_; }
    uint32_t sceneId() const { return sceneId_; }
    // Borrowed (the part holds them); null until found.
    VekScene3D* scene() const { return scene_; }
    VekCamera3D* camera() const { return camera_; }
    // The scene and its camera are both there: the part draws.
    bool isReady() const { return scene_ && camera_; }
    // Everything this part found missing, as its line says ("camera \"camera_1\", tag 55");
    // empty when nothing was.
    const std::string& missing() const { return missing_; }

protected:
    // The part's own set-up on the first activation, run only when the part is ready, before the
    // scene clock is let run.
    virtual void setUpScene() {}
    // Later activations (firstTime 0), after the base.
    virtual void reactivate() {}
    // Adds an item to the missing-data line of the first activation (or, after it, prints a
    // line of its own at once).
    void noteMissing(const std::string& what);

    // The start of a frame: the base frame (clear, view tree, update manager), on the first
    // frame the scene clock set to the time since the time line's last point, then the shade
    // model. Returns the base frame's status.
    int8_t beginFrame(double dt);
    // Advances the scene's clock and actions, applies the camera's projection and updates the
    // objects under it. Nothing unless the part is ready.
    void updateScene(double dt);
    // Applies the camera's view and draws the scene's objects. Nothing unless the part is ready.
    void drawScene();
    // GL_SMOOTH instead of the parts' usual flat shading.
    void setSmoothShading(bool smooth) { smoothShading_ = smooth; }
    // Every mesh texture of the scene sampled without mipmaps, for a part whose pictures are
    // never drawn smaller than their size: the lookup would pick the full image anyway and costs
    // the software rasteriser on every pixel.
    void dropSceneMipmaps();

private:
    // Finds the scene and the camera, noting what is missing.
    void takeScene();

    const char* partName_;
    uint32_t sceneId_;
    VekScene3D* scene_ = nullptr;
    VekCamera3D* camera_ = nullptr;
    bool smoothShading_ = false;
    // Collecting the first activation's missing items until it prints them.
    bool collecting_ = false;
    std::string missing_;
};
