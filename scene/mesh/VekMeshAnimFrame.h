#pragma once

#include "anim/VekAnimFrame.h"

#include <cstdint>

class VekMesh;

// One frame of a flip-book mesh animation: one mesh, retained (null for an empty frame).
class VekMeshAnimFrame : public VekAnimFrame {
public:
    VekMeshAnimFrame() = default;
    ~VekMeshAnimFrame() override;

    // Borrowed (the frame holds it); null when empty.
    VekMesh* mesh() const { return mesh_; }
    // Releases the old mesh and retains the new one; null empties the frame.
    void setMesh(VekMesh* mesh);
    // Releases the old mesh, then loads the path with the share filter (flags 0, so a mesh
    // loaded here is not offered for sharing): 0; -1 null path; -2 the mesh did not load.
    int32_t loadMesh(const char* path, uint8_t filter);

private:
    VekMesh* mesh_ = nullptr;
};
