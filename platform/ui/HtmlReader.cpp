#include "platform/ui/HtmlReader.h"

#include "platform/ui/TextRange.h"

#include <libxml/tree.h>

#include <algorithm>
#include <initializer_list>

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

std::string textOf(const xmlNode* node) {
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return HtmlDocument::collapseBlanks(text);
}

void mergeRun(std::vector<std::pair<std::size_t, std::size_t>>& runs, std::size_t start, std::size_t end) {
    if (!runs.empty() && runs.back().second == start)
        runs.back().second = end;
    else
        runs.emplace_back(start, end);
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
    std::reverse(pending.begin(), pending.end());
    m_font = Font::systemFont(kBodySize);
    while (!pending.empty()) {
        Step step = std::move(pending.back());
        pending.pop_back();
        if (step.leaving) {
            leave(step.leave);
            continue;
        }
        if (!enter(step.node, step.leave)) continue;
        const xmlNode* node = step.node;
        pending.push_back({node, true, std::move(step.leave)});
        std::size_t end = pending.size();
        for (const xmlNode* child = node->children; child; child = child->next)
            pending.push_back({child, false, {}});
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(end), pending.end());
    }
    finishBlock();
}

bool HtmlReader::enter(const xmlNode* node, Leave& leave) {
    if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
        if (!m_hidden && node->content) addText(reinterpret_cast<const char*>(node->content));
        return false;
    }
    if (node->type != XML_ELEMENT_NODE) return false;
    if (named(node, "title")) {
        if (!m_titled) m_document.m_title = textOf(node);
        m_titled = true;
        return false;
    }
    if (named(node, "a")) readLink(node);
    if (isHidden(node)) {
        ++m_hidden;
        leave.hidden = true;
        return true;
    }
    if (m_hidden) return true;
    if (named(node, "br")) {
        appendRaw("\n");
        m_pendingSpace = false;
        return false;
    }
    if (named(node, "hr")) {
        finishBlock();
        m_document.m_blocks.push_back({HtmlDocument::Block::Kind::Rule, {}, {}, {}});
        return false;
    }
    if (named(node, "img")) {
        std::string alt = attribute(node, "alt");
        if (!alt.empty()) addText("[" + alt + "]");
        return false;
    }
    enterElement(node, leave);
    return true;
}

void HtmlReader::enterElement(const xmlNode* node, Leave& leave) {
    leave.style = m_style;
    leave.block = isBlockElement(node);
    if (leave.block) startBlock(node);
    if (isOneOf(node, {"b", "strong", "th"}) || isHeading(node)) m_style.bold = true;
    if (named(node, "a")) {
        std::string href = HtmlDocument::collapseBlanks(attribute(node, "href"));
        if (!href.empty()) m_style.href = href;
    }
    if (isOneOf(node, {"td", "th"})) addText(" ");
}

void HtmlReader::leave(const Leave& leave) {
    if (leave.hidden) {
        --m_hidden;
        return;
    }
    if (m_hidden) return;
    m_style = leave.style;
    if (leave.block) finishBlock();
}

// Every anchor with an address is a link, wherever it stands.
void HtmlReader::readLink(const xmlNode* node) {
    xmlChar* href = xmlGetProp(node, reinterpret_cast<const xmlChar*>("href"));
    if (!href) return;
    m_document.m_links.push_back(
        {HtmlDocument::collapseBlanks(reinterpret_cast<const char*>(href)), textOf(node)});
    xmlFree(href);
}

void HtmlReader::startBlock(const xmlNode* node) {
    finishBlock();
    if (isHeading(node)) {
        m_kind = HtmlDocument::Block::Kind::Heading;
        m_font = Font::boldSystemFont(kHeadingSizes[node->name[1] - '1']);
    }
    if (named(node, "li")) {
        m_kind = HtmlDocument::Block::Kind::ListItem;
        appendRaw("• ");
    }
}

void HtmlReader::addText(const std::string& raw) {
    for (char c : raw) {
        if (HtmlDocument::isBlank(c)) {
            m_pendingSpace = !m_text.empty() && m_text.back() != '\n' && m_text != "• ";
            continue;
        }
        if (m_pendingSpace) appendRaw(" ");
        m_pendingSpace = false;
        appendRaw(std::string(1, c));
    }
}

void HtmlReader::appendRaw(const std::string& piece) {
    std::size_t start = m_text.size();
    m_text += piece;
    if (m_style.bold) mergeRun(m_boldRuns, start, m_text.size());
    if (!m_style.href) return;
    if (!m_linkRuns.empty() && m_linkRuns.back().byteEnd == start && m_linkRuns.back().href == *m_style.href)
        m_linkRuns.back().byteEnd = m_text.size();
    else
        m_linkRuns.push_back({start, m_text.size(), *m_style.href});
}

void HtmlReader::finishBlock() {
    while (!m_text.empty() && (m_text.back() == '\n' || m_text.back() == ' '))
        m_text.pop_back();
    if (!m_text.empty() && m_text != "•") {
        HtmlDocument::Block block;
        block.kind = m_kind;
        block.font = m_font;
        block.text = AttributedString(m_text);
        auto range = [this](std::size_t start, std::size_t end) {
            std::size_t from = TextRange::utf16Position(m_text, start);
            return TextRange{from, TextRange::utf16Position(m_text, std::min(end, m_text.size())) - from};
        };
        for (const auto& [start, end] : m_boldRuns)
            if (start < m_text.size())
                block.text.addFont(range(start, end), Font::boldSystemFont(m_font.pointSize()));
        for (auto& link : m_linkRuns) {
            if (link.byteStart >= m_text.size()) continue;
            link.byteEnd = std::min(link.byteEnd, m_text.size());
            block.text.addColor(range(link.byteStart, link.byteEnd), HtmlDocument::kLinkColor);
            block.links.push_back(std::move(link));
        }
        m_document.m_blocks.push_back(std::move(block));
    }
    m_text.clear();
    m_boldRuns.clear();
    m_linkRuns.clear();
    m_pendingSpace = false;
    m_kind = HtmlDocument::Block::Kind::Paragraph;
    m_font = Font::systemFont(kBodySize);
}

} // namespace ui
