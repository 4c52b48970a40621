#include "platform/ui/HtmlDocument.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <cstring>

namespace ui {

namespace {

std::string textOf(xmlNode* node) {
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return HtmlDocument::collapseBlanks(text);
}

bool named(const xmlNode* node, const char* name) {
    return node->type == XML_ELEMENT_NODE && node->name &&
           xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

} // namespace

HtmlDocument::HtmlDocument(const std::string& html) {
    if (html.empty()) return;
    htmlDocPtr document = htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8",
                                         HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                                             HTML_PARSE_NONET | HTML_PARSE_NOBLANKS);
    if (!document) return;
    bool titled = false;
    // Depth first, in document order, without recursion (pages may nest deeply).
    std::vector<xmlNode*> pending{xmlDocGetRootElement(document)};
    while (!pending.empty()) {
        xmlNode* node = pending.back();
        pending.pop_back();
        if (!node) continue;
        if (named(node, "title") && !titled) {
            m_title = textOf(node);
            titled = true;
        } else if (named(node, "a")) {
            if (xmlChar* href = xmlGetProp(node, reinterpret_cast<const xmlChar*>("href"))) {
                m_links.push_back({collapseBlanks(reinterpret_cast<const char*>(href)), textOf(node)});
                xmlFree(href);
            }
        }
        std::vector<xmlNode*> children;
        for (xmlNode* child = node->children; child; child = child->next)
            if (child->type == XML_ELEMENT_NODE) children.push_back(child);
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    xmlFreeDoc(document);
}

std::string HtmlDocument::collapseBlanks(const std::string& text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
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
