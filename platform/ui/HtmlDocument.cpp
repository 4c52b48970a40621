/*
 * Parses the page with libxml2 and lets HtmlReader, a friend, fill the members from the tree,
 * which is freed straight after. Empty input, or input that gives no tree, leaves an empty
 * document.
 */
#include "platform/ui/HtmlDocument.h"

#include "platform/ui/HtmlReader.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>

namespace ui {

const Color HtmlDocument::kLinkColor = Color::rgb(0, 102, 204);

HtmlDocument::HtmlDocument(const std::string& html) {
    if (html.empty()) return;
    htmlDocPtr document = htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8",
                                         HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                                             HTML_PARSE_NONET | HTML_PARSE_NOBLANKS);
    if (!document) return;
    HtmlReader(*this).read(xmlDocGetRootElement(document));
    xmlFreeDoc(document);
}

std::vector<std::string> HtmlDocument::pictureSources() const {
    std::vector<std::string> sources;
    for (const Block& block : m_blocks)
        if (block.kind == Block::Kind::Image &&
            std::find(sources.begin(), sources.end(), block.picture.source) == sources.end())
            sources.push_back(block.picture.source);
    return sources;
}

std::string HtmlDocument::collapseBlanks(const std::string& text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (isBlank(c)) {
            // A blank counts once text stands before it and is written when more text follows, so
            // both ends are trimmed: "  a \n b " gives "a b".
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

} // namespace ui
