#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// Byte orders of binary data. Data in the host's own order is taken as it is; data in the other
// order has the bytes of every element exchanged.
class VekEndian {
public:
    static constexpr bool hostIsBigEndian = std::endian::native == std::endian::big;

    static uint16_t swap16(uint16_t value) { return uint16_t((value << 8) | (value >> 8)); }
    static uint32_t swap32(uint32_t value) {
        return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) |
               (value << 24);
    }
    // The float whose four bytes are those of the argument in reverse order.
    static float swapFloat(float value);
    // A float taken from big-endian data, in the host's order.
    static float nativeFloat(float value) { return hostIsBigEndian ? value : swapFloat(value); }

    // Exchanges the bytes of any 2- or 4-byte element in place.
    template <class T> static void swapInPlace(T& element) {
        static_assert(sizeof(T) == 2 || sizeof(T) == 4);
        if constexpr (sizeof(T) == 2) {
            uint16_t bits;
            std::memcpy(&bits, &element, 2);
            bits = swap16(bits);
            std::memcpy(&element, &bits, 2);
        } else {
            uint32_t bits;
            std::memcpy(&bits, &element, 4);
            bits = swap32(bits);
            std::memcpy(&element, &bits, 4);
        }
    }
};
