/*
 * Copies the text as the optional name, or clears it for null.
 */
#include "render/VekGraphicData.h"

void VekGraphicData::setName(const char* text) {
    if (text)
        name_ = text;
    else
        name_.reset();
}
