#pragma once

#include "core/math/VekPoint3F.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

const float kPi = 3.14159265f;

inline void expectPoint(const VekPoint3F& p, float x, float y, float z, float tolerance = 1e-6f) {
    EXPECT_NEAR(p.x(), x, tolerance);
    EXPECT_NEAR(p.y(), y, tolerance);
    EXPECT_NEAR(p.z(), z, tolerance);
}

// A parsed document, deleted at the end of the scope.
using Json = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// The item as compact JSON text.
inline std::string print(const cJSON* item) {
    char* text = cJSON_PrintUnformatted(item);
    std::string out = text ? text : "";
    cJSON_free(text);
    return out;
}
