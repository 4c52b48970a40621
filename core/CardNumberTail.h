#pragma once

#include <string>
#include <string_view>

// The tail of a bank-card number ("尾号"): its last four characters (the whole text when it is shorter),
// as a typed number is compared with the tail of the card it must be.
class CardNumberTail {
public:
    static constexpr std::size_t kLength = 4;
    static std::string of(std::string_view cardNumber);
};
