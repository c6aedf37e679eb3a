/*
 * Tags each object as the scene loads, from its name and its properties, and prepares the meshes
 * the part relies on. The light human gets a shaped mesh over its own, and the covers are rescaled
 * and moved into the normalised frame. Objects marked for both versions get their night colouring.
 * The tag combines the Dark and Light bits from the "dark" and "light" int properties with role
 * bits from the name and colour bits from "color_mode". The scary house part reads these bits to
 * show and colour each pass. objectToAdd returns null for every object.
 */
#include "demo/parts/scary_house/ScaryHouseSceneDelegate.h"

#include "core/math/VekColor4F.h"
#include "core/math/VekPoint3F.h"
#include "core/object/VekPropertySet.h"
#include "core/object/VekPropertyValue.h"
#include "scene/mesh/VekMesh.h"
#include "scene/mesh/VekMeshVertexColorsLayer.h"
#include "scene/mesh/VekShapedMesh.h"
#include "scene/object/VekObject3D.h"

#include <cstring>
#include <new>

namespace {

// The middle of the normalised 16:9 frame.
constexpr float FrameMiddleX = 0.5f;
// 9/16 of the frame's width of 1, halved: 0.28125.
constexpr float FrameMiddleY = 0.28125f;

bool named(const VekObject3D* object, const char* name) {
    // An object without a name never matches.
    return object->name() && std::strcmp(object->name(), name) == 0;
}

void makeShaped(VekObject3D* object) {
    VekMesh* source = object->mesh();
    if (!source)
        return;
    // The shaped mesh copies all of the source, and the object then uses it in place of the
    // source. ScaryHouse::humanMesh finds it by its Shaped flag.
    auto* shaped = new (std::nothrow) VekShapedMesh(uint16_t(VekMeshCopyMask::All));
    if (!shaped)
        return;
    shaped->setSourceMesh(source);
    object->setMesh(shaped);
    // The reference from the creation is given up once the object has the mesh.
    vekRelease(shaped);
}

// Scaled to the frame's width (a hair over, so no seam shows at the sides) and centred.
void fitDarkCover(VekObject3D* object) {
    // The position is cleared, so the vertices alone carry the placement.
    object->setPosition(nullptr);
    object->removeColor();
    VekMesh* mesh = object->mesh();
    if (!mesh)
        return;
    VekPoint3F minimum(0.0f, 0.0f, 0.0f), maximum(0.0f, 0.0f, 0.0f);
    mesh->vertexBounds(&minimum, &maximum);
    const float width = maximum.x() - minimum.x();
    // A mesh of no width would scale by infinity: it stays as it is.
    if (width > 0.0f)
        mesh->scaleVerticesUniform(1.004f / width);
    mesh->translateVertices(FrameMiddleX, FrameMiddleY, 0.0f);
}

void fitLightCover(VekObject3D* object) {
    object->setPosition(nullptr);
    VekMesh* mesh = object->mesh();
    if (!mesh)
        return;
    // Scales x and y and flattens z to 0, then centres the cover like the dark one.
    mesh->scaleVertices(1.002f, 0.5645f, 0.0f);
    mesh->translateVertices(FrameMiddleX, FrameMiddleY, 0.0f);
}

// The bits a name gives, with the mesh work that goes with it.
uint32_t bitsFromName(VekObject3D* object) {
    using namespace ScaryHouseTag;
    // The checks run in order, and the first name that matches decides the bits.
    if (named(object, "light_human")) {
        makeShaped(object);
        return Human;
    }
    if (named(object, "light_swing") || named(object, "dark_swing"))
        return Swing;
    if (named(object, "dark_human"))
        return Human;
    if (named(object, "dark_human_glow"))
        return DarkHumanGlow;
    if (named(object, "dark_cover")) {
        fitDarkCover(object);
        return DarkCover;
    }
    if (named(object, "light_cover")) {
        fitLightCover(object);
        return LightCover;
    }
    return 0;
}

const VekPropertyValue* floatProperty(const VekPropertySet* set, const char* name) {
    // The value of that name when it is a float, otherwise null.
    return set->hasType(name, VekPropertyFloat);
}

// Grey layers shaded once from a fixed light by the mesh's face normals, which are then freed.
bool generateColorLayers(VekMesh* mesh, float darkGrey, float lightGrey) {
    // Layer 0 is dark and layer 1 light, the order applyLightMode relies on.
    if (mesh->createVertexColorsLayers(2) < 0)
        return false;
    VekPoint3F direction(0.5f, -0.9f, 0.1f);
    direction.normalize();
    const float greys[2] = {darkGrey, lightGrey};
    for (uint32_t i = 0; i < 2; ++i) {
        VekMeshVertexColorsLayer* layer = mesh->vertexColorsLayerAt(i);
        // A layer that cannot be fetched or allocated stays unshaded. The function still returns
        // true.
        if (!layer || layer->allocateValues(mesh->vertexCount(), 3) < 0)
            continue;
        const VekColor4F grey(greys[i], greys[i], greys[i], 1.0f);
        layer->fill(&grey);
        layer->applyDirectionalShade(&direction, mesh, VekMeshShadeFlags::FaceNormals, 0.2f);
    }
    // The face normals are freed even when a layer was skipped.
    mesh->freeFaceNormals();
    return true;
}

// The colour set-up of an object seen in both versions.
uint32_t bitsFromColorMode(VekObject3D* object, const VekPropertySet* set) {
    using namespace ScaryHouseTag;
    VekMesh* mesh = object->mesh();
    const VekPropertyValue* mode = set->hasType("color_mode", VekPropertyString);
    if (!mesh || !mode)
        return 0;
    const std::string text = mode->getString();
    // The material becomes the night grey that paintPass uses. Without an object colour there is
    // no day colour to switch from, so no bit is set.
    if (text == "mesh_color") {
        const VekPropertyValue* grey = floatProperty(set, "dark_grey");
        if (!object->color() || !grey)
            return 0;
        const float g = grey->getFloat();
        mesh->setMaterialRGBA(g, g, g, 1.0f);
        return LightObjectColor;
    }
    // Accepted only when "dark" and "light" are already layers 0 and 1.
    if (text == "vcolors")
        return mesh->vertexColorsLayerIndex("dark") == 0 &&
                       mesh->vertexColorsLayerIndex("light") == 1
                   ? LayerColors
                   : 0;
    if (text == "gen_vcolors") {
        const VekPropertyValue* dark = floatProperty(set, "base_dark");
        const VekPropertyValue* light = floatProperty(set, "base_light");
        if (!dark || !light)
            return 0;
        return generateColorLayers(mesh, dark->getFloat(), light->getFloat()) ? LayerColors : 0;
    }
    return 0;
}

} // namespace

VekObject3D* ScaryHouseSceneDelegate::objectToAdd(VekObject3D* object) {
    using namespace ScaryHouseTag;
    if (!object)
        return nullptr;
    uint32_t bits = bitsFromName(object);
    if (const VekPropertySet* set = object->properties()) {
        if (set->isIntEqual("dark", 1))
            bits |= Dark;
        if (set->isIntEqual("light", 1))
            bits |= Light;
        // Only objects of both versions change colour between the passes.
        if ((bits & (Dark | Light)) == (Dark | Light))
            bits |= bitsFromColorMode(object, set);
    }
    object->setShareMeshColorLayer(true);
    // The tag may be 0, and such an object is hidden in every pass by applyLightMode.
    object->setTag(bits);
    return nullptr;
}
