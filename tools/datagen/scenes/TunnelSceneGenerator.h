#pragma once

#include <string>

class DataGenOutput;
class DataGenRandom;
class PixelCanvas;
class VekMesh;
class VekParticlesPool;

// The tunnel part's data: a curved tube streaming towards the viewer (its own mesh, textured
// with lit ribs and panels), black butterflies flying in it on their own paths, a spark fountain
// switched by its placeholder's hide action, and the "tunnel_speed" track that drives the
// streaming. Writes the scene, its meshes, its two textures and the spark pool of the resource
// list, all from the data set's root.
class TunnelSceneGenerator {
public:
    // Writes from the data set's root: the module's folder is empty.
    static constexpr const char* Folder = "";
    static constexpr const char* TubeMesh = "tunnel/tube";
    static constexpr const char* WallTexture = "tunnel_wall";
    static constexpr const char* SparkTexture = "tunnel_spark";

    // The tube: radius, length and sides; texture v runs from 0 at the far end to 1 at the near
    // end (the part multiplies it), u four times round.
    static constexpr float TubeRadius = 3.0f;
    static constexpr int TubeSides = 24;
    static constexpr int TubeRings = 40;
    static constexpr float TubeNear = 4.0f;
    static constexpr float TubeFar = -56.0f;

    static bool write(DataGenOutput& out);

    // The pieces, for tests and the writer. The tube's vertices, triangles (facing inwards) and
    // texture layer naming the wall texture; false when memory ran out.
    static bool buildTube(VekMesh* mesh);
    // The spark pool as the part expects it: additive glowing sparks with a texture of their
    // own; false when a layer cannot be made.
    static bool buildSparks(VekParticlesPool* pool);
    static bool paintWall(PixelCanvas& canvas, DataGenRandom& random, std::string* error);
    static bool paintSpark(PixelCanvas& canvas, DataGenRandom& random, std::string* error);

private:
    static bool writeScene(DataGenOutput& out);
};
