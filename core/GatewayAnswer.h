#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

// A gateway answer whose signature has been checked: {"header": {"respCode",
// "respMsg"}, "body"}.
class GatewayAnswer {
public:
    // The codes the application knows.
    static constexpr int kSuccess = 200;
    static constexpr int kLoggedInElsewhere = 304;
    static constexpr int kSessionEnded = 306;
    static constexpr int kForcedUpdate = 700;
    static constexpr int kTradePasswordAlreadySet = 6102;
    static constexpr int kTradePasswordWrong = 6204;
    static constexpr int kTradePasswordFrozen = 6001;

    // Checks the signature of the answer bytes and parses the JSON they carry;
    // nothing when the answer is refused (not UTF-8, no separator, bad Base64,
    // signature not matching). JSON that does not parse, or nests deeper than
    // foundation::JsonReader allows, is an unreadable (null) answer.
    static std::optional<GatewayAnswer> verify(std::string_view bytes, std::string_view constant,
                                               std::string_view separator);
    // An answer from an already parsed object (a JSON text that does not parse is
    // null).
    explicit GatewayAnswer(nlohmann::json object) : m_object(std::move(object)) {}

    // The whole answer object.
    const nlohmann::json& object() const { return m_object; }
    // The header's "respCode": a number, or a text holding one; 0 when missing or
    // unreadable.
    int respCode() const;
    // The header's "respMsg" as text (empty when absent).
    std::string respMsg() const;
    // The answer's "body" when it is an object; an empty object otherwise
    // (absent, null, a list, a text or a number).
    const nlohmann::json& body() const;

    // Reads a code the way answers give it: an integer, a fraction (cut) or a
    // text that begins with an integer; 0 otherwise.
    static int readCode(const nlohmann::json& value);

private:
    nlohmann::json m_object;
};
