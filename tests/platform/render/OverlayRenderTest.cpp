#include "tests/platform/render/RenderFixture.h"

#include "platform/render/KeyboardLayout.h"
#include "platform/render/LockPainter.h"
#include "platform/render/OverlayPainter.h"
#include "platform/render/TextContext.h"
#include "platform/render/WebPageLayout.h"

#include "platform/kits/GestureLockView.h"
#include "platform/kits/ProgressHUD.h"
#include "platform/kits/RefreshHeader.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WebView.h"

#include "tests/platform/ui/PictureBytes.h"
#include "tests/support/screens/FixtureScreens.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace {

class OverlayRenderTest : public RenderFixture {
protected:
    // A 320 x 400 window showing a web view that fills it.
    std::shared_ptr<ui::WebView> webWindow(std::shared_ptr<ui::Window>& window) {
        std::shared_ptr<ui::View> ground;
        window = plainWindow(ground);
        window->setFrame({0, 0, 320, 400});
        ground->setFrame(window->bounds());
        auto web = ui::make<ui::WebView>(ui::Rect{0, 0, 320, 400});
        ground->addSubview(web);
        return web;
    }
    void TearDown() override {
        ui::AlertView::dismissAll();
        RenderFixture::TearDown();
    }
};

// An alert with a secure field stands over a dimmed screen with the keyboard stand-in below it; what
// is typed shows as dots only.
TEST_F(OverlayRenderTest, SecureAlertDimsTheScreenAndShowsTheKeyboard) {
    auto window = show(fixtures::makeTabFrame());
    render::Frame before = paint(*window);
    auto alert = ui::make<ui::AlertView>("请输入交易密码", std::nullopt, nullptr, "取消",
                                         std::vector<std::string>{"确定"});
    alert->setAlertViewStyle(ui::AlertViewStyle::SecureTextInput);
    alert->show();
    auto field = alert->textFieldAtIndex(0);
    ASSERT_TRUE(field && field->isFirstResponder());
    field->insertText("888888");
    render::Frame frame = paint(*window);
    keep(frame, "alert.png");

    ui::Point corner{5, 300};
    EXPECT_LT(colourAt(frame, corner) & 0xFF, colourAt(before, corner) & 0xFF) << "the screen is dimmed";
    auto keyboard = render::KeyboardLayout::area(*window);
    ASSERT_TRUE(keyboard);
    EXPECT_TRUE(near(colourAt(frame, {keyboard->x() + 1, keyboard->maxY() - 1}), 0xD1D4D9))
        << "the key panel";

    // Nothing of what is typed shows: any six characters give the same picture.
    field->setText("abcdef");
    EXPECT_TRUE(sameFrames(paint(*window), frame));
}

// A toast is a dark box in the middle of the window with its wrapping text in white.
TEST_F(OverlayRenderTest, ToastShowsItsTextInADarkBoxAndGoesAwayAfterItsDelay) {
    auto window = show(fixtures::makeTabFrame());
    render::Frame plain = paint(*window);
    auto toast = kits::ProgressHUD::showHUDAddedTo(window, true);
    toast->mode = kits::ProgressHUD::Mode::Text;
    toast->detailsLabelText = "交易密码错误，您还可以输入2次，请重新输入或找回交易密码";
    toast->detailsLabelFont = toast->labelFont;
    toast->hide(true, 1.5);
    render::Frame shown = paint(*window);
    keep(shown, "toast.png");

    auto parts = render::OverlayPainter::layout(*toast);
    EXPECT_GT(parts.details.height(), render::OverlayPainter::layout(*toast).details.height() / 2);
    EXPECT_GT(parts.details.height(), ui::TextMeasurer::lineHeight(toast->labelFont) * 1.5)
        << "the text wraps";
    int white = countPixels(shown, parts.details, 2, [](std::uint32_t p) { return rgb(p) > 0xE0E0E0; });
    EXPECT_GT(white, 100);
    EXPECT_TRUE(near(colourAt(shown, {parts.box.x() + 3, parts.box.midY()}), 0x000000, 60));

    clock->advance(1.5);
    EXPECT_TRUE(sameFrames(paint(*window), plain));
}

// The gesture lock shows the drawn nodes joined in order, in the warning colour when the drawing is
// too short.
TEST_F(OverlayRenderTest, GestureLockShowsTheDrawnPathAndItsErrorState) {
    std::shared_ptr<ui::View> ground;
    auto window = plainWindow(ground);
    window->setFrame({0, 0, 300, 300});
    ground->setFrame(window->bounds());
    auto lock = ui::make<kits::GestureLockView>(ui::Rect{0, 0, 300, 300}, kits::GestureLockView::Mode::Set);
    ground->addSubview(lock);
    auto between = [&](int a, int b) {
        ui::Point p = lock->nodeCenter(a), q = lock->nodeCenter(b);
        return ui::Point{(p.x + q.x) / 2, (p.y + q.y) / 2};
    };

    lock->drawPattern("12369");
    render::Frame drawn = paint(*window);
    keep(drawn, "lock.png");
    std::uint32_t line = colourAt(drawn, between(1, 2));
    EXPECT_TRUE(near(line, hex(render::LockPainter::kSelectedColor), 60)) << std::hex << line;
    EXPECT_TRUE(near(colourAt(drawn, between(3, 6)), line));
    EXPECT_TRUE(near(colourAt(drawn, between(4, 5)), 0xFFFFFF)) << "nodes not drawn are not joined";

    lock->drawPattern("12");
    ASSERT_TRUE(lock->isShowingError());
    render::Frame wrong = paint(*window);
    EXPECT_TRUE(near(colourAt(wrong, between(1, 2)), hex(render::LockPainter::kErrorColor), 60));
    EXPECT_TRUE(near(colourAt(wrong, between(2, 3)), 0xFFFFFF));
}

// A pull-to-refresh header shows its text with an arrow while pulled, and a wheel while refreshing.
TEST_F(OverlayRenderTest, RefreshHeaderShowsItsStateBesideItsText) {
    auto tabs = fixtures::makeTabFrame();
    tabs->setSelectedIndex(1);
    auto window = show(tabs);
    auto navigation = std::static_pointer_cast<ui::NavigationController>(tabs->viewControllers()[1]);
    auto table = std::static_pointer_cast<fixtures::MarketScreen>(navigation->topViewController())->table;
    int refreshes = 0;
    auto header = kits::RefreshHeader::attach(table, [&refreshes] { ++refreshes; });
    header->beginRefreshing();
    ASSERT_EQ(refreshes, 1);
    render::Frame frame = paint(*window);
    keep(frame, "refresh.png");

    ui::Point wheel =
        header->convertPointTo(render::OverlayPainter::refreshIndicatorCentre(*header), nullptr);
    int ink = countPixels(frame, {wheel.x - 10, wheel.y - 10, 20, 20}, 2,
                          [](std::uint32_t p) { return rgb(p) != 0xFFFFFF; });
    EXPECT_GT(ink, 40) << "the wheel beside the text";
    ui::Rect text = header->stateLabel()->convertRectTo(header->stateLabel()->bounds(), nullptr);
    EXPECT_GT(countPixels(frame, text, 2, [](std::uint32_t p) { return rgb(p) != 0xFFFFFF; }), 40);
}

// A web view shows its page's text with the links underlined in link colour, where the shared layout
// says a click finds them.
TEST_F(OverlayRenderTest, WebPageShowsItsTextAndLinksWhereTheLayoutPutsThem) {
    std::shared_ptr<ui::Window> window;
    auto web = webWindow(window);
    web->loadHTMLString(
        "<html><head><title>帮助中心</title><style>p{color:red}</style></head><body>"
        "<h1>常见问题</h1><p>如何买金？请先<a href=\"bind.html\">绑定银行卡</a>，然后设置交易密码。</p>"
        "<ul><li>提金须知</li><li><a href='tel:4008000000'>客服电话</a></li></ul>"
        "<script>alert('x')</script></body></html>",
        "file:///pages/qvlFAQ.html");
    render::Frame frame = paint(*window);
    keep(frame, "web.png");

    const auto& document = web->document();
    EXPECT_EQ(document->title(), "帮助中心");
    ASSERT_EQ(document->blocks().size(), 4u);
    EXPECT_EQ(document->blocks()[1].text.text(), "如何买金？请先绑定银行卡，然后设置交易密码。");
    EXPECT_EQ(document->blocks()[3].text.text(), "• 客服电话");

    render::TextContext context;
    render::WebPageLayout layout(document, 320, context.get());
    ASSERT_EQ(layout.links().size(), 2u);
    const auto& bind = layout.links()[0];
    EXPECT_EQ(bind.href, "bind.html");
    EXPECT_EQ(layout.linkAt(bind.rect.center()), "bind.html");
    EXPECT_EQ(layout.linkAt(layout.links()[1].rect.center()), "tel:4008000000");
    EXPECT_EQ(layout.linkAt({bind.rect.minX() - 30, bind.rect.midY()}), std::nullopt);
    int linkInk = countPixels(frame, bind.rect, 2, [this](std::uint32_t p) {
        return near(rgb(p), hex(ui::HtmlDocument::kLinkColor), 30);
    });
    EXPECT_GT(linkInk, 30) << "the link is drawn where it is clicked";
}

// A styled page draws the boxes of its elements behind their text, a row's cells in columns by their
// alignment, and its pictures at their given size once loaded (a grey place until then); a link shown
// as a button is clicked anywhere on its box.
TEST_F(OverlayRenderTest, StyledPageDrawsItsBoxesCellsAndPictures) {
    std::string picture = folder.path() + "/orange.png";
    {
        std::ofstream out(picture, std::ios::binary);
        out << picturetest::pngBytes(40, 20, 234 / 255.0, 110 / 255.0, 9 / 255.0);
    }
    std::shared_ptr<ui::Window> window;
    auto web = webWindow(window);
    web->loadHTMLString(
        "<style>.card{background:#222;color:#fff;padding:10px;border-radius:6px}"
        "td.value{text-align:right} a.button{display:block;background:#ea6e09;color:#fff;"
        "text-decoration:none;text-align:center;padding:12px}</style>"
        "<div class=card><p>应付金额</p></div><table><tr><td>订单号</td><td "
        "class=value>2026</td></tr></table>"
        "<img src=\"orange.png\" width=\"100\" height=\"50\"><a class=button href=\"/pay\">支付</a>",
        "file://" + folder.path() + "/cashier.html");
    render::Frame waiting = paint(*window);
    foundation::Environment::current().runLoop->runUntilIdle(1);
    ASSERT_EQ(web->pictures().size(), 1u);
    render::Frame frame = paint(*window);
    keep(frame, "styled-page.png");

    render::TextContext context;
    render::WebPageLayout layout(web->document(), 320, context.get(), web->pictures());
    ASSERT_EQ(layout.boxes().size(), 2u);
    ui::Rect card = layout.boxes()[0].frame;
    EXPECT_TRUE(near(colourAt(frame, {card.minX() + 4, card.midY()}), 0x222222, 2))
        << "the card's background";
    EXPECT_GT(countPixels(frame, card, 2, [](std::uint32_t p) { return rgb(p) > 0xC0C0C0; }), 30)
        << "its light text on it";

    const auto& row = layout.blocks()[1];
    ASSERT_EQ(row.texts.size(), 2u);
    ui::Rect value{row.texts[1].origin, row.texts[1].text->size()};
    EXPECT_NEAR(row.texts[1].origin.x + row.texts[1].text->inkRect().maxX(), 320 - 12, 3)
        << "the right cell's text ends at the column's right edge";

    ui::Rect place = layout.blocks()[2].frame;
    EXPECT_EQ(place.size, (ui::Size{100, 50}));
    EXPECT_TRUE(near(colourAt(frame, place.center()), 0xEA6E09, 2)) << "the picture, loaded";
    EXPECT_TRUE(near(colourAt(waiting, place.center()), hex(ui::Color::white(0.93)), 2))
        << "its place before";

    ui::Rect button = layout.boxes()[1].frame;
    EXPECT_EQ(layout.linkAt({button.minX() + 3, button.minY() + 3}), "/pay") << "anywhere on the button";
    EXPECT_TRUE(near(colourAt(frame, {button.minX() + 3, button.midY()}), 0xEA6E09, 2));
}

// A row's cells share its width evenly, unless one needs more room on one line than its share: then
// it takes what the others can spare (a long number beside a short name stays whole), and cells that
// all need more than their share wrap in even columns.
TEST_F(OverlayRenderTest, RowCellsShareTheRowByWhatTheirTextsNeed) {
    const std::string wide = "请在规定时间内完成支付否则订单将自动关闭";
    struct Case {
        std::string left, right;
        bool even;    // the right cell starts where even columns put it
        bool oneLine; // each cell on one line
    };
    const Case cases[] = {
        {"订单号", "202612187158309881234", false, true},
        {"金价", "958.6 元/克", true, true},
        {wide, wide, true, false},
    };
    render::TextContext context;
    const double width = 320, room = width - 2 * render::WebPageLayout::kMargin;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.right);
        auto page = std::make_shared<const ui::HtmlDocument>("<table><tr><th>" + c.left +
                                                             "</th><td style=\"text-align:right\">" +
                                                             c.right + "</td></tr></table>");
        render::WebPageLayout layout(page, width, context.get());
        ASSERT_EQ(layout.blocks().size(), 1u);
        const auto& texts = layout.blocks()[0].texts;
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].text->lineCount() == 1, c.oneLine);
        EXPECT_EQ(texts[1].text->lineCount() == 1, c.oneLine);
        const double evenStart = render::WebPageLayout::kMargin + (room - 8) / 2 + 8;
        EXPECT_EQ(std::abs(texts[1].origin.x - evenStart) < 0.5, c.even) << texts[1].origin.x;
        EXPECT_NEAR(texts[1].origin.x + texts[1].text->inkRect().maxX(),
                    width - render::WebPageLayout::kMargin, 3)
            << "the right cell ends at the column's edge";
    }
}

} // namespace
