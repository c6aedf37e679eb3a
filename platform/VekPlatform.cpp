#include "platform/VekPlatform.h"

namespace {
VekPlatform* sharedPlatform = nullptr;
}

VekPlatform::~VekPlatform() {
    if (sharedPlatform == this)
        sharedPlatform = nullptr;
}

VekPlatform* VekPlatform::shared() { return sharedPlatform; }

void VekPlatform::setShared(VekPlatform* platform) { sharedPlatform = platform; }
