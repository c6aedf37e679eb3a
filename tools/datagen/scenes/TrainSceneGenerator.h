#pragma once

#include <string>

class DataGenOutput;
class DataGenRandom;
class MeshBuilder;
class PixelCanvas;
class VekParticlesPool;

// The train part's data: a steam train at dusk running along its track past the viewer, with a
// lamp riding on its front, under a painted sky, with hills, a forest and telegraph poles whose
// colours the part shades at load time ("gen_vcolors"), and the pool of its smoke and steam.
// The train's model faces -z and is moved by position actions along z only; its chimney top is
// at (0, 2.97, -3.1) and its cylinders at (+-0.8, 0.52, -2.5), where the part's emitters sit.
// Writes the scene, its meshes, its two textures and the pool of the resource list, all from
// the data set's root.
class TrainSceneGenerator {
public:
    // Writes from the data set's root: the module's folder is empty.
    static constexpr const char* Folder = "";
    static constexpr const char* SkyTexture = "train_sky";
    static constexpr const char* PuffTexture = "train_puff";

    static bool write(DataGenOutput& out);

    // The pieces, for tests and the writer. The train (locomotive, tender, two carriages) in
    // its own frame, rails at y = 0, front towards -z.
    static void buildTrain(MeshBuilder& mesh);
    // The smoke and steam pool: soft puffs that grow and fade; false when a layer cannot be
    // made.
    static bool buildSmoke(VekParticlesPool* pool);
    static bool paintSky(PixelCanvas& canvas, DataGenRandom& random, std::string* error);
    static bool paintPuff(PixelCanvas& canvas, DataGenRandom& random, std::string* error);

private:
    static bool writeScene(DataGenOutput& out);
};
