/*
 * Drives the store picker, the delivery order list and the order detail page through the simulated
 * device, checking the state each screen holds against the request bodies that reached the
 * gateway. A test logs a customer in, opens a screen by pushing it or by taps, and where it pages,
 * stores that screen's footer and header in the fixture so that the pull helpers can work them.
 * Those pointers start out null, so they must be assigned before the first pull. The order model's
 * price formatting is tested on its own, with no application running.
 */
#include "DeliveryFixture.h"

#include "platform/kits/RefreshFooter.h"
#include "platform/kits/RefreshHeader.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextMeasurer.h"

#include "delivery/OrderDetailCell.h"
#include "delivery/OrderDetailViewController.h"
#include "delivery/OrderModel.h"
#include "delivery/OrderViewController.h"
#include "delivery/StoreGoldViewControllerForGetGold.h"

namespace {

// Keeps the last store the picker handed over; picked stays default-constructed until the callback
// comes.
class PickedStore : public StoreGoldViewControllerForGetGoldDelegate {
public:
    void selectStoreWithModel(const StoreRecord& store) override { picked = store; }
    StoreRecord picked;
};

class StoreAndOrderScreensTest : public DeliveryFixture {
protected:
    std::vector<nlohmann::json> storePages() { return sentBodies("customer/putShopList"); }
    // The pull-to-refresh footer's and header's actions, as a drag past the end or the top runs them.
    std::shared_ptr<kits::RefreshFooter> footer;
    std::shared_ptr<kits::RefreshHeader> header;
    void pullUp() {
        footer->beginRefreshing();
        settle();
    }
    void pullDown() {
        header->beginRefreshing();
        settle();
    }
    // Here page and size travel as text, while the order list sends them as numbers. An empty city
    // asks for the stores of all cities.
    nlohmann::json page(const std::string& number, const std::string& city) {
        return {{"page", number}, {"size", "20"}, {"city", city}};
    }
};

TEST_F(StoreAndOrderScreensTest, StorePickerPagesFiltersByCityAndStepsBack) {
    launchLoggedIn({});
    auto picker = ui::make<StoreGoldViewControllerForGetGold>();
    auto delegate = std::make_shared<PickedStore>();
    picker->delegate = delegate;
    pushOnDeliveryTab(picker);
    footer = picker->footer_;
    EXPECT_EQ(sentBodies("customer/cityList").back(), nlohmann::json({{"page", ""}, {"size", ""}}));
    EXPECT_EQ(storePages(), std::vector<nlohmann::json>{page("1", "")});
    EXPECT_EQ(picker->m_storeGoldList.size(), 20u);

    // The 26 stores come as 20 and then 6, and the second page is appended to the first.
    pullUp();
    EXPECT_EQ(storePages().back(), page("2", ""));
    EXPECT_EQ(picker->m_storeGoldList.size(), 26u);
    // Past the end: nothing appended, no toast, and the same page is asked for again.
    const std::size_t toasts = toastTexts().size();
    pullUp();
    EXPECT_EQ(storePages().back(), page("3", ""));
    EXPECT_EQ(toastTexts().size(), toasts);
    fault({{"path", "customer/putShopList"}, {"respCode", 9999}, {"respMsg", "系统繁忙"}});
    // The picker asks for page_ + 1 and moves page_ on only when stores arrive. Neither the empty
    // page nor the refusal brings any, so page_ stays 2 and three pulls in a row ask for page 3.
    pullUp();
    EXPECT_EQ(storePages().back(), page("3", ""));
    pullUp();
    EXPECT_EQ(storePages().back(), page("3", ""));
    EXPECT_EQ(picker->page_, 2);

    // A city: page 1 of that city replaces the list; the button shows the city.
    driver->advance(1.1); // the refusal's toast
    ASSERT_TRUE(driver->tapText("城市")) << driver->lastFailure();
    EXPECT_EQ(picker->city_tableView->frame().height(), 6 * 30);
    ASSERT_TRUE(driver->tapText("杭州"));
    EXPECT_EQ(storePages().back(), page("1", "330100"));
    // Appending instead of replacing would leave 26 + 3 = 29 stores here.
    EXPECT_EQ(picker->m_storeGoldList.size(), 3u);
    EXPECT_TRUE(picker->bgCityView->isHidden());
    EXPECT_TRUE(driver->findByText("杭州"));

    ASSERT_TRUE(driver->tapText("杭州西湖店"));
    EXPECT_EQ(delegate->picked["id"], "122");
    EXPECT_EQ(topClass(), "GetGoldViewController");
}

// Every store's name stands whole in the row's name label (150 points at 18 points on every phone):
// measured as the label draws it, none is cut short.
TEST_F(StoreAndOrderScreensTest, EveryStoreNameFitsItsLabel) {
    launchLoggedIn({});
    auto picker = ui::make<StoreGoldViewControllerForGetGold>();
    pushOnDeliveryTab(picker);
    footer = picker->footer_;
    pullUp();
    // Fatal on purpose: with the second page absent, the loop would measure 20 names and still
    // pass.
    ASSERT_EQ(picker->m_storeGoldList.size(), 26u);
    for (int row = 0; row < static_cast<int>(picker->m_storeGoldList.size()); ++row) {
        const std::string name = picker->m_storeGoldList[static_cast<std::size_t>(row)].value("name", "");
        SCOPED_TRACE(name);
        auto cell = picker->cellForRow(*picker->m_tableView, {0, row});
        auto label = std::dynamic_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(1));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), name);
        // The fixed width is checked first, because a label that grew with its text would satisfy
        // the next comparison whatever the name.
        EXPECT_EQ(label->bounds().width(), 150);
        EXPECT_LE(ui::TextMeasurer::measure(label->text(), label->font()).width, label->bounds().width());
    }
}

TEST_F(StoreAndOrderScreensTest, OrdersPageAndAFailedPageIsAskedForAgain) {
    launchLoggedIn({});
    // Twelve orders at ten a page make a full first page and a second page of two, which the sizes
    // below rely on.
    control("POST", "/control/delivery-orders",
            {{"phone", kPhone}, {"productId", "2"}, {"count", 12}, {"totalPrice", "1234567.89"}});
    driver->selectTab("我的");
    ASSERT_TRUE(driver->tapText("提金订单"));
    auto list = top<OrderViewController>();
    ASSERT_TRUE(list);
    footer = list->footer;
    header = list->header;
    EXPECT_EQ(driver->title(), "我的订单");
    EXPECT_EQ(sentBodies("person/orderList").back(), nlohmann::json({{"page", 1}, {"size", 10}}));
    ASSERT_EQ(list->dataSArr.size(), 10u);
    EXPECT_TRUE(driver->findByText("1234567.89"));

    fault({{"path", "person/orderList"}, {"respCode", 9999}, {"respMsg", "系统繁忙"}});
    pullUp();
    EXPECT_EQ(sentBodies("person/orderList").back()["page"], 2);
    // The refusal must not move the page count on, or these two orders would be skipped: page 2 is
    // asked for again and the list grows from 10 to 12.
    pullUp();
    EXPECT_EQ(sentBodies("person/orderList").back()["page"], 2);
    EXPECT_EQ(list->dataSArr.size(), 12u);
    pullUp();
    EXPECT_EQ(sentBodies("person/orderList").back()["page"], 3);
    EXPECT_EQ(toastTexts().back(), "暂无更多数据");
    // Unlike the store picker, this list counts an empty page as loaded, so the pull after page 3
    // asks for page 4.
    pullUp();
    EXPECT_EQ(sentBodies("person/orderList").back()["page"], 4);

    // A refresh starts over: page 1 replaces the 12 rows with 10, and pageNum returns to 1 from
    // wherever the pulls had left it.
    pullDown();
    EXPECT_EQ(sentBodies("person/orderList").back()["page"], 1);
    EXPECT_EQ(list->dataSArr.size(), 10u);
    EXPECT_EQ(list->pageNum, 1);
}

TEST_F(StoreAndOrderScreensTest, OrderDetailShowsTheProgressOnTheClock) {
    launchLoggedIn({});
    control("POST", "/control/delivery-orders",
            {{"phone", kPhone}, {"productId", "2"}, {"totalPrice", "1234.5"}});
    // Thirty hours in seconds, moved on before the list is opened so that it already loads the
    // order as shipped, with three progress entries.
    control("POST", "/control/clock", {{"advance", 30 * 3600}});
    driver->selectTab("我的");
    ASSERT_TRUE(driver->tapText("提金订单"));
    // The list pads the total to two places, while the detail page below shows the same amount as
    // 1234.5.
    EXPECT_TRUE(driver->findByText("1234.50"));
    EXPECT_TRUE(driver->findByText("商品已发货"));
    ASSERT_TRUE(driver->tapText("Quorvel 金条 10克"));
    auto detail = top<OrderDetailViewController>();
    ASSERT_TRUE(detail);
    ASSERT_EQ(detail->tableDataSource.size(), 3u);
    EXPECT_EQ(detail->progressTable->frame().height(), 3 * 54 + 30);
    EXPECT_TRUE(driver->findByText("使用活期金:0g"));
    EXPECT_TRUE(driver->findByText("付款:1234.5元"));
    auto last = std::dynamic_pointer_cast<OrderDetailCell>(detail->progressTable->cellForRow({0, 2}));
    auto first = std::dynamic_pointer_cast<OrderDetailCell>(detail->progressTable->cellForRow({0, 0}));
    ASSERT_TRUE(last && first);
    // The line joins an entry to the next one, so the last of the three rows hides it.
    EXPECT_TRUE(last->line.lock()->isHidden());
    EXPECT_FALSE(first->line.lock()->isHidden());
}

// The total may arrive as text, number or null. The long amount guards its digits: in single
// precision 1234567.89 would become 1234567.875 and print as 1234567.88. Null and text that is no
// number both give 0.00.
TEST(OrderModelTest, TotalsAreDecimalTextsAtTwoPlaces) {
    const std::pair<nlohmann::json, std::string> cases[] = {
        {"1234567.89", "1234567.89"},
        {1234.5, "1234.50"},
        {"12", "12.00"},
        {nullptr, "0.00"},
        {"abc", "0.00"},
    };
    for (const auto& [value, shown] : cases)
        EXPECT_EQ(OrderModel::initWithDic({{"totalPrice", value}})->totalPrice, shown) << value;
    // A missing key counts the same as an explicit null.
    EXPECT_EQ(OrderModel::initWithDic(nlohmann::json::object())->totalPrice, "0.00");
}

} // namespace
