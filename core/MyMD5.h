#pragma once

#include <string>
#include <string_view>

// The digest used for request and answer signatures and for every password sent to the gateway.
class MyMD5 {
public:
    // MD5 of the text's UTF-8 bytes up to the first NUL, as 32 lower-case hexadecimal digits.
    static std::string md5(std::string_view text);
};
