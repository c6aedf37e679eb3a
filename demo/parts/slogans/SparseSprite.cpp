#include "demo/parts/slogans/SparseSprite.h"

#include "platform/VekGL.h"
#include "render/VekTexture.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

// A run of needed cells along a row, in cells, and the rows it spans so far.
struct Run {
    int32_t x0, x1, y0, y1;
};

// The destination factors that keep the destination as it is under a clear source: one with
// alpha 0 (and any colour), or one zero in every channel.
bool keepsDestination(GLint factor, SparseSprite::Clear clear) {
    return factor == GL_ONE || factor == GL_ONE_MINUS_SRC_ALPHA ||
           (clear == SparseSprite::Clear::Texel && factor == GL_ONE_MINUS_SRC_COLOR);
}

// The source factors that add nothing of a clear source's colour.
bool dropsSource(GLint factor, SparseSprite::Clear clear) {
    return clear == SparseSprite::Clear::Texel || factor == GL_SRC_ALPHA || factor == GL_ZERO;
}

} // namespace

SparseSprite::~SparseSprite() {
    vekReleaseAndClear(cellsTexture_);
}

int32_t SparseSprite::findCells(int32_t cellSide, Clear clear) {
    found_ = false;
    cells_.clear();
    vekReleaseAndClear(cellsTexture_);
    VekTexture* held = texture();
    if (cellSide < 1 || !held || !held->isUploaded())
        return -1;

    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, held->glName());
    GLint width = 0, height = 0, red = 0, luminance = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_RED_SIZE, &red);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_LUMINANCE_SIZE, &luminance);
    int32_t status = 0;
    std::unique_ptr<uint32_t[]> pixels;
    if (width < 1 || height < 1) {
        status = -1;
    } else if (clear == Clear::Texel && red == 0 && luminance == 0) {
        status = -2;
    } else {
        pixels.reset(new (std::nothrow) uint32_t[size_t(width) * size_t(height)]);
        if (pixels)
            glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.get());
        else
            status = -3;
    }
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    if (status != 0)
        return status;

    // A texel reaches the cells of its neighbours too: filtering blends it into pixels up to
    // one texel away, on the far side when the texture repeats.
    const int32_t columns = (width + cellSide - 1) / cellSide;
    const int32_t rows = (height + cellSide - 1) / cellSide;
    std::vector<uint8_t> needed(size_t(columns) * size_t(rows), 0);
    // Read back as R, G, B, A bytes.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(pixels.get());
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const size_t at = size_t(y) * size_t(width) + size_t(x);
            if (clear == Clear::Alpha ? bytes[at * 4 + 3] == 0 : pixels[at] == 0)
                continue;
            for (int32_t dy = -1; dy <= 1; ++dy)
                for (int32_t dx = -1; dx <= 1; ++dx) {
                    const int32_t cx = ((x + dx + width) % width) / cellSide;
                    const int32_t cy = ((y + dy + height) % height) / cellSide;
                    needed[size_t(cy) * size_t(columns) + size_t(cx)] = 1;
                }
        }

    // Runs along each row; a run that repeats the one above it grows that one instead.
    std::vector<Run> runs;
    size_t above = 0;
    for (int32_t cy = 0; cy < rows; ++cy) {
        const size_t rowStart = runs.size();
        for (int32_t cx = 0; cx < columns;) {
            if (!needed[size_t(cy) * size_t(columns) + size_t(cx)]) {
                ++cx;
                continue;
            }
            const int32_t x0 = cx;
            while (cx < columns && needed[size_t(cy) * size_t(columns) + size_t(cx)])
                ++cx;
            auto same =
                std::find_if(runs.begin() + ptrdiff_t(above), runs.begin() + ptrdiff_t(rowStart),
                             [&](const Run& r) { return r.x0 == x0 && r.x1 == cx && r.y1 == cy; });
            if (same != runs.begin() + ptrdiff_t(rowStart))
                same->y1 = cy + 1;
            else
                runs.push_back({x0, cx, cy, cy + 1});
        }
        // Runs grown into this row stay open for the next along with the new ones.
        size_t open = runs.size();
        for (size_t i = above; i < rowStart; ++i)
            if (runs[i].y1 == cy + 1)
                open = std::min(open, i);
        above = std::min(open, rowStart);
    }

    cells_.reserve(runs.size() * FloatsPerQuad);
    const float w = float(width), h = float(height);
    for (const Run& r : runs) {
        const float u0 = float(r.x0 * cellSide) / w;
        const float u1 = float(std::min(r.x1 * cellSide, width)) / w;
        const float v0 = float(r.y0 * cellSide) / h;
        const float v1 = float(std::min(r.y1 * cellSide, height)) / h;
        // The turn of the sprite's own quad: top left, top right, bottom right, then top left,
        // bottom right, bottom left.
        cells_.insert(cells_.end(), {u0, v1, u1, v1, u1, v0, u0, v1, u1, v0, u0, v0});
    }
    cellsTexture_ = held;
    cellsTexture_->retain();
    clear_ = clear;
    found_ = true;
    return int32_t(runs.size());
}

bool SparseSprite::drawsCells() const {
    if (!found_ || texture() != cellsTexture_)
        return false;
    const VekPoint2F* uv = texCoords();
    static constexpr float Whole[8] = {0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f};
    for (int i = 0; uv && i < 4; ++i)
        if (uv[i].x() != Whole[2 * i] || uv[i].y() != Whole[2 * i + 1])
            return false;
    if (!uv || !glIsEnabled(GL_BLEND) || glIsEnabled(GL_FOG) || glIsEnabled(GL_STENCIL_TEST))
        return false;
    // A zero fragment still writes depth where the test is on and writes are allowed.
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    if (depthWrites && glIsEnabled(GL_DEPTH_TEST))
        return false;
    GLint environment = 0, rgbEquation = 0, alphaEquation = 0;
    GLint source = 0, rgbFactor = 0, alphaFactor = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &environment);
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &rgbEquation);
    glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &alphaEquation);
    glGetIntegerv(GL_BLEND_SRC_RGB, &source);
    glGetIntegerv(GL_BLEND_DST_RGB, &rgbFactor);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &alphaFactor);
    return (environment == GL_MODULATE || environment == GL_REPLACE) &&
           rgbEquation == GL_FUNC_ADD && alphaEquation == GL_FUNC_ADD &&
           dropsSource(source, clear_) && keepsDestination(rgbFactor, clear_) &&
           keepsDestination(alphaFactor, clear_);
}

void SparseSprite::drawQuadAndPop() {
    if (!drawsCells()) {
        VekSprite2D::drawQuadAndPop();
        return;
    }
    const VekPoint2F* corners = quad();
    const VekPoint2F& lowerLeft = corners[3];
    const VekPoint2F& upperRight = corners[1];
    glTranslatef(lowerLeft.x(), lowerLeft.y(), 0.0f);
    glScalef(upperRight.x() - lowerLeft.x(), upperRight.y() - lowerLeft.y(), 1.0f);
    if (!cells_.empty()) {
        glVertexPointer(2, GL_FLOAT, 0, cells_.data());
        glTexCoordPointer(2, GL_FLOAT, 0, cells_.data());
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(cells_.size() / 2));
    }
    glPopMatrix();
}
