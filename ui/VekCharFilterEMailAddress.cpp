#include "ui/VekCharFilterEMailAddress.h"

VekCharFilterEMailAddress::~VekCharFilterEMailAddress() = default;

uint8_t VekCharFilterEMailAddress::accepts(uint16_t c) const {
    const bool alphanumeric =
        (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return alphanumeric || c == '-' || c == '.' || c == '@' || c == '_' ? 1 : 0;
}
