// VekMesh: reading and writing VEKMSH documents, and loading shared meshes by path.
#include "scene/mesh/VekMesh.h"

#include "core/io/VekFileHelpers.h"
#include "core/io/VekFileSystem.h"
#include "core/math/VekColor4F.h"
#include "core/math/VekPoint2F.h"
#include "core/object/VekPropertySet.h"
#include "core/text/VekUtils.h"
#include "render/VekTexture.h"
#include "scene/mesh/VekMeshTextureLayer.h"
#include "scene/mesh/VekMeshVertexColorsLayer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Layer, shape and texture counts are 16-bit: later entries are ignored.
uint16_t entryCount(const cJSON* array) {
    // A missing key or a non-array counts as 0 entries, so callers create no layers, shapes or
    // textures.
    if (!cJSON_IsArray(array))
        return 0;
    // cJSON reports sizes as int; 70000 entries become 65535.
    return uint16_t(std::min(cJSON_GetArraySize(array), int(std::numeric_limits<uint16_t>::max())));
}

uint32_t arraySize(const cJSON* array) {
    // Point, triangle and value arrays use the full 32-bit size; a missing or non-array key gives
    // 0.
    return cJSON_IsArray(array) ? uint32_t(std::max(cJSON_GetArraySize(array), 0)) : 0;
}

double numberOf(const cJSON* item) {
    // Missing items and non-numbers read as 0, so a partly wrong array does not stop the read.
    return cJSON_IsNumber(item) ? item->valuedouble : 0.0;
}

// The first count points of three numbers each; items that are not numbers read as 0. The items
// are walked once: indexing a cJSON array costs a walk per item.
void readPoints(const cJSON* array, VekPoint3F* points, uint32_t count) {
    // The caller must supply at least count × 3 items, because item->next is followed without a
    // null check; readPointArray passes size / 3 as count.
    const cJSON* item = array->child;
    for (uint32_t i = 0; i < count; ++i) {
        float c[3];
        for (float& value : c) {
            value = float(numberOf(item));
            item = item->next;
        }
        points[i].set(c[0], c[1], c[2]);
    }
}

// "vertices_xyz" and its kind into a mesh or shape array of size / 3 points, when the key holds
// an array of at least minimum items.
template <class Owner>
void readPointArray(const cJSON* root, const char* key, uint32_t minimum, Owner* owner,
                    int32_t (Owner::*allocate)(uint32_t), VekPoint3F* (Owner::*array)() const) {
    const cJSON* item = cJSON_GetObjectItem(root, key);
    const uint32_t size = arraySize(item);
    // size / 3 drops a trailing partial point: 10 numbers give 3 points, and the tenth is ignored.
    if (size < minimum || size / 3 == 0)
        return;
    // A failed allocation skips the read.
    if ((owner->*allocate)(size / 3) == 0)
        readPoints(item, (owner->*array)(), size / 3);
}

cJSON* pointsToJSON(const VekPoint3F* points, uint32_t count) {
    // Points are flattened as x, y, z per point, the layout readPoints expects; a failed array
    // creation returns null.
    cJSON* array = cJSON_CreateArray();
    for (uint32_t i = 0; array && i < count; ++i) {
        cJSON_AddItemToArray(array, cJSON_CreateNumber(points[i].x()));
        cJSON_AddItemToArray(array, cJSON_CreateNumber(points[i].y()));
        cJSON_AddItemToArray(array, cJSON_CreateNumber(points[i].z()));
    }
    return array;
}

void addPoints(cJSON* object, const char* key, const VekPoint3F* points, uint32_t count) {
    // An empty array writes no key, which the reader treats as zero points.
    if (points && count > 0)
        cJSON_AddItemToObject(object, key, pointsToJSON(points, count));
}

uint8_t wrapModeOf(const cJSON* item) {
    return uint8_t(VekTexture::wrapModeFromName(cJSON_GetStringValue(item)));
}

// The name a file refers to a texture by: its own name without the extension the reader adds.
std::string textureFileName(const VekTexture* texture) {
    const std::string* name = texture ? texture->getName() : nullptr;
    // A null or unnamed texture gives an empty string, which toJSON writes as an entry without a
    // name.
    return name ? VekFileSystem::removeExtension(*name, "tga") : std::string();
}

cJSON* colorLayerToJSON(const VekMeshVertexColorsLayer* layer) {
    cJSON* object = cJSON_CreateObject();
    if (!object)
        return nullptr;
    if (layer->name())
        cJSON_AddStringToObject(object, "name", layer->name());
    const uint8_t components = layer->components();
    // Values are written only for 1 to 4 components; otherwise the object carries at most a name
    // and reads back as a layer without values.
    if (layer->values() && layer->count() > 0 && components >= 1 && components <= 4) {
        const float* v = layer->values();
        cJSON* values = cJSON_AddArrayToObject(object, "values");
        // count × components floats in layer order, with the product taken in size_t: 3 RGBA
        // vertices give 12 numbers.
        for (size_t i = 0; values && i < size_t(layer->count()) * components; ++i)
            cJSON_AddItemToArray(values, cJSON_CreateNumber(v[i]));
        // Always written as float, so a layer read from ubyte comes back as floats the next time.
        cJSON_AddStringToObject(object, "format", "float");
        // The reader needs both format and components. Alpha-only layers write the name alpha so
        // readColorLayer can set the flag again.
        cJSON_AddStringToObject(object, "components",
                                layer->isAlphaOnly() ? "alpha"
                                                     : VekMesh::componentsName(components));
    }
    return object;
}

cJSON* textureLayerToJSON(const VekMeshTextureLayer* layer) {
    cJSON* object = cJSON_CreateObject();
    if (!object)
        return nullptr;
    if (layer->name())
        cJSON_AddStringToObject(object, "name", layer->name());
    if (const VekPoint2F* uv = layer->texCoords()) {
        // Coordinates are written as u, v pairs in one flat array, the order readTextureLayer
        // reads them in.
        cJSON* coords = cJSON_AddArrayToObject(object, "tex_coords_uv");
        for (uint32_t i = 0; coords && i < layer->texCoordCount(); ++i) {
            cJSON_AddItemToArray(coords, cJSON_CreateNumber(uv[i].x()));
            cJSON_AddItemToArray(coords, cJSON_CreateNumber(uv[i].y()));
        }
    }
    if (const uint16_t* indices = layer->texIndices()) {
        cJSON* array = cJSON_AddArrayToObject(object, "tex_indices");
        for (uint32_t i = 0; array && i < layer->texIndexCount(); ++i)
            cJSON_AddItemToArray(array, cJSON_CreateNumber(indices[i]));
    }
    // Written beside the index array too: the reader ignores the array without coordinates,
    // and the layer would lose its slot.
    if (layer->texIndex() >= 0)
        cJSON_AddNumberToObject(object, "tex_index", layer->texIndex());
    // When both modes are 0 no wrap key is written, and the reader then leaves the layer's modes
    // untouched.
    if (layer->wrapMode(0) != 0 || layer->wrapMode(1) != 0) {
        const char* names[2] = {VekTexture::wrapModeName(layer->wrapMode(0)),
                                VekTexture::wrapModeName(layer->wrapMode(1))};
        cJSON* wrap = cJSON_AddArrayToObject(object, "wrap");
        for (const char* name : names)
            cJSON_AddItemToArray(wrap, cJSON_CreateString(name ? name : "repeat"));
    }
    return object;
}

} // namespace

// ---- Reading ----

void VekMesh::readColorLayer(const cJSON* item, VekMeshVertexColorsLayer* layer) {
    // The name is taken before any value check, so a layer with bad values still keeps its name.
    layer->setName(cJSON_GetStringValue(cJSON_GetObjectItem(item, "name")));
    const cJSON* values = cJSON_GetObjectItem(item, "values");
    if (!values)
        return;
    const char* format = cJSON_GetStringValue(cJSON_GetObjectItem(item, "format"));
    const char* componentsText = cJSON_GetStringValue(cJSON_GetObjectItem(item, "components"));
    const bool asFloat = format && std::strcmp(format, "float") == 0;
    const bool asByte = format && std::strcmp(format, "ubyte") == 0;
    const uint8_t components = componentsFromName(componentsText);
    // Only float and ubyte are accepted, and the components name must give a count; otherwise the
    // layer has no values.
    if ((!asFloat && !asByte) || components == 0)
        return;
    // A trailing partial value is dropped: 10 items with 3 components give 3 values.
    const uint32_t n = arraySize(values) / components;
    if (n == 0 || layer->allocateValues(n, components) < 0)
        return;
    layer->setAlphaOnly(std::strcmp(componentsText, "alpha") == 0);
    float* out = layer->values();
    const cJSON* value = values->child;
    // ubyte values scale by 1/255: 255 gives 1.0 and 51 gives 0.2. Non-numbers give 0.
    for (size_t i = 0; i < size_t(n) * components; ++i, value = value->next)
        out[i] = asFloat ? float(numberOf(value))
                         : float((cJSON_IsNumber(value) ? value->valueint : 0) / 255.0);
}

void VekMesh::readTextureLayer(const cJSON* item, VekMeshTextureLayer* layer) {
    layer->setName(cJSON_GetStringValue(cJSON_GetObjectItem(item, "name")));
    const cJSON* coords = cJSON_GetObjectItem(item, "tex_coords_uv");
    const uint32_t size = arraySize(coords);
    // size / 2 pairs: 7 items give 3 coordinates, and the seventh is ignored.
    if (size >= 2 && layer->allocateTexCoords(size / 2) == 0) {
        const cJSON* value = coords->child;
        // Steps two items at a time; the loop bound keeps value->next non-null inside the loop.
        for (uint32_t i = 0; i < size / 2; ++i, value = value->next->next)
            layer->setTexCoord(i, float(numberOf(value)), float(numberOf(value->next)));
    }
    const cJSON* indices = cJSON_GetObjectItem(item, "tex_indices");
    // Index arrays are read only when tex_coords_uv is also an array.
    if (cJSON_IsArray(coords) && cJSON_IsArray(indices)) {
        // Only the leading run of numbers counts: [1, 2, "x", 4] gives 2 indices.
        uint32_t leading = 0;
        for (const cJSON* value = indices->child; cJSON_IsNumber(value); value = value->next)
            ++leading;
        // Each valueint is narrowed to 16 bits, so 65537 stores 1 and -1 stores 65535.
        if (layer->allocateTexIndices(leading) == 0) {
            const cJSON* value = indices->child;
            for (uint32_t i = 0; i < leading; ++i, value = value->next)
                layer->setTexIndexAt(i, uint16_t(value->valueint));
        }
    }
    // Taken beside an index array too, so what the writer puts out reads back whole.
    const cJSON* index = cJSON_GetObjectItem(item, "tex_index");
    // An index outside 0 to 32767 leaves the layer's index as it was.
    if (cJSON_IsNumber(index) && index->valueint >= 0 &&
        index->valueint <= std::numeric_limits<int16_t>::max())
        layer->setTexIndex(int16_t(index->valueint));
    // An array gives the two axes in order, and a missing second name passes null. Any other
    // value, such as one string, sets both axes.
    if (const cJSON* wrap = cJSON_GetObjectItem(item, "wrap")) {
        if (cJSON_IsArray(wrap)) {
            const cJSON* s = wrap->child;
            layer->setWrapModes(wrapModeOf(s), wrapModeOf(s ? s->next : nullptr));
        } else {
            layer->setWrapModes(wrapModeOf(wrap), wrapModeOf(wrap));
        }
    }
}

void VekMesh::readShape(const cJSON* item, VekMeshShape* shape) {
    // Shape arrays need at least one full point. Their sizes are checked against the mesh later,
    // in dropInconsistentArrays.
    shape->setName(cJSON_GetStringValue(cJSON_GetObjectItem(item, "name")));
    readPointArray(item, "vertices_xyz", 3, shape, &VekMeshShape::allocateVertices,
                   &VekMeshShape::vertices);
    readPointArray(item, "vertex_normals_xyz", 3, shape, &VekMeshShape::allocateVertexNormals,
                   &VekMeshShape::vertexNormals);
    readPointArray(item, "face_normals_xyz", 3, shape, &VekMeshShape::allocateFaceNormals,
                   &VekMeshShape::faceNormals);
}

void VekMesh::loadTextures(const cJSON* array, const char* textureDirectory) {
    const uint16_t n = entryCount(array);
    if (n == 0)
        return;
    // One slot per entry, including entries skipped below, so slot i matches entry i as the writer
    // numbered them.
    allocateTextures(n);
    const cJSON* entry = array->child;
    for (uint16_t i = 0; i < n; ++i, entry = entry->next) {
        const char* name = cJSON_GetStringValue(cJSON_GetObjectItem(entry, "name"));
        if (!name || !*name)
            continue;
        // The textures directory goes in front of the name, and the tga extension the writer
        // removed goes after it.
        const std::string path = VekFileSystem::joinPath("tga", {textureDirectory, name});
        VekTexture* texture = nullptr;
        const int32_t loaded = VekTexture::loadDefault(path.c_str(), &texture);
        // A texture that could not be read would only draw as nothing; an upload that failed is
        // tried again when the texture is first bound.
        if (loaded != VekTextureStatus::ReadFailed && loaded != VekTextureStatus::BadArguments)
            VekMesh::setTextureAt(i, texture);
        // loadDefault's reference is dropped whether or not the slot took the texture.
        vekRelease(texture);
    }
}

int32_t VekMesh::fromJSON(const cJSON* root, const char* textureDirectory) {
    // -4 for a null document; any other document gives 0, with unreadable parts left empty.
    if (!root)
        return -4;
    // Cleared first, so nothing from an earlier load mixes with this document.
    clear();
    if (const char* name = cJSON_GetStringValue(cJSON_GetObjectItem(root, "name")))
        setName(name);
    if (const cJSON* material = cJSON_GetObjectItem(root, "material")) {
        const cJSON* rgba = cJSON_GetObjectItem(material, "diffuse_color_rgba");
        // RGBA is used over RGB when both are present; a colour that fails to read leaves no
        // material.
        const cJSON* color = rgba ? rgba : cJSON_GetObjectItem(material, "diffuse_color_rgb");
        VekColor4F read;
        if (color && VekFileHelpers::readColor4F(color, &read) == 0)
            setMaterial(&read);
    }
    readPointArray(root, "vertices_xyz", 0, this, &VekMesh::allocateVertices, &VekMesh::vertices);
    const cJSON* triangles = cJSON_GetObjectItem(root, "triangles");
    // Triangles take whole triples: 7 numbers give 2 triangles. Non-number indices read as 0, and
    // dropInconsistentArrays checks them later.
    if (arraySize(triangles) / 3 > 0 && allocateTriangles(arraySize(triangles) / 3) == 0) {
        const cJSON* item = triangles->child;
        for (uint32_t i = 0; i < triangleCount_; ++i) {
            int32_t c[3];
            for (int32_t& index : c) {
                index = cJSON_IsNumber(item) ? item->valueint : 0;
                item = item->next;
            }
            triangles_[i].set(c[0], c[1], c[2]);
        }
    }
    readPointArray(root, "vertex_normals_xyz", 0, this, &VekMesh::allocateVertexNormals,
                   &VekMesh::vertexNormals);
    readPointArray(root, "face_normals_xyz", 0, this, &VekMesh::allocateFaceNormals,
                   &VekMesh::faceNormals);

    const cJSON* colors = cJSON_GetObjectItem(root, "vertex_colors");
    if (const uint16_t n = entryCount(colors); n > 0 && createVertexColorsLayers(n) >= 0) {
        const cJSON* entry = colors->child;
        for (uint16_t i = 0; i < n; ++i, entry = entry->next)
            readColorLayer(entry, colorLayers_[i]);
    }
    const cJSON* layers = cJSON_GetObjectItem(root, "texture_layers");
    if (const uint16_t n = entryCount(layers); n > 0 && createTextureLayers(n) >= 0) {
        const cJSON* entry = layers->child;
        for (uint16_t i = 0; i < n; ++i, entry = entry->next)
            readTextureLayer(entry, textureLayers_[i]);
    }
    const cJSON* shapes = cJSON_GetObjectItem(root, "shapes");
    if (const uint16_t n = entryCount(shapes); n > 0 && createShapes(n) >= 0) {
        const cJSON* entry = shapes->child;
        for (uint16_t i = 0; i < n; ++i, entry = entry->next)
            readShape(entry, &shapes_[i]);
    }
    const cJSON* properties = cJSON_GetObjectItem(root, "properties");
    // An empty properties object makes no set. A set that fails to read is deleted rather than
    // kept half read.
    if (properties && properties->child && createProperties() >= 0 &&
        properties_->readJSON(properties) < 0)
        deleteProperties();
    // Textures load last among the parts, and the consistency pass runs after them, so it sees
    // every array the document supplied.
    loadTextures(cJSON_GetObjectItem(root, "textures"), textureDirectory);
    dropInconsistentArrays();
    return 0;
}

void VekMesh::dropInconsistentArrays() {
    // Triangles are checked first, because the face-normal test below compares against
    // triangleCount_.
    for (uint32_t i = 0; i < triangleCount_; ++i) {
        const VekPoint3I& t = triangles_[i];
        // Negative indices wrap high.
        if (uint32_t(t.x()) >= vertexCount_ || uint32_t(t.y()) >= vertexCount_ ||
            uint32_t(t.z()) >= vertexCount_) {
            // One bad index drops every triangle: with 4 vertices, (0, 1, 4) or (0, 1, -1) frees
            // the whole array.
            freeTriangles();
            break;
        }
    }
    // Normal and colour arrays may be longer than the vertex array but not shorter: 10 vertices
    // with 8 normals drops the normals, while 12 normals are kept.
    if (vertexNormalCount_ < vertexCount_)
        freeVertexNormals();
    if (faceNormalCount_ < triangleCount_)
        freeFaceNormals();
    // A colour layer whose values are freed keeps its name and slot.
    for (VekMeshVertexColorsLayer* layer : colorLayers_)
        if (layer->count() < vertexCount_)
            layer->freeValues();
    // Texture coordinates follow the same rule; index arrays are not checked here.
    for (VekMeshTextureLayer* layer : textureLayers_)
        if (layer->texCoordCount() < vertexCount_)
            layer->freeTexCoords();
    // Shape arrays must match exactly, and are compared after the mesh's own arrays have been
    // checked.
    for (uint16_t i = 0; i < shapeCount_; ++i) {
        VekMeshShape& shape = shapes_[i];
        if (shape.vertexCount() != vertexCount_)
            shape.freeVertices();
        if (shape.vertexNormalCount() != vertexNormalCount_)
            shape.freeVertexNormals();
        if (shape.faceNormalCount() != faceNormalCount_)
            shape.freeFaceNormals();
    }
}

int32_t VekMesh::loadFile(const char* path) {
    cJSON* root = nullptr;
    const int32_t read = VekFileHelpers::readJSONFile(path, &root);
    if (read != 0)
        return read;
    // Texture files are looked up under the resources directory's data/textures/.
    const std::string textures = VekFileSystem::joinDirectoryPath(
        {VekFileSystem::resourcesDirectory().c_str(), "data/textures/"});
    // The result is not needed: root is non-null here, and fromJSON returns 0 for any non-null
    // document.
    fromJSON(root, textures.c_str());
    cJSON_Delete(root);
    // The same hash load passes to getOrCreate for this path.
    hash_ = VekUtils::hashString(path);
    // A document without a name takes the file's name.
    if (!name_ || name_->empty())
        setName(VekFileSystem::fileName(path).c_str());
    return 0;
}

int32_t VekMesh::load(const char* path, VekMesh** out, uint8_t filter, uint8_t flags) {
    if (!path)
        return -2;
    // Meshes are found by a hash of the path. A result of 1 hands back an existing mesh, which is
    // returned without reading the file again.
    const int32_t made = getOrCreate(VekUtils::hashString(path), out, filter, flags);
    if (made < 0)
        return -1;
    if (made == 1)
        return 1;
    if ((*out)->loadFile(path) != 0) {
        // A failed read drops the new mesh and leaves *out null.
        vekReleaseAndClear(*out);
        return -3;
    }
    return 0;
}

int32_t VekMesh::loadShared(const char* path, VekMesh** out) {
    // Shareable in both filter and flags, so a mesh loaded here is offered to later loads of the
    // same path.
    return load(path, out, VekMeshShareFilter::Shareable, VekMeshFlags::Shareable);
}

// ---- Writing ----

cJSON* VekMesh::toJSON(int32_t) const {
    // Null only when the root object cannot be created.
    cJSON* root = cJSON_CreateObject();
    if (!root)
        return nullptr;
    VekFileHelpers::writeDataType(root, "VEKMSH");
    VekFileHelpers::writeVersion(root, "2.0");
    if (name_ && !name_->empty())
        cJSON_AddStringToObject(root, "name", name_->c_str());
    // The material is always written as four components under the rgba key, which the reader
    // prefers.
    if (material_) {
        cJSON* material = cJSON_AddObjectToObject(root, "material");
        cJSON* color = cJSON_AddArrayToObject(material, "diffuse_color_rgba");
        for (int32_t k = 0; color && k < 4; ++k)
            cJSON_AddItemToArray(color, cJSON_CreateNumber(material_->component(k)));
    }
    addPoints(root, "vertices_xyz", vertices_.get(), vertexCount_);
    // Triangles are written as flat index triples, read back in threes by fromJSON.
    if (triangles_ && triangleCount_ > 0) {
        cJSON* array = cJSON_AddArrayToObject(root, "triangles");
        for (uint32_t i = 0; array && i < triangleCount_; ++i)
            for (int32_t k = 0; k < 3; ++k)
                cJSON_AddItemToArray(array, cJSON_CreateNumber(triangles_[i].component(k)));
    }
    addPoints(root, "vertex_normals_xyz", vertexNormals_.get(), vertexNormalCount_);
    addPoints(root, "face_normals_xyz", faceNormals_.get(), faceNormalCount_);
    if (!colorLayers_.empty()) {
        cJSON* array = cJSON_AddArrayToObject(root, "vertex_colors");
        // Null layers are skipped, so on reading, the layers after them move down one slot.
        for (const VekMeshVertexColorsLayer* layer : colorLayers_)
            if (layer)
                cJSON_AddItemToArray(array, colorLayerToJSON(layer));
    }
    if (!textureLayers_.empty()) {
        cJSON* array = cJSON_AddArrayToObject(root, "texture_layers");
        for (const VekMeshTextureLayer* layer : textureLayers_)
            if (layer)
                cJSON_AddItemToArray(array, textureLayerToJSON(layer));
    }
    if (!textures_.empty()) {
        cJSON* array = cJSON_AddArrayToObject(root, "textures");
        // An empty slot stays an entry, without a name, so later slots keep their numbers.
        for (const VekTexture* texture : textures_) {
            cJSON* entry = cJSON_CreateObject();
            const std::string name = textureFileName(texture);
            if (entry && !name.empty())
                cJSON_AddStringToObject(entry, "name", name.c_str());
            cJSON_AddItemToArray(array, entry);
        }
    }
    if (shapeCount_ > 0) {
        cJSON* array = cJSON_AddArrayToObject(root, "shapes");
        // The three counts are taken once for the loop below.
        const uint32_t counts[3] = {vertexCount(), vertexNormalCount(), faceNormalCount()};
        for (uint16_t i = 0; array && i < shapeCount_; ++i) {
            const VekMeshShape& shape = shapes_[i];
            cJSON* object = cJSON_CreateObject();
            // A shape object that cannot be created ends the list there, so later shapes do not
            // shift into its slot.
            if (!object)
                break;
            if (shape.name())
                cJSON_AddStringToObject(object, "name", shape.name());
            // Only arrays that fit the mesh; the reader would drop the others.
            if (shape.vertexCount() == counts[0])
                addPoints(object, "vertices_xyz", shape.vertices(), counts[0]);
            if (shape.vertexNormalCount() == counts[1])
                addPoints(object, "vertex_normals_xyz", shape.vertexNormals(), counts[1]);
            if (shape.faceNormalCount() == counts[2])
                addPoints(object, "face_normals_xyz", shape.faceNormals(), counts[2]);
            cJSON_AddItemToArray(array, object);
        }
    }
    // An empty property set writes no key, which reads back as no set.
    if (properties_ && properties_->count() > 0)
        cJSON_AddItemToObject(root, "properties", properties_->toJSON());
    return root;
}

int32_t VekMesh::saveFile(const char* path, bool formatted) {
    if (!path)
        return -1;
    cJSON* root = toJSON();
    // writeJSONFile reports success as 1; -3 passes through and any other failure becomes -2.
    const int32_t written = VekFileHelpers::writeJSONFile(path, root, formatted);
    cJSON_Delete(root);
    if (written != 1)
        return written == -3 ? -3 : -2;
    // Name and hash are filled only after a successful write and only when unset, so a new mesh
    // gets the same name and hash loadFile would give it from this path.
    if (!name_ || name_->empty())
        setName(VekFileSystem::fileName(path).c_str());
    if (hash_ == 0)
        hash_ = VekUtils::hashString(path);
    return 0;
}
