#pragma once

#include "platform/ui/CssStyle.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// The rules of a page's style elements, as far as the web view reads them: selectors made of
// elements (a tag, classes, or both: "p", ".card", "a.button", "*"), joined by descendant (" ") and
// child (">") combinators ("table.lines td", ".button > a"), in lists ("h1, h2"). A selector with
// anything else (ids, attributes, states, siblings) or of more than 32 elements, and an at-rule
// (@media), are passed over. An element's style merges the matching rules by specificity, then in the
// order written.
class StyleSheet {
public:
    // An element as selectors see it.
    struct Element {
        std::string tag; // lower case
        std::vector<std::string> classes;
    };

    // Reads the rules of a style element's text after those read before.
    void add(std::string_view css);
    // The style of the last element of `path`, the elements from the root down to it.
    CssStyle styleFor(const std::vector<Element>& path) const;
    bool empty() const { return m_rules.empty(); }

private:
    struct Compound {
        std::string tag; // empty: any element
        std::vector<std::string> classes;
        bool child = false; // joined to the compound before it as its child, else as a descendant
    };
    struct Rule {
        std::vector<Compound> selector;
        int specificity = 0;
        CssStyle style;
    };

    static std::optional<std::vector<Compound>> parseSelector(std::string_view text);
    static bool matches(const Compound& compound, const Element& element);
    static bool matches(const std::vector<Compound>& selector, std::size_t compound,
                        const std::vector<Element>& path, std::size_t element,
                        std::vector<signed char>& known);

    std::vector<Rule> m_rules;
};

} // namespace ui
