/*
 * Stores one texture-coordinate layer: a name, flag bits, wrap modes, a coordinate array, an
 * optional array of slot numbers, a slot index and an optional colour. Both arrays follow the same
 * allocate rule, built on the shared array helpers, and the bulk edits walk the coordinate array
 * up to its stored count. copyTo hands every part to another layer.
 */
#include "scene/mesh/VekMeshTextureLayer.h"

#include "core/math/VekColor4F.h"
#include "scene/mesh/VekMeshArrays.h"

#include <new>

VekMeshTextureLayer::VekMeshTextureLayer() = default;

VekMeshTextureLayer::~VekMeshTextureLayer() = default;

void VekMeshTextureLayer::setName(const char* name) {
    if (name && *name)
        name_ = name;
    else
        name_.reset();
}

void VekMeshTextureLayer::setEnabled(bool on) {
    // The cast keeps the inverted mask at eight bits, so clearing Disabled leaves every other flag
    // untouched.
    if (on)
        flags_ &= uint8_t(~VekMeshTextureLayerFlags::Disabled);
    else
        flags_ |= VekMeshTextureLayerFlags::Disabled;
}

void VekMeshTextureLayer::setSphereMap(bool on) {
    if (on)
        flags_ |= VekMeshTextureLayerFlags::SphereMap;
    else
        flags_ &= uint8_t(~VekMeshTextureLayerFlags::SphereMap);
}

void VekMeshTextureLayer::setWrapModes(uint8_t s, uint8_t t) {
    wrapS_ = s;
    wrapT_ = t;
}

int32_t VekMeshTextureLayer::allocateTexCoords(uint32_t n) {
    // Asking for zero entries frees the array and reports -1, not 0.
    if (n == 0) {
        freeTexCoords();
        return -1;
    }
    // When the length already matches, the existing coordinates stay with their values, and 2
    // tells the caller that nothing was zeroed.
    if (texCoords_ && texCoordCount_ == n)
        return 2;
    // Any failure of the helper is reported as -3.
    return VekMeshArrays::allocate(texCoords_, texCoordCount_, n) == 0 ? 0 : -3;
}

int32_t VekMeshTextureLayer::freeTexCoords() {
    VekMeshArrays::release(texCoords_, texCoordCount_);
    return 0;
}

int32_t VekMeshTextureLayer::setTexCoord(uint32_t i, float u, float v) {
    if (i >= texCoordCount_)
        return -1;
    texCoords_[i].set(u, v);
    return 0;
}

void VekMeshTextureLayer::offsetUV(float du, float dv) {
    for (uint32_t i = 0; i < texCoordCount_; ++i)
        texCoords_[i].add(du, dv);
}

void VekMeshTextureLayer::offsetU(float d) {
    offsetUV(d, 0.0f);
}

void VekMeshTextureLayer::offsetV(float d) {
    offsetUV(0.0f, d);
}

// Reads source[0] to source[count - 1]; the layer's count bounds the loop, not the source's
// length.
void VekMeshTextureLayer::setTexCoordsOffsetFrom(const VekPoint2F* source, float du, float dv) {
    if (!source)
        return;
    for (uint32_t i = 0; i < texCoordCount_; ++i)
        texCoords_[i].set(source[i].x() + du, source[i].y() + dv);
}

void VekMeshTextureLayer::setTexCoordsOffsetUFrom(const VekPoint2F* source, float du) {
    if (!source)
        return;
    for (uint32_t i = 0; i < texCoordCount_; ++i)
        texCoords_[i].setX(source[i].x() + du);
}

void VekMeshTextureLayer::setTexCoordsOffsetVFrom(const VekPoint2F* source, float dv) {
    if (!source)
        return;
    for (uint32_t i = 0; i < texCoordCount_; ++i)
        texCoords_[i].setY(source[i].y() + dv);
}

void VekMeshTextureLayer::scaleUV(float su, float sv) {
    for (uint32_t i = 0; i < texCoordCount_; ++i)
        texCoords_[i].mul(su, sv);
}

void VekMeshTextureLayer::scaleU(float s) {
    scaleUV(s, 1.0f);
}

void VekMeshTextureLayer::scaleV(float s) {
    scaleUV(1.0f, s);
}

int32_t VekMeshTextureLayer::allocateTexIndices(uint32_t n) {
    if (n == 0) {
        freeTexIndices();
        return -1;
    }
    if (texIndices_ && texIndexCount_ == n)
        return 2;
    return VekMeshArrays::allocate(texIndices_, texIndexCount_, n) == 0 ? 0 : -3;
}

int32_t VekMeshTextureLayer::freeTexIndices() {
    VekMeshArrays::release(texIndices_, texIndexCount_);
    return 0;
}

int32_t VekMeshTextureLayer::setTexIndexAt(uint32_t i, uint16_t value) {
    if (i >= texIndexCount_)
        return -1;
    texIndices_[i] = value;
    return 0;
}

int32_t VekMeshTextureLayer::texIndexAt(uint32_t i) const {
    if (i >= texIndexCount_)
        return -1;
    // Entries are stored unsigned and read signed: 65535 comes back as -1, and 40000 as -25536.
    return int16_t(texIndices_[i]);
}

int32_t VekMeshTextureLayer::effectiveTexIndex() const {
    // For example, texIndex_ 3 gives 3; -1 with entries {5, 7} gives 5; -1 with no entries gives
    // 0.
    if (texIndex_ >= 0)
        return texIndex_;
    return texIndexCount_ > 0 ? texIndexAt(0) : 0;
}

void VekMeshTextureLayer::setColor(const VekColor4F* color) {
    if (!color)
        return;
    // An existing colour is overwritten in place; otherwise a new one is made with nothrow new, so
    // color() stays null when memory runs out.
    if (color_)
        color_->copyFrom(*color);
    else
        color_.reset(new (std::nothrow)
                         VekColor4F(color->red(), color->green(), color->blue(), color->alpha()));
}

void VekMeshTextureLayer::setColorFrom(const VekColor4F* color) {
    if (color)
        setColor(color);
    else
        color_.reset();
}

int32_t VekMeshTextureLayer::copyTo(VekMeshTextureLayer* target) const {
    if (!target)
        return -1;
    // Copying onto itself does nothing and still reports success.
    if (target == this)
        return 0;
    // An unnamed source leaves the target's name as it was.
    if (name_)
        target->name_ = name_;
    VekMeshArrays::copy(target->texCoords_, target->texCoordCount_, texCoords_.get(),
                        texCoordCount_);
    VekMeshArrays::copy(target->texIndices_, target->texIndexCount_, texIndices_.get(),
                        texIndexCount_);
    // A source without a colour deletes the target's colour.
    target->setColorFrom(color_.get());
    target->texIndex_ = texIndex_;
    target->wrapS_ = wrapS_;
    target->wrapT_ = wrapT_;
    target->flags_ = flags_;
    return 0;
}
