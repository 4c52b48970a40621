#pragma once

#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

#include <string>
#include <vector>

namespace ui {

// A web page as the application and the renderer read it: its title (as `document.title` gives it: the
// first title element's text, blanks collapsed), its links in document order, and its text as a column
// of blocks (headings, paragraphs, list items, rules) with their bold and link runs. Parsed with
// libxml2's forgiving HTML parser, as UTF-8 whatever the page declares; the head, scripts and styles
// show no text.
class HtmlDocument {
public:
    struct Link {
        std::string href;
        std::string text;
    };
    struct Block {
        enum class Kind { Paragraph, Heading, ListItem, Rule };
        // The bytes [byteStart, byteEnd) of the block's text that a link covers.
        struct LinkRun {
            std::size_t byteStart = 0;
            std::size_t byteEnd = 0;
            std::string href;
        };
        Kind kind = Kind::Paragraph;
        AttributedString text;
        Font font;
        std::vector<LinkRun> links;
    };

    HtmlDocument() = default;
    explicit HtmlDocument(const std::string& html);

    const std::string& title() const { return m_title; }
    const std::vector<Link>& links() const { return m_links; }
    const std::vector<Block>& blocks() const { return m_blocks; }

    // Trims the text and turns every run of blanks into one space.
    static std::string collapseBlanks(const std::string& text);
    static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

    // The colour of the links' text in the blocks.
    static const Color kLinkColor;

private:
    friend class HtmlReader;

    std::string m_title;
    std::vector<Link> m_links;
    std::vector<Block> m_blocks;
};

} // namespace ui
