/*
 * Reads products out of an answer body; amounts are turned into text first and into numbers from
 * that text, so both forms of a value take one path.
 */
#include "market/FixedTermProduct.h"

#include "core/AnswerFields.h"
#include "core/UntitlyFile.h"
#include "market/TextValue.h"

#include <algorithm>

std::vector<FixedTermProduct> FixedTermProduct::listFrom(const nlohmann::json& body) {
    std::vector<FixedTermProduct> products;
    for (const auto& entry : AnswerFields::list(body, "list"))
        products.emplace_back(entry);
    return products;
}

FixedTermProduct::FixedTermProduct(nlohmann::json dictionary) : m_dictionary(std::move(dictionary)) {}

std::string FixedTermProduct::text(const char* key) const {
    return TextValue::textOf(AnswerFields::value(m_dictionary, key));
}

decimal::Decimal FixedTermProduct::number(const char* key) const {
    decimal::Decimal value = decimal::Decimal::parse(text(key));
    // Text that does not parse gives a default Decimal, which keeps NaN out of the subtraction in
    // remaining().
    return value.isNaN() ? decimal::Decimal() : value;
}

std::string FixedTermProduct::available() const {
    return UntitlyFile::deleteZero(text("available"));
}

decimal::Decimal FixedTermProduct::maxnum() const {
    return number("maxnum");
}

decimal::Decimal FixedTermProduct::salednum() const {
    return number("salednum");
}

double FixedTermProduct::soldFraction() const {
    double offered = TextValue::doubleValue(text("maxnum"));
    if (offered <= 0) return 0;
    // 50 sold of 200 gives 0.25; 250 sold would give 1.25 and is clamped to 1, so the bar cannot
    // overflow.
    return std::clamp(TextValue::doubleValue(text("salednum")) / offered, 0.0, 1.0);
}
