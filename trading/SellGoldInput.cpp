/*
 * Decides what an edit of the weight field may do, without touching the field itself. `check`
 * first builds the text the edit would leave, then tests its form, and only a well-formed amount
 * reaches `judgeAgainstBalance`. The caller acts on the verdict and on the text that comes with
 * it.
 */
#include "trading/SellGoldInput.h"

#include "trading/AmountInputFilter.h"

#include "platform/decimal/Decimal.h"

namespace {

using decimal::Decimal;

Decimal sellGoldInputValueOf(const std::string& text) {
    Decimal value = Decimal::parse(text);
    return value.isNaN() ? Decimal() : value;
}

// A "0" typed as the fourth decimal: the inserted text ends the result at its fourth decimal.
bool typesTrailingFourthZero(const std::string& result, ui::TextRange range, const std::string& replacement) {
    // The count of decimals is tested first, so `back` is called only on a text that has four of
    // them.
    if (AmountInputFilter::decimalPlaces(result) != SellGoldInput::kMaxDecimals || result.back() != '0')
        return false;
    // Typing "0" after "1.234" ends at 5 + 1 = 6, the length of "1.2340", and is refused. Putting
    // "4" into "1.230" before its last digit gives the same text but ends at 5, and passes.
    return range.location + ui::TextRange::utf16Length(replacement) == ui::TextRange::utf16Length(result);
}

SellGoldInput::Decision judgeAgainstBalance(const std::string& result, const Decimal& balance) {
    using Verdict = SellGoldInput::Verdict;
    // A zero such as "0." or "0.0" has to be let through, since it is a step on the way to "0.05".
    if (sellGoldInputValueOf(result).sign() <= 0) return {Verdict::Clear, result};
    if (sellGoldInputValueOf(result) > balance) return {Verdict::OverBalance, {}};
    return {Verdict::Accept, result};
}

} // namespace

SellGoldInput::Decision SellGoldInput::check(const std::string& current, ui::TextRange range,
                                             const std::string& replacement, const std::string& balanceText) {
    const Decimal balance = sellGoldInputValueOf(balanceText);
    // Comes before all other tests, so without a balance even a deletion gets this verdict.
    if (balance.sign() <= 0) return {Verdict::NoBalance, {}};
    const std::string result = range.replace(current, replacement);
    // Emptying the field is a valid edit, so it is settled before the test for a decimal.
    if (result.empty()) return {Verdict::Clear, result};
    if (!AmountInputFilter::isPlainDecimal(result) || AmountInputFilter::decimalPlaces(result) > kMaxDecimals)
        return {Verdict::Refuse, {}};
    if (!replacement.empty() && typesTrailingFourthZero(result, range, replacement))
        return {Verdict::Refuse, {}};
    Decision decision = judgeAgainstBalance(result, balance);
    // The balance goes back as the text that was passed in, not rewritten from its decimal value.
    if (decision.verdict == Verdict::OverBalance) decision.text = balanceText;
    return decision;
}
