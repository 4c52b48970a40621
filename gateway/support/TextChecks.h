#pragma once

#include <string>
#include <string_view>

namespace gateway {

// A mainland mobile number as the gateway accepts it: 11 digits beginning with "1".
bool isMobileNumber(std::string_view text);
// A national ID number: 15 digits, or 17 digits and the GB 11643 check character ("X" or "x" for 10).
bool isIdentityNumber(std::string_view text);
// A legal name as an identity card gives it: 2 to 30 characters, each a Chinese character, a Latin
// letter or the middle dot "·" of transcribed names.
bool isLegalName(std::string_view text);
// The ID number in the form used for comparisons (upper-case check character).
std::string identityKey(std::string_view text);
// A 32-digit lower-case hexadecimal text, the form in which the application sends every password.
bool isPasswordDigest(std::string_view text);
// Whether the text holds nothing but blanks and line breaks (ASCII white space and the ideographic space).
bool isBlank(std::string_view text);
// The length in UTF-16 code units, the unit of the application's text limits.
size_t utf16Length(std::string_view text);
// The number with its middle four digits hidden ("138****0000"); shorter texts are returned as they are.
std::string maskedPhone(std::string_view phone);

} // namespace gateway
