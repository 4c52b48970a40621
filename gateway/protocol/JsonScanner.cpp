/*
 * Walks a JSON text with a single position, m_at, that the token readers share and move forward.
 * Each token reader passes over whitespace through peek() and then consumes its token; the private
 * helpers work at the exact position, where whitespace counts. The caller supplies the grammar
 * between tokens, such as commas and nesting. After Failed or Beyond the position may lie inside a
 * token, so reading cannot go on from there.
 */
#include "gateway/protocol/JsonScanner.h"

namespace gateway {

namespace {

constexpr std::string_view kJsonScannerBom = "\xEF\xBB\xBF";

bool isJsonScannerWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isJsonScannerDigit(char c) {
    return c >= '0' && c <= '9';
}

// How many units the serializer writes for a character of a text: two for the escapes it shortens,
// six for the other control characters (\u00XX), else the character's own UTF-16 units.
size_t jsonScannerWrittenUnits(uint32_t codePoint) {
    switch (codePoint) {
    case '"':
    case '\\':
    case '\b':
    case '\f':
    case '\n':
    case '\r':
    case '\t':
        return 2;
    default:
        if (codePoint < 0x20) return 6;
        return codePoint >= 0x10000 ? 2 : 1;
    }
}

// Expects a whole code point, surrogate pairs already joined by escape(): U+1F600 becomes the four
// bytes F0 9F 98 80.
void appendJsonScannerUtf8(std::string& text, uint32_t codePoint) {
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (codePoint >> 18));
        text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// The range the second byte of a UTF-8 sequence must lie in after `lead` (which excludes overlong forms,
// surrogates and what lies beyond U+10FFFF), and how many bytes follow the lead; 0 for a byte that
// cannot lead.
struct JsonScannerLead {
    unsigned char low, high;
    int following;
};

JsonScannerLead jsonScannerLeadOf(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return {0x80, 0xBF, 1};
    if (lead == 0xE0) return {0xA0, 0xBF, 2};
    // Tested before the range below, which contains 0xED too and would let encoded surrogates
    // through.
    if (lead == 0xED) return {0x80, 0x9F, 2};
    if (lead >= 0xE1 && lead <= 0xEF) return {0x80, 0xBF, 2};
    if (lead == 0xF0) return {0x90, 0xBF, 3};
    if (lead == 0xF4) return {0x80, 0x8F, 3};
    if (lead >= 0xF1 && lead <= 0xF3) return {0x80, 0xBF, 3};
    return {0, 0, 0};
}

} // namespace

JsonScanner::JsonScanner(std::string_view text) : m_text(text) {
    if (m_text.substr(0, kJsonScannerBom.size()) == kJsonScannerBom) m_at = kJsonScannerBom.size();
}

char JsonScanner::peek() {
    while (m_at < m_text.size() && isJsonScannerWhitespace(m_text[m_at]))
        ++m_at;
    return m_at < m_text.size() ? m_text[m_at] : '\0';
}

bool JsonScanner::take(char token) {
    // peek() has to run first, as it moves m_at past the whitespace. The end is tested as well
    // because peek() gives '\0' both there and for a real zero byte.
    if (peek() != token || m_at == m_text.size()) return false;
    ++m_at;
    return true;
}

JsonScanner::Read JsonScanner::string(TextMeasure& measure, bool written, size_t most, std::string* text,
                                      size_t keep) {
    if (!take('"')) return Read::Failed;
    // A reference, so the test in the loop sees each addition made to the measure.
    const size_t& measured = written ? measure.writtenUnits : measure.units;
    while (m_at < m_text.size()) {
        if (m_text[m_at] == '"') {
            ++m_at;
            return Read::Done;
        }
        uint32_t codePoint = 0;
        if (!character(codePoint)) return Read::Failed;
        measure.units += codePoint >= 0x10000 ? 2 : 1;
        measure.writtenUnits += jsonScannerWrittenUnits(codePoint);
        // The size is tested before a whole character is added, so `text` may end up to three
        // bytes beyond `keep` but never holds part of a character.
        if (text && text->size() < keep) appendJsonScannerUtf8(*text, codePoint);
        // With `most` at 200 the 201st unit ends the reading, whatever follows it. The character
        // that crossed the bound is already counted and may already be in `text`.
        if (measured > most) return Read::Beyond;
    }
    return Read::Failed;
}

// Needs m_at short of the end, which the loop in string() ensures. Raw control characters are
// refused, since JSON allows them only as escapes.
bool JsonScanner::character(uint32_t& codePoint) {
    const auto byte = static_cast<unsigned char>(m_text[m_at]);
    if (byte == '\\') return escape(codePoint);
    if (byte < 0x20) return false;
    if (byte < 0x80) {
        codePoint = byte;
        ++m_at;
        return true;
    }
    return utf8(codePoint);
}

bool JsonScanner::escape(uint32_t& codePoint) {
    if (++m_at == m_text.size()) return false;
    const char kind = m_text[m_at++];
    switch (kind) {
    case '"':
    case '\\':
    case '/':
        codePoint = static_cast<uint32_t>(kind);
        return true;
    case 'b':
        codePoint = '\b';
        return true;
    case 'f':
        codePoint = '\f';
        return true;
    case 'n':
        codePoint = '\n';
        return true;
    case 'r':
        codePoint = '\r';
        return true;
    case 't':
        codePoint = '\t';
        return true;
    case 'u':
        break;
    default:
        return false;
    }
    if (!hexQuad(codePoint)) return false;
    if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) return false; // a low surrogate comes second
    if (codePoint < 0xD800 || codePoint > 0xDBFF) return true;
    // A high surrogate is followed by the escape of a low one: together one character.
    uint32_t low = 0;
    // At the end of the text substr gives fewer than two bytes, which compare unequal, so a lone
    // high surrogate fails here.
    if (m_text.substr(m_at, 2) != "\\u") return false;
    m_at += 2;
    if (!hexQuad(low) || low < 0xDC00 || low > 0xDFFF) return false;
    codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
    return true;
}

bool JsonScanner::hexQuad(uint32_t& value) {
    if (m_text.size() - m_at < 4) return false;
    value = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = m_text[m_at++];
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return false;
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    return true;
}

bool JsonScanner::utf8(uint32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(m_text[m_at]);
    const JsonScannerLead form = jsonScannerLeadOf(lead);
    // The sequence takes the lead and `following` more bytes, so exactly `following` bytes left is
    // still one too few.
    if (form.following == 0 || m_text.size() - m_at <= static_cast<size_t>(form.following)) return false;
    // Keeps the lead's payload bits: the mask is 0x1F, 0x0F or 0x07 for one, two or three
    // following bytes.
    codePoint = lead & (0x3F >> form.following);
    for (int i = 1; i <= form.following; ++i) {
        const auto byte = static_cast<unsigned char>(m_text[m_at + static_cast<size_t>(i)]);
        // Only the second byte has a range that depends on the lead; later ones are plain
        // continuation bytes.
        const unsigned char low = i == 1 ? form.low : 0x80;
        const unsigned char high = i == 1 ? form.high : 0xBF;
        if (byte < low || byte > high) return false;
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    m_at += static_cast<size_t>(form.following) + 1;
    return true;
}

size_t JsonScanner::digits(size_t end) {
    const size_t start = m_at;
    while (m_at < end && isJsonScannerDigit(m_text[m_at]))
        ++m_at;
    return m_at - start;
}

bool JsonScanner::takeIn(size_t end, std::string_view bytes) {
    if (m_at == end || bytes.find(m_text[m_at]) == std::string_view::npos) return false;
    ++m_at;
    return true;
}

JsonScanner::Read JsonScanner::number(size_t& writtenUnits, size_t most) {
    const char first = peek();
    if (first != '-' && !isJsonScannerDigit(first)) return Read::Failed;
    // Nothing past the first character beyond `most` is looked at: a token of a million digits costs
    // what its first ones cost.
    const size_t start = m_at;
    // The window is one character longer than `most`, so that reaching its end proves the token
    // too long: with `most` at 20, up to 21 characters are read. Comparing the remaining length
    // first keeps start + most + 1 from overflowing when `most` is huge.
    const size_t end = m_text.size() - start > most ? start + most + 1 : m_text.size();
    takeIn(end, "-");
    const size_t wholeStart = m_at;
    const size_t whole = digits(end);
    // JSON allows no leading zeros: "0" and "-0" pass, "01" and "-01" fail. The count starts after
    // the sign.
    if (whole > 1 && m_text[wholeStart] == '0') return Read::Failed;
    bool wellFormed = whole > 0;
    bool integer = true;
    if (wellFormed && takeIn(end, ".")) {
        wellFormed = digits(end) > 0;
        integer = false;
    }
    if (wellFormed && takeIn(end, "eE")) {
        takeIn(end, "+-");
        wellFormed = digits(end) > 0;
        integer = false;
    }
    // Judged before wellFormed, because the window may have cut the token: after 20 digits and a
    // point, with `most` at 20, no fraction digit is in view, yet the token is too long rather
    // than malformed.
    if (m_at - start > most) return Read::Beyond;
    if (!wellFormed) return Read::Failed;
    // An integer of up to 19 digits is written back as it is read (its sign aside: "-0" is "0"); a
    // longer one, or any other number, as a floating-point number, of one unit at least.
    writtenUnits = integer && whole <= 19 ? whole : 1;
    return Read::Done;
}

bool JsonScanner::literal(size_t& writtenUnits) {
    const char first = peek();
    for (std::string_view word : {"true", "false", "null"}) {
        // What follows the word is not looked at: of "nullx" the "null" is taken, and the caller
        // meets the "x" as its next byte.
        if (first == word.front() && m_text.substr(m_at, word.size()) == word) {
            m_at += word.size();
            writtenUnits = word.size();
            return true;
        }
    }
    return false;
}

} // namespace gateway
