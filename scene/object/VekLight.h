#pragma once

#include "core/math/VekPoint3F.h"
#include "core/object/VekObject.h"

#include <cstdint>

class VekColor3F;
class VekColor4F;

// Bits of a light's flags.
namespace VekLightFlags {
constexpr uint8_t Directional = 1;
// Set by every setter, cleared by the light's update; kept for owners that want to know.
constexpr uint8_t Changed = 2;
} // namespace VekLightFlags

// Base of the CPU lights that shade vertex colours (VekMeshVertexColorsLayer::applyLight); a
// light changes no GL state. The base has no direction, no colour and ambient 0, and its setters
// do nothing: only VekLightDirectional stores them.
class VekLight : public VekObject {
public:
    VekLight() = default;
    ~VekLight() override = default;

    // Clears the changed bit: 1.
    int32_t update(VekObject* sender, double dt) override;

    // Borrowed (the light holds it); null without a direction.
    virtual VekPoint3F* direction() const { return nullptr; }
    virtual void setDirection(const VekPoint3F*) {}
    virtual void setDirectionValue(VekPoint3F) {}
    // Borrowed (the light holds it); null without a colour.
    virtual VekColor3F* color() const { return nullptr; }
    virtual void setColor(const VekColor3F*) {}
    virtual void setColorFrom4F(const VekColor4F&) {}
    // The lowest brightness the shading gives a vertex facing away from the light.
    virtual void setAmbient(float) {}
    virtual float ambient() const { return 0.0f; }

    uint8_t flags() const { return flags_; }
    void clearFlags() { flags_ = 0; }
    bool hasAllFlags(uint8_t mask) const { return (flags_ & mask) == mask; }
    bool hasAnyFlag(uint8_t mask) const { return (flags_ & mask) != 0; }
    void markChanged() { flags_ |= VekLightFlags::Changed; }
    void clearChanged() { flags_ &= uint8_t(~VekLightFlags::Changed); }

    VekLight* retain() {
        VekObject::retain();
        return this;
    }

protected:
    void setFlag(uint8_t bit) { flags_ |= bit; }

private:
    uint8_t flags_ = 0;
};
