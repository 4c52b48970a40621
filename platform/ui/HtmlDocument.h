#pragma once

#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/EdgeInsets.h"
#include "platform/ui/Font.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

// A web page as the application and the renderer read it: its title (as `document.title` gives it: the
// first title element's text, blanks collapsed), its links in document order, and its text as a column
// of blocks (headings, paragraphs, list items, table rows, rules, pictures) with their font, colour and
// link runs, and the boxes that elements draw around blocks. The page's style elements and style
// attributes style it as far as StyleSheet and CssStyle read them. Parsed with libxml2's forgiving HTML
// parser, as UTF-8 whatever the page declares; the head, scripts and styles show no text.
class Image;

class HtmlDocument {
public:
    struct Link {
        std::string href;
        std::string text;
    };
    struct Block {
        enum class Kind { Paragraph, Heading, ListItem, Rule, Image };
        // The bytes [byteStart, byteEnd) of the block's text that a link covers; an image's link
        // covers the whole picture.
        struct LinkRun {
            std::size_t byteStart = 0;
            std::size_t byteEnd = 0;
            std::string href;
            bool underline = true;
        };
        // A cell of a table row, from its first byte of the block's text to the next cell's.
        struct Cell {
            std::size_t byteStart = 0;
            TextAlignment alignment = TextAlignment::Left;
        };
        // A picture: its address as the page writes it, and its size in points where the page gives it.
        struct Picture {
            std::string source;
            std::optional<double> width;
            std::optional<double> height;
        };
        Kind kind = Kind::Paragraph;
        AttributedString text; // an image's text is its alternative text
        Font font;
        TextAlignment alignment = TextAlignment::Left;
        std::vector<LinkRun> links;
        std::vector<Cell> cells; // two or more for a table row laid out in columns
        Picture picture;         // for images
    };
    // A box an element draws around the blocks [firstBlock, endBlock): its background, border and
    // corners, with padding inside and margin outside; a link when the element is one.
    struct Box {
        std::size_t firstBlock = 0;
        std::size_t endBlock = 0;
        std::optional<Color> background;
        std::optional<Color> borderColor;
        double borderWidth = 0;
        double radius = 0;
        EdgeInsets padding;
        EdgeInsets margin;
        std::optional<std::string> href;
    };
    // The pictures of a page by the address its img elements give, as far as they have been loaded.
    using Pictures = std::map<std::string, std::shared_ptr<const Image>>;

    HtmlDocument() = default;
    explicit HtmlDocument(const std::string& html);

    const std::string& title() const { return m_title; }
    const std::vector<Link>& links() const { return m_links; }
    const std::vector<Block>& blocks() const { return m_blocks; }
    // In the order their elements open, so an outer box comes before the boxes inside it.
    const std::vector<Box>& boxes() const { return m_boxes; }
    // The background the page's html or body element gives it, if any.
    const std::optional<Color>& background() const { return m_background; }
    // The addresses of the page's pictures, each once, in document order.
    std::vector<std::string> pictureSources() const;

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
    std::vector<Box> m_boxes;
    std::optional<Color> m_background;
};

} // namespace ui
