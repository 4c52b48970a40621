#pragma once

#include "platform/ui/TextRange.h"

#include <string>

// The sell screen's filter of the weight field. It judges the text an edit would produce: digits with
// at most one ".", not starting with ".", at most four decimals, and no "0" typed into the fourth
// decimal (it would change nothing); only an empty replacement is a deletion. Amounts are compared
// exactly with the sellable balance.
class SellGoldInput {
public:
    enum class Verdict {
        NoBalance,   // nothing can be sold: refuse every edit with the notice
        Refuse,      // refuse silently
        Clear,       // allow; the sums show "0"
        Accept,      // allow; the sums follow `text`
        OverBalance, // refuse; the field takes the balance and the sums follow it
    };
    struct Decision {
        Verdict verdict = Verdict::Refuse;
        std::string text; // the resulting text, or the balance for OverBalance
    };

    static constexpr int kMaxDecimals = 4;

    static Decision check(const std::string& current, ui::TextRange range, const std::string& replacement,
                          const std::string& balance);
};
