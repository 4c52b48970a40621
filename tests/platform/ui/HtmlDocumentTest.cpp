/*
 * These tests pin down how page source becomes something a view can lay out. An HtmlDocument is
 * built from a string of HTML, and its title, links, blocks, boxes and picture addresses are then
 * read back and compared; CssStyle is also tested alone, one declaration list at a time. The tests
 * share no state, so their order does not matter. Text positions in blocks are byte offsets into
 * UTF-8, which the tests find by searching the block's text rather than by counting characters.
 */
#include "platform/ui/HtmlDocument.h"
#include "platform/ui/CssStyle.h"

#include <gtest/gtest.h>

using ui::HtmlDocument;

// Tag names match in either case, the first title wins, and a missing title reads the same as an
// empty one. Runs of white space shrink to one space and the ends are trimmed, so a line break and
// tab between two words become a single space. Entities are decoded too.
TEST(HtmlDocument, ReadsTheTitleAsTheDocumentGivesIt) {
    struct Case {
        const char* html;
        const char* title;
    };
    // Every element names Case, because a range-for over a braced list can only deduce its type
    // when all the elements share one.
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
    // Five anchors, of which the one with only a name is not listed, leaving four. The markup also
    // mixes upper-case tags, single quotes, unclosed list items and a last link that the end of
    // the page cuts off.
    HtmlDocument page("<body><ul><li><a href=\"/news/1.html\">金价<b>上涨</b>\n 了</a>"
                      "<li><A HREF='/goldval/cjjhd/index.html'>邀请好友</A>"
                      "<li><a name=\"anchor\">no address</a>"
                      "<li><a href=\"a.html?x=1&amp;y=2\"><img src=\"i.png\"></a>"
                      "</ul><p><a href=\"tel:4008\">客服");
    // An ASSERT leaves the test on failure, so the indexing below never runs past a shorter list.
    ASSERT_EQ(page.links().size(), 4u);
    EXPECT_EQ(page.links()[0].href, "/news/1.html");
    // The bold tag adds no space of its own, while the line break and space before the last
    // character collapse into one.
    EXPECT_EQ(page.links()[0].text, "金价上涨 了");
    EXPECT_EQ(page.links()[1].href, "/goldval/cjjhd/index.html");
    // Entities are decoded in attribute values as well as in text.
    EXPECT_EQ(page.links()[2].href, "a.html?x=1&y=2");
    // A picture without alt text gives its link no text, yet the link is kept.
    EXPECT_EQ(page.links()[2].text, "");
    EXPECT_EQ(page.links()[3].href, "tel:4008") << "an unclosed link still counts";
    EXPECT_EQ(page.links()[3].text, "客服");
}

namespace {

// Flattens each block to "kind:text" so that a whole page can be compared in one expectation that
// prints readably when it fails.
std::vector<std::string> blockTexts(const HtmlDocument& page) {
    // The kind's numeric value indexes this array unchecked, so the names must stay in the order
    // of the enumerators and cover each of them.
    static const char* kinds[] = {"p", "h", "li", "hr", "img"};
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
    // The cases fix how markup maps to blocks. Style, script and noscript contents show nothing,
    // list items gain a bullet, and br becomes a line break inside its block. A table row is one
    // paragraph with its cells joined by a space. A picture alone in a paragraph is an image
    // block, but beside text it becomes its alt text in brackets. Loose text around a div forms
    // paragraphs of its own, and elements holding only white space give no block.
    for (const Case& c : {
             Case{"<head><title>帮助</title><style>p{color:red}</style></head><body><h2>常见 问题</h2>"
                  "<p>先<b>绑卡</b>，\n   再  设置密码。</p><script>alert('x')</script>",
                  {"h:常见 问题", "p:先绑卡， 再 设置密码。"}},
             Case{"<ul><li>提金须知<li> 客服 </ul><hr><p>第一行<br>第二行</p>",
                  {"li:• 提金须知", "li:• 客服", "hr:", "p:第一行\n第二行"}},
             Case{"<table><tr><th>克重</th><td>10</td></tr></table><p><img alt=\"金条\" src=x.png></p>"
                  "<p>无图<img alt=\"金币\"></p>",
                  {"p:克重 10", "img:金条", "p:无图[金币]"}},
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
    // The heading and the paragraph are the only blocks, since the noscript link is not shown.
    ASSERT_EQ(page.blocks().size(), 2u);
    EXPECT_EQ(page.blocks()[0].font, ui::Font::boldSystemFont(22));
    const auto& paragraph = page.blocks()[1];
    ASSERT_EQ(paragraph.links.size(), 1u) << "an empty address is no link run";
    const auto& run = paragraph.links[0];
    const std::string& text = paragraph.text.text();
    // The end offset is exclusive. The two characters before the link take 6 bytes and its five
    // characters take 15, so the run covers bytes 6 to 21, and it stays one run although a bold
    // element splits the link's text.
    EXPECT_EQ(text.substr(run.byteStart, run.byteEnd - run.byteStart), "绑定银行卡");
    // The spaces around the address in the markup are trimmed.
    EXPECT_EQ(run.href, "bind.html");
    ASSERT_EQ(page.links().size(), 3u) << "every anchor with an address, hidden or empty";
    EXPECT_EQ(page.links()[2].href, "x.html");

    // This font is not bold, so a bold answer from fontAt can only come from the paragraph's own
    // marks.
    const ui::Font plain = ui::Font::systemFont(15);
    auto fontOf = [&](const char* piece) { return paragraph.text.fontAt(text.find(piece), plain); };
    EXPECT_EQ(paragraph.text.colorAt(text.find("银行"), ui::Color::black()), HtmlDocument::kLinkColor);
    // Black is the colour handed in as the default, so getting it back shows that bold text takes
    // no colour of its own.
    EXPECT_EQ(paragraph.text.colorAt(text.find("买金"), ui::Color::black()), ui::Color::black());
    EXPECT_TRUE(fontOf("银行").isBold());
    EXPECT_TRUE(fontOf("买金").isBold());
    EXPECT_FALSE(fontOf("请先").isBold());
}

// The declarations the web view honours, read as browsers read them; what it does not know is passed
// over without spoiling the rest.
TEST(CssStyle, ReadsTheDeclarationsTheWebViewHonours) {
    using ui::Color;
    using ui::CssStyle;
    struct ColorCase {
        const char* value;
        // Empty when the value cannot be read as a colour.
        std::optional<Color> color;
    };
    for (const ColorCase& c : {
             // Hex pairs are read as bytes: ea is 234, 6e is 110 and 09 is 9. Three digits are
             // accepted as shorthand, five are not, and rgb() needs all three components. Alpha
             // may be a fraction or a percentage, so 0.5 and 50% give the same colour.
             ColorCase{"#ea6e09", Color::rgb(234, 110, 9)},
             ColorCase{"#FFF", Color::whiteColor()},
             ColorCase{" rgb(234, 110, 9) ", Color::rgb(234, 110, 9)},
             ColorCase{"rgba(0,0,0,0.5)", Color(0, 0, 0, 0.5)},
             ColorCase{"rgb(0 0 0 / 50%)", Color(0, 0, 0, 0.5)},
             ColorCase{"White", Color::whiteColor()},
             ColorCase{"#12345", std::nullopt},
             ColorCase{"#ggg", std::nullopt},
             ColorCase{"rgb(1,2)", std::nullopt},
             ColorCase{"gold-ish", std::nullopt},
         })
        EXPECT_EQ(CssStyle::parseColor(c.value), c.color) << c.value;

    CssStyle style = CssStyle::parse(
        "color:#333; background: linear-gradient(#f7931e, #ea6e09); font-size: 2em; font-weight: 700;"
        "text-align:center; text-decoration:none; padding: 8px 12px; margin: 0 auto 10px;"
        "border: 1px solid #ddd; border-radius: 6px; width: 160px; display: inline-block;"
        "box-shadow: 0 1px 2px #000; cursor: pointer; color-scheme: light; font-size: large");
    // The shorthand doubles each digit, so #333 is 0x33, or 51, in each component.
    EXPECT_EQ(style.color, Color::rgb(51, 51, 51));
    EXPECT_EQ(style.background, Color::rgb(247, 147, 30)) << "a gradient's first colour";
    EXPECT_EQ(style.fontSize, 30.0) << "em of the 15-point body text; a size it cannot read is passed over";
    EXPECT_EQ(style.bold, true);
    EXPECT_EQ(style.alignment, ui::TextAlignment::Center);
    EXPECT_EQ(style.underline, false);
    // EdgeInsets lists top, left, bottom, right, whereas CSS goes clockwise from the top. With two
    // values, 8 is for top and bottom and 12 for left and right.
    EXPECT_EQ(style.padding, (ui::EdgeInsets{8, 12, 8, 12}));
    // Three values are top, sides and bottom; auto at the sides reads as 0.
    EXPECT_EQ(style.margin, (ui::EdgeInsets{0, 0, 10, 0}));
    EXPECT_EQ(style.borderColor, Color::rgb(221, 221, 221));
    EXPECT_EQ(style.borderWidth, 1.0);
    EXPECT_EQ(style.radius, 6.0);
    EXPECT_EQ(style.width, 160.0);
    // An inline-block is treated as a block.
    EXPECT_EQ(style.display, CssStyle::Display::Block);
    EXPECT_TRUE(style.hasBox());

    CssStyle sides = CssStyle::parse("padding:1px 2px 3px 4px; padding-top: 9px; margin-left:5px; "
                                     "font-weight:normal !important; display:none; color:nonsense");
    // The four CSS values are top 1, right 2, bottom 3 and left 4. The later padding-top replaces
    // only the 1, and in the order of EdgeInsets the result is 9, 4, 3, 2.
    EXPECT_EQ(sides.padding, (ui::EdgeInsets{9, 4, 3, 2}));
    EXPECT_EQ(sides.margin, (ui::EdgeInsets{0, 5, 0, 0}));
    // The !important suffix does not keep the value from being read.
    EXPECT_EQ(sides.bold, false);
    EXPECT_EQ(sides.display, CssStyle::Display::None);
    EXPECT_FALSE(sides.color);
    EXPECT_FALSE(CssStyle::parse("color: red; font-size: 12px").hasBox()) << "text style only";
}

// A page's style elements and style attributes style its blocks: fonts, colours and alignment of
// the text, the boxes of styled elements (a link shown as a block, or alone in a styled paragraph, is
// a button whose box is the link), table rows as aligned cells; hidden elements show nothing. Rules
// match by tag, classes, descendants and children, the more specific winning over the later; rules
// with selectors the web view does not read are passed over.
TEST(HtmlDocument, StylesTheBlocksAsThePagesRulesSay) {
    HtmlDocument page(
        "<html><head><style>/* the cashier */ .amount { color: #e8453c; font-size: 32px; }\n"
        "p { color: #111 } .card { background: #fff; padding: 12px 16px; border-radius: 8px; }\n"
        "div > p.amount { text-align: center; font-weight: bold } .skip .x, #id, a:hover, p + p { color: red "
        "}\n"
        "@media (max-width: 1px) { p { color: blue } }\n"
        "a.button { display: block; background: #ea6e09; color: #fff; text-decoration: none; }\n"
        ".card td { text-align: right } .pay { background: #ea6e09 } .pay a { color: #fff "
        "}</style></head><body>"
        "<div class=\"card\"><p class=\"amount\">¥1445.57</p>"
        "<table><tr><th>订单号</th><td>2026</td></tr></table></div>"
        "<p class=\"x\">注意<a href=\"/help\">帮助</a></p>"
        "<a class=\"button\" href=\"/pay\">支付</a><p class=\"pay\"><a href=\"/pay\">再付</a></p>"
        "<p style=\"display: none; color: green\">hidden <a href=\"/secret\">secret</a></p></body></html>");
    // The last paragraph has display: none and adds no block, so five remain.
    ASSERT_EQ(blockTexts(page),
              (std::vector<std::string>{"p:¥1445.57", "p:订单号 2026", "p:注意帮助", "p:支付", "p:再付"}));
    const auto& blocks = page.blocks();

    // Two rules combine here: .amount gives the size of 32 and div > p.amount gives the bold
    // weight and the centring.
    EXPECT_EQ(blocks[0].font, ui::Font::boldSystemFont(32));
    EXPECT_EQ(blocks[0].alignment, ui::TextAlignment::Center);
    EXPECT_EQ(blocks[0].text.colorAt(0, ui::Color::black()), ui::Color::rgb(232, 69, 60))
        << "the class rule wins over the later tag rule";

    ASSERT_EQ(blocks[1].cells.size(), 2u);
    // A cell records where its text starts in the row's joined text. The heading's three
    // characters take 9 bytes and the joining space one, so the second cell starts at byte 10.
    EXPECT_EQ(blocks[1].cells[0].byteStart, 0u);
    EXPECT_EQ(blocks[1].text.text().substr(blocks[1].cells[1].byteStart), "2026");
    EXPECT_EQ(blocks[1].cells[1].alignment, ui::TextAlignment::Right) << "a cell inside the card";
    EXPECT_TRUE(blocks[1].font.isBold()) << "a heading cell";
    // The row's font is bold because of its heading cell, so the data cell must carry a plain font
    // of its own to override it.
    EXPECT_FALSE(blocks[1].text.fontAt(blocks[1].cells[1].byteStart, blocks[1].font).isBold());

    const std::string& note = blocks[2].text.text();
    // Red here would mean that .skip .x matched without its ancestor or that p + p was read as p;
    // blue would mean that the rule inside the media query leaked out.
    EXPECT_EQ(blocks[2].text.colorAt(0, ui::Color::black()), ui::Color::rgb(17, 17, 17))
        << "no rule passed over applies";
    EXPECT_EQ(blocks[2].text.colorAt(note.find("帮助"), ui::Color::black()), HtmlDocument::kLinkColor);
    ASSERT_EQ(blocks[2].links.size(), 1u);
    // Links are underlined unless a rule says otherwise, as text-decoration: none does for the
    // button below.
    EXPECT_TRUE(blocks[2].links[0].underline);

    ASSERT_EQ(blocks[3].links.size(), 1u);
    EXPECT_FALSE(blocks[3].links[0].underline);
    EXPECT_EQ(blocks[3].text.colorAt(0, ui::Color::black()), ui::Color::whiteColor());
    EXPECT_EQ(blocks[4].text.colorAt(0, ui::Color::black()), ui::Color::whiteColor()) << "a link inside .pay";

    // The card, the a.button and the p.pay each make a box, in document order.
    ASSERT_EQ(page.boxes().size(), 3u);
    const auto& card = page.boxes()[0];
    EXPECT_EQ(card.firstBlock, 0u);
    // The block range is half open: the card holds blocks 0 and 1, the amount and the table row.
    EXPECT_EQ(card.endBlock, 2u);
    EXPECT_EQ(card.background, ui::Color::whiteColor());
    EXPECT_EQ(card.padding, (ui::EdgeInsets{12, 16, 12, 16}));
    EXPECT_EQ(card.radius, 8.0);
    EXPECT_FALSE(card.href);
    // Box 1 wraps block 3 and box 2 wraps block 4, one block each, hence the offsets of 2 and 3.
    for (std::size_t button : {1u, 2u}) {
        EXPECT_EQ(page.boxes()[button].firstBlock, button + 2);
        EXPECT_EQ(page.boxes()[button].endBlock, button + 3);
        EXPECT_EQ(page.boxes()[button].href, "/pay");
    }
    EXPECT_EQ(page.links().back().href, "/secret") << "a hidden link is still a link of the page";
    EXPECT_FALSE(page.background());
    EXPECT_EQ(HtmlDocument("<style>body{background:#f2f2f7;padding:12px}</style><p>x").background(),
              ui::Color::rgb(242, 242, 247))
        << "the body's background is the page's, not a box";
    EXPECT_TRUE(HtmlDocument("<style>body{background:#f2f2f7;padding:12px}</style><p>x").boxes().empty());
}

// A long selector over a deeply nested page is matched in time, whether it matches or not.
TEST(HtmlDocument, MatchesLongSelectorsOverDeepPagesInTime) {
    // Sixteen .d steps can be laid over 200 nested .d elements in a vast number of ways, so a
    // matcher that tried them all would not finish. No clock is read here; slow matching would
    // show as a test that hangs.
    std::string descendants;
    for (int i = 0; i < 16; ++i)
        descendants += ".d ";
    std::string page =
        "<style>" + descendants + ".y { color: red } " + descendants + ".x { color: #0f0 }</style>";
    // The divs are never closed, so the paragraph sits under all 200 of them when the page ends.
    for (int i = 0; i < 200; ++i)
        page += "<div class=\"d\">";
    page += "<p class=\"x\">深处</p>";
    HtmlDocument deep(page);
    ASSERT_EQ(deep.blocks().size(), 1u);
    EXPECT_EQ(deep.blocks()[0].text.colorAt(0, ui::Color::black()), ui::Color(0, 1, 0));

    // A selector of thousands of elements is passed over rather than matched at every element.
    std::string endless;
    for (int i = 0; i < 20000; ++i)
        endless += "div ";
    // The 8 is the length of "</style>", so this keeps the same deep body and swaps only the style
    // sheet.
    HtmlDocument passedOver("<style>" + endless + "p { color: red }</style>" +
                            page.substr(page.find("</style>") + 8));
    ASSERT_EQ(passedOver.blocks().size(), 1u);
    // Black is the default passed in, so no rule coloured the text.
    EXPECT_EQ(passedOver.blocks()[0].text.colorAt(0, ui::Color::black()), ui::Color::black());
}

// Pictures are blocks of their own with the size the page gives, by attribute or style; inside a link
// the picture is the link. Each address is fetched once.
TEST(HtmlDocument, ReadsPicturesWithTheirSizesAndLinks) {
    HtmlDocument page(
        "<style>img.wide { width: 300px }</style>"
        "<a href=\"/news/1.html\"><img src=\"/img/news1.png\" width=\"351\" height=\"150\" alt=\"\"></a>"
        "<p><img class=\"wide\" src=\"/img/news1.png\" height=\"120px\" alt=\"金价\"></p>"
        "<img src=\"b.png\" width=\"half\">");
    const auto& blocks = page.blocks();
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].kind, HtmlDocument::Block::Kind::Image);
    EXPECT_EQ(blocks[0].picture.source, "/img/news1.png");
    // Plain numbers in the attributes are read as sizes, and the next picture's height shows that
    // a px suffix is accepted too.
    EXPECT_EQ(blocks[0].picture.width, 351.0);
    EXPECT_EQ(blocks[0].picture.height, 150.0);
    ASSERT_EQ(blocks[0].links.size(), 1u);
    EXPECT_EQ(blocks[0].links[0].href, "/news/1.html");
    EXPECT_EQ(blocks[1].picture.width, 300.0) << "the style wins over the attribute";
    EXPECT_EQ(blocks[1].picture.height, 120.0);
    // An image block carries its alt text as its text.
    EXPECT_EQ(blocks[1].text.text(), "金价");
    EXPECT_TRUE(blocks[1].links.empty());
    EXPECT_FALSE(blocks[2].picture.width) << "a size that is no size";
    // Three pictures but two addresses: the repeated one is listed once, at its first place.
    EXPECT_EQ(page.pictureSources(), (std::vector<std::string>{"/img/news1.png", "b.png"}));
}
