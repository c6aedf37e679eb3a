// GL drawing of the core's geometric primitives: it lives with the renderer so that the value
// types themselves need nothing above core.
#include "core/math/VekBox3F.h"
#include "core/math/VekCuboid3F.h"
#include "core/math/VekSphereF.h"
#include "platform/VekGL.h"
#include "render/VekGLUtils.h"

namespace {

// A strip over the bottom and top faces joined at corner 0, then the three remaining uprights.
const GLushort EdgeStrip[10] = {0, 1, 5, 4, 0, 3, 2, 6, 7, 3};
const GLushort Uprights[3][2] = {{1, 2}, {5, 6}, {4, 7}};

} // namespace

void VekBox3F::drawEdges() const {
    const float x0 = minimum_.x(), y0 = minimum_.y(), z0 = minimum_.z();
    const float x1 = maximum_.x(), y1 = maximum_.y(), z1 = maximum_.z();
    const float corners[24] = {x0, y0, z1, x1, y0, z1, x1, y0, z0, x0, y0, z0,
                               x0, y1, z1, x1, y1, z1, x1, y1, z0, x0, y1, z0};
    drawCornerEdges(corners);
}

void VekBox3F::drawCornerEdges(const float* corners) {
    glDisable(GL_TEXTURE_2D);
    // Only vertices are ours: arrays other draws left enabled would be read for eight vertices,
    // past the end of whatever they point at.
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, corners);
    glDrawElements(GL_LINE_STRIP, 10, GL_UNSIGNED_SHORT, EdgeStrip);
    for (const GLushort* pair : Uprights)
        glDrawElements(GL_LINES, 2, GL_UNSIGNED_SHORT, pair);
}

void VekCuboid3F::drawEdges() const {
    const float w = halfWidth(), h = halfHeight(), d = halfDepth();
    const float corners[24] = {-w, -h, -d, w, -h, -d, w, -h, d, -w, -h, d,
                               -w, h,  -d, w, h,  -d, w, h,  d, -w, h,  d};
    VekBox3F::drawCornerEdges(corners);
}

void VekSphereF::drawWire() const {
    glPushMatrix();
    glTranslatef(center_.x(), center_.y(), center_.z());
    VekGLUtils::drawWireSphere(radius_);
    glPopMatrix();
}
