/*
 * Reads a small part of CSS into rules and works out an element's style from them. add() strips
 * comments, cuts the text into blocks and stores one rule for each selector that parseSelector
 * accepts. styleFor() takes a path that runs from the outermost element to the styled one,
 * collects the rules that match its last element and merges them from least to most specific.
 * Rules stay in the order they were added, which settles ties.
 */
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
            // A comment that is never closed swallows the rest of the text.
            i = end == std::string_view::npos ? css.size() : end + 2;
            continue;
        }
        out += css[i++];
    }
    return out;
}

// Longer selectors are passed over: no page needs them, and matching costs their length times the
// page's depth for every element.
constexpr std::size_t kMostCompounds = 32;

bool isNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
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
        std::string_view prelude = CssStyle::trimmed(std::string_view(css).substr(position, open - position));
        // If the braces never balance, close equals css.size(): the body runs to the end of the
        // text, and the new position ends the loop.
        std::string_view body =
            std::string_view(css).substr(open + 1, std::min(close, css.size()) - open - 1);
        position = close + 1;
        // The position is already past the balanced block, so rules nested in an at-rule are
        // skipped with it.
        if (prelude.starts_with('@')) continue;
        CssStyle style = CssStyle::parse(body);
        for (std::size_t start = 0; start <= prelude.size();) {
            std::size_t comma = prelude.find(',', start);
            // A selector that is not accepted drops out alone; the others in the comma list still
            // get their rules.
            if (auto selector = parseSelector(CssStyle::trimmed(prelude.substr(start, comma - start)))) {
                int specificity = 0;
                // Each class counts 10 and each tag 1, so "ul.menu li.on" comes to 22 and "ul li"
                // to 2.
                for (const Compound& compound : *selector)
                    specificity +=
                        static_cast<int>(compound.classes.size()) * 10 + (compound.tag.empty() ? 0 : 1);
                m_rules.push_back({std::move(*selector), specificity, style});
            }
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
    }
}

std::optional<std::vector<StyleSheet::Compound>> StyleSheet::parseSelector(std::string_view text) {
    std::vector<Compound> compounds;
    // Set by '>' and handed to the compound after it: in "ul > li" the flag sits on "li" and ties
    // it to its direct parent.
    bool child = false;
    std::size_t i = 0;
    while (i < text.size()) {
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        if (text[i] == '>') {
            // A '>' with nothing before it, or a second one in a row, makes the selector invalid;
            // one left at the end is caught after the loop.
            if (compounds.empty() || child) return std::nullopt;
            child = true;
            ++i;
            continue;
        }
        Compound compound;
        compound.child = child;
        child = false;
        // '*' leaves the tag empty, which matches() takes as any tag.
        if (text[i] == '*') ++i;
        // Tags are lower-cased but class names are kept as written. Both are compared exactly, so
        // the path's elements need lower-case tags.
        while (i < text.size() && isNameCharacter(text[i]))
            compound.tag += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i++])));
        while (i < text.size() && text[i] == '.') {
            std::size_t start = ++i;
            while (i < text.size() && isNameCharacter(text[i]))
                ++i;
            if (i == start) return std::nullopt;
            compound.classes.emplace_back(text.substr(start, i - start));
        }
        // Unsupported syntax rejects the entire selector, because ignoring the rest would make it
        // match too much: "p:hover" would style each "p".
        bool ends = i == text.size() || std::isspace(static_cast<unsigned char>(text[i])) || text[i] == '>';
        if (!ends) return std::nullopt; // ids, attributes, states, siblings
        compounds.push_back(std::move(compound));
        if (compounds.size() > kMostCompounds) return std::nullopt;
    }
    if (compounds.empty() || child) return std::nullopt;
    return compounds;
}

bool StyleSheet::matches(const Compound& compound, const Element& element) {
    if (!compound.tag.empty() && compound.tag != element.tag) return false;
    return std::all_of(compound.classes.begin(), compound.classes.end(), [&](const std::string& name) {
        return std::find(element.classes.begin(), element.classes.end(), name) != element.classes.end();
    });
}

// Whether the selector's compounds up to `compound` match the path's elements up to `element`, the
// last of them matching that element itself. Each pair is worked out once (`known`: -1 not yet, 0, 1),
// so that a long selector over a deep page costs their product, not its power.
bool StyleSheet::matches(const std::vector<Compound>& selector, std::size_t compound,
                         const std::vector<Element>& path, std::size_t element,
                         std::vector<signed char>& known) {
    // One row of path.size() cells for each compound. The reference stays valid through the
    // recursion because the vector is not resized there.
    signed char& answer = known[compound * path.size() + element];
    if (answer >= 0) return answer != 0;
    bool found = matches(selector[compound], path[element]);
    if (found && compound > 0) {
        if (selector[compound].child) {
            found = element > 0 && matches(selector, compound - 1, path, element - 1, known);
        } else {
            found = false;
            // Tries the nearest ancestor first and goes on outwards, since one that fits this
            // compound may still fail the compounds before it. For element 2 it tries 1, then 0,
            // and the test before the decrement keeps the unsigned index from wrapping.
            for (std::size_t ancestor = element; !found && ancestor-- > 0;)
                found = matches(selector, compound - 1, path, ancestor, known);
        }
    }
    answer = found ? 1 : 0;
    return found;
}

CssStyle StyleSheet::styleFor(const std::vector<Element>& path) const {
    std::vector<const Rule*> matching;
    std::vector<signed char> known;
    if (!path.empty())
        for (const Rule& rule : m_rules) {
            // Answers belong to one selector, so the table is reset for each rule. The size() - 1
            // below relies on parseSelector never returning an empty selector.
            known.assign(rule.selector.size() * path.size(), -1);
            if (matches(rule.selector, rule.selector.size() - 1, path, path.size() - 1, known))
                matching.push_back(&rule);
        }
    // The sort must be stable: rules of equal specificity keep their order in the sheet, so the
    // later one is merged later.
    std::stable_sort(matching.begin(), matching.end(),
                     [](const Rule* a, const Rule* b) { return a->specificity < b->specificity; });
    CssStyle style;
    for (const Rule* rule : matching)
        style.merge(rule->style);
    return style;
}

} // namespace ui
