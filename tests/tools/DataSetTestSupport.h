#pragma once

#include "core/object/VekObject.h"

#include <cstdlib>
#include <filesystem>
#include <string>

// What the generator's tests share: where the build generated the data set, and a holder that
// releases an engine object at the end of a scope.
namespace DataSetTest {

// The data folder beside the program ("<build>/data/"), where the build generated the set.
inline std::string dataFolder() {
    const char* binary = std::getenv("VEK_TEST_BINARY");
    return binary ? std::filesystem::path(binary).parent_path().string() + "/data/" : "data/";
}

// The folder that holds "data/": the engine's data directory.
inline std::string dataDirectory() {
    const char* binary = std::getenv("VEK_TEST_BINARY");
    return binary ? std::filesystem::path(binary).parent_path().string() + "/" : "./";
}

// One reference, released when the holder goes.
template <class T> class Held {
public:
    Held() = default;
    explicit Held(T* object) : object_(object) {}
    ~Held() { vekRelease(object_); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    // For loaders that deliver through an out-parameter; must be empty.
    T** out() { return &object_; }

private:
    T* object_ = nullptr;
};

} // namespace DataSetTest
