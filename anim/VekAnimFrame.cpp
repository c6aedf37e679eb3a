/*
 * Defines the frame base's virtual destructor out of line, and nothing else.
 */
#include "anim/VekAnimFrame.h"

VekAnimFrame::~VekAnimFrame() = default;
