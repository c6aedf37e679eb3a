#pragma once

#include <cjson/cJSON.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class VekPropertyValue;

// Named, typed values that designers attach to objects in their files ("properties"). Names are
// unique and kept in byte order; the set owns its values.
class VekPropertySet {
public:
    VekPropertySet();
    ~VekPropertySet();
    VekPropertySet(const VekPropertySet&) = delete;
    VekPropertySet& operator=(const VekPropertySet&) = delete;

    // A new set filled from a JSON object that yields at least one entry; else null.
    static VekPropertySet* createFromJSON(const cJSON* item);

    uint32_t count() const { return uint32_t(values_.size()); }
    void clear();
    // Null for a null or empty name or when absent.
    const VekPropertyValue* find(const char* name) const;
    // The value when it exists and has the type (VekPropertyType); else null.
    const VekPropertyValue* hasType(const char* name, int32_t type) const;
    // 1 when the value exists, has the matching type and equals the given one.
    int32_t isBoolEqual(const char* name, int32_t value) const;
    int32_t isIntEqual(const char* name, int32_t value) const;
    int32_t isFloatEqual(const char* name, float value) const;
    int32_t isStringEqual(const char* name, const char* value) const;
    // Replace any entry of that name; nothing for a null or empty name.
    void setBool(const char* name, int32_t value);
    void setInt(const char* name, int32_t value);
    void setFloat(const char* name, float value);
    void setString(const char* name, const char* value);
    void remove(const char* name);
    // -1 for a null target. A non-empty set puts a new copy of itself in *target (deleting
    // the set that was there) and returns 0; an empty set deletes *target, nulls it and returns 1.
    // -2 when memory ran out (*target unchanged).
    int32_t copyTo(VekPropertySet** target) const;
    // A new JSON object of every entry in name order; null when memory ran out.
    cJSON* toJSON() const;
    // Adds every member of a JSON object: whole numbers as ints, other numbers as floats,
    // strings, booleans; null, arrays and objects are skipped. -1 when the item is not an object.
    int32_t readJSON(const cJSON* item);

private:
    void store(const char* name, VekPropertyValue* value);

    std::map<std::string, std::unique_ptr<VekPropertyValue>> values_;
};
