/*
 * Returns the string that the standard __DATE__ macro fixes when this file is compiled.
 */
#include "demo/show/BuildInfo.h"

const char* BuildInfo::date() {
    return __DATE__;
}
