#pragma once

#include "core/object/VekObject.h"

#include <cstdint>
#include <vector>

class VekObject3D;

// Bits of a rendering-manager layer's flags.
namespace VekRenderLayerFlags {
constexpr uint8_t SortEnabled = 1;
// SortEnabled is cleared after the next sort.
constexpr uint8_t SortOnce = 2;
constexpr uint8_t ByDepth = 4;
constexpr uint8_t Descending = 8;
// Depths are recomputed from the current camera's world frustum before sorting.
constexpr uint8_t DepthFromCamera = 16;
} // namespace VekRenderLayerFlags

// Collects the objects an update pass finds in view into buckets by their layer, sorts each
// bucket (by order or by distance from the camera) and draws the buckets in layer order, each
// object alone with its captured matrix: back-to-front drawing of transparent objects and a fixed
// layer order whatever the tree. Each collected object is retained until the bucket is cleared;
// one whose only holder left is the manager is dropped at the next render (or depth sort) instead
// of being drawn. An object whose layer is past the layer count goes to the last layer.
class VekObjectRenderingManager : public VekObject {
public:
    // The sort predicate of a layer: true when a goes before b.
    using Comparator = bool (*)(const VekObject3D* a, const VekObject3D* b);

    // One bucket: no objects, flags 0, no comparator (sorting does nothing until setSortMode).
    struct Layer {
        std::vector<VekObject3D*> objects;
        uint8_t flags = 0;
        Comparator comparator = nullptr;
    };

    // One layer.
    VekObjectRenderingManager();
    // layerCount layers; 0 gives one.
    explicit VekObjectRenderingManager(uint8_t layerCount);
    ~VekObjectRenderingManager() override;

    uint8_t layerCount() const { return uint8_t(layers_.size()); }
    // Borrowed (the manager owns it); null at or past the layer count.
    Layer* layerAt(uint32_t index);

    // Retained and appended to the bucket of its layer (the last for a layer past the count);
    // null is ignored.
    void addObject(VekObject3D* object);

    // Sorts when the layer's sorting is on (once only with SortOnce), after refreshing the
    // depths from the camera when asked; a layer without a comparator is left as it is.
    void sortLayer(Layer* layer);
    void sortAll();
    // renderSelf on every object in order; objects held by the manager alone are released and
    // dropped instead.
    void renderLayer(Layer* layer);
    void renderAll();
    void clearLayer(Layer* layer);
    void clearAll();
    uint32_t objectCount(const Layer* layer) const;

    void setSortEnabled(Layer* layer, bool on);
    void requestSort(Layer* layer) { setSortEnabled(layer, true); }
    bool isSortEnabled(const Layer* layer) const;
    void setDepthFromCamera(Layer* layer, bool on);
    bool isDepthFromCamera(const Layer* layer) const;
    // Chooses the comparator: by depth (descending: farthest first) or by order, ascending or
    // descending; once sets SortOnce.
    void setSortMode(Layer* layer, bool byDepth, bool descending, bool once);

    VekObjectRenderingManager* retain() {
        VekObject::retain();
        return this;
    }

private:
    // Drops the objects only the manager still holds; refreshes the others' depths.
    void refreshDepths(Layer* layer);

    std::vector<Layer> layers_;
};
