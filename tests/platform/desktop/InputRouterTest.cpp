/*
 * Drives the desktop input router against real screens in a window and checks what pointer, wheel,
 * keyboard and back input do to them. Each test lays the window out, turns a point of some view
 * into window coordinates, feeds it to the router and reads the result from the view itself. The
 * fixture holds one rising clock that clicks, drags and back requests share, so their events
 * arrive in time order. Tests that reach a screen behind another tab select that tab and lay out
 * first, because positions are read from the laid-out views.
 */
#include "platform/shell/InputRouter.h"
#include "platform/shell/WebViewPages.h"

#include "platform/render/KeyboardLayout.h"
#include "platform/render/TextContext.h"
#include "platform/render/WebPageLayout.h"

#include "platform/testing/Driver.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"

#include "tests/platform/foundation/TemporaryFolder.h"
#include "tests/support/screens/FixtureImages.h"
#include "tests/support/screens/FixtureScreens.h"

#include <gtest/gtest.h>

namespace {

using shell::InputRouter;

// Members are initialised in the order they are declared, so pages must stay above input, which is
// built from it. The tabs and the window exist only once SetUp has run.
class InputRouterTest : public ::testing::Test {
protected:
    TemporaryFolder folder;
    harness::Driver driver{options()};
    shell::WebViewPages pages;
    InputRouter input{pages};
    std::shared_ptr<ui::TabBarController> tabs;
    std::shared_ptr<ui::Window> window;
    double time = 0;

    // Static because it runs in the initialiser of driver, before the fixture is fully
    // constructed.
    static harness::LaunchOptions options() {
        harness::LaunchOptions o;
        o.httpClient = false;
        return o;
    }

    void SetUp() override {
        fixtures::FixtureImages::install(folder.path());
        tabs = fixtures::makeTabFrame();
        window = driver.show(tabs);
    }

    // The casts are unchecked: the caller must name the type that is really on top of that tab's
    // navigation stack. A pushed controller would be returned in place of the root screen.
    template <class Screen> std::shared_ptr<Screen> screen(int tab) {
        auto navigation = std::static_pointer_cast<ui::NavigationController>(tabs->viewControllers()[tab]);
        return std::static_pointer_cast<Screen>(navigation->topViewController());
    }

    // Press and release fall 0.05 apart at the same point; from time 0 they come at 0.1 and 0.15.
    // The layout afterwards lets the caller read positions the click has changed.
    void click(ui::Point at) {
        input.pointerDown(*window, at, time += 0.1);
        input.pointerUp(*window, at, time += 0.05);
        window->layoutIfNeeded();
    }
    // Moves in equal steps, the last landing exactly on the end point: 150 up in 10 steps is 15 a
    // move. With 0.2 between moves and 0.5 before the release, the default drag lasts 2.5, slow
    // enough for the list to be expected within 1 of the dragged distance.
    void drag(ui::Point from, ui::Point to, int steps = 10) {
        input.pointerDown(*window, from, time += 0.1);
        for (int i = 1; i <= steps; ++i)
            input.pointerMoved(*window,
                               {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps},
                               time += 0.2);
        input.pointerUp(*window, to, time += 0.5);
        window->layoutIfNeeded();
    }
    // Needs the keyboard up, so a text field must be first responder. The keys are laid out afresh
    // for the current keyboard type on every call. An unknown label records a failure and yields a
    // default point, since a fatal assertion cannot be used in a function that returns a value.
    ui::Point keyCentre(const std::string& label) {
        auto area = render::KeyboardLayout::area(*window);
        EXPECT_TRUE(area);
        for (const auto& key : render::KeyboardLayout::keys(window->keyboard().type(), *area))
            if (key.label == label) return key.frame.center();
        ADD_FAILURE() << "no key " << label;
        return {};
    }
};

// Clicks are taps: a click on a tab item selects its tab.
TEST_F(InputRouterTest, ClickOnATabItemSelectsItsTab) {
    const auto& button = tabs->tabBar()->buttons()[2];
    click(button->convertPointTo(button->bounds().center(), nullptr));
    EXPECT_EQ(tabs->selectedIndex(), 2);
}

// A press, drag and release scroll like a finger; the wheel scrolls the list under the pointer, and
// stops at its ends.
TEST_F(InputRouterTest, DraggingAndTheWheelScrollTheListUnderThePointer) {
    tabs->setSelectedIndex(1);
    window->layoutIfNeeded();
    auto table = screen<fixtures::MarketScreen>(1)->table;
    ui::Point middle = table->convertPointTo(table->bounds().center(), nullptr);

    // Dragging upwards raises the offset, here from 0 to 150.
    drag(middle, {middle.x, middle.y - 150});
    EXPECT_NEAR(table->contentOffset().y, 150, 1);

    // A negative delta scrolls down by its size: 150 + 80 = 230.
    input.wheel(*window, middle, 0, -2 * 40);
    EXPECT_NEAR(table->contentOffset().y, 230, 1) << "two wheel steps down";
    input.wheel(*window, middle, 0, 10000);
    EXPECT_EQ(table->contentOffset().y, table->minimumContentOffset().y) << "rests at the top";
    input.wheel(*window, middle, 0, -100000);
    EXPECT_EQ(table->contentOffset().y, table->maximumContentOffset().y) << "rests at the end";
}

// One wheel step turns one page of a paging scroll view.
TEST_F(InputRouterTest, WheelTurnsPagesOfAPagingScrollView) {
    auto home = screen<fixtures::HomeScreen>(0);
    // Content of 900 in a width of 300 makes three pages, at offsets 0, 300 and 600.
    auto pager = ui::make<ui::ScrollView>(ui::Rect{0, 0, 300, 100});
    pager->pagingEnabled = true;
    pager->setContentSize({900, 100});
    home->view()->addSubview(pager);
    window->layoutIfNeeded();
    ui::Point inside = pager->convertPointTo({150, 50}, nullptr);

    // A delta of 40 is far less than a page, yet the offset moves by a whole 300.
    input.wheel(*window, inside, -40, 0);
    EXPECT_EQ(pager->contentOffset().x, 300);
    input.wheel(*window, inside, -40, 0);
    input.wheel(*window, inside, -40, 0);
    EXPECT_EQ(pager->contentOffset().x, 600) << "stops at the last page";
    input.wheel(*window, inside, 40, 0);
    EXPECT_EQ(pager->contentOffset().x, 300);
}

// Keys clicked on the keyboard stand-in, typed text, input-method composition, return and backspace
// all reach the first responder through its delegate path.
TEST_F(InputRouterTest, KeyboardStandInAndTypedTextReachTheFirstResponder) {
    tabs->setSelectedIndex(2);
    window->layoutIfNeeded();
    auto form = screen<fixtures::FormScreen>(2);
    // The click must give the field focus first, as keyCentre looks for keys on the keyboard this
    // brings up.
    click(form->phone->convertPointTo(form->phone->bounds().center(), nullptr));
    ASSERT_TRUE(form->phone->isFirstResponder());
    ASSERT_TRUE(render::KeyboardLayout::isNumberPad(window->keyboard().type()));

    // Typing gives 1380, and the delete key takes off the last digit, leaving 138.
    for (const char* digit : {"1", "3", "8", "0"})
        click(keyCentre(digit));
    click(keyCentre("⌫"));
    EXPECT_EQ(form->phone->text(), "138");
    EXPECT_TRUE(form->phone->isFirstResponder()) << "clicking keys does not end editing";

    input.text(*window, "9");
    // Composed text is marked until text() commits; the committed character replaces "zhong" and
    // does not follow it.
    input.composition(*window, "zhong");
    EXPECT_TRUE(form->phone->markedTextRange());
    input.text(*window, "中");
    EXPECT_EQ(form->phone->text(), "1389中");
    EXPECT_FALSE(form->phone->markedTextRange());
    input.composition(*window, "wen");
    input.composition(*window, "");
    EXPECT_EQ(form->phone->text(), "1389中") << "an abandoned composition leaves nothing";
    // Backspace removes the whole character, though it is three bytes in UTF-8, so 1389 remains
    // and the paste makes 138900.
    input.key(*window, InputRouter::Key::Backspace);
    input.paste(*window, "00");
    EXPECT_EQ(form->phone->text(), "138900");

    click(form->remark->convertPointTo({20, 20}, nullptr));
    ASSERT_TRUE(form->remark->isFirstResponder());
    // The field's starting text is kept so that the check holds whatever the screen put there.
    // Return adds a line break here.
    std::string before = form->remark->text();
    input.composition(*window, "ti");
    input.text(*window, "提");
    input.key(*window, InputRouter::Key::Return);
    EXPECT_EQ(form->remark->text(), before + "提\n");
}

// Notes each address it is asked about and refuses it, so a clicked link is recorded but not
// followed.
class RecordingWebDelegate : public ui::WebViewDelegate {
public:
    bool webViewShouldStartLoad(ui::WebView&, const std::string& url, ui::WebNavigationType) override {
        asked.push_back(url);
        return false;
    }
    std::vector<std::string> asked;
};

// A click on a link drawn in a web page asks the web view's delegate, like any navigation; a click
// beside it, or a drag across it, does not. The page's scroll view can scroll the whole page.
TEST_F(InputRouterTest, ClickOnAPageLinkGoesThroughTheWebViewDelegate) {
    auto home = screen<fixtures::HomeScreen>(0);
    auto web = ui::make<ui::WebView>(home->view()->bounds());
    home->view()->addSubview(web);
    std::string html = "<p>请先<a href=\"bind.html\">绑定银行卡</a>再买金。</p>";
    // Forty paragraphs make the page taller than the view, which the content size check below
    // relies on.
    for (int i = 0; i < 40; ++i)
        html += "<p>第" + std::to_string(i) + "段说明文字。</p>";
    web->loadHTMLString(html, "file:///pages/help.html");
    auto delegate = std::make_shared<RecordingWebDelegate>();
    web->setDelegate(delegate);
    window->layoutIfNeeded();
    EXPECT_TRUE(pages.updateContentSizes(*window));
    EXPECT_GT(web->scrollView()->contentSize().height, web->bounds().height());
    EXPECT_FALSE(pages.updateContentSizes(*window)) << "sizes are set once";

    render::TextContext text;
    // Lays out the same document at the same width as the view to learn where the link is drawn.
    // The rectangle is in page coordinates, so the scroll view converts it.
    render::WebPageLayout layout(web->document(), web->bounds().width(), text.get());
    ASSERT_EQ(layout.links().size(), 1u);
    ui::Point link = web->scrollView()->convertPointTo(layout.links()[0].rect.center(), nullptr);

    // The drag starts on the link and ends 60 to its right; the click lands 60 below. Both must
    // come before the real click, while the list is still empty.
    drag(link, {link.x + 60, link.y});
    click({link.x, link.y + 60});
    EXPECT_TRUE(delegate->asked.empty());
    click(link);
    // The relative "bind.html" is resolved against the page's own address, taking the place of
    // "help.html".
    EXPECT_EQ(delegate->asked, std::vector<std::string>{"file:///pages/bind.html"});
}

// A click on the clear button (ⓧ) of a field clears it, through the field's delegate path; a click
// elsewhere on the field only edits it.
TEST_F(InputRouterTest, ClickOnTheClearButtonEmptiesTheField) {
    tabs->setSelectedIndex(2);
    window->layoutIfNeeded();
    auto form = screen<fixtures::FormScreen>(2);
    form->amount->setText("12.5");
    window->layoutIfNeeded();
    ASSERT_TRUE(form->amount->isClearButtonShown());
    // A point 10 from the left edge lies away from the clear button, so the text stays and the
    // field only gains focus.
    click(form->amount->convertPointTo({10, form->amount->bounds().height() / 2}, nullptr));
    EXPECT_EQ(form->amount->text(), "12.5");
    EXPECT_TRUE(form->amount->isFirstResponder());
    click(form->amount->convertPointTo(form->amount->clearButtonRect().center(), nullptr));
    EXPECT_EQ(form->amount->text(), "");
    EXPECT_TRUE(form->amount->isFirstResponder());
}

// Escape (and Alt+Left) tap the back button of the front navigation bar; at a root screen, or with an
// alert over the bar, nothing happens.
TEST_F(InputRouterTest, TheDesktopWayBackTapsTheBackButton) {
    auto navigation = std::static_pointer_cast<ui::NavigationController>(tabs->viewControllers()[0]);
    // With only the root on the stack there is nothing to go back to, so the count stays 1.
    input.goBack(*window, time += 0.1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    auto pushed = ui::make<ui::ViewController>();
    pushed->setTitle("详情");
    navigation->pushViewController(pushed, false);
    window->layoutIfNeeded();
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    // A plain view over the whole window plays the part of the alert.
    auto cover = ui::make<ui::View>(window->bounds());
    window->addSubview(cover);
    input.goBack(*window, time += 0.1);
    EXPECT_EQ(navigation->viewControllers().size(), 2u) << "a view over the bar takes no key";
    cover->removeFromSuperview();
    input.goBack(*window, time += 0.1);
    // Running until idle lets a transition started by the tap finish before the stack is counted.
    driver.runUntilIdle();
    window->layoutIfNeeded();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

} // namespace
