/*
 * Hashes the text cut at its first NUL; without one, find gives npos and substr keeps it whole.
 */
#include "core/MyMD5.h"

#include "platform/security/MD5.h"

std::string MyMD5::md5(std::string_view text) {
    return security::md5Hex(text.substr(0, text.find('\0')));
}
