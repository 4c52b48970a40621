#pragma once

#include <optional>
#include <string>

// The sums of the sell screen, exact decimal texts as `YTDecimalObject` writes them (no trailing
// zeros): gross = price x weight (down, 2 places); fee = "0" for a rate of 0 or below, else the minimum
// fee (minLine, "0.01" without one) as given when gross x rate lies below it, else gross x rate (up, 2);
// income = gross - fee (down, 2).
struct SellGoldFigures {
    std::string gross = "0";
    std::string fee = "0";
    std::string income = "0";

    // Nothing when the weight is not above 0 (the screen then clears its sums).
    static std::optional<SellGoldFigures> compute(const std::string& price, const std::string& weight,
                                                  const std::optional<std::string>& rate,
                                                  const std::optional<std::string>& minLine);
    // The fee rate as a percentage text: "0" for a rate of 0 or below, else rate x 100 (up, 2).
    static std::string percentage(const std::string& rate);
    // Whether a decimal text is above 0 (a text that is no number counts 0).
    static bool isPositive(const std::string& text);
};
