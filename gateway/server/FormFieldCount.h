#pragma once

#include <cstddef>
#include <string_view>

namespace gateway {

// The fields of a query's or a form's text as sent, counted without reading any of them: every piece
// between "&" is a field, empty or not, so the count is the separators plus one. The text may come a
// piece at a time (a body as it is inflated); the count stops at the first separator beyond the limit.
class FormFieldCount {
public:
    // The most fields a query or a form may hold. The largest the application and the pages send hold
    // four (the version query's device fields; the registration page's number, code, password and
    // button); the envelope goes in one ("data").
    static constexpr size_t kMostFields = 8;

    // Whether `text` holds more than kMostFields fields.
    static bool tooMany(std::string_view text);

    // Counts the fields the next piece of the text adds; false once the text holds more than
    // kMostFields.
    bool add(std::string_view piece);

private:
    size_t m_separators = 0;
};

} // namespace gateway
