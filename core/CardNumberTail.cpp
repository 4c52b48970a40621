/*
 * Cuts a card number to its last four UTF-16 units: "6222021234" gives "1234", "123" stays whole.
 */
#include "core/CardNumberTail.h"

#include "platform/ui/TextRange.h"

std::string CardNumberTail::of(std::string_view cardNumber) {
    const std::size_t units = ui::TextRange::utf16Length(cardNumber);
    if (units <= kLength) return std::string(cardNumber);
    return std::string(cardNumber.substr(ui::TextRange::byteOffset(cardNumber, units - kLength)));
}
