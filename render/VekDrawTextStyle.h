#pragma once

#include "core/math/VekPoint2F.h"
#include "render/VekDrawStyle.h"

#include <optional>

// The text values of a text style. Lengths are in units of the font height.
struct VekTextStyleBlock {
    // Extra space between lines.
    float interline = 0.0f;
    // Extra space between adjacent characters.
    float kerning = 0.0f;
    // Offset of the shadow copy.
    float shadowShift = 0.05f;
    // Offset of the outline copies.
    float outlineSize = 0.05f;
    VekPoint2F scale{1.0f, 1.0f};
};

// A draw style for text: the fill, shadow and outline flags and colours of VekDrawStyle (element
// 1 the shadow, element 2 the outline colour) plus line and character spacing, a scale and the
// shadow and outline offsets. The text values exist only once one was set; until then every
// getter gives its default and the documents leave them out. Read from the same VEKDST
// documents as draw styles, with five more keys; a text key whose value is not a number reads as
// 0.
class VekDrawTextStyle : public VekDrawStyle {
public:
    VekDrawTextStyle() = default;
    VekDrawTextStyle(uint8_t fillMode, const VekColor4F* colour, uint8_t flags);
    VekDrawTextStyle(uint8_t fillMode, const VekColor4F& colour, uint8_t flags);
    VekDrawTextStyle* retain() {
        VekObject::retain();
        return this;
    }

    uint8_t getStyleType() const override { return 2; }
    // Caller owns one reference; null when memory ran out. Fill, colours, texture, flags and the
    // text values (always as a block); alpha blending, no sub-styles.
    VekDrawTextStyle* clone() const override;
    // A text style's sub-styles are text styles. Borrowed (this style holds them).
    VekDrawTextStyle* getSubStyleRaw(uint8_t state) override;
    VekDrawTextStyle* getSubStyle(uint8_t state) override;
    // A missing sub-style is made with this style's fill, colours and flags, without texture or
    // text values.
    VekDrawTextStyle* getOrCreateSubStyle(uint8_t state) override;
    // The draw-style document, then the five text keys when the text values exist.
    cJSON* toJSON(bool withHeader) const override;
    // The draw-style reader, then each text key that differs from its default: -1 for null, 0.
    int32_t fromJSON(const cJSON* item) override;
    // copyFrom, then the other's text values (its defaults when it has none). Null does nothing.
    virtual void copyTextStyleFrom(const VekDrawTextStyle* other);

    void setInterline(float value) { block().interline = value; }
    void setKerning(float value) { block().kerning = value; }
    void setShadowShift(float value) { block().shadowShift = value; }
    void setOutlineSize(float value) { block().outlineSize = value; }
    void setScaleX(float value) { block().scale.setX(value); }
    void setScaleY(float value) { block().scale.setY(value); }
    void setScale(float value) { block().scale.set(value, value); }
    // Null is ignored.
    void setScaleXY(const VekPoint2F* scale);
    float getInterline() const { return values().interline; }
    float getKerning() const { return values().kerning; }
    float getShadowShift() const { return values().shadowShift; }
    float getOutlineSize() const { return values().outlineSize; }
    float getScaleX() const { return values().scale.x(); }
    float getScaleY() const { return values().scale.y(); }
    // 1 when the text values hold a scale other than exactly (1, 1).
    uint8_t isScaled() const;
    bool hasTextBlock() const { return block_.has_value(); }
    // Every text value back to its default.
    void resetTextBlock() { block_.reset(); }

private:
    VekTextStyleBlock& block();
    const VekTextStyleBlock& values() const;

    std::optional<VekTextStyleBlock> block_;
};
