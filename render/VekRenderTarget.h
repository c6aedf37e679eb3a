#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// An offscreen picture: an area of a shared texture page, drawn into through a framebuffer object
// and drawn back as one textured quad. Pictures hold premultiplied colour (begin sets the
// blending for it), so they are drawn with (one, one minus source alpha). Sizes are in device
// pixels; a picture uses a used area of width x height at the bottom left of a block of whole
// 64-pixel cells, so a picture that grows a little keeps its place.
//
// Pages are square RGBA8 textures of PageSide pixels (smaller when the budget holds less), shared
// by every picture, so that a user interface draws all its texts with one texture bound. Each
// page keeps a white texel at (0, 0), in a cell no picture takes, for fills drawn with the page
// bound. A picture larger than a page is refused. The page textures count against one
// process-wide budget of bytes: when a picture finds no room and no new page fits the budget,
// the pictures drawn longest ago lose their areas (hasPicture() then answers false and their
// owners render them again when they next need them). A page goes when its last picture does.
// A picture owns its area; the destructor, release and releaseAll give it back, which needs the
// GL context that made the pages. Not copyable: the budget's list holds its address.
class VekRenderTarget {
public:
    // Bytes of texture all pages may hold at once.
    static constexpr size_t DefaultBudget = size_t(32) << 20;
    // The side of a page, in pixels, when the budget and GL allow it.
    static constexpr int32_t PageSide = 2048;
    // Areas are whole cells of this side.
    static constexpr int32_t CellSide = 64;

    VekRenderTarget();
    ~VekRenderTarget();
    VekRenderTarget(const VekRenderTarget&) = delete;
    VekRenderTarget& operator=(const VekRenderTarget&) = delete;

    // An area for a used area of width x height pixels, kept when the old one is large enough:
    // 0; -1 a size below 1 or above a page (the picture is then released), or no room within the
    // budget; -2 GL could not make a page. The content is undefined until drawn. Leaves the
    // texture binding of GL_TEXTURE_2D as it was.
    int32_t reserve(int32_t width, int32_t height);
    // Draws into the picture from here to end(): the current framebuffer, viewport, scissor,
    // matrices, enables, blending, colour and texture binding are saved; the used area is
    // cleared to transparent, the viewport and the scissor box cover it (the scissor test on),
    // the projection is glOrtho(0, width, 0, height, -1, 1), the model-view identity and blending
    // set to keep premultiplied colour. 0; -1 without an area; -2 the framebuffer is incomplete
    // (nothing is saved then). What an open VekQuadBatch holds is drawn first.
    int32_t begin();
    // Restores what begin saved and marks the picture as drawn.
    void end();
    // Draws the used area as a quad whose bottom-left corner is (x, y) in the current model-view
    // units, one unit a texel, sampled nearest. Leaves GL_TEXTURE_2D on with the page bound in
    // modulate mode (texture unit 0 active), blending on with (one, one minus source alpha), colour
    // white, the vertex and texture-coordinate arrays on and pointing at local arrays, the colour
    // and normal arrays off. While a VekQuadBatch is open (and no picture is being drawn into),
    // the quad is gathered there instead and GL left as it was. Also marks the picture as the
    // most recently used. Nothing without a picture.
    void draw(float x, float y);
    // Gives the area back; a page left empty is deleted.
    void release();

    // An area that holds a drawn picture.
    bool hasPicture() const { return page_ != nullptr && drawn_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    // The GL texture name of the picture's page, 0 while there is none.
    uint32_t textureName() const;
    // The used area in the page's texture coordinates: left, bottom, right, top.
    void textureCoords(float uv[4]) const;
    // Bytes of the picture's cells.
    size_t bytes() const { return size_t(cellsWide_) * size_t(cellsHigh_) * CellBytes; }
    // Moves this picture to the front of the list of pictures holding areas.
    void markUsed();

    // Texture bytes held by every page now.
    static size_t bytesInUse() { return bytesInUse_; }
    static size_t budget() { return budget_; }
    // Applies to later reservations: held pages stay until they empty or room is needed.
    static void setBudget(size_t bytes) { budget_ = bytes; }
    // Gives every picture's area back and deletes the pages, for when the GL context goes.
    static void releaseAll();
    // The page last drawn from (or any page) and the texture coordinates of its white texel,
    // for fills that keep the pictures' texture bound; false without pages and while a picture
    // is being drawn into.
    static bool whiteTexel(uint32_t* texture, float uv[2]);
    // Draws the fan of four corners with texture `name` on unit 0, modulated by opaque white
    // (plain texels), from client arrays: vertices and texture coordinates on, normals and
    // colours off. Leaves texturing on, `name` bound and those arrays set; blending is the
    // caller's.
    static void drawTextureFan(uint32_t name, const float vertices[8], const float coords[8]);

private:
    static constexpr size_t CellBytes = size_t(CellSide) * size_t(CellSide) * 4;

    // A texture of side x side pixels; rows[y] has bit x set for each cell in use.
    struct Page {
        uint32_t texture = 0;
        uint32_t framebuffer = 0;
        int32_t side = 0;
        int32_t pictures = 0;
        uint32_t rows[PageSide / CellSide] = {};
        int32_t cells() const { return side / CellSide; }
        // Finds cellsWide x cellsHigh free cells and marks them: false when there are none.
        bool take(int32_t cellsWide, int32_t cellsHigh, int32_t* cellX, int32_t* cellY);
        void give(int32_t cellX, int32_t cellY, int32_t cellsWide, int32_t cellsHigh);
    };

    void unlink();
    // Gives the cells back and forgets the picture; the page goes when left empty and asked to.
    void giveBack(bool deleteEmptyPage);
    // Takes an area in a page with room, in a new page, or by releasing the least recently
    // drawn other pictures: 0, -1 or -2 as reserve.
    int32_t place(int32_t cellsWide, int32_t cellsHigh);
    bool takeIn(Page* page, int32_t cellsWide, int32_t cellsHigh);
    // The side a new page gets within the budget left, 0 when none fits.
    static int32_t newPageSide();
    // A new page with its white texel, or null with -2 in *result.
    static Page* createPage(int32_t side, int32_t* result);
    static void deletePage(Page* page);
    static void deleteEmptyPages();

    Page* page_ = nullptr;
    int32_t cellX_ = 0;
    int32_t cellY_ = 0;
    int32_t cellsWide_ = 0;
    int32_t cellsHigh_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    bool drawn_ = false;
    // What begin saved for end.
    bool begun_ = false;
    int32_t savedFramebuffer_ = 0;
    // Neighbours in the list of pictures holding areas, most recently drawn first.
    VekRenderTarget* newer_ = nullptr;
    VekRenderTarget* older_ = nullptr;
    bool linked_ = false;

    static inline VekRenderTarget* newest_ = nullptr;
    static inline VekRenderTarget* oldest_ = nullptr;
    static inline size_t bytesInUse_ = 0;
    static inline size_t budget_ = DefaultBudget;
    static inline std::vector<std::unique_ptr<Page>> pages_;
    static inline const Page* lastDrawnPage_ = nullptr;
    // Pictures between begin and end.
    static inline int32_t drawingInto_ = 0;
};
