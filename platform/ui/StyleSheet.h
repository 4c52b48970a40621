#pragma once

#include "platform/ui/CssStyle.h"

#include <string>
#include <string_view>
#include <vector>

namespace ui {

// The rules of a page's style elements, as far as the web view reads them: selectors of one element
// (a tag, classes, or both: "p", ".card", "a.button", "*"), in lists ("h1, h2"); a rule whose selector
// looks further (descendants, ids, attributes, states) or an at-rule (@media) is passed over. An
// element's style merges the matching rules by specificity, then in the order written.
class StyleSheet {
public:
    // Reads the rules of a style element's text after those read before.
    void add(std::string_view css);
    CssStyle styleFor(std::string_view tag, const std::vector<std::string>& classes) const;
    bool empty() const { return m_rules.empty(); }

private:
    struct Selector {
        std::string tag; // empty or "*": any element
        std::vector<std::string> classes;
    };
    struct Rule {
        Selector selector;
        CssStyle style;
    };

    static std::optional<Selector> parseSelector(std::string_view text);
    static bool matches(const Selector& selector, std::string_view tag,
                        const std::vector<std::string>& classes);
    static int specificity(const Selector& selector);

    std::vector<Rule> m_rules;
};

} // namespace ui
