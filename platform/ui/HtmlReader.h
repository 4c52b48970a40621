#pragma once

#include "platform/ui/HtmlDocument.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct _xmlNode;

namespace ui {

// Walks a parsed page once into a document, in document order and without recursion (pages may nest
// deeply): it keeps the first title and every link with its text, and gathers inline text into the
// block being built, starting a new block at every block-level element.
class HtmlReader {
public:
    explicit HtmlReader(HtmlDocument& document) : m_document(document) {}

    // Reads an element and the elements after it at its level.
    void read(const _xmlNode* first);

private:
    struct Style {
        bool bold = false;
        std::optional<std::string> href;
    };
    // What leaving an element undoes.
    struct Leave {
        Style style;
        bool block = false;
        bool hidden = false;
    };

    // Reads what an element or text node says; true when its children are read after it.
    bool enter(const _xmlNode* node, Leave& leave);
    void leave(const Leave& leave);
    void enterElement(const _xmlNode* node, Leave& leave);
    void readLink(const _xmlNode* node);
    void startBlock(const _xmlNode* node);
    void finishBlock();
    void addText(const std::string& raw);
    void appendRaw(const std::string& piece);

    HtmlDocument& m_document;
    bool m_titled = false;
    int m_hidden = 0; // depth inside elements whose text is not shown
    Style m_style;
    std::string m_text;
    std::vector<std::pair<std::size_t, std::size_t>> m_boldRuns;
    std::vector<HtmlDocument::Block::LinkRun> m_linkRuns;
    HtmlDocument::Block::Kind m_kind = HtmlDocument::Block::Kind::Paragraph;
    Font m_font;
    bool m_pendingSpace = false;
};

} // namespace ui
