#pragma once

#include "core/io/VekFontAttributes.h"
#include "core/object/VekObject.h"
#include "render/VekFontGlyph.h"
#include "render/VekTextAlignment.h"

#include <cjson/cJSON.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class VekDrawTextStyle;
class VekFace;
class VekFontInfo;
class VekRect2F;
class VekStringU16;
class VekTexture;
class VekVertexArrayData;

// Results of VekFont::load and VekFont::getOrLoad.
namespace VekFontStatus {
constexpr int32_t Loaded = 0;
// getOrLoad found the font already loaded from this path.
constexpr int32_t Shared = 1;
constexpr int32_t BadArguments = -1;
// load: the file cannot be read; getOrLoad: no memory for a new font.
constexpr int32_t ReadFailed = -2;
constexpr int32_t ParseFailed = -3;
// A "characters" element without a usable code or rectangle, or too many elements.
constexpr int32_t BadCharacter = -5;
constexpr int32_t NotAnObject = -6;
constexpr int32_t NoAtlas = -7;
constexpr int32_t NoMemory = -8;
} // namespace VekFontStatus

// A bitmap font: a TGA atlas holding the glyph images (one counted reference; atlases are shared
// through the texture container), a table of glyphs with their atlas rectangles and advances, a
// map from 16-bit character codes to glyphs and the metrics (height, baseline, fixed width, all in
// pixels) and attributes. Read from and written to VEKFNT documents. Every live font is in one
// process-wide container, so requests by path share a font already loaded.
//
// Text operations measure and lay out VekStringU16 texts (a split string line by line, a plain
// one as one line) in pixels of the font with y growing upward, build glyph quads into a
// VekVertexArrayData and draw them in up to six passes (shadow, four outline copies, fill). A
// null style means no kerning or interline, scale 1, no shadow or outline and white text. Codes
// without glyph measure 0 (the fixed width in a monospace font) and draw nothing; a font without
// atlas draws nothing. Owns its glyphs, map and names, and its own vertex cache, whose storage is
// kept from draw to draw so that text drawn through it allocates nothing once warm. Drawing needs
// the current GL context.
class VekFont : public VekObject {
public:
    // The highest character code a glyph may have: 0xFFFF marks a code without glyph.
    static constexpr uint32_t MaxCharCode = 0xFFFE;
    static constexpr uint16_t NoGlyph = 0xFFFF;

    // Empty (attributes plain, no glyphs) and registered in the container.
    VekFont();
    ~VekFont() override;
    VekFont* retain() {
        VekObject::retain();
        return this;
    }

    // The font loaded from exactly this path (case-sensitive) with one more reference: 1; or a new
    // font loaded from it: load's result. out must be non-null and empty; on success it holds one
    // reference for the caller. -1 bad arguments; -2 no memory; any negative result of load
    // (-5 and -6 included) gives the font up and leaves out null.
    static int32_t getOrLoad(const char* fileName, VekFont** out);
    // getOrLoad with the info's path; -1 for a null info.
    static int32_t loadFromInfo(const VekFontInfo* info, VekFont** out);
    // Borrowed pointers, in construction order.
    static const std::vector<VekFont*>& container() { return container_; }

    // Reads a VEKFNT file into this font: 0; -2 unreadable, -3 not JSON (both leave the font as
    // it was); -5 a "characters" element lacks a code from 0 to 65534 or a rectangle of four
    // numbers with x1 >= x0, or there are more than 65534 elements (then no glyph is read); -6 an
    // element is not an object; -7 the atlas texture cannot be made; -8 no memory for the map.
    // After -5 or -6 the rest is loaded and the last such problem is reported. An atlas that
    // cannot be read leaves the glyphs in texels and the result 0.
    int32_t load(const char* path);
    // Writes the font as a VEKFNT document, replacing the file only once it is whole: 0; -1 null
    // path; -2 the file cannot be created or no text was produced; -3 writing failed.
    int32_t toJSON(const char* path, bool formatted) const;
    // Back to the empty state, staying in the container: no atlas, glyphs, map, names or file
    // name, height and baseline 0, attributes plain.
    void clear();

    // Null deletes the name.
    void setFileName(const char* text);
    void setName(const char* text);
    void setFamilyName(const char* text);
    // Borrowed; null when not set.
    const char* getName() const { return name_ ? name_->c_str() : nullptr; }
    const char* getFamilyName() const { return familyName_ ? familyName_->c_str() : nullptr; }
    // The container's key; empty for a font not loaded from a file.
    const std::string& getFileName() const { return fileName_; }

    // For tools that build a font from rasterised glyphs. The fixed width, height and baseline in
    // pixels; a height of 0 keeps the inverse height at 1.
    void setMetrics(uint16_t width, uint16_t height, uint16_t baseline);
    void setAttributes(uint8_t attributes) { attributes_ = attributes; }
    // Retains the atlas and releases the old one; null leaves none. Set it before the glyphs.
    void setAtlas(VekTexture* atlas);
    // Replaces the glyphs by copies of these, rectangles in texels of the atlas, and rebuilds the
    // map: 0; -1 null glyphs with a count; -5 a code above 65534, a right edge left of the left
    // one or a count above 65534 (nothing changed); -8 no memory (the font has no glyphs).
    int32_t setGlyphs(const VekFontGlyph* glyphs, uint32_t count);

    float getHeight() const { return float(height_); }
    float getBaseline() const { return float(baseline_); }
    uint16_t getFixedWidth() const { return width_; }
    float getInverseHeight() const { return inverseHeight_; }
    uint8_t getAttributes() const { return attributes_; }
    bool isMonospace() const { return attributes_ & VekFontMonospace; }
    // The height, times the style's scale y, times the inverse height when normalized.
    float getLineHeight(const VekDrawTextStyle* style, bool normalized = false) const;
    float getScaledBaseline(const VekDrawTextStyle* style, bool normalized = false) const;
    // Borrowed (the font holds one reference); null without atlas.
    VekTexture* getTexture() const { return atlas_; }
    // Borrowed (the font owns it); never null unless memory ran out at construction.
    VekVertexArrayData* vertexCache() const { return vertexCache_; }

    // Entries of the glyph table, rejected elements included.
    uint32_t glyphCount() const { return glyphCount_; }
    // Borrowed (owned by the font); null past the count or for a rejected element.
    const VekFontGlyph* glyphAt(uint32_t index) const;
    // Highest code + 1 (1 without glyphs).
    uint32_t mapSize() const { return mapSize_; }
    // Borrowed; null for a code without glyph.
    const VekFontGlyph* glyphForCode(uint32_t code) const;

    // Measuring, in pixels, or in font heights when normalized.
    // 0 at or above the map size; else the fixed width (monospace) or the glyph's width (0
    // without glyph), times the style's scale x.
    float getCharWidth(uint16_t code, const VekDrawTextStyle* style, bool normalized) const;
    // The widths of count characters plus a kerning gap between each two, every code counted
    // (also those without glyph), times the scale x. 0 for null chars or count 0.
    float getTextWidth(const uint16_t* chars, uint32_t count, const VekDrawTextStyle* style,
                       bool normalized) const;
    // The widest of the first maxParts lines (every line for 0 or more than there are).
    float widestLineWidth(const VekStringU16* text, const VekDrawTextStyle* style, bool normalized,
                          uint32_t maxParts) const;
    // 0 for a null or empty text.
    float getStringWidth(const VekStringU16* text, const VekDrawTextStyle* style,
                         bool normalized) const;
    float getStringWidthUpTo(const VekStringU16* text, const VekDrawTextStyle* style,
                             bool normalized, uint32_t maxParts) const;
    // Lines x height plus the interline between lines, times the scale y, over the first
    // maxParts lines (all for 0); 0 for a null or empty text.
    float getTextHeight(const VekStringU16* text, const VekDrawTextStyle* style, bool normalized,
                        uint32_t maxParts) const;
    float getStringHeight(const VekStringU16* text, const VekDrawTextStyle* style,
                          bool normalized) const;

    // Layout. The rectangle an aligned text covers relative to its anchor, y growing downward:
    // the size of the text and an origin of 0, -w/2 or -w (left, centre, right; the pickers
    // choose, so left wins over right) and 0, -h, -h/2, -baseline or -baseline/2 (top, bottom,
    // middle, baseline, half baseline). 0; 1 and nothing done for a null rect.
    int32_t computeTextRect(const VekStringU16* text, uint32_t align, const VekDrawTextStyle* style,
                            VekRect2F* rect, bool normalized) const;
    // computeTextRect for a non-empty text (1 for a null rect); a null or empty text zeroes the
    // rect and gives 1.
    int32_t getTextRect(const VekStringU16* text, uint32_t align, const VekDrawTextStyle* style,
                        VekRect2F* rect, bool normalized) const;
    // The text rectangle as two triangles in z = 0: 0; -1 when faces or either face is null.
    int32_t buildTextFaces(const VekStringU16* text, uint32_t align, const VekDrawTextStyle* style,
                           VekFace** faces, bool normalized) const;
    // height / text height; 0 when the text has no height.
    float scaleToFitHeight(const VekStringU16* text, const VekDrawTextStyle* style, bool normalized,
                           float height) const;
    // The largest scale at which the text fits the box: 1 for a null box, a dimension of the
    // text that is 0 leaves its ratio at 1.
    float scaleToFit(const VekStringU16* text, const VekDrawTextStyle* style, const VekRect2F* box,
                     bool normalized) const;

    // Glyph quads of the text into cache: 4 vertices and 6 indices per drawn glyph, drawn glyphs
    // first, the slots of the rest zero; vertex colours for gradient styles. Top-aligned text
    // hangs below y = 0; lines move down by the height plus the interline. Clears the cache's
    // rebuild flag; a null or empty text empties the cache.
    void buildGlyphQuads(const VekStringU16* text, uint32_t align, const VekDrawTextStyle* style,
                         VekVertexArrayData* cache) const;
    // Draws the quads of cache (the font's own for null; rebuilt when marked) at the current
    // model-view. Leaves GL_TEXTURE_2D on with the atlas bound in modulate mode, blending set by
    // the atlas's format (on for formats with alpha, off for rgb and gray), the vertex and
    // texture-coordinate arrays (and colours after a gradient) enabled and the colour of the
    // last pass current. The font's own cache is marked for rebuild afterwards. premultiplied
    // blends alpha atlases with (source alpha, one minus source alpha) for colour and (one, one
    // minus source alpha) for alpha, for drawing into a transparent picture.
    void drawCore(const VekStringU16* text, bool is2D, uint32_t align,
                  const VekDrawTextStyle* style, VekVertexArrayData* cache,
                  bool premultiplied = false);

    // Placing: each draws the text anchored at its point, nothing for a null or empty text.
    // Under a 2D camera y counts down from the top of the viewport and z and the x / y rotations
    // are ignored; in 3D one unit is one font height. The matrices are saved on the current
    // matrix stack (GL's model-view stack without one) and restored.
    void drawString(const VekStringU16* text, uint32_t align, const VekDrawTextStyle* style,
                    VekVertexArrayData* cache, float x, float y);
    void drawStringScaled(const VekStringU16* text, uint32_t align, const VekDrawTextStyle* style,
                          VekVertexArrayData* cache, float x, float y, float sx, float sy);
    void drawStringRotated(const VekStringU16* text, uint32_t align, const VekDrawTextStyle* style,
                           VekVertexArrayData* cache, float x, float y, float angle);
    void drawStringRotatedScaled(const VekStringU16* text, uint32_t align,
                                 const VekDrawTextStyle* style, VekVertexArrayData* cache, float x,
                                 float y, float angle, float sx, float sy);
    void drawString3D(const VekStringU16* text, uint32_t align, const VekDrawTextStyle* style,
                      VekVertexArrayData* cache, float x, float y, float z);
    void drawStringRotated3D(const VekStringU16* text, uint32_t align,
                             const VekDrawTextStyle* style, VekVertexArrayData* cache, float x,
                             float y, float z, float rx, float ry, float rz);
    void drawStringScaled3D(const VekStringU16* text, uint32_t align, const VekDrawTextStyle* style,
                            VekVertexArrayData* cache, float x, float y, float z, float sx,
                            float sy, float sz);
    void drawStringTransformed(const VekStringU16* text, uint32_t align,
                               const VekDrawTextStyle* style, VekVertexArrayData* cache, float x,
                               float y, float z, float rx, float ry, float rz, float sx, float sy,
                               float sz);

private:
    // What a placing operation asks of the transform; scale says which scale factors it gives.
    struct Placement {
        enum class Scale : uint8_t { Implicit, XY, XYZ };
        float x = 0.0f, y = 0.0f, z = 0.0f;
        float rx = 0.0f, ry = 0.0f, rz = 0.0f;
        float sx = 1.0f, sy = 1.0f, sz = 1.0f;
        Scale scale = Scale::Implicit;
    };

    void place(const VekStringU16* text, uint32_t align, const VekDrawTextStyle* style,
               VekVertexArrayData* cache, const Placement& p);
    // The width of a code without scale.
    float rawCharWidth(uint32_t code) const;
    float rawTextWidth(const uint16_t* chars, uint32_t count, float kerningTerm) const;
    // Glyphs from the "characters" array; the worst element's status, or 0.
    int32_t readGlyphs(const cJSON* characters, uint32_t* highestCode);
    int32_t readAtlas(const char* fontPath, const cJSON* root);
    // Texel rectangles to texture coordinates with the atlas's size (skipped for a size of 0).
    void normalizeGlyphs();
    int32_t buildMap(uint32_t highestCode);
    void deleteGlyphs();

    std::optional<std::string> name_;
    std::optional<std::string> familyName_;
    std::string fileName_;
    uint16_t width_ = 0;
    uint16_t height_ = 0;
    uint16_t baseline_ = 0;
    uint8_t attributes_ = VekFontPlain;
    float inverseHeight_ = 1.0f;
    VekTexture* atlas_ = nullptr;
    // Owned; an entry of a rejected element is empty.
    std::unique_ptr<std::optional<VekFontGlyph>[]> glyphs_;
    uint32_t glyphCount_ = 0;
    // Owned: glyph index per code, NoGlyph for none. Sized in 32 bits: codes reach 65534.
    std::unique_ptr<uint16_t[]> map_;
    uint32_t mapSize_ = 0;
    // What the glyph edges were divided by, so the writer gives texels back; 1 while they are
    // texels.
    float texelWidth_ = 1.0f;
    float texelHeight_ = 1.0f;
    VekVertexArrayData* vertexCache_ = nullptr;

    static inline std::vector<VekFont*> container_;
};
