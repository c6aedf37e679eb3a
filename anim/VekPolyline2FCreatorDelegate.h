#pragma once

#include <cstdint>

class VekPolyline2FCreator;

// Lets the owner of a polyline creator adjust or refuse each stroke point before it is added.
class VekPolyline2FCreatorDelegate {
public:
    virtual ~VekPolyline2FCreatorDelegate() = default;
    // May change the point; a negative result refuses it. The base takes every point: 0.
    virtual int32_t filterPoint(VekPolyline2FCreator*, float*, float*) { return 0; }
};
