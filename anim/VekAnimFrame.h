#pragma once

// One frame of an animation-frame list (a texture-atlas frame, a mesh frame). Only a virtual
// destructor, so a framer can delete frames of any kind.
class VekAnimFrame {
public:
    VekAnimFrame() = default;
    VekAnimFrame(const VekAnimFrame&) = delete;
    VekAnimFrame& operator=(const VekAnimFrame&) = delete;
    virtual ~VekAnimFrame();
};
