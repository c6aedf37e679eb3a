#include "core/VekBox3F.h"

#include "platform/VekGL.h"

namespace {

// A strip over the bottom and top faces joined at corner 0, then the three remaining uprights.
const GLushort kStrip[10] = {0, 1, 5, 4, 0, 3, 2, 6, 7, 3};
const GLushort kUprights[3][2] = {{1, 2}, {5, 6}, {4, 7}};

} // namespace

VekBox3F::VekBox3F(const VekPoint3F* minimum, const VekPoint3F* maximum) {
    if (minimum)
        minimum_ = *minimum;
    if (maximum)
        maximum_ = *maximum;
}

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
    glDrawElements(GL_LINE_STRIP, 10, GL_UNSIGNED_SHORT, kStrip);
    for (const GLushort* pair : kUprights)
        glDrawElements(GL_LINES, 2, GL_UNSIGNED_SHORT, pair);
}
