#pragma once

#include "Held.h"

#include "core/math/VekColor4F.h"
#include "core/object/VekObject.h"
#include "render/VekDrawStyle.h"
#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekMeshVertexColorsLayer.h"
#include "scene/object/VekObject3D.h"

#include <cstdlib>
#include <filesystem>
#include <string>

// What the generator's tests share: where the build generated the data set, and what makes an
// object drawn unblended.
namespace DataSetTest {

// The data folder beside the program ("<build>/data/"), where the build generated the set.
inline std::string dataFolder() {
    const char* binary = std::getenv("VEK_TEST_BINARY");
    return binary ? std::filesystem::path(binary).parent_path().string() + "/data/" : "data/";
}

// The folder that holds "data/": the engine's data directory.
inline std::string dataDirectory() {
    const char* binary = std::getenv("VEK_TEST_BINARY");
    return binary ? std::filesystem::path(binary).parent_path().string() + "/" : "./";
}

// Empty when the object is drawn unblended and is opaque in every colour it can take (its own,
// its mesh's material and every colour layer), so blending it would change no pixel; else why not.
inline std::string whyNotOpaqueUnblended(const VekObject3D* object) {
    if (!object || !object->mesh())
        return "no object or no mesh";
    if (object->blendMode() != VekBlendMode::None)
        return "blended";
    if (object->color() && object->color()->alpha() != 1.0f)
        return "translucent object colour";
    const VekMesh* mesh = object->mesh();
    if (mesh->material() && mesh->material()->alpha() != 1.0f)
        return "translucent material";
    for (uint16_t k = 0; k < mesh->vertexColorsLayerCount(); ++k) {
        const VekMeshVertexColorsLayer* layer = mesh->vertexColorsLayerAt(k);
        if (!layer || layer->isAlphaOnly())
            return "colour layer " + std::to_string(k) + " missing or alpha only";
        if (layer->components() < 4)
            continue;
        for (uint32_t i = 0; i < layer->count(); ++i)
            if (layer->values()[4 * i + 3] != 1.0f)
                return "translucent colour " + std::to_string(i) + " in layer " + std::to_string(k);
    }
    return "";
}

} // namespace DataSetTest
