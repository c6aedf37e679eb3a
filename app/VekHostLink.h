#pragma once

#include <cstdint>

// What the engine may ask of the host that runs it: the full-screen state and requests to change
// it. The host registers itself; without a host every request is refused.
class VekHostLink {
public:
    virtual ~VekHostLink();

    static VekHostLink* shared();
    static void setShared(VekHostLink* host);

    virtual bool isFullscreen() = 0;
    // 1 when the switch was requested (it happens at the start of the next frame), else 0.
    virtual int32_t requestFullscreen() = 0;
    virtual int32_t requestWindowed() = 0;
    virtual void screenToFront() = 0;
};
