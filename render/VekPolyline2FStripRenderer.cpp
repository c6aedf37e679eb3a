/*
 * Builds the triangle strip for a 2D polyline and draws it. setPath, update and updateAppended all
 * lead to build, which first grows storage through setCapacity to the polyline's capacity and then
 * writes a vertex pair per point. The flags decide whether the texture-coordinate and colour
 * arrays exist next to the vertices. vertexPairCount_ counts the built points and bounds both
 * setPointsColor and draw, while capacity_ gives the size of every array in points.
 */
#include "render/VekPolyline2FStripRenderer.h"

#include "anim/VekPathStorage.h"
#include "anim/VekPolyline2F.h"
#include "platform/VekGL.h"
#include "render/VekTexture.h"

#include <algorithm>

VekPolyline2FStripRenderer::VekPolyline2FStripRenderer() = default;

VekPolyline2FStripRenderer::VekPolyline2FStripRenderer(VekPolyline2F* polyline) {
    setPath(polyline);
}

VekPolyline2FStripRenderer::~VekPolyline2FStripRenderer() {
    clear();
    vekReleaseAndClear(texture_);
    vekReleaseAndClear(polyline_);
}

uint8_t VekPolyline2FStripRenderer::dimensions() const {
    return 2;
}

VekColorRGBA4F VekPolyline2FStripRenderer::newVertexColor() const {
    if (!color_)
        return VekColorRGBA4F();
    return {color_->red(), color_->green(), color_->blue(), color_->alpha()};
}

void VekPolyline2FStripRenderer::fillColors(size_t from, size_t to) {
    const VekColorRGBA4F fill = newVertexColor();
    for (size_t i = from; i < to; ++i)
        colors_[i] = fill;
}

void VekPolyline2FStripRenderer::setFlags(uint8_t mask) {
    VekPolylineRenderer::setFlags(mask);
    // Without storage only the flag is recorded; the next setCapacity makes the array because it
    // checks hasFlags.
    if (capacity_ == 0)
        return;
    // Each point has two entries (upper and lower vertex), so a capacity of 10 points makes 20
    // entries.
    const size_t entries = size_t(capacity_) * 2;
    if (mask & VekPathRendererFlag::TexCoords)
        texCoords_ = VekPathStorage::resizedCopy<VekPoint2F>(nullptr, 0, entries);
    if (mask & VekPathRendererFlag::VertexColors) {
        colors_ = VekPathStorage::resizedCopy<VekColorRGBA4F>(nullptr, 0, entries);
        if (colors_)
            fillColors(0, entries);
    }
}

void VekPolyline2FStripRenderer::clearFlags(uint8_t mask) {
    VekPolylineRenderer::clearFlags(mask);
    if (mask & VekPathRendererFlag::TexCoords)
        texCoords_.reset();
    if (mask & VekPathRendererFlag::VertexColors)
        colors_.reset();
}

int32_t VekPolyline2FStripRenderer::setPath(VekPath* path) {
    if (!path) {
        vekReleaseAndClear(polyline_);
        return 0;
    }
    if (path->pathKind() != VekPathKind::Polyline || path->dimensions() != 2)
        return -1;
    if (path == polyline_)
        return 1;
    // The cast holds because the kind and dimension checks above admit only a 2D polyline.
    vekAssignRetained(polyline_, static_cast<VekPolyline2F*>(path));
    // update's result is not passed on: a newly set polyline answers 0 even when it could not be
    // built.
    update();
    return 0;
}

int32_t VekPolyline2FStripRenderer::update() {
    if (!polyline_ || polyline_->pointCount() == 0) {
        clear();
        return 1;
    }
    return build(0, polyline_->pointCount());
}

int32_t VekPolyline2FStripRenderer::updateAppended() {
    if (!polyline_ || polyline_->pointCount() == 0) {
        clear();
        return 1;
    }
    const uint32_t points = polyline_->pointCount();
    if (points == vertexPairCount_)
        return 2;
    // Building from the old count also rewrites the last built point's pair. With 3 points built
    // and a 4th appended, build(3, 1) places point 3 along segment 2→3 and moves point 2's pair to
    // the mean direction of 1→2 and 2→3.
    if (points > vertexPairCount_)
        return build(vertexPairCount_, points - vertexPairCount_);
    // The arrays keep their entries; only the count that draw and setPointsColor use goes down.
    vertexPairCount_ = points;
    return 3;
}

int32_t VekPolyline2FStripRenderer::build(uint32_t first, uint32_t count) {
    if (!polyline_ || polyline_->pointCount() == 0) {
        clear();
        return 1;
    }
    const uint32_t points = polyline_->pointCount();
    if (first >= points || count == 0)
        return 2;
    // Storage follows the polyline's capacity rather than its point count, so points appended up
    // to that capacity need no new allocation.
    if (capacity_ < polyline_->capacity() && setCapacity(polyline_->capacity()) < 0)
        return -1;
    // An earlier failed allocation leaves an array absent that this build needs.
    if (!vertices_ || capacity_ < points)
        return -1;
    // The count is set before the loop so that setPointColor's range check accepts every index the
    // loop reaches.
    vertexPairCount_ = points;
    // The check above gives first < points, so the subtraction cannot wrap, and end never passes
    // the last point.
    const uint32_t end = first + std::min(count, points - first);
    const float h = width_ * 0.5f;
    const VekColor4F white;
    // Colour entries get the strip's colour, or a local white when the strip has none.
    const VekColor4F* pointColor = color_ ? &*color_ : &white;
    const VekPoint2F* p = polyline_->pointAt(0);
    // Rotates the offsets (0, h) and (0, -h) by the segment's angle. With width 4, h is 2, so for
    // a segment at angle 0 the vertices of point (10, 0) are (10, 2) and (10, -2).
    auto across = [h](float degrees, VekPoint2F* up, VekPoint2F* down) {
        up->set(0.0f, h);
        down->set(0.0f, -h);
        up->rotate(degrees);
        down->rotate(degrees);
    };
    // Each pass orients point i by its incoming segment and then rewrites point i-1 with the joint
    // direction. The last point therefore keeps the direction of its final segment, and a lone
    // point 0 keeps the unrotated offsets.
    for (uint32_t i = first; i < end; ++i) {
        VekPoint2F up(0.0f, h);
        VekPoint2F down(0.0f, -h);
        if (i > 0) {
            VekPoint2F segment;
            segment.setDelta(&p[i - 1], &p[i]);
            across(segment.angle(), &up, &down);
            if (i > 1) {
                // The joint takes the mean direction of the segments on either side.
                VekPoint2F joint;
                joint.setDelta(&p[i - 2], &p[i - 1]);
                joint.add(segment);
                VekPoint2F jointUp, jointDown;
                across(joint.angle(), &jointUp, &jointDown);
                vertices_[2 * (i - 1)] = p[i - 1];
                vertices_[2 * (i - 1)].add(jointUp);
                vertices_[2 * (i - 1) + 1] = p[i - 1];
                vertices_[2 * (i - 1) + 1].add(jointDown);
            } else {
                // The first point takes the first segment's direction.
                vertices_[0] = p[0];
                vertices_[0].add(up);
                vertices_[1] = p[0];
                vertices_[1].add(down);
            }
        }
        vertices_[2 * i] = p[i];
        vertices_[2 * i].add(up);
        vertices_[2 * i + 1] = p[i];
        vertices_[2 * i + 1].add(down);
        if (texCoords_) {
            // The v coordinate is the point index, so one texture height spans each segment.
            texCoords_[2 * i].set(0.0f, float(i));
            texCoords_[2 * i + 1].set(1.0f, float(i));
        }
        if (colors_)
            setPointColor(i, pointColor);
    }
    return 0;
}

int32_t VekPolyline2FStripRenderer::setCapacity(uint32_t count) {
    if (count == capacity_)
        return 1;
    if (count == 0) {
        clear();
        return 2;
    }
    // Only built entries are copied. With 5 points built and a new capacity of 3, keep is 6
    // entries out of 6.
    const size_t keep = size_t(std::min(vertexPairCount_, count)) * 2;
    const size_t entries = size_t(count) * 2;
    int32_t result = 0;
    vertices_ = VekPathStorage::resizedCopy(vertices_.get(), keep, entries);
    if (!vertices_)
        result = -1;
    if (hasFlags(VekPathRendererFlag::TexCoords)) {
        texCoords_ = VekPathStorage::resizedCopy(texCoords_.get(), keep, entries);
        if (!texCoords_)
            result = -2;
    }
    if (hasFlags(VekPathRendererFlag::VertexColors)) {
        // A colour array that did not exist yet has nothing to copy, so all of its entries get the
        // new-vertex colour.
        const size_t kept = colors_ ? keep : 0;
        colors_ = VekPathStorage::resizedCopy(colors_.get(), kept, entries);
        if (colors_)
            fillColors(kept, entries);
        else
            result = -3;
    }
    capacity_ = count;
    // What was built past the new storage is gone.
    vertexPairCount_ = std::min(vertexPairCount_, count);
    return result;
}

void VekPolyline2FStripRenderer::setColor(const VekColor4F* color) {
    if (color)
        color_.emplace(color);
    else
        color_.reset();
}

int32_t VekPolyline2FStripRenderer::setPointColor(uint32_t index, const VekColor4F* color) {
    return setPointsColor(index, 1, color);
}

int32_t VekPolyline2FStripRenderer::setPointsColor(uint32_t first, uint32_t count,
                                                   const VekColor4F* color) {
    // Testing count against vertexPairCount_ - first, rather than first + count against
    // vertexPairCount_, keeps the sum from wrapping for large counts.
    if (!colors_ || !color || count == 0 || first >= vertexPairCount_ ||
        count > vertexPairCount_ - first)
        return -1;
    const VekColorRGBA4F record{color->red(), color->green(), color->blue(), color->alpha()};
    // Each point owns entries 2·first up to 2·(first + count), covering both of its vertices.
    std::fill(&colors_[size_t(first) * 2], &colors_[(size_t(first) + count) * 2], record);
    return 0;
}

void VekPolyline2FStripRenderer::clear() {
    vertices_.reset();
    texCoords_.reset();
    colors_.reset();
    vertexPairCount_ = 0;
    capacity_ = 0;
}

void VekPolyline2FStripRenderer::setTexture(VekTexture* texture) {
    vekAssignRetained(texture_, texture);
}

void VekPolyline2FStripRenderer::draw() {
    if (vertexPairCount_ == 0)
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    // Depth is neither tested nor written, so the strip draws over whatever lies under it in call
    // order.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (vertices_) {
        glVertexPointer(2, GL_FLOAT, 0, vertices_.get());
        // A texture that cannot be bound would leave another one bound: draw untextured.
        if (hasFlags(VekPathRendererFlag::TexCoords) && texture_ && texCoords_ &&
            texture_->bind() == 0) {
            glEnable(GL_TEXTURE_2D);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, 0, texCoords_.get());
        } else {
            glDisable(GL_TEXTURE_2D);
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
        if (hasFlags(VekPathRendererFlag::VertexColors) && colors_) {
            glEnableClientState(GL_COLOR_ARRAY);
            glColorPointer(4, GL_FLOAT, 0, colors_.get());
        } else {
            glDisableClientState(GL_COLOR_ARRAY);
            if (color_)
                color_->applyGL();
            else
                glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        }
        // Two vertices per built point: 4 points draw 8 vertices, which makes 6 triangles.
        glDrawArrays(GL_TRIANGLE_STRIP, 0, GLsizei(vertexPairCount_) * 2);
    }
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}
