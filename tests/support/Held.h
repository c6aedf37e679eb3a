#pragma once

#include "core/object/VekObject.h"

// Holds one reference to an engine object and releases it at the end of the scope.
template <class T> struct Held {
    T* object = nullptr;

    Held() = default;
    explicit Held(T* o) : object(o) {}
    Held(Held&& other) noexcept : object(other.take()) {}
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() { vekRelease(object); }

    T* operator->() const { return object; }
    T& operator*() const { return *object; }
    T* get() const { return object; }
    // For loaders that deliver through an out-parameter; must be empty.
    T** out() { return &object; }
    // Lets go without releasing: for tests that release by hand.
    T* take() {
        T* taken = object;
        object = nullptr;
        return taken;
    }
};
