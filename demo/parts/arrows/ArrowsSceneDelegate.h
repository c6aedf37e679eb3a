#pragma once

#include "scene/world/VekScene3DDelegate.h"

#include <cstdint>
#include <string>

class PatternObject3D;
class VekMesh;
class VekTexture;

// The arrows scene's delegate. The picture area (tag 10) becomes a PatternObject3D with one
// copy of the pattern mesh per dark pixel of the picture; the overlay (tag 20) is fitted to the
// normalised 2D frame (see SceneOverlay::prepare); everything else stays as loaded.
class ArrowsSceneDelegate : public VekScene3DDelegate {
public:
    // Pixels whose first byte is above this give no shape.
    static constexpr uint8_t DarkLimit = 232;

    // A new pattern object for tag 10 (its reference handed to the scene); null otherwise.
    VekObject3D* objectToAdd(VekObject3D* object) override;

    // The pattern object for source from the prepared picture and pattern resources (see
    // buildPatternObject); caller owns one reference, null when memory ran out.
    static PatternObject3D* createPatternObject(VekObject3D* source, uint32_t pictureId,
                                                uint32_t patternId);
    // A PatternObject3D cloned from source (name kept), black, both faces shown, whose mesh
    // places the pattern on the picture's dark pixels: the picture's rows are flipped in place
    // to run top first, its columns and rows spread over the x-z bounds of the source's mesh
    // (row 0 at the least z, each column one step right of the last), and each copy turned
    // about z by 0.35 pi (1 - v / 233) for a first byte v of at most DarkLimit; the position
    // mesh's normals carry that angle in degrees as z. The copies are then shuffled. Without a
    // usable picture (pixels, a size), a pattern or a source mesh the object has an empty mesh.
    // Caller owns one reference; null when memory ran out.
    static PatternObject3D* buildPatternObject(VekObject3D* source, VekTexture* picture,
                                               VekMesh* pattern);
    // Why a picture cannot be read for a pattern ("has no pixel data"), null when it can.
    static const char* pictureProblem(const VekTexture* picture);
    // What the last createPatternObject could not use ("picture 23 (has no pixel data)",
    // "pattern mesh 25", "room for the pattern's copies"), until the part reports and clears it;
    // empty when it had everything. The scene loads while no part runs, so the part says it.
    static std::string& patternProblem();
};
