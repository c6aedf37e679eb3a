/*
 * Holds the process-wide shared platform pointer and defines the interfaces' virtual destructors.
 * A platform being destroyed clears the pointer if it is the shared one.
 */
#include "platform/VekPlatform.h"

#include "platform/VekAudioBackend.h"

namespace {
VekPlatform* sharedPlatform = nullptr;
}

VekPlatform::~VekPlatform() {
    if (sharedPlatform == this)
        sharedPlatform = nullptr;
}

VekPlatform* VekPlatform::shared() { return sharedPlatform; }

void VekPlatform::setShared(VekPlatform* platform) { sharedPlatform = platform; }

VekAudioStream::~VekAudioStream() = default;

VekAudioBackend::~VekAudioBackend() = default;
