#pragma once

#include "platform/ui/AttributedString.h"

#include <memory>
#include <string>
#include <vector>

namespace render {

// A web page reduced to what the renderer shows: its title and its text as a column of blocks
// (headings, paragraphs, list items, rules), each with its bold and link runs. Parsed with
// libxml2's forgiving HTML parser; scripts, styles and the head are left out.
class HtmlDocument {
public:
    struct Link {
        std::size_t byteStart = 0;
        std::size_t byteEnd = 0;
        std::string href;
    };
    struct Block {
        enum class Kind { Paragraph, Heading, ListItem, Rule };
        Kind kind = Kind::Paragraph;
        ui::AttributedString text;
        ui::Font font;
        std::vector<Link> links;
    };

    static std::shared_ptr<const HtmlDocument> parse(const std::string& html);

    const std::string& title() const { return m_title; }
    const std::vector<Block>& blocks() const { return m_blocks; }

    static const ui::Color kLinkColor;
    static const ui::Color kTextColor;

private:
    friend class HtmlReader;
    std::string m_title;
    std::vector<Block> m_blocks;
};

} // namespace render
