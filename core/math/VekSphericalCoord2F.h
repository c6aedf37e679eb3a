#pragma once

#include "core/math/VekPoint3F.h"

// A place on a sphere as longitude and latitude in degrees. Latitude 90 is the north pole, on
// +y; longitude 0 lies on +x and longitude 90 on -z. A plain value.
class VekSphericalCoord2F {
public:
    VekSphericalCoord2F() = default;
    VekSphericalCoord2F(float longitude, float latitude)
        : longitude_(longitude), latitude_(latitude) {}
    // Null gives zero.
    explicit VekSphericalCoord2F(const VekSphericalCoord2F* c) {
        if (c)
            *this = *c;
    }

    void setZero() { set(0.0f, 0.0f); }
    void set(float longitude, float latitude) {
        longitude_ = longitude;
        latitude_ = latitude;
    }
    void setLongitude(float longitude) { longitude_ = longitude; }
    void setLatitude(float latitude) { latitude_ = latitude; }
    // Null is ignored.
    void setFromSphericalCoord(const VekSphericalCoord2F* c) {
        if (c)
            *this = *c;
    }
    void copyFrom(const VekSphericalCoord2F& c) { *this = c; }
    // Null is ignored.
    void copyTo(VekSphericalCoord2F* out) const {
        if (out)
            *out = *this;
    }
    void setNorthPole() { set(0.0f, 90.0f); }
    void setSouthPole() { set(0.0f, -90.0f); }

    float longitude() const { return longitude_; }
    float latitude() const { return latitude_; }

    void addLongitude(float d) { longitude_ += d; }
    void addLatitude(float d) { latitude_ += d; }
    void add(float dLongitude, float dLatitude) {
        longitude_ += dLongitude;
        latitude_ += dLatitude;
    }
    void add(float v) { add(v, v); }
    void add(const VekSphericalCoord2F& c) { add(c.longitude_, c.latitude_); }
    void add(const VekSphericalCoord2F* c) {
        if (c)
            add(*c);
    }
    void subLongitude(float d) { longitude_ -= d; }
    void subLatitude(float d) { latitude_ -= d; }
    void sub(float dLongitude, float dLatitude) {
        longitude_ -= dLongitude;
        latitude_ -= dLatitude;
    }
    void sub(float v) { sub(v, v); }
    void sub(const VekSphericalCoord2F& c) { sub(c.longitude_, c.latitude_); }
    void sub(const VekSphericalCoord2F* c) {
        if (c)
            sub(*c);
    }
    void mulLongitude(float f) { longitude_ *= f; }
    void mulLatitude(float f) { latitude_ *= f; }
    void mul(float fLongitude, float fLatitude) {
        longitude_ *= fLongitude;
        latitude_ *= fLatitude;
    }
    void mul(float v) { mul(v, v); }
    void mul(const VekSphericalCoord2F& c) { mul(c.longitude_, c.latitude_); }
    void mul(const VekSphericalCoord2F* c) {
        if (c)
            mul(*c);
    }
    void divLongitude(float d) { longitude_ /= d; }
    void divLatitude(float d) { latitude_ /= d; }
    void div(float dLongitude, float dLatitude) {
        longitude_ /= dLongitude;
        latitude_ /= dLatitude;
    }
    void div(float v) { div(v, v); }
    void div(const VekSphericalCoord2F& c) { div(c.longitude_, c.latitude_); }
    void div(const VekSphericalCoord2F* c) {
        if (c)
            div(*c);
    }

    // Exact comparisons; the pointer form is false for null.
    bool isEqual(float longitude, float latitude) const {
        return longitude_ == longitude && latitude_ == latitude;
    }
    bool isEqual(const VekSphericalCoord2F& c) const { return isEqual(c.longitude_, c.latitude_); }
    bool isEqual(const VekSphericalCoord2F* c) const { return c && isEqual(*c); }
    bool isZero() const { return longitude_ == 0.0f && latitude_ == 0.0f; }

    // The direction of the point from the origin; its length does not matter. Null is ignored.
    void setFromPoint3F(const VekPoint3F* p);
    VekPoint3F toPoint3F() const;
    VekPoint3F toPoint3F(float radius) const;
    // Along the great circle on a sphere of the radius; 0 for null.
    float distanceTo(const VekSphericalCoord2F* other, float radius) const;
    float distanceTo(float longitude, float latitude, float radius) const;

private:
    float longitude_ = 0.0f;
    float latitude_ = 0.0f;
};
