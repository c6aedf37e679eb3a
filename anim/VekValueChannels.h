#pragma once

#include "core/math/VekColor1F.h"
#include "core/math/VekColor3F.h"
#include "core/math/VekColor4F.h"
#include "core/math/VekPoint2F.h"
#include "core/math/VekPoint3F.h"
#include "core/math/VekSize2F.h"
#include "core/math/VekSize3F.h"

#include <cmath>

// The float channels of the value types that tweens and key-frame updaters drive, read and
// written by index so that one body of code serves every type. Count is the number of channels.
// Types used as a tween's change also say how far a change is (distance: the length of a vector,
// the largest channel of a colour); types a tween shows say whether channels on which both ends
// agree are left alone (ChangedOnly: colours, so that a channel set from outside stays).
template <class T> struct VekValueChannels;

template <> struct VekValueChannels<float> {
    static constexpr int Count = 1;
    static float get(float v, int) { return v; }
    static void set(float& v, int, float c) { v = c; }
    static float distance(float d) { return std::fabs(d); }
};

template <> struct VekValueChannels<VekPoint2F> {
    static constexpr int Count = 2;
    static constexpr bool ChangedOnly = false;
    static float get(const VekPoint2F& p, int i) { return i == 0 ? p.x() : p.y(); }
    static void set(VekPoint2F& p, int i, float c) { i == 0 ? p.setX(c) : p.setY(c); }
    static float distance(const VekPoint2F& d) { return std::sqrt(d.x() * d.x() + d.y() * d.y()); }
};

template <> struct VekValueChannels<VekPoint3F> {
    static constexpr int Count = 3;
    static constexpr bool ChangedOnly = false;
    static float get(const VekPoint3F& p, int i) { return i == 0 ? p.x() : i == 1 ? p.y() : p.z(); }
    static void set(VekPoint3F& p, int i, float c) {
        i == 0 ? p.setX(c) : i == 1 ? p.setY(c) : p.setZ(c);
    }
    static float distance(const VekPoint3F& d) {
        return std::sqrt(d.x() * d.x() + d.y() * d.y() + d.z() * d.z());
    }
};

template <> struct VekValueChannels<VekSize2F> {
    static constexpr int Count = 2;
    static constexpr bool ChangedOnly = false;
    static float get(const VekSize2F& s, int i) { return i == 0 ? s.width() : s.height(); }
    static void set(VekSize2F& s, int i, float c) { i == 0 ? s.setWidth(c) : s.setHeight(c); }
};

template <> struct VekValueChannels<VekSize3F> {
    static constexpr int Count = 3;
    static constexpr bool ChangedOnly = false;
    static float get(const VekSize3F& s, int i) {
        return i == 0 ? s.width() : i == 1 ? s.height() : s.depth();
    }
    static void set(VekSize3F& s, int i, float c) {
        i == 0 ? s.setWidth(c) : i == 1 ? s.setHeight(c) : s.setDepth(c);
    }
};

template <> struct VekValueChannels<VekColor1F> {
    static constexpr int Count = 1;
    static constexpr bool ChangedOnly = true;
    static float get(const VekColor1F& c, int) { return c.value(); }
    static void set(VekColor1F& c, int, float v) { c.setGrey(v); }
};

template <> struct VekValueChannels<VekColor3F> {
    static constexpr int Count = 3;
    static constexpr bool ChangedOnly = true;
    static float get(const VekColor3F& c, int i) {
        return i == 0 ? c.red() : i == 1 ? c.green() : c.blue();
    }
    static void set(VekColor3F& c, int i, float v) {
        i == 0 ? c.setRed(v) : i == 1 ? c.setGreen(v) : c.setBlue(v);
    }
    static float distance(const VekColor3F& d) { return d.maxAbsComponent(); }
};

template <> struct VekValueChannels<VekColor4F> {
    static constexpr int Count = 4;
    static constexpr bool ChangedOnly = true;
    static float get(const VekColor4F& c, int i) {
        return i == 0 ? c.red() : i == 1 ? c.green() : i == 2 ? c.blue() : c.alpha();
    }
    static void set(VekColor4F& c, int i, float v) {
        if (i == 0)
            c.setRed(v);
        else if (i == 1)
            c.setGreen(v);
        else if (i == 2)
            c.setBlue(v);
        else
            c.setAlpha(v);
    }
    static float distance(const VekColor4F& d) { return d.maxAbsComponent(); }
};
