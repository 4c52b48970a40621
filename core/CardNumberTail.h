#pragma once

#include <string>
#include <string_view>

// "尾号" shows only the end of a bank-card number: its last four characters (the whole text when it is
// shorter), so that the full number never stands on a screen.
class CardNumberTail {
public:
    static constexpr std::size_t kLength = 4;
    static std::string of(std::string_view cardNumber);
};
