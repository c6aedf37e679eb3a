#pragma once

#include "core/object/VekObject.h"

// One reference to an engine object, released when the handle goes: the generator builds
// meshes, scenes and pools, saves them and drops them, and every early return must drop them
// too. Not copyable; null when the object could not be made.
template <class T> class GenHandle {
public:
    // Takes over the reference the caller owns.
    explicit GenHandle(T* object = nullptr) : object_(object) {}
    ~GenHandle() { vekRelease(object_); }
    GenHandle(const GenHandle&) = delete;
    GenHandle& operator=(const GenHandle&) = delete;

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T* object_;
};
