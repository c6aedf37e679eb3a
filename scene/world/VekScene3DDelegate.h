#pragma once

class VekCamera;
class VekObject3D;

// The per-scene hook asked about every camera and object a scene adds, while it is read from a
// file or later: it may customise the given one in place (answer null: the scene retains it) or
// answer a replacement that carries one reference for the scene (the scene does not retain it
// again), such as an object of the caller's own class into which the loaded one was cloned. Not
// owned by the scene.
class VekScene3DDelegate {
public:
    virtual ~VekScene3DDelegate() = default;

    virtual VekCamera* cameraToAdd(VekCamera*) { return nullptr; }
    virtual VekObject3D* objectToAdd(VekObject3D*) { return nullptr; }
};
