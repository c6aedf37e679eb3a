#pragma once

#include <cstdint>
#include <memory>

class VekColor4F;

// Gathers the rectangles a 2D user interface draws one after another (untextured alpha-blended
// fills and render-target pictures) into one array of vertices with position, texture
// coordinates and premultiplied colour, and draws them with one call. Every gathered quad draws
// the way it would alone: blending (one, one minus source alpha), GL_TEXTURE_2D on with a
// VekRenderTarget page bound in modulate mode, fills sampling the page's white texel at (0, 0).
// Drawing a run of views then costs the driver one draw instead of one per view.
//
// Process-wide, for the GL thread only, open between begin() and end(). A quad is gathered only
// while the model-view is a translation in x and y (one unit one unit); its position is stored
// translated, and the batch draws under an identity model-view. What is gathered draws before
// anything that changes what it would draw: a quad of another page, a full batch, a scissor
// change (VekUIScissor), drawing into a render target, a page going, and any drawing outside the
// batch. The engine's shape, font and render-target drawing call flush() first themselves; other
// code that draws with GL while the batch is open must do the same. Owns its vertex storage,
// made at the first begin() and kept, so frames make no heap allocation.
class VekQuadBatch {
public:
    // Quads gathered before a draw is forced.
    static constexpr uint32_t Capacity = 1024;

    // Opens the batch; false when it is open already or its storage could not be made.
    static bool begin();
    // Draws what is gathered and closes the batch, leaving a page bound and sampled by GL's last
    // draw (as flush() leaves the rest of the state): when other drawing came after the batch's
    // last draw, a quad of no area from the page's white texel, which touches no pixel. The next
    // frame's first draw from the page then finds it bound; binding it afresh after other
    // textures costs llvmpipe a flush of the frame's work so far (its clear) whenever an older
    // scene drew into the page, about 0.15 ms of this thread.
    static void end();
    static bool isOpen() { return open_; }

    // Gathers the rectangle (minX, minY, maxX, maxY, in model-view units as GL takes them) in
    // colours premultiplied on the way in: one colour, or four (vertices (minX, minY),
    // (maxX, minY), (maxX, maxY), (minX, maxY)). False when the batch is closed, no page exists
    // or the model-view is not a plain translation: the caller then draws it itself.
    static bool addFill(float minX, float minY, float maxX, float maxY,
                        const VekColor4F* const colours[4], bool fourColours);
    // Gathers a page's area (texture coordinates left, bottom, right, top) drawn white at the
    // rectangle. False as addFill.
    static bool addPicture(uint32_t page, const float uv[4], float minX, float minY, float maxX,
                           float maxY);

    // Draws what is gathered. Leaves texturing on with the page bound in modulate mode, blending
    // (one, one minus source alpha), the vertex and texture-coordinate arrays on and pointing at
    // the batch's storage, the colour and normal arrays off and the model-view as it was.
    // Nothing when nothing is gathered.
    static void flush();

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };

    // Draws what is gathered, as flush() does, without marking other drawing as coming.
    static void drawGathered();
    // Room for a quad of the page (0: any page); draws first when full or of another page.
    // Null when the model-view is not a plain translation; else the translation in *dx, *dy.
    static Vertex* nextQuad(uint32_t page, float* dx, float* dy);

    static inline bool open_ = false;
    static inline std::unique_ptr<Vertex[]> vertices_;
    static inline uint32_t quads_ = 0;
    // The page the gathered quads need, 0 while only fills are gathered.
    static inline uint32_t page_ = 0;
    // Whether GL may have drawn with other state since the batch's last draw.
    static inline bool othersDrew_ = true;
};
