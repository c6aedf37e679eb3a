/*
 * Implements a draw style for text whose text values live in an optional block that is made on the
 * first set. Getters read that block, or a shared default block when there is none, so a style
 * that never set a text value reads its defaults and writes a plain draw-style document. Cloning
 * and copying go through the setters, and fromJSON sets only keys that differ from their defaults.
 * Sub-styles are created only as text styles, which is what lets the sub-style getters cast the
 * base's pointers.
 */
#include "render/VekDrawTextStyle.h"

#include "core/io/VekFileHelpers.h"
#include "core/math/VekColor4F.h"

#include <new>

namespace {

// The defaults every missing block reads as.
const VekTextStyleBlock DefaultBlock;

// A number item's value; 0 for an item of any other type.
double numberOf(const cJSON* item) {
    return cJSON_IsNumber(item) ? item->valuedouble : 0.0;
}

} // namespace

VekDrawTextStyle::VekDrawTextStyle(uint8_t fillMode, const VekColor4F* colour, uint8_t flags)
    : VekDrawStyle(fillMode, colour, nullptr, flags) {}

VekDrawTextStyle::VekDrawTextStyle(uint8_t fillMode, const VekColor4F& colour, uint8_t flags) {
    // The main colour only, whatever kind colour is.
    const VekColor4F plain(colour);
    init(fillMode, &plain, nullptr, flags);
}

VekTextStyleBlock& VekDrawTextStyle::block() {
    // Every setter comes through here, so setting any value, even a default one, makes
    // hasTextBlock true and adds the text keys to toJSON.
    if (!block_)
        block_.emplace();
    return *block_;
}

const VekTextStyleBlock& VekDrawTextStyle::values() const {
    // Getters never allocate: without a block they read the file-wide defaults.
    return block_ ? *block_ : DefaultBlock;
}

void VekDrawTextStyle::setScaleXY(const VekPoint2F* scale) {
    if (scale)
        block().scale.set(scale->x(), scale->y());
}

uint8_t VekDrawTextStyle::isScaled() const {
    // Exact float comparison: a block holding (1, 0.5) gives 1, while a block set back to (1, 1)
    // gives 0, as does a style with no block.
    return block_ && !(block_->scale.x() == 1.0f && block_->scale.y() == 1.0f) ? 1 : 0;
}

VekDrawTextStyle* VekDrawTextStyle::clone() const {
    auto* copy = new (std::nothrow) VekDrawTextStyle;
    if (copy)
        copy->copyTextStyleFrom(this);
    return copy;
}

void VekDrawTextStyle::copyTextStyleFrom(const VekDrawTextStyle* other) {
    if (!other)
        return;
    // The base state comes first; the getters below then give the other's text values, or its
    // defaults when it has no block.
    copyFrom(other);
    setInterline(other->getInterline());
    setKerning(other->getKerning());
    // X and y are set separately, so the copy's scale is exactly the other's pair.
    setScaleX(other->getScaleX());
    setScaleY(other->getScaleY());
    setShadowShift(other->getShadowShift());
    setOutlineSize(other->getOutlineSize());
}

// Only getOrCreateSubStyle fills a text style's table, and it makes text styles.
VekDrawTextStyle* VekDrawTextStyle::getSubStyleRaw(uint8_t state) {
    return static_cast<VekDrawTextStyle*>(VekDrawStyle::getSubStyleRaw(state));
}

VekDrawTextStyle* VekDrawTextStyle::getSubStyle(uint8_t state) {
    return static_cast<VekDrawTextStyle*>(VekDrawStyle::getSubStyle(state));
}

VekDrawTextStyle* VekDrawTextStyle::getOrCreateSubStyle(uint8_t state) {
    // The normal state is the style itself and never takes a table entry.
    if (state == VekDrawStyleState::Normal)
        return this;
    VekDrawStyle** entry = subStyleEntry(state, true);
    if (entry && !*entry)
        *entry = new (std::nothrow) VekDrawTextStyle(getFillMode(), getColors(), getFlags());
    return entry ? static_cast<VekDrawTextStyle*>(*entry) : nullptr;
}

cJSON* VekDrawTextStyle::toJSON(bool withHeader) const {
    cJSON* root = VekDrawStyle::toJSON(withHeader);
    // A null root passes through; without a block the document stays the plain draw-style one.
    if (!root || !block_)
        return root;
    const VekTextStyleBlock& b = *block_;
    cJSON* scale = nullptr;
    // The chain stops at the first failed add, and the whole root is then deleted, so a caller
    // never gets a document with only some of the text keys.
    const bool complete = cJSON_AddNumberToObject(root, "interline", b.interline) &&
                          cJSON_AddNumberToObject(root, "kerning", b.kerning) &&
                          (scale = cJSON_AddArrayToObject(root, "scale_xy")) &&
                          cJSON_AddItemToArray(scale, cJSON_CreateNumber(b.scale.x())) &&
                          cJSON_AddItemToArray(scale, cJSON_CreateNumber(b.scale.y())) &&
                          cJSON_AddNumberToObject(root, "shadow_shift", b.shadowShift) &&
                          cJSON_AddNumberToObject(root, "outline_size", b.outlineSize);
    if (!complete) {
        cJSON_Delete(root);
        return nullptr;
    }
    return root;
}

int32_t VekDrawTextStyle::fromJSON(const cJSON* item) {
    if (VekDrawStyle::fromJSON(item) < 0)
        return -1;
    // A value equal to its default neither makes the block nor resets a value already held.
    if (const cJSON* value = cJSON_GetObjectItem(item, "interline");
        value && numberOf(value) != 0.0)
        setInterline(float(numberOf(value)));
    if (const cJSON* value = cJSON_GetObjectItem(item, "kerning"); value && numberOf(value) != 0.0)
        setKerning(float(numberOf(value)));
    if (const cJSON* value = cJSON_GetObjectItem(item, "scale_xy")) {
        // Starts at the default, so a component the reader leaves alone reads as 1; only a result
        // other than (1, 1) reaches the block.
        VekPoint2F scale(1.0f, 1.0f);
        VekFileHelpers::readPoint2F(value, &scale);
        if (!(scale.x() == 1.0f && scale.y() == 1.0f))
            setScaleXY(&scale);
    }
    // Compared with the single-precision default widened, as the block stores it.
    const double shiftDefault = double(DefaultBlock.shadowShift);
    if (const cJSON* value = cJSON_GetObjectItem(item, "shadow_shift");
        value && numberOf(value) != shiftDefault)
        setShadowShift(float(numberOf(value)));
    const double outlineDefault = double(DefaultBlock.outlineSize);
    if (const cJSON* value = cJSON_GetObjectItem(item, "outline_size");
        value && numberOf(value) != outlineDefault)
        setOutlineSize(float(numberOf(value)));
    // The text keys cannot fail: after the base reader succeeds the result is always 0.
    return 0;
}
