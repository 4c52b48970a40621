/*
 * Turns an answer into the signed text that is sent: a signature, a separator and the JSON in
 * Base64. Without a signature or encoding fault the shared signing function does it all; otherwise
 * the same parts are put together here, so that one of them can be spoiled.
 */
#include "gateway/protocol/AnswerEncoding.h"

#include "gateway/control/FaultPlan.h"
#include "gateway/protocol/Answer.h"
#include "platform/security/Base64.h"
#include "platform/security/EnvelopeSignature.h"

#include <algorithm>
#include <cctype>

namespace gateway {

namespace {

std::string spoiledSignature(std::string signature, const std::string& how) {
    if (how == "upper") {
        std::transform(signature.begin(), signature.end(), signature.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    } else if (how == "bad") {
        // Swapping the first character guarantees a different signature: a leading "0" becomes
        // "1", anything else becomes "0".
        signature[0] = signature[0] == '0' ? '1' : '0';
    }
    return signature;
}

} // namespace

std::string encodeAnswer(const Answer& answer, std::string_view signingConstant, std::string_view separator,
                         const Fault* fault) {
    const std::string json = answer.toJson().dump();
    const std::string how = fault ? fault->signature : std::string();
    const std::string encoding = fault ? fault->encoding : std::string();
    if (how.empty() && encoding.empty()) return security::signAnswer(json, signingConstant, separator);
    // The digest is taken over the plain JSON followed by the constant, so a fault of the encoding
    // alone leaves the signature right.
    const std::string sig =
        spoiledSignature(security::signatureDigest(json + std::string(signingConstant)), how);
    if (encoding == "noSeparator") return sig + security::base64Encode(json);
    // "!" is outside the Base64 alphabet, so a strict decoder stops at it.
    if (encoding == "badBase64") return sig + std::string(separator) + "!!" + security::base64Encode(json);
    // The bytes FF and FE never occur in valid UTF-8, so the whole text cannot be read as such.
    if (encoding == "notUtf8")
        return sig + std::string(separator) + security::base64Encode(json) + "\xff\xfe";
    return sig + std::string(separator) + security::base64Encode(json);
}

} // namespace gateway
