#pragma once

#include "platform/ui/CssStyle.h"
#include "platform/ui/HtmlDocument.h"
#include "platform/ui/StyleSheet.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct _xmlNode;

namespace ui {

// Walks a parsed page once into a document, in document order and without recursion (pages may nest
// deeply): it keeps the first title and every link with its text, reads the style elements' rules,
// and gathers inline text into the block being built, starting a new block at every block-level
// element (or one its style shows as a block), with the boxes that styled elements draw.
class HtmlReader {
public:
    explicit HtmlReader(HtmlDocument& document) : m_document(document) {}

    // Reads an element and the elements after it at its level.
    void read(const _xmlNode* first);

private:
    // What an element passes on to what it holds.
    struct Style {
        bool bold = false;
        std::optional<double> fontSize;
        std::optional<Color> color;
        TextAlignment alignment = TextAlignment::Left;
        std::optional<std::string> href;
        std::optional<Color> linkColor; // set on the link itself
        bool underline = true;          // of links
    };
    // What leaving an element undoes.
    struct Leave {
        Style style;
        bool block = false;
        bool hidden = false;
        bool element = false; // an element, which the path holds until it is left
        std::optional<std::size_t> box;
    };
    // A stretch of the block's text in one font and colour.
    struct Run {
        std::size_t start = 0;
        std::size_t end = 0;
        Font font;
        std::optional<Color> color;
    };

    // Reads what an element or text node says; true when its children are read after it.
    bool enter(const _xmlNode* node, Leave& leave);
    bool enterElement(const _xmlNode* node, Leave& leave);
    void leave(const Leave& leave);
    void enterBlockOrInline(const _xmlNode* node, const CssStyle& css, Leave& leave);
    void closeBox(HtmlDocument::Box& box);
    void applyStyle(const _xmlNode* node, const CssStyle& css);
    CssStyle cssOf(const _xmlNode* node) const;
    void openBox(const CssStyle& css, Leave& leave);
    void addPicture(const _xmlNode* node, const CssStyle& css);
    void readLink(const _xmlNode* node);
    void startBlock(const _xmlNode* node);
    void finishBlock();
    void addText(const std::string& raw);
    void appendRaw(const std::string& piece);
    Font currentFont() const;

    HtmlDocument& m_document;
    StyleSheet m_sheet;
    std::vector<StyleSheet::Element> m_path; // the elements from the root to the one being read
    bool m_titled = false;
    int m_hidden = 0; // depth inside elements whose text is not shown
    Style m_style;
    std::string m_text;
    std::vector<Run> m_runs;
    std::vector<HtmlDocument::Block::LinkRun> m_linkRuns;
    std::vector<HtmlDocument::Block::Cell> m_cells;
    bool m_cellWaiting = false; // a cell has begun and its first character is still to come
    HtmlDocument::Block::Kind m_kind = HtmlDocument::Block::Kind::Paragraph;
    TextAlignment m_alignment = TextAlignment::Left;
    bool m_pendingSpace = false;
};

} // namespace ui
