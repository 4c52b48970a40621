#include "platform/ui/HtmlDocument.h"

#include <gtest/gtest.h>

using ui::HtmlDocument;

TEST(HtmlDocument, ReadsTheTitleAsTheDocumentGivesIt) {
    struct Case {
        const char* html;
        const char* title;
    };
    for (const Case& c : {
             Case{"<html><head><title>常见问题</title></head><body></body></html>", "常见问题"},
             Case{"<TITLE>\n  猜金价 \n\t得黄金  </TITLE>", "猜金价 得黄金"},
             Case{"<title>金价 &amp; 资讯 &lt;今日&gt;</title>", "金价 & 资讯 <今日>"},
             Case{"<head><meta charset=\"gbk\"><title>新闻</title>", "新闻"}, // read as UTF-8 all the same
             Case{"<title>first</title><title>second</title>", "first"},
             Case{"<title></title><p>untitled</p>", ""},
             Case{"<p>no title at all", ""},
             Case{"", ""},
         })
        EXPECT_EQ(HtmlDocument(c.html).title(), c.title) << c.html;
}

TEST(HtmlDocument, ListsTheLinksInDocumentOrderWithTheirText) {
    HtmlDocument page("<body><ul><li><a href=\"/news/1.html\">金价<b>上涨</b>\n 了</a>"
                      "<li><A HREF='/goldval/cjjhd/index.html'>邀请好友</A>"
                      "<li><a name=\"anchor\">no address</a>"
                      "<li><a href=\"a.html?x=1&amp;y=2\"><img src=\"i.png\"></a>"
                      "</ul><p><a href=\"tel:4008\">客服");
    ASSERT_EQ(page.links().size(), 4u);
    EXPECT_EQ(page.links()[0].href, "/news/1.html");
    EXPECT_EQ(page.links()[0].text, "金价上涨 了");
    EXPECT_EQ(page.links()[1].href, "/goldval/cjjhd/index.html");
    EXPECT_EQ(page.links()[2].href, "a.html?x=1&y=2");
    EXPECT_EQ(page.links()[2].text, "");
    EXPECT_EQ(page.links()[3].href, "tel:4008") << "an unclosed link still counts";
    EXPECT_EQ(page.links()[3].text, "客服");
}
