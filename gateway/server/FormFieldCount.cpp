#include "gateway/server/FormFieldCount.h"

namespace gateway {

bool FormFieldCount::tooMany(std::string_view text) {
    return !FormFieldCount().add(text);
}

bool FormFieldCount::add(std::string_view piece) {
    // More than kMostFields fields are kMostFields separators or more.
    for (size_t at = piece.find('&'); at != std::string_view::npos && m_separators < kMostFields;
         at = piece.find('&', at + 1))
        ++m_separators;
    return m_separators < kMostFields;
}

} // namespace gateway
