#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace security {

// The signing of the gateway envelope, shared by the application's request channel and the gateway
// simulator so that both sides compute exactly the same texts.
//
// A request is signed over the header values (keys sorted by byte value, "sign" left out), then the
// body values (keys sorted the same way), then the signing constant, with no separators and no keys.
// A text value enters as it is; an integer as its decimal text (10 gives "10"); a fraction in its
// shortest round-trip form; true and false as "1" and "0" (how a boxed boolean prints); null adds
// nothing; an object or array enters as its compact JSON text. A header or body that is not a JSON
// object adds nothing.
std::string requestSignedText(const nlohmann::json& header, const nlohmann::json& body,
                              std::string_view constant);

// The "sign" of a request: the lower-case hexadecimal MD5 of the signed text. Like the application's
// digest helper, the digest covers the bytes before the first NUL only.
std::string requestSignature(const nlohmann::json& header, const nlohmann::json& body,
                             std::string_view constant);

// The lower-case hexadecimal MD5 of `text` up to its first NUL: the digest of every signature.
std::string signatureDigest(std::string_view text);

// A signed answer: digest of (JSON text + constant), the separator, then the Base64 of the JSON text.
std::string signAnswer(std::string_view jsonText, std::string_view constant, std::string_view separator);

// Checks a signed answer as the application does: the bytes must be UTF-8 text holding the separator;
// the signature is the part before the first separator, the payload the part after it (up to a second
// separator, if any); the payload must be strict Base64 of UTF-8 text whose digest with the constant
// equals the signature exactly (upper-case hexadecimal is refused). Gives the JSON text, or nothing
// when the answer is refused.
std::optional<std::string> verifyAnswer(std::string_view answerBytes, std::string_view constant,
                                        std::string_view separator);

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool isValidUTF8(std::string_view bytes);

} // namespace security
