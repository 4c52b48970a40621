/*
 * Checks the form of bank card numbers, names the issuer from a small prefix table and cuts out
 * the closing digits for display.
 */
#include "gateway/support/BankCards.h"

namespace gateway {

namespace {

struct CardPrefix {
    std::string_view prefix;
    std::string_view bank;
};

constexpr CardPrefix kPrefixes[] = {
    {"622202", "中国工商银行"}, {"621226", "中国工商银行"}, {"622848", "中国农业银行"},
    {"622700", "中国建设银行"}, {"621700", "中国建设银行"}, {"621661", "中国银行"},
    {"622588", "招商银行"},     {"621485", "招商银行"},     {"622260", "交通银行"},
};

} // namespace

bool isBankCardNumber(std::string_view text) {
    // Spaces or dashes between groups of digits make the text fail below; no checksum is tested.
    if (text.size() < 12 || text.size() > 19) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string bankNameOfCard(std::string_view number) {
    // substr shortens itself to the text, so a number shorter than the prefix just fails to match.
    for (const CardPrefix& known : kPrefixes)
        if (number.substr(0, known.prefix.size()) == known.prefix) return std::string(known.bank);
    return "银行卡";
}

std::string cardTail(std::string_view number) {
    // The length test comes first because size() - 4 would wrap round on shorter text and make
    // substr throw.
    return std::string(number.size() <= 4 ? number : number.substr(number.size() - 4));
}

} // namespace gateway
