/*
 * Stores named property values in a map of owned values, filled by setters or from a JSON object
 * and written back out as JSON or as a copy. Every setter goes through store, which replaces the
 * entry only when the new value was allocated; the typed equality tests and both writers pick
 * their path from each value's reported type.
 */
#include "core/object/VekPropertySet.h"

#include "core/object/VekPropertyValueBool.h"
#include "core/object/VekPropertyValueFloat.h"
#include "core/object/VekPropertyValueInt.h"
#include "core/object/VekPropertyValueString.h"

#include <new>

VekPropertySet::VekPropertySet() = default;

VekPropertySet::~VekPropertySet() = default;

VekPropertySet* VekPropertySet::createFromJSON(const cJSON* item) {
    if (!cJSON_IsObject(item))
        return nullptr;
    VekPropertySet* set = new (std::nothrow) VekPropertySet;
    if (!set)
        return nullptr;
    set->readJSON(item);
    // A JSON object whose members are all nulls, arrays or objects yields no entries and so gives
    // null, not an empty set.
    if (set->count() == 0) {
        delete set;
        return nullptr;
    }
    return set;
}

void VekPropertySet::clear() {
    values_.clear();
}

const VekPropertyValue* VekPropertySet::find(const char* name) const {
    if (!name || !*name)
        return nullptr;
    auto found = values_.find(name);
    return found != values_.end() ? found->second.get() : nullptr;
}

const VekPropertyValue* VekPropertySet::hasType(const char* name, int32_t type) const {
    const VekPropertyValue* value = find(name);
    return value && value->type() == type ? value : nullptr;
}

int32_t VekPropertySet::isBoolEqual(const char* name, int32_t value) const {
    const VekPropertyValue* found = hasType(name, VekPropertyBool);
    // The given flag is reduced to 0 or 1 first, so isBoolEqual(name, 5) matches a stored true.
    return found && found->getBool() == (value != 0 ? 1 : 0) ? 1 : 0;
}

int32_t VekPropertySet::isIntEqual(const char* name, int32_t value) const {
    const VekPropertyValue* found = hasType(name, VekPropertyInt);
    return found && found->getInt() == value ? 1 : 0;
}

int32_t VekPropertySet::isFloatEqual(const char* name, float value) const {
    const VekPropertyValue* found = hasType(name, VekPropertyFloat);
    return found && found->getFloat() == value ? 1 : 0;
}

int32_t VekPropertySet::isStringEqual(const char* name, const char* value) const {
    const VekPropertyValue* found = hasType(name, VekPropertyString);
    // A null text never matches; otherwise the stored string is compared byte for byte with it.
    return found && value && found->getString() == value ? 1 : 0;
}

void VekPropertySet::store(const char* name, VekPropertyValue* value) {
    // A failed nothrow allocation arrives here as null and leaves any earlier entry of that name
    // untouched.
    if (!value)
        return;
    // operator[] makes the slot when the name is new; reset deletes the value it held before.
    values_[name].reset(value);
}

void VekPropertySet::setBool(const char* name, int32_t value) {
    if (name && *name)
        store(name, new (std::nothrow) VekPropertyValueBool(value));
}

void VekPropertySet::setInt(const char* name, int32_t value) {
    if (name && *name)
        store(name, new (std::nothrow) VekPropertyValueInt(value));
}

void VekPropertySet::setFloat(const char* name, float value) {
    if (name && *name)
        store(name, new (std::nothrow) VekPropertyValueFloat(value));
}

void VekPropertySet::setString(const char* name, const char* value) {
    if (name && *name)
        store(name, new (std::nothrow) VekPropertyValueString(value));
}

void VekPropertySet::remove(const char* name) {
    if (name)
        values_.erase(name);
}

int32_t VekPropertySet::copyTo(VekPropertySet** target) const {
    if (!target)
        return -1;
    // Copying a set onto itself changes nothing.
    if (*target == this)
        return values_.empty() ? 1 : 0;
    // An empty source turns the target into null rather than an empty set, matching
    // createFromJSON.
    if (values_.empty()) {
        delete *target;
        *target = nullptr;
        return 1;
    }
    // The copy is finished before the old target is deleted, so -2 leaves *target intact. A value
    // whose own allocation fails inside the copy is simply missing from it, and values of no known
    // type are skipped.
    VekPropertySet* copy = new (std::nothrow) VekPropertySet;
    if (!copy)
        return -2;
    for (const auto& [name, value] : values_) {
        switch (value->type()) {
        case VekPropertyBool:
            copy->setBool(name.c_str(), value->getBool());
            break;
        case VekPropertyInt:
            copy->setInt(name.c_str(), value->getInt());
            break;
        case VekPropertyFloat:
            copy->setFloat(name.c_str(), value->getFloat());
            break;
        case VekPropertyString:
            copy->setString(name.c_str(), value->getString().c_str());
            break;
        default:
            break;
        }
    }
    delete *target;
    *target = copy;
    return 0;
}

cJSON* VekPropertySet::toJSON() const {
    cJSON* object = cJSON_CreateObject();
    if (!object)
        return nullptr;
    for (const auto& [name, value] : values_) {
        if (name.empty())
            continue;
        cJSON* item = nullptr;
        switch (value->type()) {
        case VekPropertyBool:
            item = cJSON_CreateBool(value->getBool());
            break;
        case VekPropertyInt:
            item = cJSON_CreateNumber(value->getInt());
            break;
        case VekPropertyFloat:
            item = cJSON_CreateNumber(double(value->getFloat()));
            break;
        case VekPropertyString:
            item = cJSON_CreateString(value->getString().c_str());
            break;
        default:
            continue;
        }
        // cJSON does not take the item when adding fails, so it is deleted on its own before the
        // partial object.
        if (!item || !cJSON_AddItemToObject(object, name.c_str(), item)) {
            cJSON_Delete(item);
            cJSON_Delete(object);
            return nullptr;
        }
    }
    return object;
}

int32_t VekPropertySet::readJSON(const cJSON* item) {
    if (!cJSON_IsObject(item))
        return -1;
    // Members are read in document order and setters replace by name, so a repeated member name
    // keeps its last value.
    for (const cJSON* member = item->child; member; member = member->next) {
        const char* name = member->string;
        // For 3 valueint is 3 and equals valuedouble, giving an int; 2.5 keeps valueint 2 and 3e10
        // saturates it, so both become floats.
        if (cJSON_IsNumber(member)) {
            // cJSON saturates valueint at the 32-bit range; only an exact match is an int.
            if (double(member->valueint) == member->valuedouble)
                setInt(name, member->valueint);
            else
                setFloat(name, float(member->valuedouble));
        } else if (cJSON_IsString(member)) {
            setString(name, member->valuestring);
        } else if (cJSON_IsBool(member)) {
            setBool(name, cJSON_IsTrue(member) ? 1 : 0);
        }
    }
    return 0;
}
