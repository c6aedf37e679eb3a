/*
 * Keeps one bucket of retained object pointers per layer. addObject fills the buckets, sortLayer
 * and sortAll order them, renderLayer and renderAll draw them, and clearLayer and clearAll release
 * them. Sorting follows each layer's flags and the comparator that setSortMode picks. It can first
 * recompute depths from the current camera. refreshDepths and renderLayer both drop objects whose
 * retain count is below 2, meaning only the manager still holds them, and release the manager's
 * reference to each. The destructor clears every bucket, so no collected object stays retained by
 * a destroyed manager.
 */
#include "scene/object/VekObjectRenderingManager.h"

#include "render/VekCamera.h"
#include "render/VekFrustum.h"
#include "scene/object/VekObject3D.h"

#include <algorithm>

namespace {

// The bitwise operators promote to int, so the result is cast back to the one-byte flag type.
void setBit(uint8_t& flags, uint8_t bit, bool on) {
    flags = on ? uint8_t(flags | bit) : uint8_t(flags & ~bit);
}

} // namespace

VekObjectRenderingManager::VekObjectRenderingManager() : VekObjectRenderingManager(1) {}

// At least one bucket is created, because addObject indexes with size() - 1, which would wrap on
// an empty vector.
VekObjectRenderingManager::VekObjectRenderingManager(uint8_t layerCount)
    : layers_(layerCount > 0 ? layerCount : 1) {}

VekObjectRenderingManager::~VekObjectRenderingManager() {
    clearAll();
}

VekObjectRenderingManager::Layer* VekObjectRenderingManager::layerAt(uint32_t index) {
    return index < layers_.size() ? &layers_[index] : nullptr;
}

void VekObjectRenderingManager::addObject(VekObject3D* object) {
    if (!object)
        return;
    // A layer past the count would index past the buckets; the last one is the nearest.
    const size_t index = std::min<size_t>(object->layer(), layers_.size() - 1);
    // retain returns the object. The bucket's reference is given up by clearLayer or by pruning.
    layers_[index].objects.push_back(object->retain());
}

// Pruning and compaction happen in one pass. Survivors are written forward through kept and keep
// their order, and resize cuts the tail. For example, [A, B, C] with B held only by the manager
// becomes [A, C].
void VekObjectRenderingManager::refreshDepths(Layer* layer) {
    VekCamera* camera = VekCamera::current();
    // Without a current camera the old depths stay, but pruning still runs.
    const VekFrustum* frustum = camera ? camera->getWorldFrustum() : nullptr;
    std::vector<VekObject3D*>& objects = layer->objects;
    size_t kept = 0;
    for (VekObject3D* object : objects) {
        if (object->retainCount() < 2) {
            vekRelease(object);
            continue;
        }
        if (frustum)
            object->setSortDepth(frustum->distanceToObject(object, VekFrustumPlane::Near));
        objects[kept++] = object;
    }
    objects.resize(kept);
}

void VekObjectRenderingManager::sortLayer(Layer* layer) {
    if (!layer || !(layer->flags & VekRenderLayerFlags::SortEnabled))
        return;
    const uint8_t depthFromCamera =
        VekRenderLayerFlags::ByDepth | VekRenderLayerFlags::DepthFromCamera;
    // Depths are refreshed only when both ByDepth and DepthFromCamera are set.
    if ((layer->flags & depthFromCamera) == depthFromCamera) {
        refreshDepths(layer);
        // When pruning empties the bucket there is nothing to sort. A once-only sort is still used
        // up.
        if (layer->objects.empty()) {
            if (layer->flags & VekRenderLayerFlags::SortOnce)
                setBit(layer->flags, VekRenderLayerFlags::SortEnabled, false);
            return;
        }
    }
    // Sorting without a predicate is a call through null; the layer stays in collection order.
    if (layer->comparator)
        std::sort(layer->objects.begin(), layer->objects.end(), layer->comparator);
    // SortOnce clears SortEnabled after this sort, and requestSort turns it back on.
    if (layer->flags & VekRenderLayerFlags::SortOnce)
        setBit(layer->flags, VekRenderLayerFlags::SortEnabled, false);
}

void VekObjectRenderingManager::sortAll() {
    for (Layer& layer : layers_)
        sortLayer(&layer);
}

void VekObjectRenderingManager::renderLayer(Layer* layer) {
    if (!layer)
        return;
    std::vector<VekObject3D*>& objects = layer->objects;
    size_t kept = 0;
    for (VekObject3D* object : objects) {
        // This is the same rule as refreshDepths: a count of 1 means only this bucket still holds
        // the object.
        if (object->retainCount() > 1) {
            object->renderSelf();
            objects[kept++] = object;
        } else {
            vekRelease(object);
        }
    }
    objects.resize(kept);
}

void VekObjectRenderingManager::renderAll() {
    for (Layer& layer : layers_)
        renderLayer(&layer);
}

// Each object is released once, matching the one retain in addObject.
void VekObjectRenderingManager::clearLayer(Layer* layer) {
    if (!layer)
        return;
    // Kept capacity: the buckets fill again every frame.
    for (VekObject3D* object : layer->objects)
        vekRelease(object);
    layer->objects.clear();
}

void VekObjectRenderingManager::clearAll() {
    for (Layer& layer : layers_)
        clearLayer(&layer);
}

uint32_t VekObjectRenderingManager::objectCount(const Layer* layer) const {
    return layer ? uint32_t(layer->objects.size()) : 0;
}

void VekObjectRenderingManager::setSortEnabled(Layer* layer, bool on) {
    if (layer)
        setBit(layer->flags, VekRenderLayerFlags::SortEnabled, on);
}

bool VekObjectRenderingManager::isSortEnabled(const Layer* layer) const {
    return layer && (layer->flags & VekRenderLayerFlags::SortEnabled);
}

void VekObjectRenderingManager::setDepthFromCamera(Layer* layer, bool on) {
    if (layer)
        setBit(layer->flags, VekRenderLayerFlags::DepthFromCamera, on);
}

bool VekObjectRenderingManager::isDepthFromCamera(const Layer* layer) const {
    return layer && (layer->flags & VekRenderLayerFlags::DepthFromCamera);
}

void VekObjectRenderingManager::setSortMode(Layer* layer, bool byDepth, bool descending,
                                            bool once) {
    if (!layer)
        return;
    setBit(layer->flags, VekRenderLayerFlags::SortOnce, once);
    setBit(layer->flags, VekRenderLayerFlags::ByDepth, byDepth);
    setBit(layer->flags, VekRenderLayerFlags::Descending, descending);
    // The ByDepth flag is stored as well as the comparator, so sortLayer knows whether camera
    // depths apply.
    if (byDepth)
        layer->comparator = descending ? VekObject3D::depthGreater : VekObject3D::depthLess;
    else
        layer->comparator = descending ? VekObject3D::orderGreater : VekObject3D::orderLess;
}
