#include "market/MainPageData.h"

#include "market/TextValue.h"

#include "core/AnswerFields.h"
#include "core/UntitlyFile.h"
#include "core/UserInfo.h"

#include "platform/decimal/Decimal.h"
#include "platform/ui/Label.h"

namespace {

using decimal::Decimal;

constexpr int kPrintedDecimals = 6;
constexpr int kKeptGoldDecimals = 4;
constexpr int kYieldDecimals = 1;

// The number a text starts with, read as a platform's `doubleValue` reads it: white space, a sign,
// digits with one point, an exponent; zero when the text starts with no number.
Decimal leadingNumber(std::string_view text) {
    Decimal value = Decimal::parse(TextValue::leadingNumber(text));
    return value.isNaN() ? Decimal() : value;
}

Decimal numericValue(const nlohmann::json& value) {
    if (value.is_string()) return leadingNumber(value.get<std::string>());
    if (value.is_number()) return leadingNumber(value.dump());
    return Decimal();
}

// The value rounded to the nearest at `scale` decimals and written with exactly that many.
std::string fixedText(const Decimal& value, int scale) {
    std::string text = value.rounded(scale, decimal::RoundingMode::Plain).toString();
    if (text == "NaN") text = "0";
    std::size_t point = text.find('.');
    std::size_t have = point == std::string::npos ? 0 : text.size() - point - 1;
    if (point == std::string::npos) text += '.';
    text.append(static_cast<std::size_t>(scale) - have, '0');
    return text;
}

std::optional<std::string> mainPageField(const nlohmann::json& record, const char* key) {
    return MainPageData::textForm(AnswerFields::value(record, key));
}

const nlohmann::json& mainPageValueOf(const nlohmann::json& record, const char* key) {
    return AnswerFields::value(record, key);
}

} // namespace

std::string MainPageData::goldActiveText(const nlohmann::json& goldActive) {
    std::string printed = fixedText(numericValue(goldActive), kPrintedDecimals);
    return UntitlyFile::deletenumofstring(printed, kKeptGoldDecimals).value_or(printed);
}

std::string MainPageData::yieldText(const nlohmann::json& fraction) {
    return fixedText(numericValue(fraction) * Decimal::fromInteger(100), kYieldDecimals) + "%";
}

std::optional<std::string> MainPageData::textForm(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return value.dump();
    return std::nullopt;
}

void MainPageData::applyShared(const nlohmann::json& record, UserInfo& info) {
    std::string price = mainPageField(record, "price").value_or("");
    // The label first, so that observers of the price find it already showing the new value.
    info.m_nowGoldPriceLabel->setText(price);
    info.m_nowGoldPrice = price;
    info.m_gold_active = goldActiveText(mainPageValueOf(record, "gold_active"));
    info.m_gold_active_profit = yieldText(mainPageValueOf(record, "gold_active_profit"));
    info.gold_all = mainPageField(record, "gold_all");
    // The bound card too, so that every screen that checks for one knows it whichever tab loaded the data.
    info.bank_card = mainPageField(record, "bank_card");
    info.bank_name = mainPageField(record, "bank_name");
}

void MainPageData::applyFull(const nlohmann::json& record, UserInfo& info) {
    applyShared(record, info);
    info.coupon_id = mainPageField(record, "coupon_id").value_or("");
    info.old_bank_card = mainPageField(record, "old_bank_card");
}
