/*
 * Turns a libxml2 tree into blocks, boxes, links and a title, using a stack of steps to enter an
 * element, read its children and then leave it. What entering changes is recorded in a Leave and
 * undone on leaving. Text passes through addText, which collapses blanks, to appendRaw, which
 * grows the current block's text along with its font, colour and link runs. finishBlock turns
 * these buffers into a block and empties them, so it has to run before anything that must follow
 * the text gathered so far.
 */
#include "platform/ui/HtmlReader.h"

#include "platform/ui/TextRange.h"

#include <libxml/tree.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace ui {

namespace {

constexpr double kBodySize = 15;
constexpr double kHeadingSizes[] = {22, 19, 17, 16, 15, 14};

bool named(const xmlNode* node, const char* name) {
    return node->name && xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

bool isOneOf(const xmlNode* node, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [node](const char* n) { return named(node, n); });
}

bool isHeading(const xmlNode* node) {
    const xmlChar* n = node->name;
    // The tests stop at the terminating zero, so a short name such as "h" is not read past its
    // end.
    return n && (n[0] == 'h' || n[0] == 'H') && n[1] >= '1' && n[1] <= '6' && n[2] == 0;
}

bool isBlockElement(const xmlNode* node) {
    return isHeading(node) ||
           isOneOf(node, {"p", "div", "li", "ul", "ol", "table", "tr", "section", "article", "header",
                          "footer", "blockquote", "pre", "dl", "dt", "dd", "form", "center", "body"});
}

// Elements whose text is not part of the page's text (the title is read on its own).
bool isHidden(const xmlNode* node) {
    return isOneOf(node, {"head", "script", "style", "noscript", "template"});
}

std::string attribute(const xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value) return {};
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

std::string contentOf(const xmlNode* node) {
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

std::string textOf(const xmlNode* node) {
    return HtmlDocument::collapseBlanks(contentOf(node));
}

std::vector<std::string> classesOf(const xmlNode* node) {
    std::vector<std::string> classes;
    std::string names = attribute(node, "class");
    for (std::size_t start = 0; start < names.size();) {
        std::size_t end = names.find_first_of(" \t\n\r\f", start);
        if (end == std::string::npos) end = names.size();
        if (end > start) classes.push_back(names.substr(start, end - start));
        // Steps over the separator. Two in a row give end == start and no name, so " a  b" yields
        // "a" and "b".
        start = end + 1;
    }
    return classes;
}

// A size the page writes as an attribute ("160") or in its style; the style wins.
std::optional<double> sizeOf(const xmlNode* node, const char* name, const std::optional<double>& styled) {
    if (styled) return styled;
    // The attribute is parsed as a declaration, so 160 becomes "width:160" and CssStyle decides
    // which numbers and units count.
    CssStyle written = CssStyle::parse(std::string(name) + ":" + attribute(node, name));
    return std::string_view(name) == "width" ? written.width : written.height;
}

} // namespace

void HtmlReader::read(const xmlNode* first) {
    struct Step {
        const xmlNode* node;
        bool leaving = false;
        Leave leave;
    };
    std::vector<Step> pending;
    for (const xmlNode* node = first; node; node = node->next)
        pending.push_back({node, false, {}});
    // Steps are taken from the back, so siblings are reversed to come off in document order.
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
        Step step = std::move(pending.back());
        pending.pop_back();
        if (step.leaving) {
            leave(step.leave);
            continue;
        }
        // False means that no leaving step follows, so enter has already taken the element off the
        // path itself.
        if (!enter(step.node, step.leave)) continue;
        const xmlNode* node = step.node;
        // The leaving step lies beneath the children and so runs after the last of them. For a p
        // holding "x" and a b with "y", the order is p, x, b, y, leave b, leave p.
        pending.push_back({node, true, std::move(step.leave)});
        std::size_t end = pending.size();
        for (const xmlNode* child = node->children; child; child = child->next)
            pending.push_back({child, false, {}});
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(end), pending.end());
    }
    // Text after the last block element has no leaving step to finish it, so it is finished here.
    finishBlock();
}

bool HtmlReader::enter(const xmlNode* node, Leave& leave) {
    if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
        if (!m_hidden && node->content) addText(reinterpret_cast<const char*>(node->content));
        return false;
    }
    if (node->type != XML_ELEMENT_NODE) return false;
    // The element stands at the end of the path while it and what it holds are read.
    std::string tag = reinterpret_cast<const char*>(node->name);
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF.
    std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char c) { return std::tolower(c); });
    m_path.push_back({tag, classesOf(node)});
    // cssOf matches rules against the path, so the element must be on it before this call.
    leave.element = enterElement(node, leave);
    if (!leave.element) m_path.pop_back();
    return leave.element;
}

bool HtmlReader::enterElement(const xmlNode* node, Leave& leave) {
    // Titles, styles and links are handled before the hidden tests: the first two usually stand in
    // the head, which is hidden, and a link is listed even where its text is not shown.
    if (named(node, "title")) {
        if (!m_titled) m_document.m_title = textOf(node);
        m_titled = true;
        return false;
    }
    if (named(node, "style")) {
        m_sheet.add(contentOf(node));
        return false;
    }
    if (named(node, "a")) readLink(node);
    if (isHidden(node)) {
        ++m_hidden;
        leave.hidden = true;
        return true;
    }
    // Hidden content is still walked for titles, styles and links, but saves no style; leave
    // returns early in the same case.
    if (m_hidden) return true;
    CssStyle css = cssOf(node);
    if (css.display == CssStyle::Display::None) {
        ++m_hidden;
        leave.hidden = true;
        return true;
    }
    if (named(node, "br")) {
        appendRaw("\n");
        // Drops the blank before the break, and addText drops those after it, so "a", a break and
        // "b" give "a\nb" whatever blanks surround the break.
        m_pendingSpace = false;
        return false;
    }
    if (named(node, "hr")) {
        finishBlock();
        HtmlDocument::Block rule;
        rule.kind = HtmlDocument::Block::Kind::Rule;
        m_document.m_blocks.push_back(std::move(rule));
        return false;
    }
    if (named(node, "img")) {
        addPicture(node, css);
        return false;
    }
    enterBlockOrInline(node, css, leave);
    return true;
}

// The element's style: the matching rules of the page's style elements, then its style attribute.
CssStyle HtmlReader::cssOf(const xmlNode* node) const {
    CssStyle css = m_sheet.empty() ? CssStyle{} : m_sheet.styleFor(m_path);
    std::string inlineStyle = attribute(node, "style");
    if (!inlineStyle.empty()) css.merge(CssStyle::parse(inlineStyle));
    return css;
}

void HtmlReader::enterBlockOrInline(const xmlNode* node, const CssStyle& css, Leave& leave) {
    // Saved before applyStyle changes it: leave restores it, and openBox compares with it to see
    // whether a link begins at this element.
    leave.style = m_style;
    leave.block = isBlockElement(node) || css.display == CssStyle::Display::Block;
    // Must come before startBlock, which takes the new alignment and writes a bullet in the new
    // font, and before openBox, which reads the new address.
    applyStyle(node, css);
    if (leave.block) {
        startBlock(node);
        if (isOneOf(node, {"html", "body"})) {
            // The page's own background shows behind everything, as far as the view reaches.
            if (css.background && css.background->alpha() > 0) m_document.m_background = css.background;
        } else if (css.hasBox()) {
            openBox(css, leave);
        }
    }
    if (isOneOf(node, {"td", "th"})) {
        // The space parts this cell from the one before. The cell's start stays npos until
        // appendRaw writes its first character, so an empty cell is dropped in finishBlock. Cells
        // "A" and "B" give the text "A B" with starts 0 and 2.
        addText(" ");
        m_cells.push_back({std::string::npos, m_style.alignment});
        m_cellWaiting = true;
    }
}

void HtmlReader::applyStyle(const xmlNode* node, const CssStyle& css) {
    // What the tag implies is set first and the style after it, so a style can override it: an h1
    // is bold at 22 unless its style says otherwise.
    if (isOneOf(node, {"b", "strong", "th"})) m_style.bold = true;
    if (named(node, "center")) m_style.alignment = TextAlignment::Center;
    if (isHeading(node)) {
        m_style.bold = true;
        // isHeading allows the digits 1 to 6, which keeps the index within the table: h3 takes
        // index 2, size 17.
        m_style.fontSize = kHeadingSizes[node->name[1] - '1'];
    }
    if (css.fontSize) m_style.fontSize = css.fontSize;
    if (css.bold) m_style.bold = *css.bold;
    if (css.color) m_style.color = css.color;
    if (css.alignment) m_style.alignment = *css.alignment;
    if (named(node, "a")) {
        std::string href = HtmlDocument::collapseBlanks(attribute(node, "href"));
        if (!href.empty()) {
            m_style.href = href;
            // This takes the anchor's own colour. A colour inherited from around the link goes to
            // m_style.color, which appendRaw does not use for link text.
            m_style.linkColor = css.color;
            m_style.underline = css.underline.value_or(true);
        }
    }
}

void HtmlReader::openBox(const CssStyle& css, Leave& leave) {
    HtmlDocument::Box box;
    // startBlock has already finished the text before the element, so the next block added is the
    // first one inside the box. closeBox sets the real end.
    box.firstBlock = box.endBlock = m_document.m_blocks.size();
    if (css.background && css.background->alpha() > 0) box.background = css.background;
    if (css.borderColor && css.borderWidth.value_or(0) > 0) {
        box.borderColor = css.borderColor;
        box.borderWidth = *css.borderWidth;
    }
    box.radius = css.radius.value_or(0);
    box.padding = css.padding.value_or(EdgeInsets{});
    box.margin = css.margin.value_or(EdgeInsets{});
    // The addresses differ when this element set a new one, so a box further inside a link does
    // not repeat the link.
    if (m_style.href && leave.style.href != m_style.href) box.href = m_style.href;
    // Kept as an index, since opening inner boxes can make the vector reallocate.
    leave.box = m_document.m_boxes.size();
    m_document.m_boxes.push_back(std::move(box));
}

// A picture becomes a block of its own, its alternative text the block's text; inside a link the
// whole picture is the link. Without an address only its alternative text shows.
void HtmlReader::addPicture(const xmlNode* node, const CssStyle& css) {
    std::string alt = HtmlDocument::collapseBlanks(attribute(node, "alt"));
    std::string source = HtmlDocument::collapseBlanks(attribute(node, "src"));
    if (source.empty()) {
        if (!alt.empty()) addText("[" + alt + "]");
        return;
    }
    finishBlock();
    HtmlDocument::Block picture;
    picture.kind = HtmlDocument::Block::Kind::Image;
    picture.text = AttributedString(alt);
    picture.font = currentFont();
    picture.alignment = m_style.alignment;
    picture.picture = {source, sizeOf(node, "width", css.width), sizeOf(node, "height", css.height)};
    // With an empty alternative text the run is [0, 0), which still passes closeBox's test for a
    // link over the whole block.
    if (m_style.href) picture.links.push_back({0, alt.size(), *m_style.href, false});
    m_document.m_blocks.push_back(std::move(picture));
}

void HtmlReader::leave(const Leave& leave) {
    if (leave.element) m_path.pop_back();
    // A hidden element saved no style, so going on would overwrite the surrounding style with an
    // empty one.
    if (leave.hidden) {
        --m_hidden;
        return;
    }
    if (m_hidden) return;
    // Restored before finishBlock, which gives the text that follows the outer alignment. The
    // finished block keeps its own, held in m_alignment and its runs. closeBox comes last because
    // it counts the finished blocks.
    m_style = leave.style;
    if (leave.block) finishBlock();
    if (leave.box) closeBox(m_document.m_boxes[*leave.box]);
}

// A box that holds nothing but one link (a link styled as a button by the paragraph around it) is
// that link, anywhere on it.
void HtmlReader::closeBox(HtmlDocument::Box& box) {
    box.endBlock = m_document.m_blocks.size();
    if (box.href || box.endBlock != box.firstBlock + 1) return;
    const HtmlDocument::Block& only = m_document.m_blocks[box.firstBlock];
    // The link must span the whole text. One inside a list item starts at byte 4, after the
    // three-byte bullet and its space, so such a box gets no address.
    if (only.links.size() == 1 && only.links[0].byteStart == 0 &&
        only.links[0].byteEnd == only.text.text().size())
        box.href = only.links[0].href;
}

// Every anchor with an address is a link, wherever it stands.
void HtmlReader::readLink(const xmlNode* node) {
    // Read directly because attribute() gives the same empty text for a missing address, which
    // makes no link here, and an empty one, which does.
    xmlChar* href = xmlGetProp(node, reinterpret_cast<const xmlChar*>("href"));
    if (!href) return;
    m_document.m_links.push_back(
        {HtmlDocument::collapseBlanks(reinterpret_cast<const char*>(href)), textOf(node)});
    xmlFree(href);
}

void HtmlReader::startBlock(const xmlNode* node) {
    // finishBlock resets m_kind and clears the text, so the new kind and the bullet must follow
    // it.
    finishBlock();
    m_alignment = m_style.alignment;
    if (isHeading(node)) m_kind = HtmlDocument::Block::Kind::Heading;
    if (named(node, "li")) {
        m_kind = HtmlDocument::Block::Kind::ListItem;
        appendRaw("• ");
    }
}

Font HtmlReader::currentFont() const {
    double size = m_style.fontSize.value_or(kBodySize);
    return m_style.bold ? Font::boldSystemFont(size) : Font::systemFont(size);
}

void HtmlReader::addText(const std::string& raw) {
    for (char c : raw) {
        if (HtmlDocument::isBlank(c)) {
            // The blank is held back until a character follows, even in a later text node. It is
            // dropped at the start of a block, after a line break and right after the bullet.
            m_pendingSpace = !m_text.empty() && m_text.back() != '\n' && m_text != "• ";
            continue;
        }
        if (m_pendingSpace) appendRaw(" ");
        m_pendingSpace = false;
        appendRaw(std::string(1, c));
    }
}

void HtmlReader::appendRaw(const std::string& piece) {
    if (m_cellWaiting && piece != " ") {
        // The flag is set just after a cell is pushed, and finishBlock clears both, so back()
        // exists here.
        m_cells.back().byteStart = m_text.size();
        m_cellWaiting = false;
    }
    std::size_t start = m_text.size();
    m_text += piece;
    Font font = currentFont();
    std::optional<Color> color =
        m_style.href ? m_style.linkColor.value_or(HtmlDocument::kLinkColor) : m_style.color;
    if (!m_runs.empty() && m_runs.back().end == start && m_runs.back().font == font &&
        m_runs.back().color == color)
        m_runs.back().end = m_text.size();
    else
        m_runs.push_back({start, m_text.size(), font, color});
    if (!m_style.href) return;
    // Link runs can have gaps, so two links to the same address with plain text between them stay
    // two runs.
    if (!m_linkRuns.empty() && m_linkRuns.back().byteEnd == start && m_linkRuns.back().href == *m_style.href)
        m_linkRuns.back().byteEnd = m_text.size();
    else
        m_linkRuns.push_back({start, m_text.size(), *m_style.href, m_style.underline});
}

void HtmlReader::finishBlock() {
    while (!m_text.empty() && (m_text.back() == '\n' || m_text.back() == ' '))
        m_text.pop_back();
    // An empty list item has lost its space by now and is the bare bullet, which makes no block.
    if (!m_text.empty() && m_text != "•") {
        HtmlDocument::Block block;
        block.kind = m_kind;
        // The first run's font stands for the whole block, and below only runs in a different font
        // are added over it.
        block.font = m_runs.empty() ? currentFont() : m_runs.front().font;
        block.alignment = m_alignment;
        block.text = AttributedString(m_text);
        auto range = [this](std::size_t start, std::size_t end) {
            // Runs count bytes, while the attributed text takes UTF-16 ranges: in "é b" the b at
            // bytes [3, 4) becomes position 2, length 1. The end is clamped because the trimming
            // above may have cut into the last run.
            std::size_t from = TextRange::utf16Position(m_text, start);
            return TextRange{from, TextRange::utf16Position(m_text, std::min(end, m_text.size())) - from};
        };
        for (const Run& run : m_runs) {
            if (run.start >= m_text.size()) continue;
            if (!(run.font == block.font)) block.text.addFont(range(run.start, run.end), run.font);
            if (run.color) block.text.addColor(range(run.start, run.end), *run.color);
        }
        for (auto& link : m_linkRuns) {
            if (link.byteStart >= m_text.size()) continue;
            link.byteEnd = std::min(link.byteEnd, m_text.size());
            block.links.push_back(std::move(link));
        }
        for (const auto& cell : m_cells)
            if (cell.byteStart < m_text.size()) block.cells.push_back(cell);
        // One placed cell makes no columns. With two or more, the first is moved to 0 so that text
        // before it belongs to a column too.
        if (block.cells.size() >= 2)
            block.cells.front().byteStart = 0;
        else
            block.cells.clear();
        m_document.m_blocks.push_back(std::move(block));
    }
    // Runs even when no block was added, so that no run, cell or kind carries over into the next
    // block.
    m_text.clear();
    m_runs.clear();
    m_linkRuns.clear();
    m_cells.clear();
    m_cellWaiting = false;
    m_pendingSpace = false;
    m_kind = HtmlDocument::Block::Kind::Paragraph;
    m_alignment = m_style.alignment;
}

} // namespace ui
