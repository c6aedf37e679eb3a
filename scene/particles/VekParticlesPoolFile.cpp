// Particle pool: the VEKPAR reader and writer.
#include "core/io/VekFileHelpers.h"
#include "core/io/VekFileSystem.h"
#include "render/VekTexture.h"
#include "scene/particles/VekParticlesPool.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* DataType = "VEKPAR";
constexpr const char* Version = "2.0";
constexpr const char* TextureExtension = "tga";

// Each name's position is the VekParticlesSortingType value on both read and write. The reader
// casts the index to the enum and the writer indexes by it, so "axis_y" at position 6 reads as
// type 6. On read, an unknown name falls back to 0, "disabled".
constexpr const char* SortingNames[] = {"disabled",
                                        "camera_distance",
                                        "camera_distance_x",
                                        "camera_distance_y",
                                        "camera_distance_z",
                                        "axis_x",
                                        "axis_y",
                                        "axis_z"};
// Positioned like SortingNames: the index is the VekParticlesShapeType value both ways, and an
// unknown name reads as 0, "point".
constexpr const char* ShapeNames[] = {"point",    "plane_billboard", "plane_xy",
                                      "plane_zy", "plane_xz",        "object_3d"};
// The matched index is stored directly in lockedAxis_, so axis_x is 0, axis_y 1 and axis_z 2.
constexpr const char* AxisNames[] = {"axis_x", "axis_y", "axis_z"};

// Only these codes get their own names. The reader sets alpha or multiply and leaves any other
// string alone. The writer prints "additive" for every value other than 2 and 4.
constexpr uint8_t BlendAlpha = 2;
constexpr uint8_t BlendAdditive = 3;
constexpr uint8_t BlendMultiply = 4;

// The index of text in the table; -1 when it is none of the names.
template <size_t N> int32_t indexOfName(const char* const (&names)[N], const char* text) {
    // A null text matches nothing, so it yields -1 just as an unknown name does.
    for (size_t i = 0; i < N; ++i)
        if (text && std::strcmp(names[i], text) == 0)
            return int32_t(i);
    return -1;
}

const cJSON* member(const cJSON* object, const char* name) {
    return cJSON_GetObjectItemCaseSensitive(object, name);
}

// Null both when the member is absent and when it holds another type, so a string such as "5" is
// ignored rather than parsed.
const cJSON* numberMember(const cJSON* object, const char* name) {
    const cJSON* item = member(object, name);
    return cJSON_IsNumber(item) ? item : nullptr;
}

float floatMember(const cJSON* object, const char* name, float fallback) {
    const cJSON* item = numberMember(object, name);
    return item ? float(item->valuedouble) : fallback;
}

// The element count of an array that may become a track: -1 for anything but a non-empty array
// of at most the keys a track holds.
int32_t trackLength(const cJSON* item, uint32_t valuesPerKey) {
    if (!cJSON_IsArray(item))
        return -1;
    const int32_t n = cJSON_GetArraySize(item);
    // The limit depends on the key width. With valuesPerKey 3, an array longer than MaxKeys * 3
    // elements is refused. An empty array is refused too, so a track is never given zero keys.
    if (n < 1 || uint32_t(n) > uint32_t(VekParticlesLayer::MaxKeys) * valuesPerKey)
        return -1;
    return n;
}

// Calls take(i, element) for each element; a non-number reads as 0.
template <class Take> void forEachNumber(const cJSON* array, Take take) {
    // i advances for every element, including non-numbers, so each value keeps its position in the
    // array.
    uint32_t i = 0;
    for (const cJSON* element = array->child; element; element = element->next, ++i)
        take(i, cJSON_IsNumber(element) ? element : nullptr);
}

float elementFloat(const cJSON* element) {
    return element ? float(element->valuedouble) : 0.0f;
}

void readColourTrack(const cJSON* item, VekParticlesLayer& layer) {
    struct Source {
        const char* name;
        int8_t components;
        bool alphaOnly;
    };
    // The first name present as an array wins, in this order. A layer holding both
    // "color_keys_rgb" and "color_keys_alpha" gets the rgb track.
    static constexpr Source Sources[] = {{"color_keys_gray", 1, false},
                                         {"color_keys_rgb", 3, false},
                                         {"color_keys_rgba", 4, false},
                                         {"color_keys_alpha", 1, true}};
    const Source* source = nullptr;
    const cJSON* values = nullptr;
    for (const Source& candidate : Sources) {
        values = member(item, candidate.name);
        if (cJSON_IsArray(values)) {
            source = &candidate;
            break;
        }
    }
    if (!source)
        return;
    const uint32_t width = uint32_t(source->components);
    const cJSON* times = member(item, "color_key_times");
    const int32_t keys = trackLength(times, 1);
    const int32_t valueCount = trackLength(values, width);
    // Values must be exactly keys times width. With 2 times and rgb, 6 values are needed; 5 values
    // drop the whole colour track.
    if (keys < 0 || valueCount < 0 || uint32_t(keys) * width != uint32_t(valueCount))
        return;
    // These two are set before setColourKeyCount is checked, so they stay changed even when that
    // call fails and no keys are read.
    layer.setColourComponents(source->components);
    layer.setAlphaOnly(source->alphaOnly);
    if (layer.setColourKeyCount(uint16_t(keys)) < 0)
        return;
    // Values are staged flat so that each key can be handed a pointer to its width consecutive
    // floats. The array holds exactly valueCount elements, so every index stays in range.
    std::vector<float> flat(static_cast<size_t>(valueCount));
    forEachNumber(values, [&](uint32_t i, const cJSON* e) { flat[i] = elementFloat(e); });
    // Key k reads flat[k * width] onward: for rgb, key 1 reads flat[3], flat[4] and flat[5].
    for (uint16_t k = 0; k < uint16_t(keys); ++k)
        layer.setColourKey(k, flat.data() + size_t(k) * width);
    // times has exactly keys elements (checked above), so each index names an existing key.
    forEachNumber(times, [&](uint32_t i, const cJSON* e) {
        layer.setColourKeyTime(uint16_t(i), elementFloat(e));
    });
}

// The number of keys of a one-value track, or -1 when its arrays do not make one.
int32_t pairedTrackLength(const cJSON* values, const cJSON* times) {
    const int32_t n = trackLength(values, 1);
    // Both arrays must be non-empty and of equal length. Three values with two times give -1, and
    // the track is left untouched.
    return n > 0 && trackLength(times, 1) == n ? n : -1;
}

void readSizeTrack(const cJSON* item, VekParticlesLayer& layer) {
    const cJSON* values = member(item, "size_keys");
    const cJSON* times = member(item, "size_key_times");
    const int32_t n = pairedTrackLength(values, times);
    // A count the layer refuses skips the values and times, leaving the layer's size track as
    // createLayer made it.
    if (n < 0 || layer.setSizeKeyCount(uint16_t(n)) < 0)
        return;
    forEachNumber(values, [&](uint32_t i, const cJSON* e) {
        layer.setSizeKey(uint16_t(i), elementFloat(e));
    });
    forEachNumber(times, [&](uint32_t i, const cJSON* e) {
        layer.setSizeKeyTime(uint16_t(i), elementFloat(e));
    });
}

void readTextureTrack(const cJSON* item, VekParticlesLayer& layer) {
    const cJSON* values = member(item, "texture_keys");
    const cJSON* times = member(item, "texture_key_times");
    const int32_t n = pairedTrackLength(values, times);
    if (n < 0 || layer.setTextureKeyCount(uint16_t(n)) < 0)
        return;
    // Truncated toward zero and kept to 16 bits; an index past the frames draws the whole
    // texture.
    forEachNumber(values, [&](uint32_t i, const cJSON* e) {
        layer.setTextureKey(uint16_t(i), e ? uint16_t(e->valueint) : uint16_t(0));
    });
    forEachNumber(times, [&](uint32_t i, const cJSON* e) {
        layer.setTextureKeyTime(uint16_t(i), elementFloat(e));
    });
}

// The file name of a texture without its extension, which the reader adds back.
std::string textureBaseName(const std::string& name) {
    // The extension is cut only when the last dot falls after the last '/' or ':'. "fx/smoke.tga"
    // gives "fx/smoke". ".hidden" and "dir.v2/smoke" come back whole.
    const size_t dot = name.rfind('.');
    const size_t slash = name.find_last_of("/:");
    if (dot == std::string::npos || dot == 0 || (slash != std::string::npos && dot < slash))
        return name;
    return name.substr(0, dot);
}

cJSON* floatArray(const float* values, uint32_t count) {
    // The count is narrowed to int because the cJSON call takes one.
    return cJSON_CreateFloatArray(values, int(count));
}

} // namespace

// Reading.

int32_t VekParticlesPool::loadFile(const char* path) {
    // A null path is refused before any file access.
    if (!path)
        return -1;
    cJSON* root = nullptr;
    const int32_t read = VekFileHelpers::readJSONFile(path, &root);
    // Reader codes -4 and -1 are both reported as -1; any other nonzero code is returned as is,
    // and 0 means root holds the document.
    if (read == -4 || read == -1)
        return -1;
    if (read != 0)
        return read;
    // root is owned here and freed once fromJSON returns, so nothing read from it may be kept as a
    // pointer.
    const int32_t result = fromJSON(root, path);
    cJSON_Delete(root);
    return result;
}

int32_t VekParticlesPool::fromJSON(const cJSON* root, const char* path) {
    if (!root)
        return -1;
    // Members absent from the document keep what reset leaves, since readRoot falls back to the
    // current member values.
    reset();
    readRoot(root, path);
    // Layers last, so that default key times use the file's life time.
    readLayer(member(root, "layer_1"), 0);
    readLayer(member(root, "layer_2"), 1);
    // Returns 0 even when individual fields, tracks or layers were skipped as malformed.
    return 0;
}

void VekParticlesPool::readRoot(const cJSON* root, const char* path) {
    // Taken through valueint, so a fractional count is truncated.
    if (const cJSON* item = numberMember(root, "max_num_particles"))
        setMaxParticles(item->valueint);
    if (const cJSON* item = numberMember(root, "num_create_particles"))
        creationMultiplier_ = item->valueint;
    const float life = floatMember(root, "life_time", 0.0f);
    // Only a positive life time that differs from the current one is applied; 0, a negative value
    // or an absent member keeps lifeTime_.
    if (life > 0.0f && life != lifeTime_)
        setLifeTime(false, life);

    const cJSON* sorting = member(root, "sorting_type");
    if (cJSON_IsString(sorting)) {
        const int32_t index = indexOfName(SortingNames, sorting->valuestring);
        setSortingType(VekParticlesSortingType(index < 0 ? 0 : index));
    } else if (cJSON_IsBool(sorting)) {
        setSortingType(cJSON_IsTrue(sorting) ? VekParticlesSortingType::CameraDistance
                                             : VekParticlesSortingType::Disabled);
    }
    const cJSON* shape = member(root, "shape_type");
    if (cJSON_IsString(shape)) {
        const int32_t index = indexOfName(ShapeNames, shape->valuestring);
        shapeType_ = VekParticlesShapeType(index < 0 ? 0 : index);
    }
    particlesPerSecond_ = floatMember(root, "particles_per_sec", particlesPerSecond_);
    if (const cJSON* item = numberMember(root, "update_freq"))
        setUpdateFreq(uint16_t(item->valueint));
    spread_ = floatMember(root, "spread", spread_);

    const cJSON* axis = member(root, "locked_position_axis");
    // An unknown axis name leaves lockedAxis_ unchanged and false clears it. true and other types
    // also leave it unchanged.
    if (cJSON_IsString(axis)) {
        const int32_t index = indexOfName(AxisNames, axis->valuestring);
        if (index >= 0)
            lockedAxis_ = int8_t(index);
    } else if (cJSON_IsFalse(axis)) {
        lockedAxis_ = VekParticlesAxis::None;
    }

    const cJSON* matrix = member(root, "texture_frames_matrix");
    // The matrix must be exactly two elements, columns first and then rows, matching the order
    // toJSON writes.
    if (cJSON_IsArray(matrix) && cJSON_GetArraySize(matrix) == 2) {
        const cJSON* columns = cJSON_GetArrayItem(matrix, 0);
        const cJSON* rows = cJSON_GetArrayItem(matrix, 1);
        // A side that does not fit 16 bits is refused rather than wrapped into another grid.
        auto side = [](const cJSON* item) {
            return cJSON_IsNumber(item) && item->valueint >= 1 && item->valueint <= UINT16_MAX
                       ? uint16_t(item->valueint)
                       : uint16_t(0);
        };
        // Both entries must be numbers. One out of range still reaches setTextureFramesMatrix, as
        // 0.
        if (cJSON_IsNumber(columns) && cJSON_IsNumber(rows))
            setTextureFramesMatrix(side(columns), side(rows));
    }

    const cJSON* texture = member(root, "texture_file_name");
    if (cJSON_IsString(texture)) {
        // The texture is looked up beside the pool file: "smoke" becomes directoryName(path) +
        // "smoke.tga". Without a path, the name is used on its own.
        const std::string directory = path ? VekFileSystem::directoryName(path) : std::string();
        const std::string file = directory + texture->valuestring + "." + TextureExtension;
        loadTexture(file.c_str());
    }

    const cJSON* locked = member(root, "locked_direction");
    // Each missing member of the object falls back to its default, so an empty object still sets a
    // locked direction.
    if (cJSON_IsObject(locked))
        setLockedDirection(
            floatMember(locked, "spread", VekParticlesLockedDirection::DefaultSpread),
            floatMember(locked, "lock_time", VekParticlesLockedDirection::DefaultLockTime));
}

void VekParticlesPool::readLayer(const cJSON* item, uint32_t slot) {
    // A non-object, or a slot that createLayer refuses, leaves that layer out without failing the
    // whole read.
    if (!cJSON_IsObject(item) || createLayer(slot) != 0)
        return;
    VekParticlesLayer& layer = *layers_[slot];
    const cJSON* blending = member(item, "blending");
    // "additive" or any unknown string keeps the blend that createLayer gave the new layer.
    if (cJSON_IsString(blending)) {
        if (std::strcmp(blending->valuestring, "alpha") == 0)
            layer.setBlend(BlendAlpha);
        else if (std::strcmp(blending->valuestring, "multiply") == 0)
            layer.setBlend(BlendMultiply);
    }
    // Only true is acted on: false or absent leaves the freshly created layer's own setting.
    if (cJSON_IsTrue(member(item, "disabled")))
        layer.setDisabled(true);
    if (const cJSON* depthTest = member(item, "depth_test"); cJSON_IsBool(depthTest))
        layer.setDepthTest(cJSON_IsTrue(depthTest));
    if (const cJSON* depthMask = member(item, "depth_mask"); cJSON_IsBool(depthMask))
        layer.setDepthMask(cJSON_IsTrue(depthMask));
    // The three tracks are read independently, so a malformed colour track does not stop the size
    // or texture track.
    readColourTrack(item, layer);
    readSizeTrack(item, layer);
    readTextureTrack(item, layer);
}

// Writing.

cJSON* VekParticlesPool::toJSON() const {
    cJSON* root = cJSON_CreateObject();
    if (!root)
        return nullptr;
    VekFileHelpers::writeDataType(root, DataType);
    VekFileHelpers::writeVersion(root, Version);
    // Every scalar member is written unconditionally, so the reader always finds a value for each.
    cJSON_AddNumberToObject(root, "max_num_particles", capacity_);
    cJSON_AddNumberToObject(root, "num_create_particles", creationMultiplier_);
    const auto sorting = size_t(sortingType_);
    // An enum value past the table is written as the first name instead of indexing out of range.
    cJSON_AddStringToObject(root, "sorting_type",
                            SortingNames[sorting < std::size(SortingNames) ? sorting : 0]);
    const auto shape = size_t(shapeType_);
    cJSON_AddStringToObject(root, "shape_type",
                            ShapeNames[shape < std::size(ShapeNames) ? shape : 0]);
    cJSON_AddNumberToObject(root, "life_time", lifeTime_);
    cJSON_AddNumberToObject(root, "particles_per_sec", particlesPerSecond_);
    cJSON_AddNumberToObject(root, "update_freq", updateFreq_);
    cJSON_AddNumberToObject(root, "spread", spread_);
    // A negative or out-of-range axis is left out, so the reader keeps whatever axis reset gave
    // it.
    if (lockedAxis_ >= 0 && size_t(lockedAxis_) < std::size(AxisNames))
        cJSON_AddStringToObject(root, "locked_position_axis", AxisNames[lockedAxis_]);
    // Width then height, read back as columns then rows.
    const int matrix[2] = {int(framesMatrix_.width()), int(framesMatrix_.height())};
    cJSON_AddItemToObject(root, "texture_frames_matrix", cJSON_CreateIntArray(matrix, 2));
    // The extension is dropped because the reader appends ".tga" itself.
    if (texture_ && texture_->getName())
        cJSON_AddStringToObject(root, "texture_file_name",
                                textureBaseName(*texture_->getName()).c_str());
    // The reader takes a locked direction; leaving it out would lose it on the way back.
    if (lockedDirection_) {
        cJSON* locked = cJSON_AddObjectToObject(root, "locked_direction");
        cJSON_AddNumberToObject(locked, "spread", lockedDirection_->spread);
        cJSON_AddNumberToObject(locked, "lock_time", lockedDirection_->lockTime);
    }
    // Slot 0 maps to layer_1 and slot 1 to layer_2, and empty slots are left out.
    static constexpr const char* LayerNames[2] = {"layer_1", "layer_2"};
    for (uint32_t slot = 0; slot < 2; ++slot)
        if (layers_[slot])
            cJSON_AddItemToObject(root, LayerNames[slot], layerToJSON(*layers_[slot]));
    return root;
}

cJSON* VekParticlesPool::layerToJSON(const VekParticlesLayer& layer) const {
    cJSON* item = cJSON_CreateObject();
    if (!item)
        return nullptr;
    const uint8_t blend = layer.blend();
    // Every blend code other than alpha and multiply, BlendAdditive included, is written as
    // "additive".
    cJSON_AddStringToObject(item, "blending",
                            blend == BlendAlpha      ? "alpha"
                            : blend == BlendMultiply ? "multiply"
                                                     : "additive");
    // The three flags are always written, false included, so a round trip restores each of them.
    cJSON_AddBoolToObject(item, "disabled", layer.isDisabled());
    cJSON_AddBoolToObject(item, "depth_test", layer.depthTest());
    cJSON_AddBoolToObject(item, "depth_mask", layer.depthMask());

    std::vector<float> times;
    // One times buffer is reused for all three tracks, resized to each track's key count.
    auto addTimes = [&](const char* name, uint16_t count, auto timeAt) {
        times.resize(count);
        for (uint16_t i = 0; i < count; ++i)
            times[i] = timeAt(i);
        cJSON_AddItemToObject(item, name, floatArray(times.data(), count));
    };
    if (const uint16_t n = layer.colourKeyCount(); n > 0) {
        const int8_t components = layer.colourComponents();
        // One component is written as alpha or gray depending on isAlphaOnly, and three as rgb.
        // Every other count is written as rgba.
        const char* name = components == 1
                               ? (layer.isAlphaOnly() ? "color_keys_alpha" : "color_keys_gray")
                           : components == 3 ? "color_keys_rgb"
                                             : "color_keys_rgba";
        // The colour values are taken as n * components contiguous floats starting at key 0.
        cJSON_AddItemToObject(item, name,
                              floatArray(layer.colourKeyValues(0), n * uint32_t(components)));
        addTimes("color_key_times", n, [&](uint16_t i) { return layer.colourKeyTime(i); });
    }
    if (const uint16_t n = layer.sizeKeyCount(); n > 0) {
        std::vector<float> sizes(n);
        for (uint16_t i = 0; i < n; ++i)
            sizes[i] = layer.sizeKey(i);
        cJSON_AddItemToObject(item, "size_keys", floatArray(sizes.data(), n));
        addTimes("size_key_times", n, [&](uint16_t i) { return layer.sizeKeyTime(i); });
    }
    if (const uint16_t n = layer.textureKeyCount(); n > 0) {
        std::vector<int> frames(n);
        for (uint16_t i = 0; i < n; ++i)
            frames[i] = layer.textureKey(i);
        // Texture keys are frame indices, so they are written as integers.
        cJSON_AddItemToObject(item, "texture_keys", cJSON_CreateIntArray(frames.data(), n));
        addTimes("texture_key_times", n, [&](uint16_t i) { return layer.textureKeyTime(i); });
    }
    return item;
}

int32_t VekParticlesPool::saveFile(const char* path, bool formatted) const {
    if (!path)
        return -1;
    cJSON* root = toJSON();
    const int32_t written = VekFileHelpers::writeJSONFile(path, root, formatted);
    cJSON_Delete(root);
    // The writer reports success as 1, which becomes 0 here. -1 becomes -3, and every other code
    // passes through.
    if (written == 1)
        return 0;
    // No document, or it could not be printed: nothing could be written.
    return written == -1 ? -3 : written;
}
