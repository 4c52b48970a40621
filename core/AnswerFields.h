#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

// The one way screens read the fields of a gateway answer. A field that is missing, null or of the
// wrong type reads as the empty value the screen would show (the empty text, an empty object, an empty
// list, false), and a container that is not an object or list reads as empty, so no JSON type error
// ever leaves a screen whatever the gateway sends. References stay valid while the answer lives.
//
//     const auto& list = AnswerFields::list(body, "list");
//     for (const auto& entry : list) label->setText(AnswerFields::text(entry, "name"));
class AnswerFields {
public:
    // A text as it is, a number as its decimal text (integers without a point), anything else "".
    static std::string text(const nlohmann::json& dic, std::string_view key);
    // The value under `key` as it stands (for readers that take any type), or null.
    static const nlohmann::json& value(const nlohmann::json& dic, std::string_view key);
    // The object under `key`, or an empty object.
    static const nlohmann::json& object(const nlohmann::json& dic, std::string_view key);
    // The list under `key`, or an empty list.
    static const nlohmann::json& list(const nlohmann::json& dic, std::string_view key);
    // `value` itself when it is an object, else an empty object (for a body or a list entry).
    static const nlohmann::json& asObject(const nlohmann::json& value);
    // Whether `dic` is an object holding `key` with a value other than null.
    static bool has(const nlohmann::json& dic, std::string_view key);
    // A number, or a text reading whole as an integer, as an integer; `fallback` otherwise.
    static long long integer(const nlohmann::json& dic, std::string_view key, long long fallback = 0);
    // The answer code of a whole failed answer ("header" "respCode", as a number or a text), or 0 when
    // `answer` carries none (for example the channel's transport error text).
    static long long respCode(const nlohmann::json& answer);

    static const nlohmann::json& emptyObject();
    static const nlohmann::json& emptyList();
};
