#include "render/VekRenderTarget.h"

#include "platform/VekGL.h"

#include <algorithm>

namespace {

// Textures grow in blocks, so a text that gains a character or a line keeps its texture.
constexpr int32_t Block = 64;

int32_t roundUp(int32_t value) {
    return (value + Block - 1) / Block * Block;
}

int32_t maxTextureSize() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size > 0 ? size : 1024;
}

} // namespace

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

void VekRenderTarget::touch() {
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

void VekRenderTarget::release() {
    unlink();
    if (texture_ != 0) {
        const GLuint name = texture_;
        glDeleteTextures(1, &name);
    }
    bytesInUse_ -= bytes_;
    texture_ = 0;
    bytes_ = 0;
    textureWidth_ = textureHeight_ = 0;
    width_ = height_ = 0;
    drawn_ = false;
}

void VekRenderTarget::releaseAll() {
    while (oldest_)
        oldest_->release();
}

void VekRenderTarget::makeRoom(size_t bytes) {
    VekRenderTarget* victim = oldest_;
    while (victim && bytesInUse_ + bytes > budget_) {
        VekRenderTarget* next = victim->newer_;
        if (victim != this)
            victim->release();
        victim = next;
    }
}

int32_t VekRenderTarget::reserve(int32_t width, int32_t height) {
    static const int32_t limit = maxTextureSize();
    if (width < 1 || height < 1 || width > limit || height > limit) {
        release();
        return -1;
    }
    drawn_ = false;
    if (texture_ != 0 && width <= textureWidth_ && height <= textureHeight_) {
        width_ = width;
        height_ = height;
        touch();
        return 0;
    }
    const int32_t w = std::min(roundUp(width), limit);
    const int32_t h = std::min(roundUp(height), limit);
    const size_t bytes = size_t(w) * size_t(h) * 4;
    release();
    if (bytes > budget_)
        return -1;
    makeRoom(bytes);

    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    GLuint name = 0;
    glGenTextures(1, &name);
    if (name == 0)
        return -2;
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    const bool failed = glGetError() != GL_NO_ERROR;
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    if (failed) {
        glDeleteTextures(1, &name);
        return -2;
    }
    texture_ = name;
    textureWidth_ = w;
    textureHeight_ = h;
    width_ = width;
    height_ = height;
    bytes_ = bytes;
    bytesInUse_ += bytes;
    touch();
    return 0;
}

int32_t VekRenderTarget::begin() {
    if (texture_ == 0)
        return -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &savedFramebuffer_);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(savedFramebuffer_));
        glDeleteFramebuffers(1, &framebuffer);
        return -2;
    }
    framebuffer_ = framebuffer;
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_VIEWPORT_BIT | GL_SCISSOR_BIT |
                 GL_TRANSFORM_BIT | GL_CURRENT_BIT | GL_TEXTURE_BIT);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width_, height_);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, double(width_), 0.0, double(height_), -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // Colour is multiplied by its alpha once, on its way in; coverage adds up in alpha.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    return 0;
}

void VekRenderTarget::end() {
    if (framebuffer_ == 0)
        return;
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(savedFramebuffer_));
    const GLuint framebuffer = framebuffer_;
    glDeleteFramebuffers(1, &framebuffer);
    framebuffer_ = 0;
    drawn_ = true;
}

void VekRenderTarget::draw(float x, float y) {
    if (!hasPicture())
        return;
    touch();
    const float w = float(width_), h = float(height_);
    const float u = w / float(textureWidth_), v = h / float(textureHeight_);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(x, y);
    glTexCoord2f(u, 0.0f);
    glVertex2f(x + w, y);
    glTexCoord2f(u, v);
    glVertex2f(x + w, y + h);
    glTexCoord2f(0.0f, v);
    glVertex2f(x, y + h);
    glEnd();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}
