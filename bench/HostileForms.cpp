/*
 * Writes the JSON text directly, one numbered member at a time.
 */
#include "bench/HostileForms.h"

#include <cstdio>

std::string keyHeavyForm(int keys) {
    std::string body;
    // A member such as ,"k000001":0 takes 12 bytes, its comma included.
    body.reserve(static_cast<size_t>(keys) * 12);
    for (int i = 0; i < keys; ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "%s\"k%06d\":0", i ? "," : "", i);
        body += key;
    }
    return R"(data={"header":{"userid":"","token":"","sign":"0123456789abcdef0123456789abcdef"},"body":{)" +
           body + "}}";
}
