/*
 * Turns the garden scene's tagged objects into the meadow as the scene reads them. Roots get
 * generated stems, heads and blossoms get squares on copies of their points, and butterfly
 * placeholders are cloned into new butterflies. Objects adjusted in place make the delegate return
 * null; only a butterfly comes back as a new object.
 */
#include "demo/parts/garden/GardenSceneDelegate.h"

#include "demo/parts/common/ButterflyObject3D.h"
#include "demo/parts/garden/BillboardMesh.h"
#include "demo/parts/garden/Garden.h"
#include "demo/parts/garden/PlantsMesh.h"
#include "scene/mesh/VekMesh.h"
#include "scene/object/VekObject3D.h"

#include <new>

namespace {

// Squares on a copy of the object's points: the part moves the copy's points, never the file's.
void makeBillboards(VekObject3D* object, float size, float kMin) {
    VekMesh* points = object->mesh();
    VekMesh* copy = points ? points->copy(VekMeshCopyMask::All) : nullptr;
    if (!copy)
        return;
    // The billboards get index 0 and the square size; build then gets kMin with every other factor
    // at 1, so heads use 0.8 and blossoms 0.5 as kMin.
    auto* squares = new (std::nothrow) BillboardMesh(copy, 0, size);
    if (squares) {
        squares->build(kMin, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
        object->setMesh(squares);
    }
    // The object has been handed the squares by now, so the references made here are given up
    // whether or not the squares could be made.
    vekRelease(squares);
    vekRelease(copy);
}

void makePlants(VekObject3D* object) {
    VekMesh* roots = object->mesh();
    auto* plants = roots ? new (std::nothrow) PlantsMesh : nullptr;
    if (!plants)
        return;
    // With the header's values, 8 segments give each stem 9 levels, 0.008 wide and 0.5 tall,
    // scaled by its root's y.
    plants->generate(roots, Garden::StemSegments, Garden::StemWidth, Garden::StemHeight);
    // One update with no view volume fills every plant's vertices, so the stems have geometry
    // before the part first updates them.
    plants->update(nullptr, 0.0f);
    object->setColorRGBA(Garden::StemGrey, Garden::StemGrey, Garden::StemGrey, 1.0f);
    object->setMesh(plants);
    vekRelease(plants);
}

} // namespace

VekObject3D* GardenSceneDelegate::objectToAdd(VekObject3D* object) {
    if (!object)
        return nullptr;
    switch (object->tag()) {
    case Garden::RootsTag:
        makePlants(object);
        return nullptr;
    case Garden::HeadsTag:
        makeBillboards(object, Garden::HeadSize, Garden::HeadBrightness);
        return nullptr;
    case Garden::BlossomsTag:
        makeBillboards(object, Garden::BlossomSize, Garden::BlossomBrightness);
        return nullptr;
    case Garden::ButterflyTag: {
        // A failed allocation returns null and leaves the placeholder as it is.
        auto* butterfly = new (std::nothrow) ButterflyObject3D(ButterflyAuto::Both);
        if (butterfly)
            object->clone(0, 1, 0, butterfly);
        return butterfly;
    }
    default:
        return nullptr;
    }
}
