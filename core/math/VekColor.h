#pragma once

#include <cstdint>

// What every colour kind shares: the byte/float channel conversions and handing a plain array of
// channels to GL.
class VekColor {
public:
    // x * 255 in single precision, truncated towards zero, low 8 bits kept: not clamped, so 1.5
    // wraps to 126 and -0.5 to 129. NaN and values too large for an integer give 0.
    static uint8_t byteFromFloat(float value) {
        const float scaled = value * 255.0f;
        // Beyond 2^31 every float is a multiple of 256 anyway, so 0 is also the wrapped value.
        if (!(scaled > -2147483648.0f && scaled < 2147483648.0f))
            return 0;
        return static_cast<uint8_t>(static_cast<int32_t>(scaled));
    }
    static float floatFromByte(uint8_t value) { return value / 255.0f; }
    // The mean of three channels. Equal channels are kept as they are: summing and dividing by 3
    // would move a grey copied from another grey by one ulp.
    static float greyOf(float red, float green, float blue) {
        return red == green && green == blue ? red : (red + green + blue) / 3.0f;
    }
    // Below min gives min, above max gives max, so with min > max the minimum wins; NaN stays.
    static float clampChannel(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }

    // Channels from any colour kind into another; a null source is ignored, a missing alpha
    // reads as opaque and a kind without alpha ignores it. The float kinds read the source's
    // floats, the byte kinds its bytes, so bytes copied between byte kinds stay exact.
    template <class Target, class Source>
    static void copyChannels(Target& target, const Source* source) {
        if (source)
            target.set(source->red(), source->green(), source->blue(), source->alpha());
    }
    template <class Target, class Source>
    static void copyChannelBytes(Target& target, const Source* source) {
        if (source)
            target.setBytes(source->redByte(), source->greenByte(), source->blueByte(),
                            source->alphaByte());
    }

    // Count 3: RGB, 4: RGBA, 1: a grey, or white with that alpha when alphaOnly is set. Null
    // values and any other count leave the current colour alone.
    static void setGLColor(const float* values, int32_t count, bool alphaOnly);
};
