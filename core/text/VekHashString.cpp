/*
 * Keeps the text and its cached hash in step: every setter that changes the text zeroes the hash,
 * and hash() recomputes it while it is zero.
 */
#include "core/text/VekHashString.h"

#include "core/text/VekUtils.h"

void VekHashString::set(const char* text) {
    if (!text) {
        if (!text_.empty()) {
            text_.clear();
            hash_ = 0;
        }
        return;
    }
    if (text_ != text) {
        text_ = text;
        hash_ = 0;
    }
}

void VekHashString::setString(const std::string& text) {
    if (text_ != text) {
        text_ = text;
        hash_ = 0;
    }
}

int32_t VekHashString::hash() {
    if (hash_ == 0)
        hash_ = int32_t(VekUtils::hashString(text_.c_str()));
    return hash_;
}
