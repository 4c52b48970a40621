/*
 * Turns the text of CSS declarations into a CssStyle and lays one style over another. parse cuts
 * the text into pairs of property and value and hands them to set, which chooses a reader by
 * property. The readers build on one another: words splits a value, number and length measure a
 * word, parseColor reads a colour. They return nothing for text they cannot read, and set then
 * leaves the field as it was, so an earlier good value outlives a later bad one. merge and hasBox
 * work from which fields are present.
 */
#include "platform/ui/CssStyle.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>
#include <vector>

namespace ui {

namespace {

constexpr double kEm = 15; // the body text's size, which em lengths are counted in

std::string lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold in UTF-8 text.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The words of a value, split at blanks outside parentheses ("1px solid rgb(1, 2, 3)").
std::vector<std::string_view> words(std::string_view value) {
    std::vector<std::string_view> out;
    int depth = 0;
    std::size_t start = std::string_view::npos;
    for (std::size_t i = 0; i <= value.size(); ++i) {
        // One blank is imagined past the end, so the last word is closed by the same branch as the
        // others.
        char c = i < value.size() ? value[i] : ' ';
        if (c == '(') ++depth;
        if (c == ')') --depth;
        bool blank = depth <= 0 && std::isspace(static_cast<unsigned char>(c));
        if (!blank && start == std::string_view::npos) start = i;
        if (blank && start != std::string_view::npos) {
            out.push_back(value.substr(start, i - start));
            start = std::string_view::npos;
        }
    }
    return out;
}

// The whole text must be a number: "12" reads as 12, while "12px", "+3" and an empty text give
// nothing.
std::optional<double> number(std::string_view text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A length in points: "12px", "12", "0", "1.2em", "1rem"; "auto" counts as 0.
std::optional<double> length(std::string_view text) {
    std::string value = lower(CssStyle::trimmed(text));
    if (value == "auto") return 0.0;
    // "rem" has to be tried before "em", since "1rem" ends with both and cutting two letters would
    // leave "1r", which is no number. "1.2em" gives 1.2 * 15 = 18.
    for (auto [unit, scale] : {std::pair<const char*, double>{"px", 1}, {"pt", 1}, {"rem", kEm}, {"em", kEm}})
        if (value.ends_with(unit)) {
            auto amount =
                number(std::string_view(value).substr(0, value.size() - std::string_view(unit).size()));
            return amount ? std::optional<double>(*amount * scale) : std::nullopt;
        }
    return number(value);
}

// One to four lengths, as padding and margin give them: top, right, bottom, left.
std::optional<EdgeInsets> edges(std::string_view value) {
    std::vector<double> sizes;
    for (std::string_view word : words(value)) {
        auto size = length(word);
        // One unreadable word rejects the whole value, so a box never gets some of its sides from
        // a broken declaration.
        if (!size) return std::nullopt;
        sizes.push_back(*size);
    }
    switch (sizes.size()) {
    case 1:
        return EdgeInsets{sizes[0], sizes[0], sizes[0], sizes[0]};
    case 2:
        return EdgeInsets{sizes[0], sizes[1], sizes[0], sizes[1]};
    case 3:
        return EdgeInsets{sizes[0], sizes[1], sizes[2], sizes[1]};
    case 4:
        // CSS goes clockwise from the top, but EdgeInsets lists top, left, bottom, right, hence
        // the swapped indexes: "1 2 3 4" gives top 1, left 4, bottom 3, right 2.
        return EdgeInsets{sizes[0], sizes[3], sizes[2], sizes[1]};
    default:
        return std::nullopt;
    }
}

// The first colour written anywhere in a value ("linear-gradient(#f7931e, #ea6e09)" gives the first).
std::optional<Color> firstColor(std::string_view value) {
    // Colour names are matched here, as the whole value; the scan below looks for "#" and "rgb".
    if (auto whole = CssStyle::parseColor(value)) return whole;
    std::string text = lower(value);
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::size_t end = i;
        if (text[i] == '#') {
            // Stops on the last hex digit, so for "#f7931e, #ea6e09" the piece cut out is the
            // seven characters before the comma.
            while (end + 1 < text.size() && std::isxdigit(static_cast<unsigned char>(text[end + 1])))
                ++end;
        } else if (text.compare(i, 3, "rgb") == 0) {
            end = text.find(')', i);
        } else {
            continue;
        }
        // Reached when an "rgb" has no closing parenthesis after it.
        if (end == std::string::npos) return std::nullopt;
        // A piece that is no colour, such as the "#ab" of a link, does not end the search; the
        // scan goes on from the next character.
        if (auto color = CssStyle::parseColor(std::string_view(text).substr(i, end - i + 1))) return color;
    }
    return std::nullopt;
}

std::optional<int> hexDigits(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Reads rgb() and rgba() alike: the number of parts, not the function's name, decides whether
// there is an alpha. Expects text that is not empty, which parseColor ensures by checking for
// "rgb" first.
std::optional<Color> functionalColor(std::string_view text) {
    auto open = text.find('('), close = text.rfind(')');
    if (open == std::string_view::npos || close != text.size() - 1) return std::nullopt;
    std::vector<double> parts;
    std::string_view inside = text.substr(open + 1, close - open - 1);
    for (std::size_t start = 0; start <= inside.size();) {
        // Commas and slashes separate parts and words splits each part at blanks, so "rgb(1 2 3 /
        // 50%)" and "rgba(1, 2, 3, 0.5)" both give 1, 2, 3 and 0.5.
        std::size_t comma = inside.find_first_of(",/", start);
        // Without a further separator comma is npos, and substr cuts the oversized count down to
        // the rest of the text.
        std::string_view part = CssStyle::trimmed(inside.substr(start, comma - start));
        for (std::string_view word : words(part)) {
            auto value = number(word.ends_with('%') ? word.substr(0, word.size() - 1) : word);
            if (!value) return std::nullopt;
            // The parts read so far tell which one this is: the first three percentages scale to
            // 255 (50% gives 127.5), the fourth to 1 (50% gives 0.5).
            parts.push_back(word.ends_with('%') ? *value * (parts.size() < 3 ? 2.55 : 0.01) : *value);
        }
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (parts.size() != 3 && parts.size() != 4) return std::nullopt;
    // Out-of-range channels are pulled to the nearest end, so 300 counts as 255 and becomes 1.
    auto channel = [](double v) { return std::clamp(v, 0.0, 255.0) / 255; };
    return Color(channel(parts[0]), channel(parts[1]), channel(parts[2]),
                 parts.size() == 4 ? std::clamp(parts[3], 0.0, 1.0) : 1.0);
}

} // namespace

// The result points into the caller's characters and must not outlive them. A text of blanks alone
// gives an empty view.
std::string_view CssStyle::trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

std::optional<Color> CssStyle::parseColor(std::string_view value) {
    std::string text = lower(CssStyle::trimmed(value));
    if (text.starts_with('#')) {
        std::string_view digits = std::string_view(text).substr(1);
        if (digits.size() == 3 || digits.size() == 4) {
            std::vector<double> channels;
            for (char d : digits) {
                auto v = hexDigits(std::string(1, d));
                if (!v) return std::nullopt;
                // Multiplying by 17 doubles the digit as CSS asks: the 3 of "#333" becomes 51,
                // which is 0x33, and f becomes 255. A fourth digit is the alpha.
                channels.push_back(*v * 17 / 255.0);
            }
            return Color(channels[0], channels[1], channels[2], channels.size() == 4 ? channels[3] : 1);
        }
        if (digits.size() == 6 || digits.size() == 8) {
            std::vector<double> channels;
            // Two digits make a channel, and a fourth pair is the alpha: "80" gives 128 / 255,
            // about 0.5.
            for (std::size_t i = 0; i < digits.size(); i += 2) {
                auto v = hexDigits(digits.substr(i, 2));
                if (!v) return std::nullopt;
                channels.push_back(*v / 255.0);
            }
            return Color(channels[0], channels[1], channels[2], channels.size() == 4 ? channels[3] : 1);
        }
        return std::nullopt;
    }
    if (text.starts_with("rgb")) return functionalColor(text);
    static const std::pair<const char*, Color> names[] = {
        {"white", Color::whiteColor()},      {"black", Color::black()},
        {"red", Color::redColor()},          {"gray", Color::rgb(128, 128, 128)},
        {"grey", Color::rgb(128, 128, 128)}, {"silver", Color::rgb(192, 192, 192)},
        {"orange", Color::rgb(255, 165, 0)}, {"green", Color::rgb(0, 128, 0)},
        {"blue", Color::rgb(0, 0, 255)},     {"transparent", Color::clear()},
    };
    for (const auto& [name, color] : names)
        if (text == name) return color;
    return std::nullopt;
}

CssStyle CssStyle::parse(std::string_view declarations) {
    CssStyle style;
    for (std::size_t start = 0; start < declarations.size();) {
        std::size_t end = declarations.find(';', start);
        // The last declaration needs no semicolon; start then moves past the end and the loop
        // stops.
        if (end == std::string_view::npos) end = declarations.size();
        std::string_view declaration = declarations.substr(start, end - start);
        start = end + 1;
        // Splitting at the first colon leaves later ones, as in a URL, inside the value.
        std::size_t colon = declaration.find(':');
        if (colon == std::string_view::npos) continue;
        std::string_view value = CssStyle::trimmed(declaration.substr(colon + 1));
        // lower keeps the length, so a position found in the lowered copy fits the original value.
        // The mark is cut off and gives no priority: the later declaration still wins.
        if (auto important = lower(value).find("!important"); important != std::string::npos)
            value = CssStyle::trimmed(value.substr(0, important));
        style.set(lower(CssStyle::trimmed(declaration.substr(0, colon))), value);
    }
    return style;
}

// Expects a property already lowered and trimmed, as parse passes it; the value keeps its case and
// is lowered where needed.
void CssStyle::set(std::string_view property, std::string_view value) {
    std::string word = lower(value);
    if (property == "color") {
        if (auto c = parseColor(value)) color = c;
    } else if (property == "background" || property == "background-color") {
        if (auto c = firstColor(value)) background = c;
    } else if (property == "border") {
        // The words may come in any order and are told apart by trying each reader: "1px solid
        // #ccc" sets width 1 and the colour, and "solid" matches nothing.
        for (std::string_view part : words(value)) {
            if (auto c = parseColor(part))
                borderColor = c;
            else if (auto w = length(part))
                borderWidth = w;
            else if (lower(part) == "none")
                borderWidth = 0;
        }
        // A colour with no width set so far draws a border of 1. A width of 0 counts as set and
        // stays.
        if (borderColor && !borderWidth) borderWidth = 1;
    } else if (property == "border-color") {
        if (auto c = parseColor(value)) borderColor = c;
    } else if (property == "border-width") {
        if (auto w = length(value)) borderWidth = w;
    } else if (property == "border-radius") {
        // A single radius is kept, so "4px 8px" gives 4.
        if (auto parts = words(value); !parts.empty())
            if (auto r = length(parts[0])) radius = r;
    } else if (property == "font-size") {
        if (auto size = length(value); size && *size > 0) fontSize = size;
    } else if (property == "font-weight") {
        // Numeric weights turn bold at 600: "700" sets true, "500" sets false. Unknown words leave
        // the field alone.
        auto weight = number(word);
        if (word == "bold" || word == "bolder" || (weight && *weight >= 600)) bold = true;
        if (word == "normal" || word == "lighter" || (weight && *weight < 600)) bold = false;
    } else if (property == "text-align") {
        if (word == "center") alignment = TextAlignment::Center;
        if (word == "right" || word == "end") alignment = TextAlignment::Right;
        if (word == "left" || word == "start" || word == "justify") alignment = TextAlignment::Left;
    } else if (property == "text-decoration" || property == "text-decoration-line") {
        // Storing false differs from leaving the field absent: it lets merge switch off an
        // underline set earlier.
        if (word.find("none") != std::string::npos) underline = false;
        if (word.find("underline") != std::string::npos) underline = true;
    } else if (property == "padding" || property == "margin") {
        if (auto e = edges(value)) (property == "padding" ? padding : margin) = e;
    } else if (property.starts_with("padding-") || property.starts_with("margin-")) {
        auto size = length(value);
        if (!size) return;
        auto& target = property.starts_with("padding-") ? padding : margin;
        // Starts from the sides already known, or zeros: "padding: 8px; padding-left: 12px" ends
        // with left 12 and the others 8.
        EdgeInsets e = target.value_or(EdgeInsets{});
        std::string_view side = property.substr(property.find('-') + 1);
        // An unknown side returns before target is written, because a mere present padding or
        // margin makes hasBox true.
        if (side == "top")
            e.top = *size;
        else if (side == "bottom")
            e.bottom = *size;
        else if (side == "left")
            e.left = *size;
        else if (side == "right")
            e.right = *size;
        else
            return;
        target = e;
    } else if (property == "width" || property == "height") {
        // "auto" reads as 0 and so fails the test, leaving the size absent.
        if (auto size = length(value); size && *size > 0) (property == "width" ? width : height) = size;
    } else if (property == "display") {
        if (word == "none")
            display = Display::None;
        else if (word == "inline")
            display = Display::Inline;
        else
            display = Display::Block; // block, inline-block, flex, grid, list-item, table, ...
    }
}

// Tests presence, not value, so a later false or 0 replaces an earlier setting. Padding and margin
// are taken whole, not side by side. A field added to the struct needs its own line here.
void CssStyle::merge(const CssStyle& later) {
    auto take = [](auto& mine, const auto& theirs) {
        if (theirs) mine = theirs;
    };
    take(color, later.color);
    take(background, later.background);
    take(borderColor, later.borderColor);
    take(borderWidth, later.borderWidth);
    take(radius, later.radius);
    take(fontSize, later.fontSize);
    take(bold, later.bold);
    take(underline, later.underline);
    take(alignment, later.alignment);
    take(padding, later.padding);
    take(margin, later.margin);
    take(width, later.width);
    take(height, later.height);
    take(display, later.display);
}

// A border needs both a colour and a width above 0, and a transparent background does not count.
// Padding and margin count once set, even with zero sides.
bool CssStyle::hasBox() const {
    bool border = borderColor && borderWidth.value_or(0) > 0;
    bool filled = background && background->alpha() > 0;
    return filled || border || padding || margin;
}

} // namespace ui
