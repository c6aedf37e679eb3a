// The one place that brings in the system's fixed-function GL and GLU. Engine code calls GL 1.x
// directly; glActiveTexture and glClientActiveTexture are the GL 1.3 entry points.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glu.h>
