/*
 * Packs pictures into square GL texture pages divided into cells of CellSide pixels, where each
 * page marks its used cells in one bitmask per row. reserve sizes a picture's area through place,
 * which tries existing pages first-fit, then a new page within the byte budget, and then evicts
 * the least recently used pictures, using the list from newest_ to oldest_ kept by markUsed. begin
 * and end must bracket any drawing into the area through the page's framebuffer, and draw then
 * shows it through VekQuadBatch or directly. whiteTexel is called without an object, so the page
 * list, the last drawn page and the drawing-into counter are shared by every target.
 */
#include "render/VekRenderTarget.h"

#include "platform/VekGL.h"
#include "render/VekQuadBatch.h"

#include <algorithm>
#include <new>

namespace {

int32_t maxTextureSize() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    // Falls back to 1024 when GL reports no positive size.
    return size > 0 ? size : 1024;
}

// The largest page side GL allows.
int32_t pageSideLimit() {
    // Computed once, on the first call, so a GL context must be current by then. The result is
    // rounded down to whole cells.
    static const int32_t limit =
        std::min(VekRenderTarget::PageSide,
                 maxTextureSize() / VekRenderTarget::CellSide * VekRenderTarget::CellSide);
    return limit;
}

int32_t cellsFor(int32_t pixels) {
    // Rounds up to whole cells: with a cell side of 64, 100 pixels need 2 cells.
    return (pixels + VekRenderTarget::CellSide - 1) / VekRenderTarget::CellSide;
}

} // namespace

// ---- pages ----

bool VekRenderTarget::Page::take(int32_t cellsWide, int32_t cellsHigh, int32_t* cellX,
                                 int32_t* cellY) {
    const int32_t n = cells();
    if (cellsWide < 1 || cellsHigh < 1 || cellsWide > n || cellsHigh > n)
        return false;
    // The run is cellsWide set bits; 32 or more uses all bits, because shifting 1 by 32 is
    // undefined. Three cells give 0b111.
    const uint32_t run = cellsWide >= 32 ? ~0u : (1u << cellsWide) - 1u;
    // First fit: the topmost row band is tried first, then the leftmost column. The band's rows
    // are ORed together so that a column is free only if it is free in every row.
    for (int32_t y = 0; y + cellsHigh <= n; ++y) {
        uint32_t used = 0;
        for (int32_t r = y; r < y + cellsHigh; ++r)
            used |= rows[r];
        for (int32_t x = 0; x + cellsWide <= n; ++x)
            if ((used & (run << x)) == 0) {
                for (int32_t r = y; r < y + cellsHigh; ++r)
                    rows[r] |= run << x;
                *cellX = x;
                *cellY = y;
                return true;
            }
    }
    return false;
}

void VekRenderTarget::Page::give(int32_t cellX, int32_t cellY, int32_t cellsWide,
                                 int32_t cellsHigh) {
    const uint32_t run = cellsWide >= 32 ? ~0u : (1u << cellsWide) - 1u;
    for (int32_t r = cellY; r < cellY + cellsHigh; ++r)
        rows[r] &= ~(run << cellX);
}

int32_t VekRenderTarget::newPageSide() {
    // Clamped at 0 so that a budget lowered below the bytes in use cannot wrap.
    const size_t left = budget_ > bytesInUse_ ? budget_ - bytesInUse_ : 0;
    int32_t side = pageSideLimit();
    // Shrinks by one cell at a time until side × side × 4 bytes (RGBA8) fits in what is left of
    // the budget.
    while (side > CellSide && size_t(side) * size_t(side) * 4 > left)
        side -= CellSide;
    // A page of one cell would hold only its white texel.
    return side > CellSide ? side : 0;
}

VekRenderTarget::Page* VekRenderTarget::createPage(int32_t side, int32_t* result) {
    *result = -2;
    std::unique_ptr<Page> page(new (std::nothrow) Page);
    if (!page)
        return nullptr;
    GLint bound = 0;
    // The binding is restored at the end, whether creation succeeds or fails, so the caller's
    // bound texture is undisturbed.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    GLuint name = 0;
    glGenTextures(1, &name);
    if (name == 0)
        return nullptr;
    // Earlier errors are drained so that the check after the upload sees only this page's errors.
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Fills drawn with the page bound sample this texel.
    static const GLubyte White[4] = {255, 255, 255, 255};
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, White);
    const bool failed = glGetError() != GL_NO_ERROR;
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    if (failed) {
        glDeleteTextures(1, &name);
        return nullptr;
    }
    page->texture = name;
    page->side = side;
    // Cell (0, 0) is taken from the start, so no picture ever covers the white texel.
    page->rows[0] = 1u; // the white texel's cell
    bytesInUse_ += size_t(side) * size_t(side) * 4;
    pages_.push_back(std::move(page));
    *result = 0;
    return pages_.back().get();
}

void VekRenderTarget::deletePage(Page* page) {
    // Quads gathered from the page draw before it goes.
    VekQuadBatch::flush();
    if (lastDrawnPage_ == page)
        lastDrawnPage_ = nullptr;
    if (page->framebuffer != 0) {
        const GLuint framebuffer = page->framebuffer;
        glDeleteFramebuffers(1, &framebuffer);
    }
    const GLuint name = page->texture;
    glDeleteTextures(1, &name);
    bytesInUse_ -= size_t(page->side) * size_t(page->side) * 4;
    auto it = std::find_if(pages_.begin(), pages_.end(),
                           [page](const std::unique_ptr<Page>& p) { return p.get() == page; });
    // Erasing frees the Page, so the page pointer must not be used after this.
    if (it != pages_.end())
        pages_.erase(it);
}

void VekRenderTarget::deleteEmptyPages() {
    // Walking from the end lets an erase shift only entries that have already been visited.
    for (size_t i = pages_.size(); i > 0; --i)
        if (pages_[i - 1]->pictures == 0)
            deletePage(pages_[i - 1].get());
}

bool VekRenderTarget::whiteTexel(uint32_t* texture, float uv[2]) {
    // A page being drawn into is no texture to sample.
    if (drawingInto_ > 0)
        return false;
    // The page drawn last is preferred because it is probably still bound, which spares a bind
    // between fills and pictures.
    const Page* page = lastDrawnPage_   ? lastDrawnPage_
                       : pages_.empty() ? nullptr
                                        : pages_.front().get();
    if (!page)
        return false;
    *texture = page->texture;
    // The texel's centre: nearest sampling finds it whatever the rounding.
    uv[0] = uv[1] = 0.5f / float(page->side);
    return true;
}

// ---- pictures ----

VekRenderTarget::VekRenderTarget() = default;

VekRenderTarget::~VekRenderTarget() {
    release();
}

void VekRenderTarget::unlink() {
    if (!linked_)
        return;
    (newer_ ? newer_->older_ : newest_) = older_;
    (older_ ? older_->newer_ : oldest_) = newer_;
    newer_ = older_ = nullptr;
    linked_ = false;
}

void VekRenderTarget::markUsed() {
    if (newest_ == this)
        return;
    unlink();
    older_ = newest_;
    if (newest_)
        newest_->newer_ = this;
    newest_ = this;
    if (!oldest_)
        oldest_ = this;
    linked_ = true;
}

uint32_t VekRenderTarget::textureName() const {
    return page_ ? page_->texture : 0;
}

void VekRenderTarget::textureCoords(float uv[4]) const {
    const float side = page_ ? float(page_->side) : 1.0f;
    // With a cell side of 64, a 256 page and cell (1, 2), a picture 100 wide and 50 high gives uv
    // (0.25, 0.5, 0.640625, 0.6953125).
    const float x = float(cellX_ * CellSide), y = float(cellY_ * CellSide);
    uv[0] = x / side;
    uv[1] = y / side;
    uv[2] = (x + float(width_)) / side;
    uv[3] = (y + float(height_)) / side;
}

void VekRenderTarget::giveBack(bool deleteEmptyPage) {
    unlink();
    if (page_) {
        page_->give(cellX_, cellY_, cellsWide_, cellsHigh_);
        if (--page_->pictures == 0 && deleteEmptyPage)
            deletePage(page_);
    }
    page_ = nullptr;
    cellX_ = cellY_ = cellsWide_ = cellsHigh_ = 0;
    width_ = height_ = 0;
    drawn_ = false;
}

void VekRenderTarget::release() {
    giveBack(true);
}

void VekRenderTarget::releaseAll() {
    while (oldest_)
        oldest_->giveBack(false);
    while (!pages_.empty())
        deletePage(pages_.back().get());
}

bool VekRenderTarget::takeIn(Page* page, int32_t cellsWide, int32_t cellsHigh) {
    if (!page->take(cellsWide, cellsHigh, &cellX_, &cellY_))
        return false;
    page_ = page;
    ++page->pictures;
    cellsWide_ = cellsWide;
    cellsHigh_ = cellsHigh;
    return true;
}

int32_t VekRenderTarget::place(int32_t cellsWide, int32_t cellsHigh) {
    for (const std::unique_ptr<Page>& page : pages_)
        if (takeIn(page.get(), cellsWide, cellsHigh))
            return 0;
    // The second attempt comes only after eviction and deleteEmptyPages have freed budget for a
    // page.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int32_t side = newPageSide();
        // A new page must hold the picture in cells on its larger side; newPageSide returns 0 when
        // no page fits.
        if (side / CellSide >= std::max(cellsWide, cellsHigh)) {
            int32_t result = 0;
            Page* page = createPage(side, &result);
            if (!page)
                return result;
            return takeIn(page, cellsWide, cellsHigh) ? 0 : -1;
        }
        if (attempt == 1)
            break;
        // Room from the pictures drawn longest ago, each page tried as it frees cells.
        VekRenderTarget* victim = oldest_;
        while (victim) {
            VekRenderTarget* next = victim->newer_;
            if (victim != this) {
                Page* page = victim->page_;
                // Pages are not deleted here, so each freed page can be tried straight away before
                // the next victim goes.
                victim->giveBack(false);
                if (page && takeIn(page, cellsWide, cellsHigh))
                    return 0;
            }
            victim = next;
        }
        // Pages of a larger budget's size, or too small for this picture, make way for a new one.
        deleteEmptyPages();
    }
    return -1;
}

int32_t VekRenderTarget::reserve(int32_t width, int32_t height) {
    const int32_t limit = pageSideLimit();
    if (width < 1 || height < 1 || width > limit || height > limit) {
        release();
        return -1;
    }
    drawn_ = false;
    // An area whose cells already hold the new size is kept, and only the used width and height
    // change.
    if (page_ && width <= cellsWide_ * CellSide && height <= cellsHigh_ * CellSide) {
        width_ = width;
        height_ = height;
        markUsed();
        return 0;
    }
    // The page stays while the new area is looked for: it may well have room.
    giveBack(false);
    const int32_t result = place(cellsFor(width), cellsFor(height));
    // Removes pages that eviction or giveBack emptied, including this picture's former page if it
    // was not reused.
    deleteEmptyPages();
    if (result != 0) {
        page_ = nullptr;
        return result;
    }
    width_ = width;
    height_ = height;
    markUsed();
    return 0;
}

int32_t VekRenderTarget::begin() {
    if (!page_)
        return -1;
    // Gathered quads draw to the framebuffer they were meant for, from the page as it is now.
    VekQuadBatch::flush();
    // end binds this framebuffer again, so begin and end may nest inside other framebuffer
    // drawing.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &savedFramebuffer_);
    // The framebuffer is made on the first begin for a page and shared by every picture on that
    // page.
    if (page_->framebuffer == 0) {
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, page_->texture,
                               0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            glBindFramebuffer(GL_FRAMEBUFFER, GLuint(savedFramebuffer_));
            glDeleteFramebuffers(1, &framebuffer);
            return -2;
        }
        page_->framebuffer = framebuffer;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, page_->framebuffer);
    }
    begun_ = true;
    // While this is above zero, whiteTexel declines and draw bypasses the batch.
    ++drawingInto_;
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_VIEWPORT_BIT | GL_SCISSOR_BIT |
                 GL_TRANSFORM_BIT | GL_CURRENT_BIT | GL_TEXTURE_BIT);
    // The rest of the page belongs to other pictures.
    const GLint x = cellX_ * CellSide, y = cellY_ * CellSide;
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width_, height_);
    glViewport(x, y, width_, height_);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    // The scissor limits the clear to this picture's area.
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Units are pixels of the picture, with y up from its bottom edge.
    glOrtho(0.0, double(width_), 0.0, double(height_), -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // Colour is multiplied by its alpha once, on its way in; coverage adds up in alpha.
    glEnable(GL_BLEND);
    // The texture then holds premultiplied colour, which is why pictures are drawn with GL_ONE as
    // the source factor.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    return 0;
}

void VekRenderTarget::end() {
    if (!begun_)
        return;
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    // Popping the attributes after the matrices also restores the matrix mode, scissor, viewport
    // and blending that begin changed.
    glPopAttrib();
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(savedFramebuffer_));
    begun_ = false;
    --drawingInto_;
    drawn_ = true;
}

void VekRenderTarget::draw(float x, float y) {
    if (!hasPicture())
        return;
    markUsed();
    lastDrawnPage_ = page_;
    float uv[4];
    textureCoords(uv);
    const float w = float(width_), h = float(height_);
    // Not while drawing into a picture: the batch draws to the window.
    if (drawingInto_ == 0 && VekQuadBatch::addPicture(page_->texture, uv, x, y, x + w, y + h))
        return;
    VekQuadBatch::flush();
    const GLfloat vertices[8] = {x, y, x + w, y, x + w, y + h, x, y + h};
    const GLfloat coords[8] = {uv[0], uv[1], uv[2], uv[1], uv[2], uv[3], uv[0], uv[3]};
    // The same arrays, texturing and blending as the fills drawn from the page's white texel:
    // the driver keeps its state from one to the other.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    drawTextureFan(page_->texture, vertices, coords);
}

void VekRenderTarget::drawTextureFan(uint32_t name, const float vertices[8],
                                     const float coords[8]) {
    glActiveTexture(GL_TEXTURE0);
    glClientActiveTexture(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    // White modulated by the texture leaves each texel's premultiplied colour as it is.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, coords);
    // Leaves the page bound, texturing on and the vertex and texture-coordinate arrays pointing at
    // the caller's arrays.
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
}
