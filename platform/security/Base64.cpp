/*
 * Converts between raw bytes and Base64 text. Both encoders share `encode` and differ only in
 * padding. Both decoders first reduce their input to bare symbols, each by its own rules, and then
 * hand it to `decodeSextets`, which rebuilds the bytes. The lookup table is built at compile time
 * and is constant.
 */
#include "platform/security/Base64.h"

#include <array>
#include <cstdint>

namespace security {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kInvalid = -1;

constexpr std::array<std::int8_t, 256> makeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    // Zero is the value of 'A', so unused entries must be marked invalid before the alphabet is
    // filled in.
    for (auto& entry : table)
        entry = kInvalid;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr std::array<std::int8_t, 256> kDecodeTable = makeDecodeTable();

// The cast matters where `char` is signed: a byte from 0x80 up would otherwise be a negative
// index. With 256 entries, each byte value has its place.
int sextet(char c) {
    return kDecodeTable[static_cast<unsigned char>(c)];
}

bool isWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string encode(std::string_view bytes, bool pad) {
    std::string text;
    // Four characters for each started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        std::uint32_t group = static_cast<unsigned char>(bytes[i]) << 16 |
                              static_cast<unsigned char>(bytes[i + 1]) << 8 |
                              static_cast<unsigned char>(bytes[i + 2]);
        text.push_back(kAlphabet[group >> 18 & 63]);
        text.push_back(kAlphabet[group >> 12 & 63]);
        text.push_back(kAlphabet[group >> 6 & 63]);
        text.push_back(kAlphabet[group & 63]);
    }
    // One byte left over needs two characters and two bytes need three: "M" becomes "TQ==" and
    // "Ma" becomes "TWE=", or "TQ" and "TWE" unpadded.
    std::size_t rest = bytes.size() - i;
    if (rest == 0) return text;
    std::uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    text.push_back(kAlphabet[group >> 18 & 63]);
    text.push_back(kAlphabet[group >> 12 & 63]);
    if (rest == 2) text.push_back(kAlphabet[group >> 6 & 63]);
    if (pad) text.append(rest == 1 ? "==" : "=");
    return text;
}

// Decodes a run of alphabet characters whose length is not 1 modulo 4. With `canonical`, the unused
// low bits of a short last group must be zero.
std::optional<std::string> decodeSextets(std::string_view symbols, bool canonical) {
    // A single leftover symbol carries 6 bits, too few for a byte.
    if (symbols.size() % 4 == 1) return std::nullopt;
    std::string bytes;
    bytes.reserve(symbols.size() / 4 * 3 + 2);
    std::uint32_t group = 0;
    int count = 0;
    for (char c : symbols) {
        int value = sextet(c);
        if (value == kInvalid) return std::nullopt;
        group = group << 6 | static_cast<std::uint32_t>(value);
        if (++count == 4) {
            bytes.push_back(static_cast<char>(group >> 16));
            bytes.push_back(static_cast<char>(group >> 8));
            bytes.push_back(static_cast<char>(group));
            group = 0;
            count = 0;
        }
    }
    // Two symbols hold 12 bits: one byte and 4 unused bits. "TQ" gives "M"; "TR" would give the
    // same byte but has an unused bit set, so the canonical form refuses it.
    if (count == 2) {
        if (canonical && (group & 0x0f) != 0) return std::nullopt;
        bytes.push_back(static_cast<char>(group >> 4));
    } else if (count == 3) {
        // Three symbols hold 18 bits: two bytes and 2 unused bits.
        if (canonical && (group & 0x03) != 0) return std::nullopt;
        bytes.push_back(static_cast<char>(group >> 10));
        bytes.push_back(static_cast<char>(group >> 2));
    }
    return bytes;
}

} // namespace

std::string base64Encode(std::string_view bytes) {
    return encode(bytes, true);
}

std::string base64EncodeUnpadded(std::string_view bytes) {
    return encode(bytes, false);
}

std::optional<std::string> base64Decode(std::string_view text) {
    // Empty text passes this test and decodes to an empty string, not to nothing.
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    // Stops after two, so a third "=" stays among the symbols and is refused there as outside the
    // alphabet.
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=')
        ++padding;
    std::string_view symbols = text.substr(0, text.size() - padding);
    if (padding > 0 && symbols.size() % 4 + padding != 4) return std::nullopt;
    return decodeSextets(symbols, true);
}

// Since padding and white space are dropped first, the length rule applies to the remaining
// symbols only: "TQ", "TQ==" and "T Q" all give "M".
std::optional<std::string> base64DecodeLenient(std::string_view text) {
    std::string symbols;
    symbols.reserve(text.size());
    for (char c : text) {
        if (c == '=' || isWhiteSpace(c)) continue;
        if (sextet(c) == kInvalid) return std::nullopt;
        symbols.push_back(c);
    }
    return decodeSextets(symbols, false);
}

} // namespace security
