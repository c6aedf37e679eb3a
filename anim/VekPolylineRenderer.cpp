/*
 * Gives every renderer operation a fixed neutral answer: the polyline kind, -1 for setPath, 0 for
 * updates, builds and setCapacity, and two stored counts that nothing here changes from 0.
 */
#include "anim/VekPolylineRenderer.h"

#include "anim/VekPath.h"

VekPolylineRenderer::~VekPolylineRenderer() = default;

uint8_t VekPolylineRenderer::pathKind() const {
    return VekPathKind::Polyline;
}

int32_t VekPolylineRenderer::setPath(VekPath*) {
    return -1;
}

int32_t VekPolylineRenderer::update() {
    return 0;
}

int32_t VekPolylineRenderer::updateAppended() {
    return 0;
}

int32_t VekPolylineRenderer::build(uint32_t, uint32_t) {
    return 0;
}

uint32_t VekPolylineRenderer::vertexPairCount() const {
    return vertexPairCount_;
}

uint32_t VekPolylineRenderer::capacity() const {
    return capacity_;
}

int32_t VekPolylineRenderer::setCapacity(uint32_t) {
    return 0;
}
