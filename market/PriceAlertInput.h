#pragma once

#include "platform/ui/TextRange.h"

#include <string>

// The price fields' filter of the price-alert screen: it decides whether one edit of a field is let
// through, so that the field only ever holds a price of at most two decimals.
class PriceAlertInput {
public:
    enum class Verdict {
        Accept,
        Refuse,
        // The price would pass the limit: the field shows the limit instead and the edit is dropped.
        Limit
    };

    static constexpr float kMostPrice = 1000.0F;
    static constexpr const char* kMostPriceText = "1000";

    static Verdict check(const std::string& text, ui::TextRange range, const std::string& replacement);

private:
    static Verdict checkPoint(const std::string& text, ui::TextRange range, const std::string& result);
    static Verdict checkDigits(const std::string& text, const std::string& result);
    static Verdict checkLimit(const std::string& result);
};
