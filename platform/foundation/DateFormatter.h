#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// Formats and parses dates in the local time zone with a pattern of fields:
//   yyyy year (four digits), yy its last two digits, y the year as is; Y is taken as y
//   MM month, dd day, HH hour (0-23), mm minute, ss second; one letter means no padding
// Text in single quotes is literal ('' is a quote); other characters, non-ASCII ones included,
// stand for themselves ("yyyy年MM月dd日").
//
// Parsing is strict: the whole text must match, dates must exist (2021-02-30 fails), and a field
// takes at most two digits (years four), exactly its pattern's width when it touches another field
// without a separator ("yyyyMMdd"). Fields missing from the pattern are those of 1970-01-01 00:00:00.
class DateFormatter {
public:
    explicit DateFormatter(std::string_view dateFormat = "yyyy-MM-dd HH:mm:ss");

    const std::string& dateFormat() const { return m_format; }
    void setDateFormat(std::string_view dateFormat);

    std::string stringFromDate(double secondsSinceEpoch) const;
    std::optional<double> dateFromString(std::string_view text) const;

private:
    struct Token {
        char field; // 0 for literal text
        int width;
        std::string text;
    };

    static std::vector<Token> tokenize(std::string_view format);

    std::string m_format;
    std::vector<Token> m_tokens;
};

} // namespace foundation
