#pragma once

#include "core/math/VekColor3F.h"
#include "scene/object/VekLight.h"

#include <optional>

// A light from one direction: the direction the light travels (so a surface whose normal points
// against it is fully lit), an optional colour and an ambient level from 0 (faces turned away go
// black) to 1 (no shading). A new one points along (0, 1, 0), has no colour and ambient 0.
class VekLightDirectional : public VekLight {
public:
    VekLightDirectional();
    ~VekLightDirectional() override = default;

    VekPoint3F* direction() const override { return const_cast<VekPoint3F*>(&direction_); }
    // Copied in; null is ignored.
    void setDirection(const VekPoint3F* direction) override;
    void setDirectionValue(VekPoint3F direction) override;
    VekColor3F* color() const override;
    // Copied in, creating the colour; null deletes it.
    void setColor(const VekColor3F* color) override;
    // Red, green and blue, creating the colour.
    void setColorFrom4F(const VekColor4F& color) override;
    // Marks the light changed only when the value differs.
    void setAmbient(float ambient) override;
    float ambient() const override { return ambient_; }

private:
    std::optional<VekColor3F> color_;
    VekPoint3F direction_{0.0f, 1.0f, 0.0f};
    float ambient_ = 0.0f;
};
