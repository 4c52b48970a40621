/*
 * Signs requests and answers with an MD5 digest over their text followed by a constant from the
 * caller, and checks signed answers. A request's text is its header values, then its body values,
 * each sorted by key. An answer is the digest, a separator and the Base64 of its JSON text;
 * `verifyAnswer` takes that apart and computes the digest again. Both directions use
 * `signatureDigest`, so a change there alters what is sent and what is accepted alike.
 */
#include "platform/security/EnvelopeSignature.h"

#include "platform/security/Base64.h"
#include "platform/security/MD5.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace security {

namespace {

// Strings go in raw, without quotes or escapes, and null adds nothing: the values "x", true and
// null together append "x1".
void appendValue(std::string& text, const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::string:
        text += value.get_ref<const std::string&>();
        break;
    case nlohmann::json::value_t::boolean:
        text += value.get<bool>() ? "1" : "0";
        break;
    case nlohmann::json::value_t::null:
    case nlohmann::json::value_t::discarded:
        break;
    default: // numbers print as decimal text; objects and arrays as compact JSON
        text += value.dump();
        break;
    }
}

// Appends the values of a JSON object in the byte order of their keys.
void appendSortedValues(std::string& text, const nlohmann::json& object, std::string_view skippedKey) {
    // Anything but an object adds nothing, so a request with a null body is signed over its header
    // and the constant.
    if (!object.is_object()) return;
    std::vector<const std::string*> keys;
    keys.reserve(object.size());
    for (const auto& item : object.items()) {
        // The pointers refer to keys held by `object`, which must stay unchanged until the values
        // are appended.
        if (item.key() != skippedKey) keys.push_back(&item.key());
    }
    // `std::string` compares by unsigned byte value, so "B" sorts before "a".
    std::sort(keys.begin(), keys.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
    for (const std::string* key : keys)
        appendValue(text, object.at(*key));
}

std::string_view beforeFirstNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

} // namespace

std::string requestSignedText(const nlohmann::json& header, const nlohmann::json& body,
                              std::string_view constant) {
    std::string text;
    // A header that already carries "sign" gives the same text as one without it. In the body a
    // key of that name is signed like the others.
    appendSortedValues(text, header, "sign");
    appendSortedValues(text, body, {});
    text += constant;
    return text;
}

std::string requestSignature(const nlohmann::json& header, const nlohmann::json& body,
                             std::string_view constant) {
    return signatureDigest(requestSignedText(header, body, constant));
}

std::string signatureDigest(std::string_view text) {
    return md5Hex(beforeFirstNul(text));
}

std::string signAnswer(std::string_view jsonText, std::string_view constant, std::string_view separator) {
    std::string signed_;
    signed_.reserve(jsonText.size() + constant.size());
    signed_.append(jsonText).append(constant);
    std::string answer = signatureDigest(signed_);
    answer.append(separator);
    answer += base64Encode(jsonText);
    return answer;
}

std::optional<std::string> verifyAnswer(std::string_view answerBytes, std::string_view constant,
                                        std::string_view separator) {
    // An empty separator would match at position 0 and leave no signature to compare.
    if (separator.empty() || !isValidUTF8(answerBytes)) return std::nullopt;
    const size_t first = answerBytes.find(separator);
    if (first == std::string_view::npos) return std::nullopt;
    const std::string_view signature = answerBytes.substr(0, first);
    std::string_view payload = answerBytes.substr(first + separator.size());
    // The payload ends at the next separator, or at the end of the text if there is none.
    payload = payload.substr(0, payload.find(separator));
    std::optional<std::string> json = base64Decode(payload);
    if (!json || !isValidUTF8(*json)) return std::nullopt;
    // The digest covers the decoded JSON, not its Base64 form, with the constant last as in
    // `signAnswer`.
    std::string signed_ = *json;
    signed_.append(constant);
    if (signatureDigest(signed_) != signature) return std::nullopt;
    // The text is returned as decoded; it has been checked as UTF-8 but not parsed as JSON.
    return json;
}

// Reads one sequence per turn: the lead byte gives the length and top bits, and each following
// byte adds six bits. E2 82 AC builds 2, then 0x82, then 0x20AC. Empty text is valid.
bool isValidUTF8(std::string_view bytes) {
    size_t i = 0;
    const size_t n = bytes.size();
    while (i < n) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        unsigned int codePoint = 0;
        // Leads C0 and C1 could only start overlong forms of ASCII, so they fall through to the
        // refusal, as do stray continuation bytes.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its bytes are read.
        if (i + length > n) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Refuses overlong forms, such as E0 80 80, which decodes to 0. Two-byte forms need no
        // test, as lead C2 already starts at 0x80.
        if ((length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000)) return false;
        // Lead F4 can still exceed the Unicode range: F4 90 80 80 gives 0x110000. Surrogates are
        // refused too.
        if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

} // namespace security
