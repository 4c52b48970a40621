#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

// The base of the list records filled from an answer dictionary. A subclass declares its text fields
// and its own `initWithDic` that reads them by explicit keys through `isNull` (or `stringValue`).
class BaseModel {
public:
    virtual ~BaseModel() = default;

    // A new empty record; subclasses hide this with one that fills their fields.
    static std::shared_ptr<BaseModel> initWithDic(const nlohmann::json& dic);

    // The empty text for the JSON null, otherwise the value itself.
    static nlohmann::json isNull(const nlohmann::json& value);

    // The text a record keeps for `key` of `dic`: a text as it is, a number as its decimal text,
    // null, a missing key or any other value as the empty text. Never fails on an answer's shape.
    static std::string stringValue(const nlohmann::json& dic, const std::string& key);
};
