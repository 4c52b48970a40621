#include "platform/ui/StyleSheet.h"

#include <algorithm>
#include <cctype>

namespace ui {

namespace {

std::string withoutComments(std::string_view css) {
    std::string out;
    for (std::size_t i = 0; i < css.size();) {
        if (css.compare(i, 2, "/*") == 0) {
            std::size_t end = css.find("*/", i + 2);
            i = end == std::string_view::npos ? css.size() : end + 2;
            continue;
        }
        out += css[i++];
    }
    return out;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

bool isNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
}

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

} // namespace

void StyleSheet::add(std::string_view text) {
    std::string css = withoutComments(text);
    std::size_t position = 0;
    while (position < css.size()) {
        std::size_t open = css.find('{', position);
        if (open == std::string::npos) break;
        // The block of the rule, braces balanced (an at-rule may hold rules of its own).
        std::size_t close = open;
        for (int depth = 0; close < css.size(); ++close) {
            if (css[close] == '{') ++depth;
            if (css[close] == '}' && --depth == 0) break;
        }
        std::string_view prelude = trim(std::string_view(css).substr(position, open - position));
        std::string_view body =
            std::string_view(css).substr(open + 1, std::min(close, css.size()) - open - 1);
        position = close + 1;
        if (prelude.starts_with('@')) continue;
        CssStyle style = CssStyle::parse(body);
        for (std::size_t start = 0; start <= prelude.size();) {
            std::size_t comma = prelude.find(',', start);
            if (auto selector = parseSelector(trim(prelude.substr(start, comma - start))))
                m_rules.push_back({*selector, style});
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
    }
}

std::optional<StyleSheet::Selector> StyleSheet::parseSelector(std::string_view text) {
    if (text.empty()) return std::nullopt;
    Selector selector;
    std::size_t i = 0;
    if (text[0] == '*') {
        selector.tag = "*";
        i = 1;
    }
    while (i < text.size() && isNameCharacter(text[i]))
        selector.tag += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i++])));
    while (i < text.size()) {
        if (text[i] != '.') return std::nullopt; // descendants, ids, attributes, states
        std::size_t start = ++i;
        while (i < text.size() && isNameCharacter(text[i]))
            ++i;
        if (i == start) return std::nullopt;
        selector.classes.emplace_back(text.substr(start, i - start));
    }
    return selector;
}

bool StyleSheet::matches(const Selector& selector, std::string_view tag,
                         const std::vector<std::string>& classes) {
    if (!selector.tag.empty() && selector.tag != "*" && selector.tag != lower(tag)) return false;
    return std::all_of(selector.classes.begin(), selector.classes.end(), [&](const std::string& name) {
        return std::find(classes.begin(), classes.end(), name) != classes.end();
    });
}

int StyleSheet::specificity(const Selector& selector) {
    bool typed = !selector.tag.empty() && selector.tag != "*";
    return static_cast<int>(selector.classes.size()) * 10 + (typed ? 1 : 0);
}

CssStyle StyleSheet::styleFor(std::string_view tag, const std::vector<std::string>& classes) const {
    std::vector<const Rule*> matching;
    for (const Rule& rule : m_rules)
        if (matches(rule.selector, tag, classes)) matching.push_back(&rule);
    std::stable_sort(matching.begin(), matching.end(), [](const Rule* a, const Rule* b) {
        return specificity(a->selector) < specificity(b->selector);
    });
    CssStyle style;
    for (const Rule* rule : matching)
        style.merge(rule->style);
    return style;
}

} // namespace ui
