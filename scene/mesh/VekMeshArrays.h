#pragma once

#include <cstdint>
#include <memory>
#include <new>

// The counted arrays of meshes, shapes and layers: an array exists exactly when its count is
// non-zero.
namespace VekMeshArrays {

// n value-initialised entries in place of the array: 0; n = 0 leaves none; -1 (array and count
// reset) when memory runs out.
template <class T> int32_t allocate(std::unique_ptr<T[]>& array, uint32_t& count, uint32_t n) {
    array.reset();
    count = 0;
    if (n == 0)
        return 0;
    array.reset(new (std::nothrow) T[n]());
    if (!array)
        return -1;
    count = n;
    return 0;
}

template <class T> void release(std::unique_ptr<T[]>& array, uint32_t& count) {
    array.reset();
    count = 0;
}

// The first n entries of source into a new array of n: 0, or -1 as allocate.
template <class T>
int32_t copy(std::unique_ptr<T[]>& array, uint32_t& count, const T* source, uint32_t n) {
    if (!source)
        n = 0;
    if (allocate(array, count, n) != 0)
        return -1;
    for (uint32_t i = 0; i < n; ++i)
        array[i] = source[i];
    return 0;
}

} // namespace VekMeshArrays
