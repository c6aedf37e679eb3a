#pragma once

#include <cstddef>
#include <cstdint>

// An offscreen picture: an RGBA texture drawn into through a framebuffer object and drawn back as
// one textured quad. The picture holds premultiplied colour (begin sets the blending for it), so
// it is drawn with (one, one minus source alpha). Sizes are in device pixels; the picture uses a
// used area of width x height at the bottom left of a texture rounded up to whole blocks, so a
// picture that grows a little keeps its texture.
//
// Every live picture with a texture is counted against one process-wide budget of texture bytes.
// When a new texture would exceed it, the pictures drawn longest ago lose theirs (hasPicture()
// then answers false and their owners render them again when they next need them). Owns its
// texture; the destructor, release and releaseAll delete it, which needs the GL context that made
// it. Not copyable: the budget's list holds its address.
class VekRenderTarget {
public:
    // Bytes of texture all pictures may hold at once.
    static constexpr size_t DefaultBudget = size_t(32) << 20;

    VekRenderTarget();
    ~VekRenderTarget();
    VekRenderTarget(const VekRenderTarget&) = delete;
    VekRenderTarget& operator=(const VekRenderTarget&) = delete;

    // A texture for a used area of width x height pixels, kept when the old one is large enough:
    // 0; -1 a size below 1, above GL's texture limit or above the whole budget (the picture is
    // then released); -2 GL could not make the texture. The content is undefined until drawn.
    // Leaves the texture binding of GL_TEXTURE_2D as it was.
    int32_t reserve(int32_t width, int32_t height);
    // Draws into the picture from here to end(): the current framebuffer, viewport, matrices,
    // enables, blending, colour and texture binding are saved; the used area is cleared to
    // transparent, the viewport covers it, the projection is glOrtho(0, width, 0, height, -1, 1),
    // the model-view identity, the scissor test off and blending set to keep premultiplied
    // colour. 0; -1 without a texture; -2 the framebuffer is incomplete (nothing is saved then).
    int32_t begin();
    // Restores what begin saved and marks the picture as drawn.
    void end();
    // Draws the used area as a quad whose bottom-left corner is (x, y) in the current model-view
    // units, one unit a texel, sampled nearest. Leaves GL_TEXTURE_2D on with the picture bound in
    // modulate mode, blending on with (source alpha, one minus source alpha), colour white. Also
    // marks the picture as the most recently used. Nothing without a picture.
    void draw(float x, float y);
    // Deletes the texture; the budget gets its bytes back.
    void release();

    // A texture that holds a drawn picture.
    bool hasPicture() const { return texture_ != 0 && drawn_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    // The GL texture name, 0 while there is none.
    uint32_t textureName() const { return texture_; }
    size_t bytes() const { return bytes_; }

    // Texture bytes held by every picture now.
    static size_t bytesInUse() { return bytesInUse_; }
    static size_t budget() { return budget_; }
    // Applies to later reservations: held pictures stay until one is needed.
    static void setBudget(size_t bytes) { budget_ = bytes; }
    // Deletes every picture's texture, for when the GL context goes.
    static void releaseAll();

private:
    // Moves this picture to the front of the list of pictures holding textures.
    void touch();
    void unlink();
    // Releases the least recently drawn other pictures until bytes more fit the budget.
    void makeRoom(size_t bytes);

    uint32_t texture_ = 0;
    int32_t textureWidth_ = 0;
    int32_t textureHeight_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    size_t bytes_ = 0;
    bool drawn_ = false;
    // What begin saved for end.
    uint32_t framebuffer_ = 0;
    int32_t savedFramebuffer_ = 0;
    // Neighbours in the list of pictures holding textures, most recently drawn first.
    VekRenderTarget* newer_ = nullptr;
    VekRenderTarget* older_ = nullptr;
    bool linked_ = false;

    static inline VekRenderTarget* newest_ = nullptr;
    static inline VekRenderTarget* oldest_ = nullptr;
    static inline size_t bytesInUse_ = 0;
    static inline size_t budget_ = DefaultBudget;
};
