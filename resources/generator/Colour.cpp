/*
 * Reads hex colour texts into parts from 0 to 1 and mixes colours towards black or white.
 */
#include "resources/generator/Colour.h"

#include <cctype>

namespace resgen {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // The cast matters: tolower is undefined for a negative char other than EOF.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

std::optional<Colour> Colour::parse(const std::string& text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    // Six digits fill three parts and leave alpha at 1, so "#FF8000" gives 1, 128 / 255 = 0.502, 0
    // and 1.
    double parts[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < (text.size() - 1) / 2; ++i) {
        int high = hexDigit(text[1 + 2 * i]);
        int low = hexDigit(text[2 + 2 * i]);
        if (high < 0 || low < 0) return std::nullopt;
        parts[i] = (high * 16 + low) / 255.0;
    }
    return Colour{parts[0], parts[1], parts[2], parts[3]};
}

Colour Colour::shaded(double amount) const {
    auto mix = [amount](double part) {
        // An amount of 0.5 turns 0.8 into 0.4; -0.5 turns 0.2 into 0.2 + 0.8 * 0.5 = 0.6.
        return amount >= 0 ? part * (1 - amount) : part + (1 - part) * -amount;
    };
    return Colour{mix(red), mix(green), mix(blue), alpha};
}

} // namespace resgen
