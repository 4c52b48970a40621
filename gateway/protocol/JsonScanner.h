#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gateway {

// Reads a JSON text token by token and builds nothing, as strictly as the JSON reader parses it (RFC
// 8259, texts in well-formed UTF-8, a byte-order mark before the value passed over), so that a request
// can be judged on its text before it is parsed. A text or a number is measured as it is read and the
// reading stops as soon as it passes a bound: a long one costs what its first units cost.
class JsonScanner {
public:
    // A text's length in UTF-16 units: its own (`units`), and as the JSON serializer writes it back, in
    // quotes and with its escapes (`writtenUnits`).
    struct TextMeasure {
        size_t units = 0;
        size_t writtenUnits = 2;
    };
    enum class Read {
        Done,
        Beyond, // stopped where the measure passed its bound
        Failed, // not JSON
    };

    explicit JsonScanner(std::string_view text);

    // The next byte after whitespace, not taken; '\0' at the end.
    char peek();
    // Takes `token` when it is the next byte after whitespace.
    bool take(char token);

    // Reads a string token. Stops once `writtenUnits` (with `written`), else `units`, passes `most`.
    // The text read goes to `text` (when given) until it holds `keep` bytes or more.
    Read string(TextMeasure& measure, bool written, size_t most, std::string* text = nullptr,
                size_t keep = 0);
    // Reads a number token. Stops once the token's characters (its sign, point and exponent among them)
    // pass `most`, looking no further. `writtenUnits` is at most as long as the serializer writes it
    // back: an integer's digits, one unit for any other number.
    Read number(size_t& writtenUnits, size_t most);
    // Reads "true", "false" or "null"; false when none is next.
    bool literal(size_t& writtenUnits);

private:
    // One character of a string (after its opening quote): false when it is not well-formed.
    bool character(uint32_t& codePoint);
    bool escape(uint32_t& codePoint);
    bool hexQuad(uint32_t& value);
    bool utf8(uint32_t& codePoint);
    // The digits from here, short of `end`; how many.
    size_t digits(size_t end);
    // Takes the next byte when it is one of `bytes` and lies short of `end`.
    bool takeIn(size_t end, std::string_view bytes);

    std::string_view m_text;
    size_t m_at = 0;
};

} // namespace gateway
