#pragma once

#include "render/VekSprite2D.h"

#include <cstdint>
#include <vector>

class VekTexture;

// A screen sprite over a texture that is clear in most places (dust and hairs on film, a
// vignette that leaves the middle alone). findCells reads the texture back once and notes the
// cells of cellSide x cellSide texels that can change the picture: those holding a texel that is
// not clear, or beside one (bilinear filtering reaches one texel across, across the wrap too).
// Clear is alpha 0 for a layer blended by its alpha, or zero in every channel for one that
// multiplies. While the sprite shows its whole texture upright (resetTexCoords) and GL's
// blending leaves the picture as it is under a clear fragment, a draw covers those cells alone,
// as a few quads along their rows, and gives the same pixels as the whole quad: the software
// rasteriser shades and blends every pixel a draw covers, clear or not, so a full-frame layer of
// scattered specks costs a fraction of the frame. Otherwise (no cells found, other texture
// coordinates, another texture, blending that a clear fragment changes) it draws the whole quad
// as any sprite. A texture clear everywhere gives no cells, and then nothing is drawn.
// Holds one reference to the texture its cells belong to; owns the cells.
class SparseSprite : public VekSprite2D {
public:
    // Which texels leave the picture as it is.
    enum class Clear : uint8_t {
        // Alpha 0, whatever the colour: for blending by the source's alpha (alpha or additive
        // alpha blending).
        Alpha,
        // Zero in every channel: for any blending that keeps the destination under a zero
        // source (multiply, additive).
        Texel,
    };

    SparseSprite() = default;
    ~SparseSprite() override;

    // Reads the held texture's first level back from GL and notes its cells, replacing any found
    // before. The texture bound to GL_TEXTURE_2D is restored. Returns the number of quads the
    // cells make (0: the texture is clear everywhere); -1 without a texture uploaded to GL or for
    // a side below 1; -2 for Texel and a texture without colour of its own (alpha or intensity
    // only: its zero texels still draw the sprite's colour); -3 out of memory. A failed call
    // leaves no cells: the whole quad is drawn.
    int32_t findCells(int32_t cellSide, Clear clear);
    // The quads of the cells; -1 before findCells succeeded.
    int32_t quadCount() const { return found_ ? int32_t(cells_.size() / FloatsPerQuad) : -1; }
    // The next draw covers the cells alone: they were found for the held texture, the sprite
    // shows it whole and upright, and GL's blending, fog, depth, stencil and texture
    // environment leave the picture alone under a clear fragment.
    bool drawsCells() const;

protected:
    // The cells under the quad's own corners, or the quad when drawsCells is false.
    void drawQuadAndPop() override;

private:
    // Two triangles of u, v pairs.
    static constexpr size_t FloatsPerQuad = 12;

    // u, v pairs in the texture's 0 to 1 range, which are also where the vertex lies between
    // the quad's lower-left and upper-right corners.
    std::vector<float> cells_;
    VekTexture* cellsTexture_ = nullptr;
    Clear clear_ = Clear::Texel;
    bool found_ = false;
};
