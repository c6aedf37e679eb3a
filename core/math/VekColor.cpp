/*
 * Sends a float array to GL as the current colour, choosing the call by the channel count.
 */
#include "core/math/VekColor.h"

#include "platform/VekGL.h"

void VekColor::setGLColor(const float* values, int32_t count, bool alphaOnly) {
    if (!values || count < 1)
        return;
    switch (count) {
    case 1:
        // With alphaOnly, one value 0.5 gives white at half opacity; without it, the grey (0.5,
        // 0.5, 0.5).
        if (alphaOnly)
            glColor4f(1.0f, 1.0f, 1.0f, values[0]);
        else
            glColor3f(values[0], values[0], values[0]);
        break;
    case 3:
        glColor3fv(values);
        break;
    case 4:
        glColor4fv(values);
        break;
    default:
        break;
    }
}
