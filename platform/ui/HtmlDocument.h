#pragma once

#include <string>
#include <vector>

namespace ui {

// What the application reads from a web page: its title (as `document.title` gives it: the first
// title element's text, blanks collapsed) and its links in document order. Parsed with libxml2's
// forgiving HTML parser, as UTF-8 whatever the page declares.
class HtmlDocument {
public:
    struct Link {
        std::string href;
        std::string text;
    };

    HtmlDocument() = default;
    explicit HtmlDocument(const std::string& html);

    const std::string& title() const { return m_title; }
    const std::vector<Link>& links() const { return m_links; }

    // Trims the text and turns every run of blanks into one space.
    static std::string collapseBlanks(const std::string& text);

private:
    std::string m_title;
    std::vector<Link> m_links;
};

} // namespace ui
