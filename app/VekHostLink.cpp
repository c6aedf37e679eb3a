/*
 * Keeps the one registered host. The destructor clears the registration only when the object being
 * destroyed is the registered host.
 */
#include "app/VekHostLink.h"

namespace {
VekHostLink* sharedHost = nullptr;
}

VekHostLink::~VekHostLink() {
    if (sharedHost == this)
        sharedHost = nullptr;
}

VekHostLink* VekHostLink::shared() {
    return sharedHost;
}

void VekHostLink::setShared(VekHostLink* host) {
    sharedHost = host;
}
