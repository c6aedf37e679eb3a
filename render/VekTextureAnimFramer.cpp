/*
 * Keeps a slot-indexed list of texture-atlas frames and converts it to and from a cJSON document.
 * createFrameAt and newFrame build every frame as a VekTextureAnimFrame, which is what lets
 * textureFrameAt downcast what the base class stores. Every per-frame setter goes through that
 * lookup and does nothing for an empty slot. toJSON writes the header, then one object per filled
 * slot keyed by its slot index. fromJSON clears the framer, sizes it once from the largest valid
 * id, then creates and fills each listed slot through readFrame; saveFile and loadFile wrap these
 * with file I/O and delete the cJSON tree they made.
 */
#include "render/VekTextureAnimFramer.h"

#include "core/io/VekFileHelpers.h"
#include "core/io/VekFileSystem.h"
#include "platform/VekGL.h"
#include "render/VekTexture.h"
#include "render/VekTextureAnimFrame.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

namespace {

// Array key shared by toJSON and fromJSON; a document without it reads as having no frames.
constexpr const char* FramesKey = "texture_anim_frames";

// The texture's file name without the ".tga" the reader adds; "-" without a texture.
std::string textureName(const VekTextureAnimFrame& frame) {
    const VekTexture* texture = frame.getTexture();
    if (!texture)
        return "-";
    const std::string* name = texture->getName();
    // A texture without a name gives an empty string, not "-", so its tex_name is then empty.
    if (!name)
        return std::string();
    constexpr const char* Extension = ".tga";
    constexpr size_t ExtensionLength = 4;
    // The name must be longer than the extension: "hero.tga" gives "hero", while a name that is
    // only ".tga" is kept whole.
    if (name->size() > ExtensionLength &&
        name->compare(name->size() - ExtensionLength, ExtensionLength, Extension) == 0)
        return name->substr(0, name->size() - ExtensionLength);
    return *name;
}

// Calls set(index, value) for the leading numbers of an array, at most count of them.
template <class Set> void forLeadingNumbers(const cJSON* array, int count, Set set) {
    int index = 0;
    // Stops at the first non-number: for [0.1, "x", 0.3] only index 0 is set, and later positions
    // keep their old values.
    for (const cJSON* item = array ? array->child : nullptr; item && index < count;
         item = item->next, ++index) {
        if (!cJSON_IsNumber(item))
            return;
        set(index, item->valuedouble);
    }
}

// Truncated toward zero and held within 16 bits, so a huge number cannot make the conversion
// undefined.
int16_t toInt16(double value) {
    // For example, 40000.7 gives 32767 and -3.9 gives -3.
    return int16_t(std::clamp(std::trunc(value), -32768.0, 32767.0));
}

} // namespace

VekTextureAnimFramer::VekTextureAnimFramer(uint32_t count) : VekAnimFramer(count) {}

VekTextureAnimFramer::~VekTextureAnimFramer() = default;

void VekTextureAnimFramer::reset() {
    clear();
}

int32_t VekTextureAnimFramer::createFrameAt(uint32_t index) {
    // The base answers for the slot's range and occupancy; only its 0 leaves an empty slot in
    // range to fill.
    const int32_t check = VekAnimFramer::createFrameAt(index);
    if (check != 0)
        return check;
    VekTextureAnimFrame* frame = new (std::nothrow) VekTextureAnimFrame;
    if (!frame)
        return -2;
    frames_[index] = frame;
    return 0;
}

int32_t VekTextureAnimFramer::newFrame(VekAnimFrame** out) {
    // The base rejects a null or already filled out before anything is allocated.
    if (VekAnimFramer::newFrame(out) < 0)
        return -1;
    *out = new (std::nothrow) VekTextureAnimFrame;
    return *out ? 0 : -2;
}

VekAnimFrame* VekTextureAnimFramer::frameAt(uint32_t index) const {
    return VekAnimFramer::frameAt(index);
}

VekTextureAnimFrame* VekTextureAnimFramer::textureFrameAt(uint32_t index) const {
    // Every frame here was made by createFrameAt or newFrame.
    return static_cast<VekTextureAnimFrame*>(frameAt(index));
}

const VekPoint2F* VekTextureAnimFramer::frameTexCoordsBound(uint32_t index) {
    VekTextureAnimFrame* frame = textureFrameAt(index);
    return frame ? frame->texCoordsBound() : nullptr;
}

int32_t VekTextureAnimFramer::applyFrameTexCoords(uint32_t index) {
    // Checked here so that an index past the count gives -1 rather than the -2 of an empty slot.
    if (index >= frameCount_)
        return -1;
    VekTextureAnimFrame* frame = textureFrameAt(index);
    return frame ? frame->applyTexCoords() : -2;
}

void VekTextureAnimFramer::setFramePivot(uint32_t index, float x, float y) {
    if (VekTextureAnimFrame* frame = textureFrameAt(index))
        frame->setPivot(x, y);
}

void VekTextureAnimFramer::setFramePivotX(uint32_t index, float x) {
    if (VekTextureAnimFrame* frame = textureFrameAt(index))
        frame->setPivotX(x);
}

void VekTextureAnimFramer::setFramePivotY(uint32_t index, float y) {
    if (VekTextureAnimFrame* frame = textureFrameAt(index))
        frame->setPivotY(y);
}

void VekTextureAnimFramer::setFramePixelPivot(uint32_t index, int16_t x, int16_t y) {
    if (VekTextureAnimFrame* frame = textureFrameAt(index))
        frame->setPixelPivot(x, y);
}

void VekTextureAnimFramer::setFramePixelPivotX(uint32_t index, int16_t x) {
    if (VekTextureAnimFrame* frame = textureFrameAt(index))
        frame->setPixelPivotX(x);
}

void VekTextureAnimFramer::setFramePixelPivotY(uint32_t index, int16_t y) {
    if (VekTextureAnimFrame* frame = textureFrameAt(index))
        frame->setPixelPivotY(y);
}

void VekTextureAnimFramer::setFrameTexCoord(uint32_t index, int8_t corner, float u, float v) {
    if (VekTextureAnimFrame* frame = textureFrameAt(index))
        frame->setTexCoord(corner, u, v);
}

void VekTextureAnimFramer::setFrameTexCoordU(uint32_t index, int8_t corner, float u) {
    if (VekTextureAnimFrame* frame = textureFrameAt(index))
        frame->setTexCoordU(corner, u);
}

void VekTextureAnimFramer::setFrameTexCoordV(uint32_t index, int8_t corner, float v) {
    if (VekTextureAnimFrame* frame = textureFrameAt(index))
        frame->setTexCoordV(corner, v);
}

cJSON* VekTextureAnimFramer::toJSON() const {
    cJSON* root = cJSON_CreateObject();
    if (!root || VekFileHelpers::writeDataType(root, "VEKTFR") != 0 ||
        VekFileHelpers::writeVersion(root, "2.0") != 0) {
        cJSON_Delete(root);
        return nullptr;
    }
    // With no slots the document holds only the header and no frames array; fromJSON reads that
    // back as no frames.
    if (frameCount_ == 0)
        return root;
    cJSON* list = cJSON_AddArrayToObject(root, FramesKey);
    bool complete = list != nullptr;
    for (uint32_t i = 0; complete && i < frameCount_; ++i) {
        const VekTextureAnimFrame* frame = textureFrameAt(i);
        // Empty slots are skipped; because frame_id keeps the slot index, gaps survive a round
        // trip.
        if (!frame)
            continue;
        cJSON* item = cJSON_CreateObject();
        // The item joins the list before it is filled, so from here on deleting root also frees
        // it; it is deleted on its own only when adding it failed.
        complete = item && cJSON_AddItemToArray(list, item);
        if (!complete) {
            cJSON_Delete(item);
            break;
        }
        complete = cJSON_AddNumberToObject(item, "frame_id", double(i)) &&
                   cJSON_AddStringToObject(item, "tex_name", textureName(*frame).c_str());
        // A frame that covers the whole texture writes no coordinates, so the reader sets none for
        // it.
        if (complete && !frame->isFullTexture()) {
            // v counted from the top of the image; in double so that the reader's 1 - x is exact.
            double uv[8];
            for (int c = 0; c < 4; ++c) {
                uv[2 * c] = frame->texCoords()[c].x();
                // For example, a stored v of 0.25 is written as 0.75.
                uv[2 * c + 1] = 1.0 - double(frame->texCoords()[c].y());
            }
            cJSON* array = cJSON_CreateDoubleArray(uv, 8);
            complete = array && cJSON_AddItemToObject(item, "tex_coords_uv", array);
            if (!complete)
                cJSON_Delete(array);
        }
        // A zero pivot is left out, and the reader then sets none.
        if (complete && !frame->pivot().isZero()) {
            const double pivot[2] = {frame->pivotX(), frame->pivotY()};
            cJSON* array = cJSON_CreateDoubleArray(pivot, 2);
            complete = array && cJSON_AddItemToObject(item, "pivot_point", array);
            if (!complete)
                cJSON_Delete(array);
        }
    }
    // A document missing frames would save as if they never existed.
    if (!complete) {
        cJSON_Delete(root);
        return nullptr;
    }
    return root;
}

int32_t VekTextureAnimFramer::saveFile(const char* path, bool formatted) const {
    if (!path)
        return VekTextureAnimFramerSave::NoPath;
    cJSON* root = toJSON();
    if (!root)
        return VekTextureAnimFramerSave::NotWritten;
    const int32_t written = VekFileHelpers::writeJSONFile(path, root, formatted);
    cJSON_Delete(root);
    // writeJSONFile reports success as 1; every code other than 1 and -2 becomes NotWritten.
    switch (written) {
    case 1:
        return VekTextureAnimFramerSave::Saved;
    case -2:
        return VekTextureAnimFramerSave::NotOpened;
    default:
        return VekTextureAnimFramerSave::NotWritten;
    }
}

int64_t VekTextureAnimFramer::frameIdOf(const cJSON* element) {
    const cJSON* id = cJSON_IsObject(element) ? cJSON_GetObjectItem(element, "frame_id") : nullptr;
    if (!cJSON_IsNumber(id))
        return -1;
    const double value = id->valuedouble;
    // NaN fails both comparisons and is refused, 3.5 fails the floor test, and 70000 exceeds
    // MaxFrameId.
    if (!(value >= 0.0 && value <= double(MaxFrameId)) || value != std::floor(value))
        return -1;
    return int64_t(value);
}

int32_t VekTextureAnimFramer::fromJSON(const cJSON* document, const char* filePath) {
    if (!document)
        return -1;
    // Cleared first, so a document without frames leaves the framer empty.
    clear();
    const cJSON* list = cJSON_GetObjectItem(document, FramesKey);
    if (!cJSON_IsArray(list) || !list->child)
        return 0;
    // Ids 0, 4 and 2 give largest 4 and five slots; unusable ids yield -1 and never raise it, so a
    // list of only bad ids still makes one slot.
    int64_t largest = 0;
    for (const cJSON* element = list->child; element; element = element->next)
        largest = std::max(largest, frameIdOf(element));
    // If resizing fails, the framer stays empty and the call still returns 0.
    if (resize(uint32_t(largest + 1)) < 0)
        return 0;
    for (const cJSON* element = list->child; element; element = element->next) {
        const int64_t id = frameIdOf(element);
        if (id < 0)
            continue;
        // Any other result, such as -2 when memory is short, skips the element.
        const int32_t created = createFrameAt(uint32_t(id));
        // A repeated id reads into the frame already there.
        if (created == 0 || created == 1)
            readFrame(textureFrameAt(uint32_t(id)), element, filePath);
    }
    return 0;
}

void VekTextureAnimFramer::readFrame(VekTextureAnimFrame* frame, const cJSON* element,
                                     const char* filePath) {
    if (!frame)
        return;
    // The texture is loaded first because the pixel coordinates below need its size.
    if (const char* name = cJSON_GetStringValue(cJSON_GetObjectItem(element, "tex_name"))) {
        const std::string directory = VekFileSystem::directoryName(filePath);
        frame->loadTexture(VekFileSystem::joinPath("tga", {directory.c_str(), name}).c_str());
    }

    const cJSON* uv = cJSON_GetObjectItem(element, "tex_coords_uv");
    const cJSON* pixelUV = cJSON_GetObjectItem(element, "pixel_tex_coords_uv");
    const VekTexture* texture = frame->getTexture();
    // Normalized coordinates win over pixel ones when both are present.
    if (cJSON_IsArray(uv)) {
        // Even positions are u and odd ones v of corner i / 2; v is flipped back from the top-down
        // value toJSON wrote.
        forLeadingNumbers(uv, 8, [frame](int i, double value) {
            if (i % 2 == 0)
                frame->setTexCoordU(int8_t(i / 2), float(value));
            else
                frame->setTexCoordV(int8_t(i / 2), float(1.0 - value));
        });
    } else if (texture && texture->getWidth() > 0 && texture->getHeight() > 0 &&
               cJSON_IsArray(pixelUV)) {
        const float w = float(texture->getWidth()), h = float(texture->getHeight());
        forLeadingNumbers(pixelUV, 8, [frame, w, h](int i, double value) {
            const int corner = i / 2;
            // Corner pixels are inclusive: the right and bottom edges lie one pixel further.
            if (i % 2 == 0) {
                // Width 64, corner 1 at pixel 31: (31 + 1) / 64 = 0.5.
                const float x = float(value) + (corner == 1 || corner == 2 ? 1.0f : 0.0f);
                frame->setTexCoordU(int8_t(corner), x / w);
            } else {
                const float y = float(value) + (corner >= 2 ? 1.0f : 0.0f);
                // Height 32, corner 2 at pixel row 15: (32 - 16) / 32 = 0.5, measured up from the
                // bottom.
                frame->setTexCoordV(int8_t(corner), (h - y) / h);
            }
        });
    }

    const cJSON* pivot = cJSON_GetObjectItem(element, "pivot_point");
    const cJSON* pixelPivot = cJSON_GetObjectItem(element, "pixel_pivot_point");
    // pivot_point wins over pixel_pivot_point; each coordinate is set only when it is a number, so
    // a missing one keeps its current value.
    if (cJSON_IsArray(pivot)) {
        if (const cJSON* x = cJSON_GetArrayItem(pivot, 0); cJSON_IsNumber(x))
            frame->setPivotX(float(x->valuedouble));
        if (const cJSON* y = cJSON_GetArrayItem(pivot, 1); cJSON_IsNumber(y))
            frame->setPivotY(float(y->valuedouble));
    } else if (cJSON_IsArray(pixelPivot)) {
        if (const cJSON* x = cJSON_GetArrayItem(pixelPivot, 0); cJSON_IsNumber(x))
            frame->setPixelPivotX(toInt16(x->valuedouble));
        if (const cJSON* y = cJSON_GetArrayItem(pixelPivot, 1); cJSON_IsNumber(y))
            frame->setPixelPivotY(toInt16(y->valuedouble));
    }
}

int32_t VekTextureAnimFramer::loadFile(const char* path) {
    cJSON* document = nullptr;
    const int32_t read = VekFileHelpers::readJSONFile(path, &document);
    // A read failure returns its code before anything is cleared, so the framer keeps its frames.
    if (read != 0)
        return read;
    const int32_t result = fromJSON(document, path);
    // The document is deleted whatever fromJSON returned.
    cJSON_Delete(document);
    return result;
}
