/*
 * Flattens HTML into a list of blocks with styled text and links, using libxml2 for the parsing.
 * HtmlReader walks the tree depth first: text gathers in m_text, while m_boldRuns and m_links note
 * byte ranges in it. finishBlock turns these into an attributed string, adds the block to the
 * document and clears the state for the next one. m_style follows the nesting of elements, saved
 * before an element's children and put back after them.
 */
#include "platform/render/HtmlDocument.h"

#include <libxml/HTMLparser.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>

namespace render {

const ui::Color HtmlDocument::kLinkColor = ui::Color::rgb(0, 102, 204);
const ui::Color HtmlDocument::kTextColor = ui::Color::rgb(34, 34, 34);

namespace {

constexpr double kBodySize = 15;

// Compares exactly; libxml2's HTML parser gives known tags in lower case.
bool named(const xmlNode* node, const char* name) {
    return node->name && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

bool isOneOf(const xmlNode* node, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [node](const char* n) { return named(node, n); });
}

// A missing attribute and an empty one both give an empty string. libxml2 returns its own
// allocation, which is copied and then freed.
std::string attribute(const xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value) return {};
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

// Only for nodes that pass isHeading, as the digit is used as an index unchecked: h2 gives index
// 1, size 19.
double headingSize(const xmlNode* node) {
    static const double sizes[] = {22, 19, 17, 16, 15, 14};
    return sizes[node->name[1] - '1'];
}

bool isHeading(const xmlNode* node) {
    // Checks one character after the other, so a short name is not read past its end. "hr" and
    // "header" fail at the digit.
    return node->name && node->name[0] == 'h' && node->name[1] >= '1' && node->name[1] <= '6' &&
           node->name[2] == 0;
}

} // namespace

// Walks the parsed tree, gathering inline text into the block being built and starting a new block
// at every block-level element.
class HtmlReader {
public:
    explicit HtmlReader(HtmlDocument& document) : m_document(document) {}

    void read(const xmlNode* node) {
        for (const xmlNode* child = node; child; child = child->next)
            visit(child);
        // Keeps text that follows the last block element or stands in none.
        finishBlock();
    }

private:
    struct Style {
        bool bold = false;
        std::optional<std::string> href;
    };

    void visit(const xmlNode* node) {
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            addText(reinterpret_cast<const char*>(node->content));
            return;
        }
        if (node->type != XML_ELEMENT_NODE) return;
        if (named(node, "title")) {
            readTitle(node);
            return;
        }
        if (named(node, "head")) {
            for (const xmlNode* child = node->children; child; child = child->next)
                if (child->type == XML_ELEMENT_NODE && named(child, "title")) readTitle(child);
            return;
        }
        // Their content is not text to show, so the whole subtree is skipped.
        if (isOneOf(node, {"script", "style", "noscript", "template"})) return;
        if (named(node, "br")) {
            appendRaw("\n");
            // Drops a space waiting before the break; addText in turn starts no line with one.
            m_pendingSpace = false;
            return;
        }
        if (named(node, "hr")) {
            // Text gathered so far must become a block first, or the rule would come out above it.
            finishBlock();
            m_document.m_blocks.push_back({HtmlDocument::Block::Kind::Rule, {}, {}, {}});
            return;
        }
        if (named(node, "img")) {
            std::string alt = attribute(node, "alt");
            if (!alt.empty()) addText("[" + alt + "]");
            return;
        }
        bool block =
            isOneOf(node, {"p", "div", "li", "ul", "ol", "table", "tr", "section", "article", "header",
                           "footer", "blockquote", "pre", "dl", "dt", "dd", "form", "center", "body"}) ||
            isHeading(node);
        // Runs before the style changes, so a list item's bullet takes the style around the item.
        // Starting and finishing a block both flush, so a div holding "a", a paragraph "b" and
        // then "c" gives three blocks.
        if (block) startBlock(node);
        Style saved = m_style;
        if (isOneOf(node, {"b", "strong", "th"}) || isHeading(node)) m_style.bold = true;
        if (named(node, "a")) {
            std::string href = attribute(node, "href");
            // An anchor without an address leaves the link around it, if any, in force.
            if (!href.empty()) m_style.href = href;
        }
        // Only leaves a space pending, so cells of a row are parted by one space and the first one
        // gets none.
        if (isOneOf(node, {"td", "th"})) addText(" ");
        for (const xmlNode* child = node->children; child; child = child->next)
            visit(child);
        m_style = saved;
        if (block) finishBlock();
    }

    void readTitle(const xmlNode* node) {
        xmlChar* text = xmlNodeGetContent(node);
        if (text) m_document.m_title = collapse(reinterpret_cast<const char*>(text));
        xmlFree(text);
    }

    // Turns each run of white space into one space and drops it at both ends, since a space is
    // written only once another character follows: "  A \n B " becomes "A B".
    static std::string collapse(const std::string& text) {
        std::string out;
        bool space = false;
        for (char c : text) {
            if (std::isspace(static_cast<unsigned char>(c))) {
                space = !out.empty();
                continue;
            }
            if (space) out += ' ';
            space = false;
            out += c;
        }
        return out;
    }

    void startBlock(const xmlNode* node) {
        finishBlock();
        m_kind = HtmlDocument::Block::Kind::Paragraph;
        m_font = ui::Font::systemFont(kBodySize);
        if (isHeading(node)) {
            m_kind = HtmlDocument::Block::Kind::Heading;
            m_font = ui::Font::boldSystemFont(headingSize(node));
        }
        if (named(node, "li")) {
            m_kind = HtmlDocument::Block::Kind::ListItem;
            // The bullet is part of the text, so later byte offsets count it.
            appendRaw("• ");
        }
    }

    // White space is held back as m_pendingSpace and written only before the next visible
    // character. It outlives the call, so "one " and " two" from neighbouring elements give "one
    // two".
    void addText(const std::string& raw) {
        for (char c : raw) {
            if (std::isspace(static_cast<unsigned char>(c))) {
                m_pendingSpace = !m_text.empty() && m_text.back() != '\n' && m_text != "• ";
                continue;
            }
            // The space takes the style of the character after it, so one that follows a bold word
            // is not bold itself.
            if (m_pendingSpace) appendRaw(" ");
            m_pendingSpace = false;
            // Adds single bytes, even of a character that has several; appendRaw joins touching
            // ranges, so these stay in one run.
            appendRaw(std::string(1, c));
        }
    }

    void appendRaw(const std::string& piece) {
        std::size_t start = m_text.size();
        m_text += piece;
        if (m_style.bold) mergeRun(m_boldRuns, start, m_text.size());
        if (m_style.href) {
            // Extends the last link only if it ends right here and has the same address; otherwise
            // a new one begins.
            if (!m_links.empty() && m_links.back().byteEnd == start && m_links.back().href == *m_style.href)
                m_links.back().byteEnd = m_text.size();
            else
                m_links.push_back({start, m_text.size(), *m_style.href});
        }
    }

    static void mergeRun(std::vector<std::pair<std::size_t, std::size_t>>& runs, std::size_t start,
                         std::size_t end) {
        // Touching runs become one: 0 to 3 followed by 3 to 4 is kept as 0 to 4.
        if (!runs.empty() && runs.back().second == start)
            runs.back().second = end;
        else
            runs.emplace_back(start, end);
    }

    void finishBlock() {
        while (!m_text.empty() && (m_text.back() == '\n' || m_text.back() == ' '))
            m_text.pop_back();
        // Trimming has cut "• " down to the bare bullet, so this drops list items without text.
        bool empty = m_text.empty() || m_text == "•";
        if (!empty) {
            HtmlDocument::Block block;
            block.kind = m_kind;
            block.font = m_font;
            block.text = ui::AttributedString(m_text);
            auto range = [this](std::size_t start, std::size_t end) {
                // Runs may reach into the trimmed tail, so their ends are cut to the text that is
                // left. Positions then change from bytes to UTF-16 units: in "• ab" the bullet
                // takes three bytes but one unit, so "a" is at byte 4 and position 2.
                end = std::min(end, m_text.size());
                std::size_t from = ui::TextRange::utf16Position(m_text, start);
                return ui::TextRange{from, ui::TextRange::utf16Position(m_text, end) - from};
            };
            for (auto& [start, end] : m_boldRuns)
                if (start < m_text.size())
                    block.text.addFont(range(start, end), ui::Font::boldSystemFont(m_font.pointSize()));
            for (auto& link : m_links) {
                if (link.byteStart >= m_text.size()) continue;
                // The stored link keeps byte offsets, unlike the colour range, so it is cut here
                // as well.
                link.byteEnd = std::min(link.byteEnd, m_text.size());
                block.text.addColor(range(link.byteStart, link.byteEnd), HtmlDocument::kLinkColor);
                block.links.push_back(link);
            }
            m_document.m_blocks.push_back(std::move(block));
        }
        m_text.clear();
        m_boldRuns.clear();
        m_links.clear();
        m_pendingSpace = false;
        // Text that follows outside a block element becomes a plain paragraph in the body size.
        m_kind = HtmlDocument::Block::Kind::Paragraph;
        m_font = ui::Font::systemFont(kBodySize);
    }

    HtmlDocument& m_document;
    Style m_style;
    std::string m_text;
    std::vector<std::pair<std::size_t, std::size_t>> m_boldRuns;
    std::vector<HtmlDocument::Link> m_links;
    HtmlDocument::Block::Kind m_kind = HtmlDocument::Block::Kind::Paragraph;
    ui::Font m_font = ui::Font::systemFont(kBodySize);
    bool m_pendingSpace = false;
};

// The result is not null: empty input or a failed parse gives a document without blocks.
std::shared_ptr<const HtmlDocument> HtmlDocument::parse(const std::string& html) {
    auto document = std::make_shared<HtmlDocument>();
    if (html.empty()) return document;
    htmlDocPtr tree = htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8",
                                     HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                                         HTML_PARSE_NONET | HTML_PARSE_NOBLANKS);
    if (!tree) return document;
    HtmlReader reader(*document);
    reader.read(xmlDocGetRootElement(tree));
    // The tree can go now, since the document holds its own copies of the strings.
    xmlFreeDoc(tree);
    return document;
}

} // namespace render
