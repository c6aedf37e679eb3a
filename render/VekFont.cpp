// Bitmap fonts: the container, the glyph table and map, VEKFNT reading and writing. Measuring,
// layout and drawing are in VekFontText.cpp.
#include "render/VekFont.h"

#include "core/io/VekFileHelpers.h"
#include "core/io/VekFileSystem.h"
#include "core/text/VekUtils.h"
#include "render/VekDrawTextStyle.h"
#include "render/VekFontInfo.h"
#include "render/VekTexture.h"
#include "render/VekVertexArrayData.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// 65534 entries at most, so a glyph index (0 to 65533) never equals the NoGlyph marker 0xFFFF.
constexpr int32_t MaxGlyphs = int32_t(VekFont::MaxCharCode);

// A coordinate of "tex_coords" in texels; anything but a number reads as 0.
double texel(const cJSON* item) {
    // Read through valueint, so a fractional coordinate such as 12.7 reads as 12 texels.
    return cJSON_IsNumber(item) ? double(item->valueint) : 0.0;
}

// A glyph the map may point at: codes up to 65534, since 0xFFFF marks "no glyph", and a
// rectangle whose width fits the advance.
bool usableGlyph(double code, double x0, double x1) {
    // The width limit matches the 16-bit advance that the reader makes from x1 - x0.
    return code >= 0.0 && code <= double(VekFont::MaxCharCode) && x1 >= x0 && x1 - x0 <= 65535.0;
}

// Appends the "characters" element of a glyph, its rectangle in texels of a w x h atlas.
bool addGlyph(cJSON* characters, const VekFontGlyph& g, float w, float h) {
    cJSON* element = cJSON_CreateObject();
    // The element is attached before it is filled, so a later failure leaves it inside the array,
    // where the caller deletes it together with the root.
    if (!element || !cJSON_AddItemToArray(characters, element)) {
        cJSON_Delete(element);
        return false;
    }
    // Rounded rather than truncated: the quotient times the size can fall a hair short of the
    // whole texel it came from.
    const double coords[4] = {std::round(double(g.leftU) * w), std::round(double(g.topV) * h),
                              std::round(double(g.rightU) * w), std::round(double(g.bottomV) * h)};
    // The rectangle is computed before the code is added because both come from the same glyph; an
    // atlas of width 256 turns leftU 0.25 back into texel 64.
    if (!cJSON_AddNumberToObject(element, "char_code", g.charCode))
        return false;
    cJSON* array = cJSON_CreateDoubleArray(coords, 4);
    if (!array || !cJSON_AddItemToObject(element, "tex_coords", array)) {
        cJSON_Delete(array);
        return false;
    }
    return true;
}

} // namespace

VekFont::VekFont() {
    vertexCache_ = new (std::nothrow) VekVertexArrayData;
    // Each constructed font joins the process-wide container that getOrLoad searches; the
    // destructor takes it out again.
    container_.push_back(this);
}

VekFont::~VekFont() {
    vekReleaseAndClear(atlas_);
    vekReleaseAndClear(vertexCache_);
    const auto it = std::find(container_.begin(), container_.end(), this);
    if (it != container_.end())
        container_.erase(it);
}

int32_t VekFont::getOrLoad(const char* fileName, VekFont** out) {
    // A non-null *out is refused, so a reference the caller already holds is never overwritten.
    if (!fileName || !out || *out)
        return VekFontStatus::BadArguments;
    // An unnamed font (one a tool built) is no match for any request.
    for (VekFont* font : container_)
        if (*fileName && font->fileName_ == fileName) {
            *out = font->retain();
            return VekFontStatus::Shared;
        }
    // The new font is already in the container, so it can be found by its path once load has set
    // the path.
    auto* font = new (std::nothrow) VekFont;
    if (!font)
        return VekFontStatus::ReadFailed;
    const int32_t result = font->load(fileName);
    // A failed load gives up the only reference, which removes the half-loaded font from the
    // container.
    if (result < 0) {
        vekRelease(font);
        return result;
    }
    *out = font;
    return result;
}

int32_t VekFont::loadFromInfo(const VekFontInfo* info, VekFont** out) {
    if (!info)
        return VekFontStatus::BadArguments;
    // A null path from the info becomes BadArguments through getOrLoad.
    return getOrLoad(info->getPath(), out);
}

void VekFont::clear() {
    vekReleaseAndClear(atlas_);
    deleteGlyphs();
    // The cached quads point into the old atlas, so the arrays are freed and the cache is marked
    // for rebuild before the next draw.
    if (vertexCache_) {
        vertexCache_->freeArrays();
        vertexCache_->freeIndices();
        vertexCache_->setNeedsRebuild();
    }
    name_.reset();
    familyName_.reset();
    fileName_.clear();
    height_ = 0;
    baseline_ = 0;
    // Matches setMetrics for a height of 0.
    inverseHeight_ = 1.0f;
    attributes_ = VekFontPlain;
}

void VekFont::deleteGlyphs() {
    glyphs_.reset();
    glyphCount_ = 0;
    map_.reset();
    mapSize_ = 0;
    // New glyphs arrive in texels, so the divisors go back to 1 until normalizeGlyphs runs again.
    texelWidth_ = 1.0f;
    texelHeight_ = 1.0f;
}

void VekFont::setFileName(const char* text) {
    fileName_ = text ? text : "";
}

void VekFont::setName(const char* text) {
    if (text)
        name_ = text;
    else
        name_.reset();
}

void VekFont::setFamilyName(const char* text) {
    if (text)
        familyName_ = text;
    else
        familyName_.reset();
}

void VekFont::setMetrics(uint16_t width, uint16_t height, uint16_t baseline) {
    width_ = width;
    height_ = height;
    baseline_ = baseline;
    // A font without height measures in pixels rather than in infinities.
    inverseHeight_ = height > 0 ? 1.0f / float(height) : 1.0f;
}

void VekFont::setAtlas(VekTexture* atlas) {
    vekAssignRetained(atlas_, atlas);
}

int32_t VekFont::setGlyphs(const VekFontGlyph* glyphs, uint32_t count) {
    // All checks come before deleteGlyphs, so a rejected call leaves the old table and map in
    // place.
    if (!glyphs && count > 0)
        return VekFontStatus::BadArguments;
    if (count > uint32_t(MaxGlyphs))
        return VekFontStatus::BadCharacter;
    uint32_t highest = 0;
    for (uint32_t i = 0; i < count; ++i) {
        if (!usableGlyph(glyphs[i].charCode, glyphs[i].leftU, glyphs[i].rightU))
            return VekFontStatus::BadCharacter;
        // For example, codes 32, 65 and 97 give highest 97 and a map of 98 entries.
        highest = std::max<uint32_t>(highest, glyphs[i].charCode);
    }
    deleteGlyphs();
    if (count > 0) {
        glyphs_.reset(new (std::nothrow) std::optional<VekFontGlyph>[count]);
        if (!glyphs_)
            return VekFontStatus::NoMemory;
        glyphCount_ = count;
        for (uint32_t i = 0; i < count; ++i)
            glyphs_[i] = glyphs[i];
    }
    // Divides by the current atlas size; this is why the atlas must be set before the glyphs.
    normalizeGlyphs();
    // If the map cannot be allocated, mapSize_ stays 0 from deleteGlyphs, so every code reads as
    // without glyph.
    return buildMap(highest);
}

const VekFontGlyph* VekFont::glyphAt(uint32_t index) const {
    // NoGlyph (0xFFFF) is always at or above glyphCount_ (at most 65534), so a map entry marking
    // "no glyph" resolves to null here.
    if (index >= glyphCount_ || !glyphs_[index])
        return nullptr;
    return &*glyphs_[index];
}

const VekFontGlyph* VekFont::glyphForCode(uint32_t code) const {
    return code < mapSize_ ? glyphAt(map_[code]) : nullptr;
}

float VekFont::getLineHeight(const VekDrawTextStyle* style, bool normalized) const {
    // For example, a height of 32 with scale y 1.5 gives 48 pixels; normalized, 48 * (1/32) = 1.5.
    float h = float(height_);
    if (style)
        h *= style->getScaleY();
    return normalized ? h * inverseHeight_ : h;
}

float VekFont::getScaledBaseline(const VekDrawTextStyle* style, bool normalized) const {
    float b = float(baseline_);
    if (style)
        b *= style->getScaleY();
    return normalized ? b * inverseHeight_ : b;
}

// Loading

int32_t VekFont::readGlyphs(const cJSON* characters, uint32_t* highestCode) {
    const int size = cJSON_GetArraySize(characters);
    if (size == 0)
        return 0;
    // The table and the map index glyphs in 16 bits, with 0xFFFF meaning none.
    if (size > MaxGlyphs)
        return VekFontStatus::BadCharacter;
    glyphs_.reset(new (std::nothrow) std::optional<VekFontGlyph>[size_t(size)]);
    if (!glyphs_)
        return 0;
    // The count includes elements that are rejected later; their entries stay empty.
    glyphCount_ = uint32_t(size);
    int32_t result = 0;
    uint32_t i = 0;
    // i advances with every element, rejected or not, so each glyph keeps the index of its
    // element.
    for (const cJSON* element = characters->child; element; element = element->next, ++i) {
        if (!cJSON_IsObject(element)) {
            result = VekFontStatus::NotAnObject;
            // Reading goes on after a bad element; result is overwritten, so the last problem is
            // the one reported.
            continue;
        }
        const cJSON* code = cJSON_GetObjectItem(element, "char_code");
        const cJSON* coords = cJSON_GetObjectItem(element, "tex_coords");
        // Only the first four coordinates are read; any extra ones are ignored.
        if (!cJSON_IsNumber(code) || !cJSON_IsArray(coords) || cJSON_GetArraySize(coords) < 4) {
            result = VekFontStatus::BadCharacter;
            continue;
        }
        const double x0 = texel(cJSON_GetArrayItem(coords, 0));
        const double y0 = texel(cJSON_GetArrayItem(coords, 1));
        const double x1 = texel(cJSON_GetArrayItem(coords, 2));
        const double y1 = texel(cJSON_GetArrayItem(coords, 3));
        if (!usableGlyph(code->valuedouble, x0, x1)) {
            result = VekFontStatus::BadCharacter;
            continue;
        }
        VekFontGlyph glyph;
        // The advance is the texel width: tex_coords [10, 0, 18, 16] give an advance of 8. A code
        // of 65.5 passes the check and is stored as 65.
        glyph.init(uint16_t(code->valuedouble), uint16_t(x1 - x0), float(x0), float(y0), float(x1),
                   float(y1));
        glyphs_[i] = glyph;
        *highestCode = std::max<uint32_t>(*highestCode, glyph.charCode);
    }
    return result;
}

int32_t VekFont::readAtlas(const char* fontPath, const cJSON* root) {
    const cJSON* name = cJSON_GetObjectItem(root, "texture_file_name");
    // Without a texture name there is no atlas: result 0, and the glyphs stay in texels.
    if (!cJSON_IsString(name))
        return 0;
    // The atlas is looked up next to the font file; the writer stores the name without its ".tga"
    // ending.
    const std::string atlasPath = VekFileSystem::joinPath(
        "tga", {VekFileSystem::directoryName(fontPath).c_str(), name->valuestring});
    const uint8_t format = VekFileHelpers::readPixelFormat(
        cJSON_GetObjectItem(root, "texture_pixel_format"), VekPixelFormatAlpha);
    const VekTextureLoadDefaults& defaults = VekTexture::loadDefaults;
    // The texture is keyed by a hash of the full atlas path, so fonts naming the same atlas file
    // share one texture.
    if (VekTexture::getOrCreate(VekUtils::hashString(atlasPath.c_str()), &atlas_,
                                defaults.loadFlags, defaults.textureFlags, format) < 0)
        return VekFontStatus::NoAtlas;
    // TGA rows come bottom first; the glyph rectangles count from the top. A shared atlas that
    // still holds its pixels (result 1) was turned already.
    if (atlas_->loadImage(atlasPath.c_str()) == 0)
        atlas_->flipVertical();
    return 0;
}

void VekFont::normalizeGlyphs() {
    // An atlas without pixels has no size: the rectangles stay in texels.
    if (!atlas_ || atlas_->getWidth() == 0 || atlas_->getHeight() == 0)
        return;
    // Kept so toJSON can multiply the normalized edges back to texels.
    texelWidth_ = float(atlas_->getWidth());
    texelHeight_ = float(atlas_->getHeight());
    for (uint32_t i = 0; i < glyphCount_; ++i) {
        if (!glyphs_[i])
            continue;
        VekFontGlyph& g = *glyphs_[i];
        g.leftU /= texelWidth_;
        g.rightU /= texelWidth_;
        g.topV /= texelHeight_;
        g.bottomV /= texelHeight_;
    }
}

int32_t VekFont::buildMap(uint32_t highestCode) {
    // For example, highest 0 gives a one-entry map, which points at a glyph only if one has code
    // 0.
    const uint32_t size = highestCode + 1;
    map_.reset(new (std::nothrow) uint16_t[size]);
    if (!map_)
        return VekFontStatus::NoMemory;
    mapSize_ = size;
    // Every code starts as "no glyph"; only the filled entries below point into the table.
    std::fill(map_.get(), map_.get() + size, NoGlyph);
    // A later glyph with the same code wins.
    for (uint32_t i = 0; i < glyphCount_; ++i)
        if (glyphs_[i])
            map_[glyphs_[i]->charCode] = uint16_t(i);
    return 0;
}

int32_t VekFont::load(const char* path) {
    cJSON* root = nullptr;
    const int32_t read = VekFileHelpers::readJSONFile(path, &root);
    // Both read errors and parse errors return before clear, so the font keeps what it had.
    if (read == -1 || read == -2)
        return VekFontStatus::ReadFailed;
    if (read != 0)
        return VekFontStatus::ParseFailed;
    clear();
    // Set even when later steps fail, so a font loaded directly stays findable by this path.
    fileName_ = path;
    const cJSON* item = cJSON_GetObjectItem(root, "name");
    if (cJSON_IsString(item))
        setName(item->valuestring);
    item = cJSON_GetObjectItem(root, "family_name");
    if (cJSON_IsString(item))
        setFamilyName(item->valuestring);
    attributes_ = VekFileHelpers::readFontStyle(cJSON_GetObjectItem(root, "attributes"));
    // Starts from the current values, so a key missing from the file keeps them: height and
    // baseline are 0 after clear, while the fixed width keeps its earlier value.
    uint16_t metrics[3] = {width_, height_, baseline_};
    const char* const keys[3] = {"width", "height", "baseline"};
    for (int k = 0; k < 3; ++k) {
        item = cJSON_GetObjectItem(root, keys[k]);
        if (cJSON_IsNumber(item))
            metrics[k] = uint16_t(item->valueint);
    }
    setMetrics(metrics[0], metrics[1], metrics[2]);

    int32_t result = 0;
    uint32_t highest = 0;
    item = cJSON_GetObjectItem(root, "characters");
    if (cJSON_IsArray(item))
        result = readGlyphs(item, &highest);
    // Read after the glyphs; an atlas failure replaces any glyph status.
    if (const int32_t atlas = readAtlas(path, root); atlas < 0)
        result = atlas;
    cJSON_Delete(root);
    // Must follow readAtlas, because the division needs the atlas's size.
    normalizeGlyphs();
    // The map is built even after bad elements, so the usable glyphs still resolve; a failed map
    // overrides every other result.
    if (const int32_t map = buildMap(highest); map < 0)
        return map;
    return result;
}

// Writing

int32_t VekFont::toJSON(const char* path, bool formatted) const {
    if (!path)
        return -1;
    cJSON* root = cJSON_CreateObject();
    // complete turns false at the first failed step, and every step after that is skipped.
    bool complete = root && VekFileHelpers::writeDataType(root, "VEKFNT") == 0 &&
                    VekFileHelpers::writeVersion(root, "3.0") == 0;
    if (complete && atlas_) {
        const std::string* atlasName = atlas_->getName();
        if (atlasName && !atlasName->empty()) {
            std::string stem = *atlasName;
            // For example, "big.tga" is written as "big"; a name of exactly ".tga" is kept as it
            // is.
            if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".tga") == 0)
                stem.resize(stem.size() - 4);
            complete = cJSON_AddStringToObject(root, "texture_file_name", stem.c_str());
        }
        complete = complete && cJSON_AddStringToObject(
                                   root, "texture_pixel_format",
                                   VekFileHelpers::pixelFormatName(atlas_->getPixelFormat()));
    }
    // The fixed width is written only for monospace fonts.
    if (complete && isMonospace())
        complete = cJSON_AddNumberToObject(root, "width", width_);
    complete = complete && cJSON_AddNumberToObject(root, "height", height_) &&
               cJSON_AddNumberToObject(root, "baseline", baseline_);
    if (complete && name_ && !name_->empty())
        complete = cJSON_AddStringToObject(root, "name", name_->c_str());
    if (complete && familyName_ && !familyName_->empty())
        complete = cJSON_AddStringToObject(root, "family_name", familyName_->c_str());
    cJSON* attributes = complete ? VekFileHelpers::writeFontStyle(attributes_) : nullptr;
    // A null attributes item makes complete false; one that failed to attach is not owned by root,
    // so it is deleted here.
    complete = attributes && cJSON_AddItemToObject(root, "attributes", attributes);
    if (!complete)
        cJSON_Delete(attributes);

    cJSON* characters = nullptr;
    for (uint32_t i = 0; complete && i < glyphCount_; ++i) {
        const VekFontGlyph* g = glyphAt(i);
        if (!g)
            continue;
        // The array is added on the first glyph, so a font without glyphs writes no "characters"
        // key.
        if (!characters)
            characters = cJSON_AddArrayToObject(root, "characters");
        complete = characters && addGlyph(characters, *g, texelWidth_, texelHeight_);
    }
    // An incomplete document keeps -1 here, which the mapping below turns into -2; a writer result
    // of 1 becomes 0.
    int32_t written = -1;
    if (complete)
        written = VekFileHelpers::writeJSONFile(path, root, formatted);
    cJSON_Delete(root);
    if (written == 1)
        return 0;
    return written == -3 ? -3 : -2;
}
