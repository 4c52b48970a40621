#include "platform/foundation/ResourceFolder.h"
#include "platform/ui/ResourceResolver.h"

#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What a local page holds, as the web view's HTML parser sees it.
struct Page {
    bool parsed = false;
    int errors = 0;
    std::string title;
    std::vector<std::string> links;   // href of every <a>
    std::vector<std::string> sources; // src of any element
    int scripts = 0;
};

void countError(void* errors, xmlErrorPtr error) {
    if (error && error->level >= XML_ERR_ERROR) ++*static_cast<int*>(errors);
}

std::string attribute(xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    std::string text = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

void collect(xmlNode* node, Page& page) {
    for (; node; node = node->next) {
        if (node->type == XML_ELEMENT_NODE) {
            std::string name = reinterpret_cast<const char*>(node->name);
            if (name == "title") {
                xmlChar* text = xmlNodeGetContent(node);
                page.title = text ? reinterpret_cast<const char*>(text) : "";
                xmlFree(text);
            }
            if (name == "script") ++page.scripts;
            if (name == "a") page.links.push_back(attribute(node, "href"));
            if (xmlHasProp(node, reinterpret_cast<const xmlChar*>("src")))
                page.sources.push_back(attribute(node, "src"));
        }
        collect(node->children, page);
    }
}

Page readPage(const fs::path& path) {
    Page page;
    xmlSetStructuredErrorFunc(&page.errors, countError);
    htmlDocPtr document = htmlReadFile(path.c_str(), "UTF-8", HTML_PARSE_NONET);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    if (!document) return page;
    page.parsed = true;
    collect(xmlDocGetRootElement(document), page);
    xmlFreeDoc(document);
    return page;
}

bool isRemote(const std::string& address) {
    return address.find(':') != std::string::npos || address.starts_with("//");
}

std::vector<fs::path> localPages() {
    std::vector<fs::path> pages;
    for (const auto& entry : fs::directory_iterator(foundation::ResourceFolder::pagesPath()))
        if (entry.path().extension() == ".html") pages.push_back(entry.path());
    return pages;
}

} // namespace

// The screens open these pages by resource name; the help screen shows the page's title as its own.
TEST(ResourcePages, NamedPagesAreFoundWithTheirTitles) {
    struct Case {
        const char* name;
        const char* title;
    };
    auto resolver = ui::ResourceResolver::standard();
    for (Case c : {Case{"qvlProtocol", "用户协议"}, Case{"qvlFAQ", "常见问题"},
                   Case{"yfzljqvl", "一分钟了解"}, Case{"wdys", "五大优势"}}) {
        SCOPED_TRACE(c.name);
        auto path = resolver->pathForResource(c.name, "html");
        ASSERT_TRUE(path);
        EXPECT_EQ(readPage(*path).title, c.title);
    }
}

// Every page parses cleanly, has a title, runs no script, loads nothing from outside and links
// only to pages that exist beside it.
TEST(ResourcePages, EveryPageIsCleanSelfContainedHtml) {
    auto pages = localPages();
    ASSERT_GE(pages.size(), 4u);
    for (const fs::path& path : pages) {
        SCOPED_TRACE(path.filename().string());
        Page page = readPage(path);
        ASSERT_TRUE(page.parsed);
        EXPECT_EQ(page.errors, 0);
        EXPECT_FALSE(page.title.empty());
        EXPECT_EQ(page.scripts, 0);
        EXPECT_TRUE(page.sources.empty());
        for (const std::string& link : page.links) {
            EXPECT_FALSE(isRemote(link)) << link;
            EXPECT_TRUE(fs::is_regular_file(path.parent_path() / link)) << link;
        }
    }
}

// The help screen's back button walks back through the pages followed, so the help page must lead
// on through at least two further pages.
TEST(ResourcePages, HelpLeadsThroughTwoFurtherPages) {
    fs::path folder = foundation::ResourceFolder::pagesPath();
    std::set<std::string> reached;
    for (const std::string& first : readPage(folder / "qvlFAQ.html").links)
        for (const std::string& second : readPage(folder / first).links)
            if (first != "qvlFAQ.html" && second != first && second != "qvlFAQ.html") reached.insert(second);
    EXPECT_FALSE(reached.empty());
}
