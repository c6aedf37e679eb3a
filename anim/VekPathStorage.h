#pragma once

#include <cstddef>
#include <memory>
#include <new>

// The resizing step of the paths' and renderers' point and metric arrays.
namespace VekPathStorage {

// A new array of count value-initialised entries that starts with the first keep entries of old
// (fewer when count is smaller; none when old is null); null when memory ran out or count is 0.
template <class T> std::unique_ptr<T[]> resizedCopy(const T* old, size_t keep, size_t count) {
    if (count == 0)
        return nullptr;
    std::unique_ptr<T[]> grown(new (std::nothrow) T[count]());
    if (grown && old)
        for (size_t i = 0; i < keep && i < count; ++i)
            grown[i] = old[i];
    return grown;
}

} // namespace VekPathStorage
