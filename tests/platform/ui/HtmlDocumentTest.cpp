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

namespace {

std::vector<std::string> blockTexts(const HtmlDocument& page) {
    static const char* kinds[] = {"p", "h", "li", "hr"};
    std::vector<std::string> texts;
    for (const auto& block : page.blocks())
        texts.push_back(std::string(kinds[static_cast<int>(block.kind)]) + ":" + block.text.text());
    return texts;
}

} // namespace

TEST(HtmlDocument, ReadsTheShownTextAsAColumnOfBlocks) {
    struct Case {
        const char* html;
        std::vector<std::string> blocks;
    };
    for (const Case& c : {
             Case{"<head><title>帮助</title><style>p{color:red}</style></head><body><h2>常见 问题</h2>"
                  "<p>先<b>绑卡</b>，\n   再  设置密码。</p><script>alert('x')</script>",
                  {"h:常见 问题", "p:先绑卡， 再 设置密码。"}},
             Case{"<ul><li>提金须知<li> 客服 </ul><hr><p>第一行<br>第二行</p>",
                  {"li:• 提金须知", "li:• 客服", "hr:", "p:第一行\n第二行"}},
             Case{"<table><tr><th>克重</th><td>10</td></tr></table><p><img alt=\"金条\" src=x.png></p>",
                  {"p:克重 10", "p:[金条]"}},
             Case{"loose text<div>in a block</div>after it<noscript><p>hidden</p></noscript>",
                  {"p:loose text", "p:in a block", "p:after it"}},
             Case{"<p>   </p><li></li><div><p></p></div>", {}},
         })
        EXPECT_EQ(blockTexts(HtmlDocument(c.html)), c.blocks) << c.html;
}

TEST(HtmlDocument, MarksLinksAndBoldTextInTheirBlocks) {
    HtmlDocument page(
        "<h1>金价</h1><p>请先<a href=\" bind.html \">绑定<b>银行</b>卡</a>，再<strong>买金</strong>。"
        "<a href=\"\">nowhere</a><noscript><a href=\"x.html\">x</a></noscript>");
    ASSERT_EQ(page.blocks().size(), 2u);
    EXPECT_EQ(page.blocks()[0].font, ui::Font::boldSystemFont(22));
    const auto& paragraph = page.blocks()[1];
    ASSERT_EQ(paragraph.links.size(), 1u) << "an empty address is no link run";
    const auto& run = paragraph.links[0];
    const std::string& text = paragraph.text.text();
    EXPECT_EQ(text.substr(run.byteStart, run.byteEnd - run.byteStart), "绑定银行卡");
    EXPECT_EQ(run.href, "bind.html");
    ASSERT_EQ(page.links().size(), 3u) << "every anchor with an address, hidden or empty";
    EXPECT_EQ(page.links()[2].href, "x.html");

    const ui::Font plain = ui::Font::systemFont(15);
    auto fontOf = [&](const char* piece) { return paragraph.text.fontAt(text.find(piece), plain); };
    EXPECT_EQ(paragraph.text.colorAt(text.find("银行"), ui::Color::black()), HtmlDocument::kLinkColor);
    EXPECT_EQ(paragraph.text.colorAt(text.find("买金"), ui::Color::black()), ui::Color::black());
    EXPECT_TRUE(fontOf("银行").isBold());
    EXPECT_TRUE(fontOf("买金").isBold());
    EXPECT_FALSE(fontOf("请先").isBold());
}
