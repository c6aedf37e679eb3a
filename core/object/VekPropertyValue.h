#pragma once

#include <cstdint>
#include <string>

// The type of a property value, as `type` reports it.
enum VekPropertyType : int32_t {
    VekPropertyNone = -1,
    VekPropertyBool = 0,
    VekPropertyInt = 1,
    VekPropertyFloat = 2,
    VekPropertyString = 3,
};

// A typed value of a property set. Not reference counted: the set owns its values. Every value
// answers every getter, converting as each subclass says; the base answers zero and empty.
class VekPropertyValue {
public:
    VekPropertyValue() = default;
    VekPropertyValue(const VekPropertyValue&) = delete;
    VekPropertyValue& operator=(const VekPropertyValue&) = delete;
    virtual ~VekPropertyValue();

    virtual int32_t type() const;
    virtual uint8_t getBool() const;
    virtual int32_t getInt() const;
    virtual float getFloat() const;
    virtual std::string getString() const;
};
