#pragma once

#include <string>
#include <string_view>

namespace gateway {

// A bank card number as the gateway accepts it for binding: 12 to 19 digits.
bool isBankCardNumber(std::string_view text);
// The issuing bank by the card's leading digits, as far as the simulator knows them; "银行卡" otherwise.
std::string bankNameOfCard(std::string_view number);
// The last four characters of a card number (the whole text when shorter).
std::string cardTail(std::string_view number);

} // namespace gateway
